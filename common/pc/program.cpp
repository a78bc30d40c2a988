/*
 * Runs a program function on the PC and turns each way it can end, by return or by one of the
 * exceptions caught here, into a RunResult. Errors and stops close the printer job first, then
 * show a message and wait for a key.
 */
#include "common/pc/program.h"

#include <algorithm>

#include "common/errors.h"

namespace hz {

void FatalErrorReport(Pc& pc, int code, const std::string& file, int row, bool keepScreen) {
  // The report is shown on the text screen, whatever the program was using.
  if (pc.Mode() != ScreenMode::kText) {
    pc.SetMode(ScreenMode::kText);
    // The old picture does not carry over to text mode, so the caller's wish to keep it no longer
    // applies.
    keepScreen = false;
  }
  pc.MouseHide();
  pc.SetCursor(false);
  pc.Color(7, 0);
  if (!keepScreen) pc.Cls();
  // The prompt goes three rows below the message, so the largest row allowed here puts it on the
  // bottom row.
  row = std::clamp(row, 1, Pc::kTextRows - 3);
  std::string message = ErrorMessage(code);
  pc.PrintAt(row, 1, message);
  if (!file.empty()) pc.PrintAt(row + 1, 1, "File: " + file);
  pc.PrintAt(row + 3, 1, "Hit any key to return to system");
  // Keys typed ahead are dropped, or one of them would dismiss the report unread.
  pc.FlushKeys();
  pc.WaitKey();
}

RunResult RunProgram(Pc& pc, const ProgramFunction& program) {
  RunResult result;
  try {
    try {
      result.exitCode = program(pc);
      result.end = RunEnd::kExit;
    } catch (const FileError& e) {
      result.end = RunEnd::kError;
      result.errorCode = e.code;
      pc.PrinterClose();
      FatalErrorReport(pc, e.code, e.file);
    } catch (const ErrorGivenUp& given) {
      result.end = RunEnd::kError;
      result.errorCode = given.error.code;
      pc.PrinterClose();
      FatalErrorReport(pc, given.error.code, given.error.file, given.reportRow, true);
    } catch (const ProgramStop& stop) {
      result.end = RunEnd::kStopped;
      pc.PrinterClose();
      if (!stop.shown) {
        if (pc.Mode() != ScreenMode::kText) pc.SetMode(ScreenMode::kText);
        pc.Color(7, 0);
        pc.PrintAt(24, 1, std::string(80, ' '));
        pc.PrintAt(24, 1, stop.message.substr(0, 80));
      }
      pc.Color(7, 0);
      pc.PrintAt(25, 1, std::string(79, ' '));
      pc.PrintAt(25, 1, "Hit any key to return to system");
      pc.FlushKeys();
      pc.WaitKey();
    }
  } catch (const ProgramStarted& s) {
    // The outer try also catches what the handlers above throw, such as InputClosed from WaitKey.
    // An error or stop already recorded is kept then, not overwritten.
    if (result.end != RunEnd::kError && result.end != RunEnd::kStopped) {
      result.end = RunEnd::kStart;
      result.program = s.program;
    }
  } catch (const InputClosed& c) {
    if (result.end != RunEnd::kError && result.end != RunEnd::kStopped)
      result.end = c.reason == "keys-used-up" ? RunEnd::kKeysUsedUp : RunEnd::kClosed;
  }
  pc.Present();
  return result;
}

}  // namespace hz
