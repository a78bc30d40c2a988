/*
 * Turns the codes of ErrorCode into their fixed English wording. FileError::Message passes its
 * code here, and Describe puts the file and detail after the result. The texts are string
 * literals, so the returned pointer stays valid for the whole run.
 */
#include "common/pc/errors.h"

namespace hz {

const char* ErrorMessage(int code) {
  switch (code) {
    case kBadFileNumber: return "Bad file number";
    case kFileNotFound: return "File not found";
    case kBadFileMode: return "Bad file mode";
    case kFileAlreadyOpen: return "File already open";
    case kDeviceIoError: return "Device I/O error";
    case kFileAlreadyExists: return "File already exists";
    case kDiskFull: return "Disk full";
    case kInputPastEnd: return "Input past end of file";
    case kBadRecordNumber: return "Bad record number";
    case kBadFileName: return "Bad file name";
    case kTooManyFiles: return "Too many files";
    case kDeviceUnavailable: return "Device unavailable";
    case kPermissionDenied: return "Permission denied";
    case kDiskNotReady: return "Disk not ready";
    case kPathFileAccessError: return "Path/File access error";
    case kPathNotFound: return "Path not found";
    case kValueOutOfRange: return "Value out of range";
    // A code outside the list still gets a text, so callers need no null check.
    default: return "Unprintable error";
  }
}

}  // namespace hz
