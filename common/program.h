#pragma once
// Running a program on a PC: the top level every program shares. It turns an
// untrapped file or device fault into the fatal error report, and ends the run
// quietly when the input is gone (window closed, headless script used up) or a
// companion program was started.
#include <functional>
#include <string>

#include "common/pc/errors.h"
#include "common/pc/pc.h"

namespace hz {

using ProgramFunction = std::function<int(Pc&)>;

// Thrown where a program stops at once on a fault of its own definitions (a
// form that cannot be used). When `shown` is clear the message is written on
// the screen; then the program waits for a key and ends.
struct ProgramStop {
  std::string message;
  bool shown = false;
};

// Thrown by a program that trapped a file or device fault and has already
// written its own explanation on the screen: the top level ends the run with
// that error, its fatal error report written from row `reportRow` on, below
// the explanation, without clearing the screen.
struct ErrorGivenUp {
  FileError error;
  int reportRow = 1;
};

// kBusy: another program owns the working directory; nothing was run.
enum class RunEnd { kExit, kStart, kKeysUsedUp, kClosed, kError, kStopped, kBusy };

struct RunResult {
  RunEnd end = RunEnd::kExit;
  int exitCode = 0;       // the program's own result for kExit
  int errorCode = 0;      // the error code for kError
  std::string program;    // the program asked for with kStart
};

// Runs the program, holding the working directory's lock (TakeDirectoryLock;
// when another program holds it, its message is shown, the program ends with
// kBusy and nothing is touched), after tidying what an earlier program stopped
// mid-write left in the working directory (TidyWorkingDirectory). A FileError that
// reaches here shows the fatal error report: the error's message (and the
// file it concerns, and where in it), then "Hit any key to return to system",
// and ends after a key.
RunResult RunProgram(Pc& pc, const ProgramFunction& program);

// The fatal error report on the text screen: the error's message (row `row`),
// the file it concerns (the row below), where in it and what when that is
// known (the next row), and "Hit any key to return to system" (the row
// after); waits for a key. The screen is cleared first unless `keepScreen`.
void FatalErrorReport(Pc& pc, const FileError& error, int row = 1, bool keepScreen = false);

}  // namespace hz
