#pragma once
// A fresh temporary working directory for a test: made under the system's
// temporary directory, entered on construction, left and removed with all its
// files on destruction.
#include <string>
#include <string_view>

#include "tests/support/headless_run.h"

namespace hz::test {

// Small file helpers for tests (plain files in the current directory).
void WriteTestFile(const std::string& name, std::string_view bytes);
std::string ReadTestFile(const std::string& name);  // empty when missing
bool TestFileExists(const std::string& name);

}  // namespace hz::test
