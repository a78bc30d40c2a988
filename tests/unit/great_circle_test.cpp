/*
 * Checks great-circle distance and bearing between a home and a target given in degrees. Most
 * tests take the same path: GreatCircle turns the positions and a HomeTrigCache into an east/north
 * vector, and DistanceAndBearing turns that vector into kilometres, miles, nautical miles and a
 * bearing. A table pins known paths, then separate tests cover the small-angle clamp, the vector's
 * scale, reuse of the cache and random positions. The last two tests call the bearing display
 * helpers directly.
 */
#include "core/great_circle.h"

#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/shown.h"

namespace hz {
namespace {

using test::ShowsAs;

// Rows fill this by position: home latitude and longitude first, then the target's. Only miles and
// nautical are tested for nullptr before use, so a new row needs both a km and a bearing string.
struct PathCase {
  const char* what;
  float homeLat, homeLon, lat, lon;
  const char* km;  // as shown, to the precision shown; nullptr: not checked
  const char* miles;
  const char* nautical;
  const char* bearing;
};

// Rows: the distances and bearings agree with an independent spherical
// calculation (law of cosines, earth radius 6364 km, in python3) to the
// digits shown; where the bearing is undefined (the antipode, a target at
// home) and for the rounding of the last digit they are this
// implementation's pinned output.
const PathCase kPaths[] = {
    {"along the equator", 0, 0, 0, 90, "9996.5", "6212.9", "5403.5", "89.99999"},
    {"due north", 0, 0, 10, 0, "1110.7", nullptr, nullptr, "0"},
    {"due south", 0, 0, -10, 0, "1110.7", nullptr, nullptr, "179.99998"},
    {"Atlantic", 40, -75, 51.5f, 0, "5688.0", "3535.1", "3074.6", "50.48"},
    {"antipode", 40, -75, -40, 105, "19993.1", "12425.8", "10807.1", "270"},
    {"from the north pole", 90, 0, 10, 45, "8885.8", nullptr, nullptr, "135"},
    {"target at home", 40, -75, 40, -75, "0", "0", "0", "0"},
    {"9 km north of home", 40, -75, 40.08f, -75, "0", nullptr, nullptr, "0"},
    {"9 km east of home", 0, 0, 0, 0.08f, "0", nullptr, nullptr, "0"},
    {"across the date line", 10, 170, 10, -170, "2187.4", nullptr, nullptr, "88.25"},
};

class GreatCirclePaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(GreatCirclePaths, GiveTheDistancesAndBearingShown) {
  const PathCase& c = GetParam();
  HomeTrigCache cache;
  const PathDistance d = DistanceAndBearing(GreatCircle(cache, c.homeLat, c.homeLon, c.lat, c.lon));
  EXPECT_TRUE(ShowsAs(d.km, c.km));
  if (c.miles) {
    EXPECT_TRUE(ShowsAs(d.miles, c.miles));
  }
  if (c.nautical) {
    EXPECT_TRUE(ShowsAs(d.nautical, c.nautical));
  }
  EXPECT_TRUE(ShowsAs(d.bearing, c.bearing));
  EXPECT_GE(d.bearing, 0);
  EXPECT_LT(d.bearing, 360.5f);
}

INSTANTIATE_TEST_SUITE_P(Table, GreatCirclePaths, ::testing::ValuesIn(kPaths),
                         [](const auto& test) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and needs them unique, so "due north" becomes due_north. Two
                           // rows whose texts differ only in punctuation would clash.
                           std::string name = test.param.what;
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(GreatCircle, NearTheClampTheCentralAngleIsZeroOrNot) {
  HomeTrigCache cache;
  // 0.081 degrees is just inside the clamp of ArcCosine, 0.082 just outside.
  EXPECT_EQ(DistanceAndBearing(GreatCircle(cache, 0, 0, 0.080f, 0)).km, 0);
  // 0.082 degrees on a 6364 km radius is about 9.1 km, hence the bounds of 9 and 10.
  const PathDistance out = DistanceAndBearing(GreatCircle(cache, 0, 0, 0.082f, 0));
  EXPECT_GT(out.km, 9);
  EXPECT_LT(out.km, 10);
}

TEST(GreatCircle, VectorLengthIsTheFractionOfHalfACircle) {
  HomeTrigCache cache;
  const PathVector v = GreatCircle(cache, 40, -75, -40, 105);
  // The antipode is 180 degrees away, so the length is 180/180 = 1; the quarter circle below gives
  // 90/180 = 0.5, all of it east.
  EXPECT_NEAR(std::hypot(v.east, v.north), 1.0, 1e-6);
  const PathVector w = GreatCircle(cache, 0, 0, 0, 90);
  EXPECT_NEAR(w.east, 0.5, 1e-6);
  EXPECT_NEAR(w.north, 0, 1e-6);
}

TEST(GreatCircle, CacheFollowsTheHomeLatitude) {
  HomeTrigCache shared;
  const PathVector first = GreatCircle(shared, 40, -75, 51.5f, 0);
  EXPECT_TRUE(shared.valid);
  // A temporary home elsewhere, then back: each result as with a fresh cache.
  const PathVector temp = GreatCircle(shared, -33.9f, 151.2f, 51.5f, 0);
  HomeTrigCache fresh1;
  const PathVector tempFresh = GreatCircle(fresh1, -33.9f, 151.2f, 51.5f, 0);
  // Exact equality is intended: a cache still holding the values for latitude 40 would give a
  // different vector here.
  EXPECT_EQ(temp.east, tempFresh.east);
  EXPECT_EQ(temp.north, tempFresh.north);
  const PathVector back = GreatCircle(shared, 40, -75, 51.5f, 0);
  EXPECT_EQ(back.east, first.east);
  EXPECT_EQ(back.north, first.north);
}

TEST(GreatCircle, AnyPositionsGiveADistanceAndBearingInRange) {
  // The fixed seed lets a failing position come up again on the next run with the same library.
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> lat(-90, 90), lon(-180, 180);
  const float edges[] = {-90, 90, -180, 180, 0};
  for (int i = 0; i < 20000; ++i) {
    float hLat = lat(rng), hLon = lon(rng), tLat = lat(rng), tLon = lon(rng);
    if (i % 7 == 0) hLat = edges[i % 2];       // poles
    // The index runs over the last three edges: i = 33 gives -180, i = 22 gives 180 and i = 11
    // gives 0.
    if (i % 11 == 0) tLon = edges[2 + i % 3];  // the date line and Greenwich
    // This comes last so that it overrides the longitude set above and mirrors a home already
    // moved to a pole. Choosing the sign by hLon keeps tLon within -180 to 180.
    if (i % 13 == 0) {                         // the antipode
      tLat = -hLat;
      tLon = hLon > 0 ? hLon - 180 : hLon + 180;
    }
    HomeTrigCache cache;
    const PathDistance d = DistanceAndBearing(GreatCircle(cache, hLat, hLon, tLat, tLon));
    ASSERT_TRUE(std::isfinite(d.km) && std::isfinite(d.bearing)) << hLat << " " << hLon << " " << tLat << " " << tLon;
    ASSERT_GE(d.km, 0);
    // Half the circumference, pi * 6364 = 19993.1 km, is the longest possible path; the bound
    // leaves a little room for rounding.
    ASSERT_LE(d.km, 19993.2f);
    ASSERT_GE(d.bearing, 0);
    ASSERT_LE(d.bearing, 360);
  }
}

TEST(ShownBearing, WholePart360BecomesZero) {
  EXPECT_EQ(ShownBearing(360.0f), 0);
  // Everything from 360 up to 361 counts as whole part 360, while 359.7 below passes through
  // unchanged.
  EXPECT_EQ(ShownBearing(360.99f), 0);
  EXPECT_EQ(ShownBearing(359.7f), 359.7f);  // shown as 360 by rounding later
  EXPECT_EQ(ShownBearing(0), 0);
}

TEST(BearingChartDegrees, ShortAndLongPath) {
  struct Case {
    float bearing;
    int shortPath, longPath;
  };
  // Degrees are cut, not rounded, so 89.99999 gives 89. The long path is the opposite direction,
  // wrapped at 360: 359.7 gives 359, then 359 + 180 - 360 = 179.
  const Case cases[] = {{0, 0, 180},       {50.48f, 50, 230}, {179.99998f, 179, 359},
                        {180, 180, 0},     {359.7f, 359, 179}, {360, 0, 180},
                        {89.99999f, 89, 269}};
  for (const Case& c : cases) {
    EXPECT_EQ(ShortPathDegrees(c.bearing), c.shortPath) << c.bearing;
    EXPECT_EQ(LongPathDegrees(c.bearing), c.longPath) << c.bearing;
  }
}

}  // namespace
}  // namespace hz
