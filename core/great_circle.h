#pragma once
// The great circle from the current home location to a target on a sphere of
// radius EarthRadiusKm: the short-path bearing and the angular distance, and
// the distances and bearing in degrees that the result screen and the bearing
// chart show.

namespace hz {

inline constexpr float EarthRadiusKm = 6364;
inline constexpr double KmPerStatuteMile = 1.609;
inline constexpr double KmPerNauticalMile = 1.85;

// Bearing b (clockwise from north) and central angle c (radians, 0 to pi) in
// one pair: east = sin(b) * c / Pi, north = cos(b) * c / Pi. Its length is the
// distance as a fraction of half a great circle: 0 at home, 1 at the antipode.
struct PathVector {
  float east = 0;
  float north = 0;
};

// The cosine and sine of the home latitude, computed at the first GreatCircle
// call and again at the first call after the home latitude has changed.
struct HomeTrigCache {
  bool valid = false;
  float lat = 0;  // the home latitude the values belong to
  float cosLat = 0;
  float sinLat = 0;
};

// The path from home (homeLat, homeLon) to the target, all in signed degrees.
// Fills the cache when it is not valid for homeLat; changes nothing else.
// A target within about 0.081 degrees of arc (9 km) of home gives (0, 0); at
// the antipode the bearing comes from ArcTangent2's thresholds.
PathVector GreatCircle(HomeTrigCache& cache, float homeLat, float homeLon,
                       float targetLat, float targetLon);

// Distances and bearing of a PathVector.
struct PathDistance {
  float km = 0;       // |vector| * Pi * 6364
  float miles = 0;    // statute miles, km / 1.609
  float nautical = 0; // km / 1.85
  float bearing = 0;  // degrees, 0 up to 360 (360 itself only by rounding)
};
PathDistance DistanceAndBearing(PathVector v);

// The bearing as the result screen shows it: one whose whole part
// (rounded down) is 360 becomes 0.
float ShownBearing(float bearing);

// The bearing chart's whole degrees: short path = bearing rounded down, less
// 360 when above 359; long path = short path + 180, less 360 when above 359.
int ShortPathDegrees(float bearing);
int LongPathDegrees(float bearing);

}  // namespace hz
