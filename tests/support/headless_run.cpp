/*
 * Gives a test its own directory and environment, then plays scripted keys on a headless device
 * and turns the resulting screen into text. Run sets up the device from the options before it
 * hands over to RunProgram, and the row and screen readers look at the Pc afterwards. The current
 * directory, TZ and the other variables belong to the whole process, so WorkDir objects must end
 * in reverse order of creation.
 */
#include "tests/support/headless_run.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/pc/cp437.h"

namespace hz::test {
namespace fs = std::filesystem;

WorkDir::WorkDir() {
  std::string tmpl = (fs::temp_directory_path() / "hztest-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable buffer ending in NUL.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
  path_ = buf.data();
  previous_ = fs::current_path().string();
  fs::current_path(path_);
  // Saved before the changes below; the flag keeps a variable that was unset apart from one set to
  // empty.
  for (const char* name : {"HOME", "XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME"}) {
    const char* value = std::getenv(name);
    savedEnvironment_.push_back({name, value != nullptr ? value : "", value != nullptr});
  }
  ::setenv("HOME", path_.c_str(), 1);
  ::unsetenv("XDG_DOCUMENTS_DIR");
  ::unsetenv("XDG_CONFIG_HOME");
}

WorkDir::~WorkDir() {
  for (const SavedVariable& v : savedEnvironment_) {
    if (v.set)
      ::setenv(v.name.c_str(), v.value.c_str(), 1);
    else
      ::unsetenv(v.name.c_str());
  }
  // The error_code overloads keep the destructor from throwing, and the directory is left before
  // it is removed.
  std::error_code ec;
  fs::current_path(previous_, ec);
  fs::remove_all(path_, ec);
}

void WorkDir::Write(const std::string& name, std::string_view bytes) const {
  std::ofstream f(path_ + "/" + name, std::ios::binary);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string WorkDir::Read(const std::string& name) const {
  std::ifstream f(path_ + "/" + name, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

bool WorkDir::Exists(const std::string& name) const { return fs::exists(path_ + "/" + name); }

void WorkDir::CopyFromSource(const std::string& relativePath, const std::string& as) const {
  fs::path from = fs::path(HZ_SOURCE_DIR) / relativePath;
  fs::path to = fs::path(path_) / (as.empty() ? from.filename().string() : as);
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

void WorkDir::CopyDelivered() const {
  for (const auto& e : fs::directory_iterator(fs::path(HZ_SOURCE_DIR) / "data")) {
    if (e.is_regular_file())
      fs::copy_file(e.path(), fs::path(path_) / e.path().filename(), fs::copy_options::overwrite_existing);
  }
}

std::string HeadlessRun::RowUtf8(int r) const {
  std::string s = Cp437ToUtf8(Row(r));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string HeadlessRun::Screen() const {
  std::string out;
  for (int r = 1; r <= Pc::kTextRows; ++r) out += RowUtf8(r) + "\n";
  return out;
}

void UseZone(const std::string& zone) {
  setenv("TZ", zone.c_str(), 1);
  // Makes the C library take up the changed TZ.
  tzset();
}

void Run(HeadlessRun& run, const ProgramFunction& program, const RunOptions& options) {
  run.device.SetKeys(options.keys);
  // Nothing puts TZ back after the run, so a later run with an empty zone keeps this one.
  if (!options.zone.empty()) UseZone(options.zone);
  if (!options.clock.empty()) {
    LocalTime t;
    // All six fields must convert: "2026-06-21 12:00" yields five and throws.
    if (std::sscanf(options.clock.c_str(), "%d-%d-%d %d:%d:%d", &t.year, &t.month, &t.day, &t.hour,
                    &t.minute, &t.second) != 6)
      throw std::invalid_argument("bad clock " + options.clock);
    run.device.FixClock(t);
  }
  run.device.SetMousePresent(options.mouse);
  if (!options.programDirectory.empty()) run.device.SetProgramDirectory(options.programDirectory);
  // Called last, so it can override the settings above.
  if (options.before) options.before(run.pc);
  run.result = RunProgram(run.pc, program);
}

std::string Utf8(std::string_view cp437) { return Cp437ToUtf8(cp437); }

}  // namespace hz::test
