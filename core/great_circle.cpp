/*
 * Solves the spherical triangle of home, target and north pole. GreatCircle packs bearing and
 * angle into one east/north pair, and DistanceAndBearing unpacks that pair into lengths and
 * degrees. The remaining functions turn a bearing in degrees into display values. The only state
 * is the caller's cache of home latitude values.
 */
#include "core/great_circle.h"

#include <cmath>

#include "core/angles.h"
#include "core/single.h"

namespace hz {

PathVector GreatCircle(HomeTrigCache& cache, float homeLat, float homeLon,
                       float targetLat, float targetLon) {
  // Latitude 0 is a real home and also the cache's starting value, so comparing latitudes without
  // the valid flag would use unset values.
  if (!cache.valid || cache.lat != homeLat) {
    cache.cosLat = static_cast<float>(std::cos(homeLat / static_cast<double>(DegPerRad)));
    cache.sinLat = static_cast<float>(std::sin(homeLat / static_cast<double>(DegPerRad)));
    cache.lat = homeLat;
    cache.valid = true;
  }
  const Single cH = cache.cosLat, sH = cache.sinLat;
  const Single d = HomeLonOffset(targetLon, homeLon);
  const Single degPerRad = DegPerRad;
  const Single cT = std::cos(targetLat / degPerRad);
  const Single sT = std::sin(targetLat / degPerRad);
  const Single cD = std::cos(d / degPerRad);
  const Single sD = std::sin(d / degPerRad);
  const Single p = cH * sT - (sH * cT) * cD;  // northward
  const Single q = cT * sD;                   // eastward
  const Single k = sH * sT + (cH * cT) * cD;  // cosine of the central angle
  const Single c = ArcCosine(k);
  // Passing the northward part first makes the angle run clockwise from north.
  const Single b = ArcTangent2(p, q);
  const Single r = c / Single(Pi);
  return PathVector{Single(std::sin(b) * r).Float(), Single(std::cos(b) * r).Float()};
}

PathDistance DistanceAndBearing(PathVector v) {
  const Single east = v.east, north = v.north;
  PathDistance out;
  const Single km = std::sqrt(east * east + north * north) * Single(Pi) * 6364;
  const Single miles = km / KmPerStatuteMile;
  const Single nautical = km / KmPerNauticalMile;
  Single bearing = ArcTangent2(north, east) * Single(DegPerRad);
  // Westward bearings arrive negative: due west is -90 and becomes 270.
  if (bearing < 0) bearing = bearing + 360;
  out.km = km.Float();
  out.miles = miles.Float();
  out.nautical = nautical.Float();
  out.bearing = bearing.Float();
  return out;
}

float ShownBearing(float bearing) {
  if (std::floor(bearing) == 360) return 0;
  return bearing;
}

int ShortPathDegrees(float bearing) {
  double whole = std::floor(bearing);
  if (whole > 359) whole -= 360;
  // The test is negated so that NaN, which fails both comparisons, also becomes 0 before the cast.
  if (!(whole >= -360 && whole <= 720)) whole = 0;  // not a bearing
  return static_cast<int>(whole);
}

int LongPathDegrees(float bearing) {
  // A short path of 270 gives 450, then 90.
  int whole = ShortPathDegrees(bearing) + 180;
  if (whole > 359) whole -= 360;
  return whole;
}

}  // namespace hz
