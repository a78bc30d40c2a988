#include "tests/support/editor_session.h"

#include "common/dir_lock.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>

namespace hz::test {

namespace {
constexpr const char* kStandIn = "hznt";
}

EditorSession::EditorSession() {
  dir.Write(kStandIn, "#!/bin/sh\n");
  ::chmod((dir.Path() + "/" + kStandIn).c_str(), 0755);
  options.programDirectory = dir.Path();
}

HeadlessRun& EditorSession::Run(const ProgramFunction& program, const std::string& keys) {
  // Destroys the previous run, so a reference returned by an earlier call dangles from here on.
  run = std::make_unique<HeadlessRun>();
  // The keys go into a copy, leaving the options as the test set them for later runs.
  RunOptions o = options;
  o.keys = keys;
  test::Run(*run, program, o);
  return *run;
}

bool EditorSession::StartedMain() const {
  // False before the first Run, when the pointer is still null.
  return run && run->result.end == RunEnd::kStart && run->result.program == "hznt";
}

bool EditorSession::EndedWithError(int code) const {
  return run && run->result.end == RunEnd::kError && run->result.errorCode == code;
}

std::map<std::string, std::string> EditorSession::Files() const {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
    const std::string name = e.path().filename().string();
    // The directory lock's file is the programs' own, never a data file.
    if (name != kStandIn && name != kDirectoryLockFile) files[name] = dir.Read(name);
  }
  return files;
}

FileSizeLimit::FileSizeLimit(long bytes) {
  rlimit now{};
  if (::getrlimit(RLIMIT_FSIZE, &now) != 0) throw std::runtime_error("getrlimit failed");
  softBefore_ = static_cast<unsigned long long>(now.rlim_cur);
  // Must come before the limit drops: by default SIGXFSZ ends the process, and the write would
  // never get to return its error.
  signalBefore_ = std::signal(SIGXFSZ, SIG_IGN);
  // The hard limit stays as it was, since an unprivileged process could not raise the soft one
  // again above a lowered hard limit.
  now.rlim_cur = static_cast<rlim_t>(bytes);
  if (::setrlimit(RLIMIT_FSIZE, &now) != 0) throw std::runtime_error("setrlimit failed");
}

FileSizeLimit::~FileSizeLimit() {
  rlimit now{};
  ::getrlimit(RLIMIT_FSIZE, &now);
  now.rlim_cur = static_cast<rlim_t>(softBefore_);
  ::setrlimit(RLIMIT_FSIZE, &now);
  std::signal(SIGXFSZ, signalBefore_);
}

}  // namespace hz::test
