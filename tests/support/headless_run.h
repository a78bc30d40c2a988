#pragma once
// Shared helpers of the program tests: a temporary working directory, a
// program run on the headless device with scripted keys and a fixed clock, and
// reading the screen back.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/pc/headless/headless.h"
#include "common/pc/pc.h"
#include "common/program.h"

namespace hz::test {

// A fresh temporary directory that is the current directory while the object
// lives; removed with its content afterwards. It is also HOME meanwhile, and
// XDG_DOCUMENTS_DIR and XDG_CONFIG_HOME are unset, so that nothing a test
// runs reaches the user's own folders (a PDF goes to the documents folder).
class WorkDir {
 public:
  WorkDir();
  ~WorkDir();
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;
  const std::string& Path() const { return path_; }
  // Writes a file of the working directory.
  void Write(const std::string& name, std::string_view bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // Copies a file of the source tree (path relative to the repository root),
  // under its own name or the one given.
  void CopyFromSource(const std::string& relativePath, const std::string& as = "") const;
  // Copies every file of data/ (the delivered working directory).
  void CopyDelivered() const;

 private:
  std::string path_;
  std::string previous_;
  // The environment as it was: name, value, whether it was set.
  struct SavedVariable {
    std::string name;
    std::string value;
    bool set = false;
  };
  std::vector<SavedVariable> savedEnvironment_;
};

// One program run on the headless device.
struct HeadlessRun {
  HeadlessDevice device;
  Pc pc{device};
  RunResult result;

  // Row r (1-25) of the screen as text (CP437 bytes).
  std::string Row(int r) const { return pc.RowText(r); }
  // Row r as UTF-8, trailing blanks removed.
  std::string RowUtf8(int r) const;
  // The characters of row r from column c, n of them.
  std::string Text(int r, int c, int n) const { return Row(r).substr(c - 1, n); }
  // The whole screen, 25 lines of UTF-8 with trailing blanks removed.
  std::string Screen() const;
};

// The time zone of the tests' clocks unless a test names another: the home
// fixtures' zone, five hours west of UTC all year (POSIX form, no summer
// time), in which the described examples' "home clock + 5 hours" is the
// computer's UTC.
inline constexpr const char* kTestZone = "EST5";

// Sets the zone of the process (TZ) as a computer's would be set: the local
// time of the clocks and their UTC follow it. A zone name of the system's
// time-zone data ("America/New_York") or a POSIX zone ("EST5EDT").
void UseZone(const std::string& zone);

struct RunOptions {
  std::string keys;                    // hzplay key syntax
  std::string clock = "2026-06-21 12:00:00";  // fixed clock (local time); empty for the system clock
  std::string zone = kTestZone;        // TZ of the run; empty: as the environment has it
  bool mouse = true;
  std::string programDirectory;        // where StartProgram looks (default: the test's own)
  std::function<void(Pc&)> before;     // e.g. set the equipment byte
};

// Runs the program to its end (exit, start, keys used up or error).
void Run(HeadlessRun& run, const ProgramFunction& program, const RunOptions& options);

// CP437 helpers for expected texts: "\xF8" is the degree sign etc.
std::string Utf8(std::string_view cp437);

}  // namespace hz::test
