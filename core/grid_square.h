#pragma once
// The Maidenhead grid square (locator) of a position.
#include <string>

namespace hz {

// Six characters: longitude and latitude field "A"-"R", square "0"-"9",
// subsquare "A"-"X". The position is first taken to whole arc minutes,
// truncated towards zero, and a point exactly on a field, square or subsquare
// boundary belongs to the square north or east of it (the 0.000001 degree the
// locator adds, held exactly rather than lost in a 32-bit float). A longitude
// outside -180 up to below 180 or a latitude outside -90 up to below 90 gives
// an empty text.
//   40 N 75 W -> "FN20MA", 51.5 N 0 E -> "JO01AM", 0 N 180 W -> "AJ00AA".
std::string GridSquare(float lat, float lon);

// The target's grid square as the "To:" line and the bearing chart show it:
// the first four characters of GridSquare.
std::string TargetGridSquare(float lat, float lon);

}  // namespace hz
