/*
 * Cuts and pads strings to fixed column widths.
 */
#include "tests/support/screen_text.h"

namespace hz::test {

std::string Pad(const std::string& text, std::size_t width) {
  return (text + std::string(width, ' ')).substr(0, width);
}

std::string RowOf(const std::string& text) { return Pad(" " + text, 80); }

std::string Cells(const std::string& row, int col, std::size_t n) {
  const std::size_t from = col >= 1 ? static_cast<std::size_t>(col - 1) : 0;
  // A column past the end gives an empty string, where substr could throw.
  if (from >= row.size()) return std::string();
  return row.substr(from, n);
}

}  // namespace hz::test
