#include "common/program.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "common/dir_lock.h"
#include "common/files.h"
#include "common/pc/errors.h"
#include "common/leftovers.h"

namespace hz {

void FatalErrorReport(Pc& pc, const FileError& error, int row, bool keepScreen) {
  // The report is shown on the text screen, whatever the program was using.
  if (pc.Mode() != ScreenMode::kText) {
    pc.SetMode(ScreenMode::kText);
    keepScreen = false;
  }
  pc.MouseHide();
  pc.SetCursor(false);
  pc.Color(colour::kWhite, colour::kBlack);
  if (!keepScreen) pc.Cls();
  row = std::clamp(row, 1, Pc::kTextRows - 3);
  std::string message = ErrorMessage(error.code);
  pc.PrintAt(row, 1, message);
  if (!error.file.empty()) pc.PrintAt(row + 1, 1, "File: " + error.file);
  if (!error.detail.empty()) {
    std::string where = error.detail;
    where[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(where[0])));
    pc.PrintAt(row + 2, 1, where.substr(0, 80));
  }
  pc.PrintAt(row + 3, 1, "Hit any key to return to system");
  pc.FlushKeys();
  pc.WaitKey();
}

namespace {

// The program does not start: another one owns the directory. Said on the
// standard error and on the screen, and the program ends after a key.
void ShowBusy(Pc& pc, const std::string& refusal) {
  std::fprintf(stderr, "%s\n", refusal.c_str());
  try {
    if (pc.Mode() != ScreenMode::kText) pc.SetMode(ScreenMode::kText);
    pc.Color(colour::kWhite, colour::kBlack);
    pc.Cls();
    pc.PrintAt(1, 1, refusal.substr(0, 80));
    pc.PrintAt(3, 1, "Hit any key to return to system");
    pc.FlushKeys();
    pc.WaitKey();
  } catch (const InputClosed&) {
  } catch (const ProgramStarted&) {
  }
}

}  // namespace

RunResult RunProgram(Pc& pc, const ProgramFunction& program) {
  RunResult result;
  // A file-size limit makes a write fail as a full disk does, reported.
  IgnoreFileSizeLimitSignal();
  // One program chain owns the directory at a time; another one touches
  // nothing here.
  const std::string busy = TakeDirectoryLock();
  if (!busy.empty()) {
    result.end = RunEnd::kBusy;
    ShowBusy(pc, busy);
    pc.Present();
    return result;
  }
  // What an earlier program stopped mid-write left behind goes first.
  TidyWorkingDirectory();
  try {
    try {
      result.exitCode = program(pc);
      result.end = RunEnd::kExit;
    } catch (const FileError& e) {
      result.end = RunEnd::kError;
      result.errorCode = e.code;
      pc.PrinterAbandon();
      FatalErrorReport(pc, e);
    } catch (const ErrorGivenUp& given) {
      result.end = RunEnd::kError;
      result.errorCode = given.error.code;
      pc.PrinterAbandon();
      FatalErrorReport(pc, given.error, given.reportRow, true);
    } catch (const ProgramStop& stop) {
      result.end = RunEnd::kStopped;
      pc.PrinterAbandon();
      if (!stop.shown) {
        if (pc.Mode() != ScreenMode::kText) pc.SetMode(ScreenMode::kText);
        pc.Color(colour::kWhite, colour::kBlack);
        pc.PrintAt(24, 1, std::string(80, ' '));
        pc.PrintAt(24, 1, stop.message.substr(0, 80));
      }
      pc.Color(colour::kWhite, colour::kBlack);
      pc.PrintAt(25, 1, std::string(79, ' '));
      pc.PrintAt(25, 1, "Hit any key to return to system");
      pc.FlushKeys();
      pc.WaitKey();
    }
  } catch (const ProgramStarted& s) {
    if (result.end != RunEnd::kError && result.end != RunEnd::kStopped) {
      result.end = RunEnd::kStart;
      result.program = s.program;
    }
  } catch (const InputClosed& c) {
    if (result.end != RunEnd::kError && result.end != RunEnd::kStopped)
      result.end = c.reason == "keys-used-up" ? RunEnd::kKeysUsedUp : RunEnd::kClosed;
  }
  pc.Present();
  ReleaseDirectoryLock();
  return result;
}

}  // namespace hz
