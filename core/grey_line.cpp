#include "core/grey_line.h"

#include <cmath>

#include "core/angles.h"
#include "core/prediction.h"
#include "core/single.h"

namespace hz {

namespace {

// The step of the points: 2 degrees from 16 March to 14 May and from 16
// September to 14 November, 4 degrees otherwise.
int StepDegrees(int monthIndex, float d) {
  if ((monthIndex == 2 && d > 15) || monthIndex == 3 || (monthIndex == 4 && d < 15)) return 2;
  if ((monthIndex == 8 && d > 15) || monthIndex == 9 || (monthIndex == 10 && d < 15)) return 2;
  return 4;
}

// The sun's place in the year: T counts radians of the year from the
// December solstice, taken as 10 days before 1 January, at 0.0172 radians
// (2 pi / 365.25) a day; the local clock's months are 30.4 days on average.
constexpr double kSolsticeDaysBeforeNewYear = 10;
constexpr double kRadiansPerDay = 0.0172;
constexpr double kDaysPerMonth = 30.4;
// The sun's declination is -0.409 radians (the tilt of the earth's axis,
// 23.4 degrees) times cos T.
constexpr double kAxialTilt = 0.409;
// The sun's noon on the clock, in hours: 12, plus the equation of time as
// two sine terms of T.
constexpr double kEquationOfTimeSinT = 0.13;
constexpr double kEquationOfTimeSin2T = 0.156;

// The time of year T in radians for a count of days n.
Single TimeOfYear(double n) { return (n + kSolsticeDaysBeforeNewYear) * kRadiansPerDay; }

Single Declination(Single T) { return std::cos(T) * -kAxialTilt; }

// The clock hour of noon under the sun, without any hour of summer time.
Single NoonHour(Single T) {
  return std::sin(T) * kEquationOfTimeSinT + 12 + std::sin(2 * T) * kEquationOfTimeSin2T;
}

// The points 90 degrees from the point under the sun (declination decl,
// longitude lambda east, radians), split at the map edges.
GreyLine PointsAround(int monthIndex, float day, Single T, Single decl, Single lambda) {
  GreyLine out;
  const Single degPerRad = DegPerRad;
  const Single cd = std::cos(decl), sd = std::sin(decl);
  const Single cl = std::cos(lambda), sl = std::sin(lambda);
  out.timeOfYear = T.Float();
  out.declination = decl.Float();
  out.step = StepDegrees(monthIndex, day);

  std::vector<MapPoint> piece;
  MapPoint west, east;
  for (int a = 1; a <= 363; a += out.step) {
    const Single ca = std::cos(a / degPerRad), sa = std::sin(a / degPerRad);
    const Single x = -((sd * cl) * ca + sl * sa);
    const Single y = -((sd * sl) * ca - cl * sa);
    const Single z = cd * ca;
    ++out.pointCount;
    Single lat = degPerRad * ArcSine(z);
    if (lat > 89) lat = 90;
    if (lat < -89) lat = -90;
    const Single lon = degPerRad * ArcTangent2(x, y);
    MapPoint point{lon.Float(), lat.Float()};
    if (point.lon < west.lon) west = point;
    if (point.lon > east.lon) east = point;
    if (!piece.empty() && std::fabs(static_cast<double>(point.lon) - piece.back().lon) > 60) {
      // Split at the map edge: finish this piece beyond the edge it leaves by,
      // start the next one beyond the edge it enters by.
      const float remembered = point.lon;
      piece.push_back(MapPoint{static_cast<float>(Sign(piece.back().lon) * 185), point.lat});
      out.pieces.push_back(std::move(piece));
      piece.clear();
      piece.push_back(MapPoint{static_cast<float>(Sign(remembered) * 185), point.lat});
      point.lon = remembered;
    }
    piece.push_back(point);
  }
  out.pieces.push_back(std::move(piece));
  out.west = west;
  out.east = east;
  return out;
}

}  // namespace

SunPoint SunPointAtUtc(int year, int monthIndex, float day, float utcHours) {
  const MonthLengths lengths = MonthDays(year);
  double daysBefore = 0;
  for (int m = 1; m <= monthIndex && m <= 11; ++m) daysBefore += lengths[static_cast<size_t>(m)];
  const Single T = TimeOfYear(daysBefore + day + (static_cast<double>(utcHours) - 12) / 24);
  Single lambda = (utcHours - NoonHour(T)) * Single(Pi) * -2 / 24;
  if (lambda < -Pi) lambda = lambda + 2 * Pi;
  if (lambda > Pi) lambda = lambda - 2 * Pi;
  return SunPoint{T.Float(), Declination(T).Float(), lambda.Float()};
}

GreyLine ComputeGreyLineUtc(int year, int monthIndex, float day, float utcHours) {
  const SunPoint sun = SunPointAtUtc(year, monthIndex, day, utcHours);
  return PointsAround(monthIndex, day, sun.timeOfYear, sun.declination, sun.longitude);
}

GreyLine ComputeGreyLine(int monthIndex, float day, float hours, float homeLon) {
  const Single degPerRad = DegPerRad;
  const Single T = TimeOfYear(monthIndex * kDaysPerMonth + day);
  Single noon = NoonHour(T);
  const int month = monthIndex + 1;
  if (month >= 4 && month <= 10) noon = noon + 1;
  const Single lambda = (hours - noon) * Single(Pi) * -2 / 24 + homeLon / degPerRad;
  return PointsAround(monthIndex, day, T, Declination(T), lambda);
}

bool PolylineSegmentDrawn(MapPoint from, MapPoint to, float xRange, float yRange) {
  const double dx = std::fabs(static_cast<double>(to.lon) - from.lon);
  const double dy = std::fabs(static_cast<double>(to.lat) - from.lat);
  // With an xRange of 360 the limit is 108 degrees, so a segment that jumps across the map is left
  // out.
  return !(dx > 0.3 * xRange) && !(dy > 0.3 * yRange);
}

}  // namespace hz
