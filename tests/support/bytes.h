#pragma once
// Printer output in tests: an expected byte stream built with small append
// helpers, and a comparison that shows where two streams part.
//   Bytes want;
//   want.Esc("@").Text("BEARING CHART").CrLf().FormFeed();
//   EXPECT_TRUE(SameBytes(want.str(), device.Printed()));
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace hz::test {

class Bytes {
 public:
  Bytes& Text(std::string_view text) { bytes_.append(text); return *this; }
  Bytes& Line(std::string_view text) { return Text(text).CrLf(); }
  Bytes& CrLf() { bytes_ += "\r\n"; return *this; }
  Bytes& FormFeed() { bytes_ += '\f'; return *this; }
  Bytes& Byte(int b) { bytes_ += static_cast<char>(b); return *this; }
  Bytes& Esc(std::string_view rest) { return Byte(27).Text(rest); }
  const std::string& str() const { return bytes_; }

 private:
  std::string bytes_;
};

// Equal streams pass; otherwise the failure names the first differing offset
// and shows both streams around it, control bytes in hex.
::testing::AssertionResult SameBytes(std::string_view expected, std::string_view actual);

// A stream with every byte outside printable ASCII written as \xHH.
std::string Visible(std::string_view bytes);

}  // namespace hz::test
