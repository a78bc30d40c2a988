/*
 * Turns a compass bearing into an azimuth the rotor can reach, choosing among the full turns that
 * fit its range. AimRotor and ShownDegrees both reduce angles through CompassBearing first, which
 * takes NaN and infinity as 0.
 */
#include "core/rotor_aim.h"

#include <cmath>

#include "core/rounding.h"

namespace hz {

float CompassBearing(float azimuth) {
  if (!std::isfinite(azimuth)) return 0;
  double b = std::fmod(static_cast<double>(azimuth), 360.0);
  if (b < 0) b += 360.0;
  if (b >= 360.0) b -= 360.0;
  return static_cast<float>(b);
}

int ShownDegrees(float azimuth) {
  const int d = static_cast<int>(RoundHalfEven(static_cast<double>(CompassBearing(azimuth))));
  return d >= 360 ? d - 360 : d;
}

RotorAim AimRotor(float bearing, float heading, RotorRange range) {
  const double b = CompassBearing(bearing);
  const double low = range.min, high = range.max;
  // The azimuths b + 360 k inside the range, from the lowest up.
  bool found = false;
  double best = 0;
  // The lowest b + 360 k not below the range. For bearing 200 on -180 to 180, ceil(-380 / 360) is
  // -1, so first is -160.
  const double first = b + 360.0 * std::ceil((low - b) / 360.0);
  for (double a = first; a <= high + 1e-9; a += 360.0) {
    if (a < low - 1e-9) continue;
    if (!found || std::fabs(a - heading) < std::fabs(best - heading)) best = a;
    found = true;
  }
  RotorAim aim;
  if (!found) {
    aim.kind = RotorAim::kUnreachable;
    aim.azimuth = static_cast<float>(b);
    return aim;
  }
  aim.azimuth = static_cast<float>(best);
  aim.kind = std::fabs(best - heading) < kSmallestMove ? RotorAim::kTooSmall : RotorAim::kTurn;
  return aim;
}

}  // namespace hz
