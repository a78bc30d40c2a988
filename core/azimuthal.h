#pragma once
// The azimuthal-equidistant projection centred on the home station: every
// great circle through home is a straight line through the centre, the angle
// from straight up is the short-path bearing and the distance from the centre
// is the great-circle distance. The globe screen and the wall map draw with
// it. Pure arithmetic on the sphere of radius EarthRadiusKm (6364 km), the
// one GreatCircle uses.
//
// Units: positions in signed decimal degrees (north and east positive); map
// coordinates in kilometres on the map plane, x east (right) and y north (up)
// of home. The rim, at pi * 6364 = 19993.1 km from the centre, is the
// antipode.
//
// Accuracy: computed in double; against PROJ's aeqd on the same sphere
// (`proj +proj=aeqd +lat_0=.. +lon_0=.. +R=6364000`) within a metre
// everywhere but the last few kilometres before the antipode, where the
// bearing of a point becomes ill-defined and the tests stop (1 km). Within
// one pixel of GreatCircle's distance and bearing on the screen (whose float
// arithmetic and 9 km threshold are far below a pixel).
//
// Domain and special cases:
// - Any latitude; latitudes beyond +-90 are limited to +-90. Any longitude;
//   it is taken modulo 360, so -180 and 180 (the date line) are one meridian
//   and a path across it is as short as it is on the globe.
// - Home itself maps to (0, 0).
// - The antipode maps to the whole rim; Project gives the rim point straight
//   up (bearing 0) and sets `antipode`. A point within 1e-9 radians of the
//   antipode counts as the antipode.
// - Home at a pole: bearings are taken from the meridian of the home
//   longitude (at the north pole a target on that meridian lies straight
//   down, bearing 180; at the south pole straight up, bearing 0), as the
//   limit of the formula as home nears the pole along that meridian.
// - A target at a pole is a single point for every longitude given.
#include <vector>

namespace hz {

inline constexpr double kAzimuthalRimKm = 19993.05140;  // pi * 6364

struct AzimuthalHome {
  double lat = 0;  // degrees
  double lon = 0;
  // Filled by MakeAzimuthalHome: the sine and cosine of the home latitude.
  double sinLat = 0;
  double cosLat = 1;
};
AzimuthalHome MakeAzimuthalHome(double lat, double lon);

struct AzimuthalPoint {
  double x = 0;  // km east of home on the map
  double y = 0;  // km north of home on the map
  double distanceKm = 0;  // great-circle distance, 0 to the rim
  double bearing = 0;     // degrees clockwise from north, 0 up to 360
  bool antipode = false;
};

// The map point of a position.
AzimuthalPoint Project(const AzimuthalHome& home, double lat, double lon);

// The position under a map point: lat/lon in degrees (longitude -180 up to
// 180). False for a point beyond the rim (distance from the centre above
// kAzimuthalRimKm); the rim itself is the antipode.
struct GeoPosition {
  double lat = 0;
  double lon = 0;
};
bool Unproject(const AzimuthalHome& home, double x, double y, GeoPosition& out);

// The map point at `distanceKm` along `bearing` (degrees) from home.
AzimuthalPoint AlongBearing(double bearing, double distanceKm);

// The unit vector towards the sun from the earth's centre.
struct SunVector {
  double x = 0, y = 0, z = 0;  // earth-centred, z to the north pole, x to 0 E
};
SunVector SunDirection(double subsolarLat, double subsolarLon);

// The sun's height at map points, prepared once per home and sun: for a map
// point at angular distance c (radians) and bearing b, cos(zenith) =
// cos c * atHome + sin c * (cos b * north + sin b * east).
struct SunOverMap {
  double atHome = 0;
  double north = 0;
  double east = 0;
};
SunOverMap SunOverHome(const AzimuthalHome& home, const SunVector& sun);

// A map on a screen or page: the pixel (or point) of home and the rim's
// radii along x (to the right) and y (downwards). The two radii differ where
// the pixels are not square (640x350 shown at 4:3).
struct AzimuthalFrame {
  double cx = 0, cy = 0;
  double rx = 1, ry = 1;
};
struct FramePoint {
  double x = 0, y = 0;
};
FramePoint ToFrame(const AzimuthalFrame& frame, const AzimuthalPoint& p);
// The map point (km) of a frame point.
AzimuthalPoint FromFrame(const AzimuthalFrame& frame, double x, double y);

// On the map the great circle through home and a target at bearing b is the
// diameter at b: the short path runs from the centre to the target, the long
// path from the centre out to the rim at b + 180 and in again from the rim
// at b to the target.

}  // namespace hz
