#pragma once
// The sunspot number: the 10.7 cm solar flux conversion, the change screen's
// arithmetic, and the text of the one-line file hzntss#.DAT. Pure functions
// on numbers and texts; the screen and the file are handled by their callers.
#include <string>
#include <string_view>

namespace hz {

inline constexpr const char* kSunspotFile = "hzntss#.DAT";

// A positive x is a sunspot number and is returned unchanged; zero or a
// negative x is a solar flux of |x|, converted by the cubic
//   y = 1.797429 F - 0.003384356 F^2 - 103.7767 + 0.000004525515 F^3
// (stored as a 32-bit float) and rounded to two decimals, floor(y * 100 +
// 0.5) / 100. A flux of 150 gives 104.96, of 65 gives 0, of 0 gives -103.78.
float FluxToSunspot(float x);

// The number at the start of a typed entry: blanks anywhere are ignored, then
// an optional sign, digits and one decimal point are read, up to the first
// other character; an entry that does not start with a number gives 0.
// ("1 0 5" gives 105, "- 150" gives -150, "abc" gives 0.) No exponent form.
double EntryNumber(std::string_view entry);

// What the change screen stores for an entry.
struct SunspotEntry {
  bool accepted = false;  // false: outside -32768 to 32767; keep the old value
  int number = 0;         // the whole number to store
};

// The change screen's arithmetic. An empty entry keeps the current number,
// rounded to a whole number (a half to the even one), without conversion.
// Otherwise the entry's number is rounded the same way (it must lie from
// -32768 to 32767), converted by FluxToSunspot and rounded again: -150 gives
// 105, -150.5 gives 105 (it rounds to -150 first), 105.6 gives 106. A result
// outside -32768 to 32767 (a flux above about 2140) is not accepted either.
SunspotEntry SunspotFromEntry(std::string_view entry, float current);

// The change screen's reading of an entry, where it departs from
// SunspotFromEntry: an entry that holds something but does not start with a
// number (letters, blanks only, a lone sign) is refused (notANumber set,
// accepted clear), and an entry that rounds to 0 is the sunspot number 0 of a
// quiet sun, not a flux of 0 (no such flux exists). Everything else is
// SunspotFromEntry's.
struct ScreenSunspotEntry {
  SunspotEntry entry;
  bool notANumber = false;
};
ScreenSunspotEntry SunspotFromScreenEntry(std::string_view entry, float current);

// The file's written form: a blank for zero or more, "-" below zero, the
// digits, a blank, CR LF. 105 gives " 105 \r\n", -7 gives "-7 \r\n".
std::string SunspotFileText(int number);

// The number as "Current SS# = " shows it: its shortest decimal form, no
// leading blank, a minus sign when negative (105, -7, 98.5).
std::string SunspotShownText(float number);

}  // namespace hz
