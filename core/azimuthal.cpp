/*
 * Maps positions on the globe to a plane centred on home and back, and turns plane points into
 * frame pixels and back. A home has to come from MakeAzimuthalHome first, because the projection
 * and sun code read its stored sine and cosine and not its latitude. The usual path is Project
 * then ToFrame for drawing, and FromFrame then Unproject to find what lies under a pixel. The sun
 * functions express the sun's direction in the same home axes.
 */
#include "core/azimuthal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hz {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRad = kPi / 180;
constexpr double kRadiusKm = 6364;
// About 6 mm on the ground.
constexpr double kAntipodeRad = 1e-9;

}  // namespace

AzimuthalHome MakeAzimuthalHome(double lat, double lon) {
  AzimuthalHome h;
  h.lat = std::clamp(lat, -90.0, 90.0);
  h.lon = lon;
  h.sinLat = std::sin(h.lat * kRad);
  h.cosLat = std::cos(h.lat * kRad);
  // The cosine of a rounded pi/2 is about 6e-17, which would miss the test for exactly 0 in
  // Unproject.
  if (std::fabs(h.lat) == 90) h.cosLat = 0;  // exactly, so that a pole home is a pole
  return h;
}

AzimuthalPoint Project(const AzimuthalHome& home, double lat, double lon) {
  lat = std::clamp(lat, -90.0, 90.0);
  const double sT = std::sin(lat * kRad);
  // With an exact 0 the longitude terms vanish, so a pole target gives one point for every
  // longitude.
  const double cT = std::fabs(lat) == 90 ? 0.0 : std::cos(lat * kRad);
  // The shorter way round: from 170 to -170 the difference of -340 becomes 20 degrees east.
  const double d = std::remainder(lon - home.lon, 360.0) * kRad;
  const double cD = std::cos(d), sD = std::sin(d);
  // The target in the frame of home: up (towards home's zenith), north and
  // east along home's horizon.
  const double up = home.sinLat * sT + home.cosLat * cT * cD;
  const double north = home.cosLat * sT - home.sinLat * cT * cD;
  const double east = cT * sD;
  const double horizontal = std::hypot(north, east);
  // The arctangent stays accurate near 0 and pi, where an arccosine of up would lose digits.
  const double c = std::atan2(horizontal, up);  // central angle, 0 to pi
  AzimuthalPoint p;
  p.distanceKm = c * kRadiusKm;
  // North and east are nearly 0 here and would give a meaningless direction, so x and the bearing
  // keep their default 0.
  if (kPi - c < kAntipodeRad) {
    p.antipode = true;
    p.distanceKm = kAzimuthalRimKm;
    p.y = kAzimuthalRimKm;
    return p;
  }
  // At a pole home (cosLat exactly 0) north and east are taken along the
  // home meridian: pi - d at the north pole, d at the south pole.
  const double b = horizontal == 0 ? 0 : std::atan2(east, north);
  p.x = p.distanceKm * std::sin(b);
  p.y = p.distanceKm * std::cos(b);
  double deg = b / kRad;
  if (deg < 0) deg += 360;
  // A tiny negative angle plus 360 can round to 360 itself, which must become 0.
  if (deg >= 360) deg -= 360;
  p.bearing = deg;
  return p;
}

// The inverse of Project; out is left untouched when the result is false.
bool Unproject(const AzimuthalHome& home, double x, double y, GeoPosition& out) {
  const double rho = std::hypot(x, y);
  if (rho > kAzimuthalRimKm) return false;
  const double c = std::min(rho / kRadiusKm, kPi);
  const double b = rho == 0 ? 0 : std::atan2(x, y);
  const double sc = std::sin(c), cc = std::cos(c);
  // Rounding can push the sine just past 1, and the arcsine would then be NaN.
  const double sLat = std::clamp(home.sinLat * cc + home.cosLat * sc * std::cos(b), -1.0, 1.0);
  out.lat = std::asin(sLat) / kRad;
  const double dLon =
      std::atan2(std::sin(b) * sc * home.cosLat, cc - home.sinLat * sLat);
  double lon = home.lon + dLon / kRad;
  // At a pole both arctangent arguments above collapse to about 0, so the longitude comes from the
  // bearing, undoing Project's convention: at the north pole bearing 90 is home.lon + 90.
  if (home.cosLat == 0) lon = home.lon + (home.sinLat > 0 ? 180 - b / kRad : b / kRad);
  lon = std::remainder(lon, 360.0);
  // Folds 180 onto -180, so the date line has one value.
  if (lon >= 180) lon -= 360;
  out.lon = lon;
  return true;
}

// The bearing is stored as given, without reduction to 0 to 360, and the distance is not limited
// to the rim.
AzimuthalPoint AlongBearing(double bearing, double distanceKm) {
  AzimuthalPoint p;
  p.distanceKm = distanceKm;
  p.bearing = bearing;
  p.x = distanceKm * std::sin(bearing * kRad);
  p.y = distanceKm * std::cos(bearing * kRad);
  return p;
}

FramePoint ToFrame(const AzimuthalFrame& frame, const AzimuthalPoint& p) {
  return FramePoint{frame.cx + p.x / kAzimuthalRimKm * frame.rx, frame.cy - p.y / kAzimuthalRimKm * frame.ry};
}

// Each axis is unscaled by its own radius before the distance is taken, so an elliptical rim still
// gives one distance. Both radii must be nonzero. Points outside the rim are returned too;
// Unproject refuses them.
AzimuthalPoint FromFrame(const AzimuthalFrame& frame, double x, double y) {
  AzimuthalPoint p;
  p.x = (x - frame.cx) / frame.rx * kAzimuthalRimKm;
  p.y = (frame.cy - y) / frame.ry * kAzimuthalRimKm;
  p.distanceKm = std::hypot(p.x, p.y);
  double deg = p.distanceKm == 0 ? 0 : std::atan2(p.x, p.y) / kRad;
  if (deg < 0) deg += 360;
  p.bearing = deg;
  return p;
}

SunVector SunDirection(double subsolarLat, double subsolarLon) {
  const double cl = std::cos(subsolarLat * kRad);
  return SunVector{cl * std::cos(subsolarLon * kRad), cl * std::sin(subsolarLon * kRad),
                   std::sin(subsolarLat * kRad)};
}

// Three dot products turn the sun vector into home's axes; a sun straight over home gives 1, 0, 0.
SunOverMap SunOverHome(const AzimuthalHome& home, const SunVector& sun) {
  const double cLon = std::cos(home.lon * kRad), sLon = std::sin(home.lon * kRad);
  // Home's zenith, north and east as earth-centred unit vectors.
  const double zx = home.cosLat * cLon, zy = home.cosLat * sLon, zz = home.sinLat;
  const double nx = -home.sinLat * cLon, ny = -home.sinLat * sLon, nz = home.cosLat;
  // East does not depend on latitude, so the axes stay defined at a pole and follow the home
  // longitude as in Project.
  const double ex = -sLon, ey = cLon, ez = 0;
  return SunOverMap{zx * sun.x + zy * sun.y + zz * sun.z, nx * sun.x + ny * sun.y + nz * sun.z,
                    ex * sun.x + ey * sun.y + ez * sun.z};
}

}  // namespace hz
