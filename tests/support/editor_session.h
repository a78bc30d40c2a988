#pragma once
// The working directory of the editors' program tests: the editor's form image
// from data/, the data files a test writes, and a stand-in executable "hznt"
// for the editor to start; runs of an editor in it on fresh headless devices,
// and what the directory holds afterwards.
#include <map>
#include <memory>
#include <string>

#include "tests/support/headless_run.h"

namespace hz::test {

struct EditorSession {
  WorkDir dir;
  std::unique_ptr<HeadlessRun> run;
  RunOptions options;

  EditorSession();
  // Runs the program with the keys (hzplay syntax) until it ends or waits for
  // a key after the script is used up.
  HeadlessRun& Run(const ProgramFunction& program, const std::string& keys);
  // The run ended by starting the main program.
  bool StartedMain() const;
  // The run ended with the fatal error report of this code.
  bool EndedWithError(int code) const;
  // Every file of the working directory but the stand-in, name -> bytes.
  std::map<std::string, std::string> Files() const;
  std::string Row(int r) const { return run->Row(r); }
  std::string Text(int r, int c, int n) const { return run->Text(r, c, n); }
  int Attr(int r, int c) const { return run->pc.AttrAt(r, c); }
};

// While it lives, no file of the process can grow beyond `bytes`: a write past
// that fails as on a full disk (EFBIG, the signal it raises ignored).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(long bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  unsigned long long softBefore_ = 0;
  void (*signalBefore_)(int) = nullptr;
};

}  // namespace hz::test
