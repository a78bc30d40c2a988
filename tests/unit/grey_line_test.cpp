#include "core/grey_line.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "core/angles.h"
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

TEST(PolylineSegmentDrawn, SkipsSegmentsOverThreeTenthsOfTheRange) {
  EXPECT_TRUE(PolylineSegmentDrawn({0, 0}, {108, 54}));
  EXPECT_FALSE(PolylineSegmentDrawn({0, 0}, {108.01f, 0}));
  EXPECT_FALSE(PolylineSegmentDrawn({0, 0}, {0, -54.01f}));
  EXPECT_FALSE(PolylineSegmentDrawn({-179, 10}, {179, 10}));
}

}  // namespace
}  // namespace hz
