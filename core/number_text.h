#pragma once
// How numbers and fields are written into and read from the data files.
#include <string>
#include <string_view>

namespace hz {

// The text of a number as the data files store it: a blank for a value of zero
// or more, "-" for a negative one, then the value rounded to 7 significant
// digits in plain positional form: no leading zero before the point below 1,
// no trailing zeros after it, no point for a whole value.
//   45 -> " 45", 40.283333 -> " 40.28333", -123.98333 -> "-123.9833",
//   1/60 -> " .01666667", 0 -> " 0".
// Never an exponent: very large or small magnitudes are written out in full.
// A value that is not finite (NaN, infinity) is written as " 0", so that no
// such value can reach a file.
std::string NumberText(float x);

// How every reader turns stored text into a number: leading blanks skipped, an
// optional sign, digits and one decimal point read, reading stops at the first
// other character; text without digits reads as 0. A magnitude beyond the
// float range reads as the largest float of that sign (never infinity).
float NumberValue(std::string_view text);

// NumberText(x) without its sign character, "00" put in front, the last two
// characters kept: 7 -> "07", 0 -> "00", 23 -> "23", -5 -> "05".
std::string TwoDigitText(float x);

// The digits of n with "0000" put in front, the last four kept: 1 -> "0001",
// 250 -> "0250", 10000 -> "0000". The sign of a negative n is not written.
std::string RecordNumberText(int n);

// The text with its trailing blanks and control characters (every byte up to
// 32) removed, then padded with blanks to width and cut to width.
std::string FitField(std::string_view text, int width);

// Helpers used by the writers and readers of the data files.
std::string TrimRight(std::string_view text);  // trailing blanks removed
bool IsDigit(char c);

}  // namespace hz
