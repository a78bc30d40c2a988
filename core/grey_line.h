#pragma once
// The grey line, the boundary between day and night, as RedrawMap draws it
// over the world map: its points in map coordinates (longitude, latitude in
// degrees) and the pieces in which they are drawn. Pure arithmetic; the map
// code draws the pieces with DrawPolyline and the two closing lines.
#include <vector>

namespace hz {

struct MapPoint {
  float lon = 0;
  float lat = 0;
};

struct GreyLine {
  float timeOfYear = 0;   // T, radians
  float declination = 0;  // of the sun, radians
  int step = 4;           // degrees between points: 2 around the equinoxes, else 4
  int pointCount = 0;     // points computed (91 or 182)
  // The polylines in drawing order: the curve is split where it crosses the
  // map edge, each side continued to 185 degrees beyond the edge.
  std::vector<std::vector<MapPoint>> pieces;
  // The westernmost and easternmost points (both (0, 0) when none lies
  // beyond): lines from (-180, west.lat) to west and from (180, east.lat) to
  // east close the curve towards the map edges.
  MapPoint west;
  MapPoint east;
};

// The map's grey line for a UTC instant, as the main program draws it: the
// year, the month index (month - 1, 0 to 11) and the day of the month of the
// UTC date, and the UTC hours with the minutes as a fraction. The same
// instant gives the same line whatever the computer's zone and the home.
GreyLine ComputeGreyLineUtc(int year, int monthIndex, float day, float utcHours);

// The point under the sun by the map's time-of-year terms. The time of year
// T = (n + 10) x 0.0172 radians counts n, the day of the year, to the
// instant (n = day + (utcHours - 12) / 24 in January, one more for each day
// of the months before); the declination is -0.409 x cos T radians, and the
// sun stands over the meridian where the clock of UTC shows
// 12 + 0.13 x sin T + 0.156 x sin 2T hours. Against an astronomical
// ephemeris (python3-ephem): the longitude within 0.65 degrees; the
// declination within 0.94 degrees in 2026 and 1.05 over 2020 to 2032 (the
// cosine term leaves out the orbit's eccentricity, and the calendar's leap
// days move the day count by up to three quarters of a day; 1.25 at most over
// 1950 to 2100). Counted as 30.4 days a month, as the described form does,
// the declination would be up to 1.29 degrees off in 2026.
struct SunPoint {
  float timeOfYear = 0;   // T, radians
  float declination = 0;  // radians, north positive
  float longitude = 0;    // radians, east positive, -pi to pi
};
SunPoint SunPointAtUtc(int year, int monthIndex, float day, float utcHours);

// The described form: the month index, the day of the month, local clock
// hours with the minutes as a fraction, and the home longitude (east
// positive). The home clock is taken to keep the sun time of the home
// longitude, an hour ahead from April to October, and the time of year is
// counted as 30.4 days a month. Kept for `hzcalc greyline MONTH DAY HOUR
// HOMELON`.
GreyLine ComputeGreyLine(int monthIndex, float day, float hours, float homeLon);

// DrawPolyline's rule for the world window (ranges 360 by 180): a segment is
// left out when its ends differ by more than 0.3 of the range in x or in y
// (108 degrees of longitude, 54 of latitude).
bool PolylineSegmentDrawn(MapPoint from, MapPoint to, float xRange = 360, float yRange = 180);

}  // namespace hz
