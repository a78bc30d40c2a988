#pragma once
// Rounding to whole numbers, each helper named for what it does. The argument
// is taken at double precision (the width at which formulas are evaluated);
// the result is the whole number as a double, so no range is lost.
#include <cmath>

namespace hz {

// To the nearest whole number; an exact half goes to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Independent of the floating-point
// rounding mode.
inline double RoundHalfEven(double x) {
  const double down = std::floor(x);
  const double fraction = x - down;  // exact for every double
  if (fraction < 0.5) return down;
  if (fraction > 0.5) return down + 1;
  return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

// Down, towards minus infinity (2.7 -> 2, -2.3 -> -3).
inline double RoundDown(double x) { return std::floor(x); }

// Towards zero, the fraction dropped (2.7 -> 2, -2.7 -> -2).
inline double Truncate(double x) { return std::trunc(x); }

}  // namespace hz
