/*
 * Clears the screen for a trapped fault, chooses the row where the fatal report may start, and
 * hands both error and row on by throwing ErrorGivenUp.
 */
#include "forms/editor_error.h"

#include <string>

#include "core/number_text.h"
#include "common/program.h"
#include "forms/form_screen.h"

namespace hz {

namespace {
constexpr int kDiskMessageRow = 10;
constexpr const char* kDiskMessage = "There is a problem finding a file on the disk.   Error code=";
constexpr const char* kDiskHint = "(HINT:Check disk for .SCR file)";
}  // namespace

bool IsDiskErrorCode(int code) { return code == 53 || code == 57 || code == 66 || (code >= 71 && code <= 76); }

void EditorErrorHandler(Pc& pc, const FileError& error) {
  HideFormCursor(pc);
  pc.Color(colour::kWhite, colour::kBlack);
  pc.Cls();
  pc.OutPort(kModeControlPort, kModePictureOn);
  // Without the disk message the report starts at row 1; with it, at 10 + 3 = 13, clear of message
  // and hint.
  int reportRow = 1;
  if (IsDiskErrorCode(error.code)) {
    pc.PrintAt(kDiskMessageRow, 1, kDiskMessage + NumberText(static_cast<float>(error.code)));
    pc.PrintAt(kDiskMessageRow + 1, 1, kDiskHint);
    // An empty line after the hint; the report follows it.
    reportRow = kDiskMessageRow + 3;
  }
  throw ErrorGivenUp{error, reportRow};
}

}  // namespace hz
