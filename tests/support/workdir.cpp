/*
 * Moves whole files in binary mode, so the bytes a test compares are exactly those on disk and no
 * line end is translated.
 */
#include "tests/support/workdir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace hz::test {

void WriteTestFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadTestFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream s;
  // A file that failed to open inserts no characters, which leaves the result empty.
  s << in.rdbuf();
  return s.str();
}

bool TestFileExists(const std::string& name) { return std::filesystem::exists(name); }

}  // namespace hz::test
