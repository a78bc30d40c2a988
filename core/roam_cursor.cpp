/*
 * Keeps a pixel position on the map by wrapping it round at the edges, and turns such a position
 * into whole degrees of latitude and longitude. Every function works from its arguments alone. The
 * wrap functions take whole pixels, while MoveRoamCursor keeps floats, which RoamPixel rounds to
 * whole pixels.
 */
#include "core/roam_cursor.h"

#include <cmath>

#include "core/rounding.h"

namespace hz {

bool WrapRoamX(int& x) {
  if (x < kRoamLeft) {
    x = kRoamRight;
    return true;
  }
  if (x > kRoamRight) {
    x = kRoamLeft;
    return true;
  }
  return false;
}

bool WrapRoamY(int& y) {
  if (y > kRoamBottom) {
    y = kRoamTop;
    return true;
  }
  if (y < kRoamTop) {
    y = kRoamBottom;
    return true;
  }
  return false;
}

RoamPoint RoamTarget(int x, int y) {
  RoamPoint p;
  p.lon = static_cast<float>(
      std::floor(static_cast<double>(x) * kRoamDegreesPerPixelX - kRoamLongitudeOffset));
  // The offset drops by one below the equator row: row 175 gives 120 - 119.77 = 0.23, so 0, and
  // row 176 gives 119 - 120.46 = -1.46, so -1.
  double lat = (y <= kRoamEquatorRow ? kRoamNorthLatitudeOffset : kRoamSouthLatitudeOffset) -
               static_cast<double>(y) / kRoamPixelsPerDegreeY;
  p.lat = static_cast<float>(RoundHalfEven(lat));
  if (p.lon < -180) p.lon = -180;
  if (p.lon > 180) p.lon = 180;
  if (p.lat < -90) p.lat = -90;
  if (p.lat > 90) p.lat = 90;
  return p;
}

void MoveRoamCursor(RoamDirection direction, float& x, float& y) {
  switch (direction) {
    case RoamDirection::kRight: x = x + 1; break;
    case RoamDirection::kDown: y = y + 1; break;
    case RoamDirection::kLeft: x = x - 1; break;
    case RoamDirection::kUp: y = y - 1; break;
  }
  if (x < kRoamLeft) {
    x = kRoamRight;
  } else if (x > kRoamArrowRight) {
    x = kRoamLeft;
  }
  if (y > kRoamBottom) {
    y = kRoamArrowTopAfterWrap;
  } else if (y < kRoamTop) {
    y = kRoamBottom;
  }
}

int RoamPixel(float v) {
  double r = RoundHalfEven(static_cast<double>(v));
  // Only NaN differs from itself. It must go before the cast, which is undefined for it.
  if (!(r == r)) return 0;
  if (r < -32768) return -32768;
  if (r > 32767) return 32767;
  return static_cast<int>(r);
}

}  // namespace hz
