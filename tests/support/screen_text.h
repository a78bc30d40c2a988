#pragma once
// Reading the text screen in tests: a run of columns of a row, and whole rows
// as the programs print them.
#include <cstddef>
#include <string>

namespace hz::test {

// The degree sign of code page 437.
inline const std::string kDeg = "\xF8";

// The text padded with blanks (or cut) to the width.
std::string Pad(const std::string& text, std::size_t width);

// A whole 80-column row: column 1 blank, the text from column 2, blanks after
// (the main program prints its lines from column 2).
std::string RowOf(const std::string& text);

// `n` characters of the row from column `col` (columns count from 1).
std::string Cells(const std::string& row, int col, std::size_t n);

// The same on anything with a Row(r) of the last screen (a headless run, a
// session of the main program).
template <class Screen>
std::string At(const Screen& screen, int row, int col, std::size_t n) {
  return Cells(screen.Row(row), col, n);
}

}  // namespace hz::test
