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
};

// The standard message of an error code ("File not found" for 53 ...).
const char* ErrorMessage(int code);

struct FileError {
  int code = kDeviceIoError;
  std::string file;  // the file or device concerned, may be empty
  std::string Message() const { return ErrorMessage(code); }
  // The message with the file it concerns: "File not found (hzntATL.IDX)".
  std::string Describe() const { return file.empty() ? Message() : Message() + " (" + file + ")"; }
};

}  // namespace hz
