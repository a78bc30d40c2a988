#pragma once
// The error handler of the home and cross-reference editors, which trap every
// fault of a file or device operation themselves: the screen is cleared and
// the picture turned on; for the disk errors (53, 57, 66 and 71 to 76) row 10
// reads "There is a problem finding a file on the disk.   Error code=" and the
// code, row 11 "(HINT:Check disk for .SCR file)"; then the program gives the
// error up and ends with its fatal error report below that (the main program
// is not started again).
#include "common/pc/errors.h"
#include "common/pc/pc.h"

namespace hz {

// 53, 57, 66 and 71 to 76: the codes that get the disk message.
bool IsDiskErrorCode(int code);

[[noreturn]] void EditorErrorHandler(Pc& pc, const FileError& error);

}  // namespace hz
