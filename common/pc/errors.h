#pragma once
// File and device faults. Every file or device operation that fails throws a
// FileError carrying the standard error code; the program's top level turns an
// untrapped one into the fatal error report, and the editors that must trap
// errors catch it where they need to.
#include <string>

namespace hz {

enum ErrorCode : int {
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kFileAlreadyOpen = 55,
  kDeviceIoError = 57,
  kFileAlreadyExists = 58,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kBadRecordNumber = 63,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kDeviceUnavailable = 68,
  kDiskNotReady = 71,
  kPermissionDenied = 70,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
  // A value of a data file outside what it may hold (a latitude beyond 90 ...).
  kValueOutOfRange = 80,
};

// The standard message of an error code ("File not found" for 53 ...).
const char* ErrorMessage(int code);

struct FileError {
  int code = kDeviceIoError;
  std::string file;  // the file or device concerned, may be empty
  // Where in the file and what, when that is known: "line 20 has 3 items of 4".
  std::string detail = {};
  std::string Message() const { return ErrorMessage(code); }
  // The message with the file it concerns and the detail:
  // "File not found (hzntATL.IDX)", "Input past end of file (hzntHOME.DAT: line 20 has 3 items of 4)".
  std::string Describe() const {
    if (file.empty() && detail.empty()) return Message();
    std::string where = file;
    if (!detail.empty()) where += (where.empty() ? "" : ": ") + detail;
    return Message() + " (" + where + ")";
  }
};

}  // namespace hz
