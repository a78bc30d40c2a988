#include "core/grey_line.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/angles.h"
#include "tests/support/run_tool.h"
#include "tests/support/shown.h"

namespace hz {
namespace {

using test::ShowsAs;

// The points as computed, without the points added at the splits.
std::vector<MapPoint> CurvePoints(const GreyLine& g) {
  std::vector<MapPoint> points;
  for (size_t i = 0; i < g.pieces.size(); ++i) {
    const auto& piece = g.pieces[i];
    const size_t first = i == 0 ? 0 : 1;  // a later piece starts with its edge point
    const size_t last = i + 1 == g.pieces.size() ? piece.size() : piece.size() - 1;
    for (size_t k = first; k < last; ++k) points.push_back(piece[k]);
  }
  return points;
}

TEST(GreyLine, SeasonAndStep) {
  struct Case {
    int monthIndex;
    float day;
    const char* T;
    const char* declination;
    int step, points;
  };
  // Rows: T and the declination worked out by hand from the formula (the
  // declination is the axial tilt at the solstices and near 0 at the
  // equinox); the step and the point count follow from the step rule.
  const Case cases[] = {
      {5, 21, "3.1476", "0.409", 4, 91},    // 21 June
      {11, 21, "6.285", "-0.409", 4, 91},   // 21 December
      {2, 21, "1.579", "0.0033", 2, 182},   // 21 March
  };
  for (const Case& c : cases) {
    const GreyLine g = ComputeGreyLine(c.monthIndex, c.day, 12, 0);
    EXPECT_TRUE(ShowsAs(g.timeOfYear, c.T)) << c.monthIndex;
    EXPECT_TRUE(ShowsAs(g.declination, c.declination)) << c.monthIndex;
    EXPECT_EQ(g.step, c.step) << c.monthIndex;
    EXPECT_EQ(g.pointCount, c.points) << c.monthIndex;
    EXPECT_EQ(CurvePoints(g).size(), static_cast<size_t>(c.points)) << c.monthIndex;
  }
  EXPECT_TRUE(ShowsAs(ComputeGreyLine(5, 21, 12, 0).declination * DegPerRad, "23.43"));
  EXPECT_TRUE(ShowsAs(ComputeGreyLine(2, 21, 12, 0).declination * DegPerRad, "0.19"));
}

TEST(GreyLine, StepIsTwoDegreesAroundTheEquinoxes) {
  struct Case {
    int monthIndex;
    float day;
    int step;
  };
  const Case cases[] = {
      {2, 15, 4}, {2, 16, 2}, {3, 1, 2},  {3, 30, 2},  {4, 14, 2},  {4, 15, 4},
      {8, 15, 4}, {8, 16, 2}, {9, 31, 2}, {10, 14, 2}, {10, 15, 4}, {0, 1, 4},
      {5, 21, 4}, {11, 31, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(ComputeGreyLine(c.monthIndex, c.day, 12, 0).step, c.step) << c.monthIndex << " " << c.day;
}

TEST(GreyLine, AtTheEquinoxItRunsNearlyNorthToSouth) {
  const std::vector<MapPoint> points = CurvePoints(ComputeGreyLine(2, 21, 12, 0));
  // Noon, home at Greenwich: the line lies near 90 E and 90 W away from the poles.
  for (const MapPoint& p : points) {
    if (std::fabs(p.lat) > 80) continue;
    EXPECT_LT(std::min(std::fabs(p.lon - 90), std::fabs(p.lon + 90)), 3) << p.lon << " " << p.lat;
  }
}

// The longitude where the line first crosses the equator. The line runs 90
// degrees from the point under the sun, so it moves with the sun.
double EquatorCrossing(int monthIndex, float day, float hours, float homeLon) {
  const std::vector<MapPoint> points = CurvePoints(ComputeGreyLine(monthIndex, day, hours, homeLon));
  for (size_t i = 1; i < points.size(); ++i) {
    const MapPoint a = points[i - 1], b = points[i];
    if ((a.lat <= 0) != (b.lat <= 0) && std::fabs(a.lon - b.lon) < 30)
      return a.lon + (b.lon - a.lon) * (0 - a.lat) / (b.lat - a.lat);
  }
  return NAN;
}

TEST(GreyLine, JulyClockTimePutsTheSunAnHourFurtherEast) {
  // Crossings of the equator, January and July at 12:00 at Greenwich: the
  // July line lies about 15 degrees further east (daylight saving).
  const double january = EquatorCrossing(0, 15, 12, 0);
  const double july = EquatorCrossing(6, 15, 12, 0);
  ASSERT_FALSE(std::isnan(january));
  ASSERT_FALSE(std::isnan(july));
  double shift = july - january;
  if (shift > 180) shift -= 360;
  if (shift < -180) shift += 360;
  EXPECT_NEAR(std::fabs(shift), 15, 3);
  // January noon: the crossings are near 90 E or 90 W, so the sun near 0.
  EXPECT_LT(std::min(std::fabs(january - 90), std::fabs(january + 90)), 5);
}

TEST(GreyLine, CrossingTheDateLineIsDrawnInTwoPieces) {
  // Home at Greenwich, clock 0:00 in June: the line crosses 180 degrees.
  bool sawSplit = false;
  for (float hours = 0; hours < 24; hours += 0.5f) {
    const GreyLine g = ComputeGreyLine(5, 21, hours, 0);
    for (size_t i = 0; i < g.pieces.size(); ++i) {
      const auto& piece = g.pieces[i];
      ASSERT_GE(piece.size(), 1u);
      // Each split continues both sides to 185 degrees beyond the edge.
      if (i + 1 < g.pieces.size()) {
        EXPECT_EQ(std::fabs(piece.back().lon), 185);
        EXPECT_EQ(std::fabs(g.pieces[i + 1].front().lon), 185);
        EXPECT_EQ(piece.back().lat, g.pieces[i + 1].front().lat);
        sawSplit = true;
      }
      // No segment spans the map: every one is drawn and none is long.
      for (size_t k = 1; k < piece.size(); ++k) {
        EXPECT_LE(std::fabs(piece[k].lon - piece[k - 1].lon), 80) << hours;
        EXPECT_TRUE(PolylineSegmentDrawn(piece[k - 1], piece[k]));
      }
    }
  }
  EXPECT_TRUE(sawSplit);
}

TEST(GreyLine, WestAndEastPointsAreTheExtremesOrZero) {
  for (float hours = 0; hours < 24; hours += 1.5f) {
    for (int monthIndex : {0, 2, 5, 9}) {
      const GreyLine g = ComputeGreyLine(monthIndex, 10, hours, -75);
      const std::vector<MapPoint> points = CurvePoints(g);
      float west = 0, east = 0;
      for (const MapPoint& p : points) {
        west = std::min(west, p.lon);
        east = std::max(east, p.lon);
        ASSERT_LE(std::fabs(p.lat), 90);
        ASSERT_LE(std::fabs(p.lon), 180);
      }
      EXPECT_EQ(g.west.lon, west);
      EXPECT_EQ(g.east.lon, east);
    }
  }
  // Latitudes beyond 89 are set to the pole.
  for (const MapPoint& p : CurvePoints(ComputeGreyLine(2, 21, 12, 0)))
    EXPECT_TRUE(std::fabs(p.lat) <= 89 || std::fabs(p.lat) == 90) << p.lat;
}

// ---- The grey line of the main program: placed by the UTC instant -------------

struct UtcInstant {
  int year, month, day, hour, minute;
  std::string Text() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:00", year, month, day, hour, minute);
    return buf;
  }
  float Hours() const { return static_cast<float>(hour + minute / 60.0); }
};

// Twenty instants over a year, at different hours, with the worst days of
// the map's declination term (early March, mid October) among them.
const UtcInstant kYear[] = {
    {2026, 1, 9, 5, 0},    {2026, 1, 27, 12, 13}, {2026, 2, 27, 21, 0},  {2026, 3, 7, 12, 0},
    {2026, 3, 23, 9, 52},  {2026, 4, 10, 16, 5},  {2026, 4, 28, 23, 18}, {2026, 5, 17, 6, 31},
    {2026, 6, 4, 13, 44},  {2026, 6, 22, 20, 57}, {2026, 7, 11, 3, 10},  {2026, 7, 29, 10, 23},
    {2026, 8, 16, 17, 36}, {2026, 9, 3, 0, 49},   {2026, 9, 22, 7, 2},   {2026, 10, 10, 14, 15},
    {2026, 10, 28, 21, 28}, {2026, 11, 16, 4, 41}, {2026, 12, 4, 11, 54}, {2026, 12, 22, 18, 7},
};

struct SunPlace {
  double lon, decl;  // degrees
};

// The reference: python3-ephem's sun for each instant (tests/support/sun_reference.py).
std::vector<SunPlace> EphemerisSun() {
  std::vector<std::string> args{HZ_SOURCE_DIR "/tests/support/sun_reference.py"};
  for (const UtcInstant& t : kYear) args.push_back(t.Text());
  const test::ToolRun run = test::RunTool("/usr/bin/python3", args);
  EXPECT_EQ(run.status, 0) << "the reference needs /usr/bin/python3 with python3-ephem (test.sh installs it): "
                           << run.err;
  std::vector<SunPlace> places;
  std::istringstream lines(run.out);
  SunPlace p{};
  while (lines >> p.lon >> p.decl) places.push_back(p);
  return places;
}

double LongitudeDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

TEST(GreyLineUtc, SunWithinADegreeOfTheEphemeris) {
  const std::vector<SunPlace> reference = EphemerisSun();
  ASSERT_EQ(reference.size(), std::size(kYear));
  for (size_t i = 0; i < reference.size(); ++i) {
    const UtcInstant& t = kYear[i];
    const SunPoint sun = SunPointAtUtc(t.year, t.month - 1, static_cast<float>(t.day), t.Hours());
    EXPECT_NEAR(LongitudeDifference(sun.longitude * DegPerRad, reference[i].lon), 0, 1) << t.Text();
    EXPECT_NEAR(sun.declination * DegPerRad, reference[i].decl, 1) << t.Text();
  }
}

TEST(GreyLineUtc, EveryPointIsNinetyDegreesFromTheEphemerisSun) {
  // The reference terminator: the great circle 90 degrees from the sun.
  const std::vector<SunPlace> reference = EphemerisSun();
  ASSERT_EQ(reference.size(), std::size(kYear));
  for (size_t i = 0; i < reference.size(); ++i) {
    const UtcInstant& t = kYear[i];
    const GreyLine g = ComputeGreyLineUtc(t.year, t.month - 1, static_cast<float>(t.day), t.Hours());
    const double sunLat = reference[i].decl / DegPerRad, sunLon = reference[i].lon / DegPerRad;
    double worst = 0;
    for (const MapPoint& p : CurvePoints(g)) {
      if (std::fabs(p.lat) >= 89) continue;  // set to the pole there
      const double lat = p.lat / DegPerRad, lon = p.lon / DegPerRad;
      const double c = std::sin(lat) * std::sin(sunLat) + std::cos(lat) * std::cos(sunLat) * std::cos(lon - sunLon);
      worst = std::max(worst, std::fabs(std::acos(std::clamp(c, -1.0, 1.0)) * DegPerRad - 90));
    }
    EXPECT_LT(worst, 1) << t.Text();
  }
}

TEST(GreyLineUtc, TheDescribedTermsOfTheTimeOfYear) {
  // In January the day count is the map's (month x 30.4 + day) at 12:00 UTC,
  // so the time of year and the declination are those of the described form.
  const SunPoint january = SunPointAtUtc(2026, 0, 15, 12);
  const GreyLine described = ComputeGreyLine(0, 15, 12, 0);
  EXPECT_FLOAT_EQ(january.timeOfYear, described.timeOfYear);
  EXPECT_FLOAT_EQ(january.declination, described.declination);
  // Noon under Greenwich at 12 + 0.13 sin T + 0.156 sin 2T hours UTC.
  const double T = january.timeOfYear;
  const double noon = 12 + 0.13 * std::sin(T) + 0.156 * std::sin(2 * T);
  EXPECT_NEAR(SunPointAtUtc(2026, 0, 15, static_cast<float>(noon)).longitude * DegPerRad, 0, 0.01);
  // The same instant on the 1 March of a leap year and of a common year is
  // one day further into the year in the leap year.
  EXPECT_NEAR(SunPointAtUtc(2028, 2, 1, 12).timeOfYear - SunPointAtUtc(2027, 2, 1, 12).timeOfYear, 0.0172, 1e-5);
  // The step: 2 degrees around the equinoxes of the UTC date, else 4.
  EXPECT_EQ(ComputeGreyLineUtc(2026, 2, 21, 12).step, 2);
  EXPECT_EQ(ComputeGreyLineUtc(2026, 5, 21, 12).step, 4);
}

TEST(GreyLineUtc, NoSummerHourAndNoHomeLongitude) {
  // July at 12:00 UTC: the sun near Greenwich (within the noon correction),
  // not an hour's worth (15 degrees) away as the described form puts it.
  const SunPoint july = SunPointAtUtc(2026, 6, 15, 12);
  EXPECT_NEAR(july.longitude * DegPerRad, 0, 3);
  const double described = EquatorCrossing(6, 15, 12, 0);
  const std::vector<MapPoint> points = CurvePoints(ComputeGreyLineUtc(2026, 6, 15, 12));
  double crossing = NAN;
  for (size_t i = 1; i < points.size(); ++i) {
    const MapPoint a = points[i - 1], b = points[i];
    if ((a.lat <= 0) != (b.lat <= 0) && std::fabs(a.lon - b.lon) < 30) {
      crossing = a.lon + (b.lon - a.lon) * (0 - a.lat) / (b.lat - a.lat);
      break;
    }
  }
  ASSERT_FALSE(std::isnan(crossing));
  EXPECT_NEAR(std::fabs(LongitudeDifference(crossing, described)), 15, 3);
}

TEST(PolylineSegmentDrawn, SkipsSegmentsOverThreeTenthsOfTheRange) {
  EXPECT_TRUE(PolylineSegmentDrawn({0, 0}, {108, 54}));
  EXPECT_FALSE(PolylineSegmentDrawn({0, 0}, {108.01f, 0}));
  EXPECT_FALSE(PolylineSegmentDrawn({0, 0}, {0, -54.01f}));
  EXPECT_FALSE(PolylineSegmentDrawn({-179, 10}, {179, 10}));
}

}  // namespace
}  // namespace hz
