#pragma once
// Catching the file and device errors of the system in tests.
#include <functional>
#include <optional>

#include "common/pc/errors.h"

namespace hz::test {

// The FileError the call throws, or nothing when it returns.
std::optional<FileError> FileErrorOf(const std::function<void()>& call);

// Its code, 0 when the call returns.
int ErrorCodeOf(const std::function<void()>& call);

}  // namespace hz::test
