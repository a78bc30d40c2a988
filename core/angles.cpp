/*
 * Converts signed degrees to and from other forms: arc angles in radians, an offset from home, and
 * degrees and minutes with a hemisphere letter. ArcCosine builds on ArcSine, and both display
 * functions share one splitter. No state is kept, so calls may come in any order.
 */
#include "core/angles.h"

#include <cmath>

#include "core/rounding.h"
#include "core/single.h"

namespace hz {

namespace {

double HalfPi() { return 2 * std::atan(1.0); }

DegreesMinutes Display(float value, char positive, char negative) {
  DegreesMinutes out;
  out.hemisphere = value >= 0 ? positive : negative;
  // Rounding before the split lets minutes carry into degrees: 10.995 gives 659.7, then 660, which
  // splits into 11 and 0.
  double total = RoundHalfEven(std::fabs(static_cast<double>(value)) * 60);
  // Not a position any more, but keep the whole-number arithmetic defined.
  if (!(total <= 1e9)) total = 1e9;
  const long long minutes = static_cast<long long>(total);
  out.degrees = static_cast<int>(minutes / 60);
  out.minutes = static_cast<int>(minutes % 60);
  return out;
}

}  // namespace

double ArcSine(double x) {
  // Below this limit 1 - x * x stays positive, so neither the root nor the division can fail.
  if (std::fabs(x) < 0.999999) return std::atan(x / std::sqrt(1 - x * x));
  return Sign(x) * HalfPi();
}

double ArcCosine(double x) { return HalfPi() - ArcSine(x); }

double ArcTangent2(double x, double y) {
  const double halfPi = HalfPi();
  if (std::fabs(x) < 0.00001) return Sign(y) * halfPi;
  if (std::fabs(y) < 0.00001) return (1 - Sign(x)) * halfPi;
  if (y >= 0 && x > 0) return std::atan(y / x);
  // The ratio is negative here, which takes the angle past a quarter turn: x = -1, y = 1 gives
  // pi/2 + pi/4.
  if (y >= 0) return halfPi - std::atan(x / y);
  if (x > 0) return std::atan(y / x);
  return -halfPi - std::atan(x / y);
}

float HomeLonOffset(float lon, float homeLon) {
  Single d = static_cast<double>(lon) - homeLon;
  // From home 170 to -170 the difference -340 becomes +20.
  if (d > 180) d = d - 360;
  if (d < -180) d = d + 360;
  return d.Float();
}

float LatitudeFromEntry(float degrees, float minutes, char hemisphere) {
  Single value = degrees + minutes / 60.0;
  if (hemisphere == 'S' || hemisphere == 's') value = -value;
  return value.Float();
}

float LongitudeFromEntry(float degrees, float minutes, char hemisphere) {
  Single value = degrees + minutes / 60.0;
  if (hemisphere == 'W' || hemisphere == 'w') value = -value;
  return value.Float();
}

DegreesMinutes LatitudeDisplay(float lat) { return Display(lat, 'N', 'S'); }
DegreesMinutes LongitudeDisplay(float lon) { return Display(lon, 'E', 'W'); }

}  // namespace hz
