/*
 * Turns a thrown FileError into a return value; an exception of another type passes through to the
 * caller.
 */
#include "tests/support/file_errors.h"

namespace hz::test {

std::optional<FileError> FileErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const FileError& e) {
    return e;
  }
  return std::nullopt;
}

int ErrorCodeOf(const std::function<void()>& call) {
  const std::optional<FileError> e = FileErrorOf(call);
  return e ? e->code : 0;
}

}  // namespace hz::test
