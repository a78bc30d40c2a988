/*
 * Compares two byte streams and, where they part, quotes a stretch of each in readable form for
 * the test failure.
 */
#include "tests/support/bytes.h"

#include <algorithm>
#include <cstdio>

namespace hz::test {

std::string Visible(std::string_view bytes) {
  std::string out;
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    // The backslash is written as hex too, so a literal "\x1B" in the stream cannot pass for an
    // escape byte.
    if (c >= 32 && c < 127 && c != '\\') {
      out += ch;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

::testing::AssertionResult SameBytes(std::string_view expected, std::string_view actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  // If one stream is the beginning of the other, this ends at the shorter length.
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  // A difference at byte 100 shows bytes 76 to 139 of both.
  const std::size_t from = at > 24 ? at - 24 : 0;
  auto around = [&](std::string_view s) {
    return Visible(s.substr(std::min(from, s.size()), 64));
  };
  return ::testing::AssertionFailure() << "the streams part at byte " << at << " (expected " << expected.size()
                                       << " bytes, got " << actual.size() << ")\n  expected from " << from
                                       << ": " << around(expected) << "\n  actual from   " << from << ": "
                                       << around(actual);
}

}  // namespace hz::test
