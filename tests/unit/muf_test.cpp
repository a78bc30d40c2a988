#include "core/muf.h"

#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/shown.h"

namespace hz {
namespace {

using test::ShowsAs;

MufQuery Query(float homeLat, float homeLon, float lat, float lon, int month, float day, float hour,
               float ssn, float minElevation = 3) {
  return MufQuery{homeLat, homeLon, lat, lon, month, day, hour, ssn, minElevation};
}

TEST(LongestHop, DependsOnTheLowestElevation) {
  EXPECT_TRUE(ShowsAs(LongestHopKm(0), "3833.6"));
  EXPECT_TRUE(ShowsAs(LongestHopKm(3), "3223.0"));
  EXPECT_TRUE(ShowsAs(LongestHopKm(10), "2192.3"));
}

struct Example {
  const char* what;
  MufQuery query;
  int hops;
  const char* muf;
  const char* ecof;
};

// Rows: "Atlantic noon" is the worked example the estimate screen shows
// (MUF 23.12, Ecof 9.72); the others are this model's pinned output, since
// no program outside this one computes the same model.
const Example kExamples[] = {
    {"Atlantic noon", Query(40, -75, 51.5f, 0, 3, 15, 12, 100), 2, "23.12", "9.72"},
    {"Atlantic midnight", Query(40, -75, 51.5f, 0, 3, 15, 0, 100), 2, "9.14", "2.22"},
    {"Japan", Query(40, -75, 35.7f, 139.7f, 6, 21, 8, 50), 4, "10.36", "9.32"},
    {"Australia", Query(40, -75, -33.9f, 151.2f, 12, 1, 20, 150), 5, "21.45", "11.86"},
    {"one hop", Query(40, -75, 41, -80, 7, 4, 14, 100), 1, "11.81", "4.79"},
    // Paths that pass close to the North Pole: their control points depend on
    // the last digits of the central angle (rounded to 32 bits they give
    // 18.56 and 11.54).
    {"over the pole from Asia", Query(35.708f, 99.6439f, 25.7003f, -80.3823f, 4, 23, 19.37f, 104), 5,
     "18.57", "9.41"},
    {"over the pole from Svalbard", Query(81.7359f, 18.7392f, 8.8588f, -161.1913f, 9, 23, 7.84f, 135),
     4, "11.52", "4.25"},
};

class MufExamples : public ::testing::TestWithParam<Example> {};

TEST_P(MufExamples, GiveTheFrequenciesShown) {
  const Example& e = GetParam();
  const MufResult r = MufEstimate(e.query);
  EXPECT_EQ(r.hops, e.hops);
  EXPECT_TRUE(ShowsAs(r.muf, e.muf));
  EXPECT_TRUE(ShowsAs(r.ecof, e.ecof));
}

INSTANTIATE_TEST_SUITE_P(Table, MufExamples, ::testing::ValuesIn(kExamples), [](const auto& test) {
  std::string name = test.param.what;
  for (char& ch : name)
    if (ch == ' ') ch = '_';
  return name;
});

TEST(MufEstimate, ControlPointsLieAtTheMiddleOfEachHopFromTheTarget) {
  std::vector<MufControlPoint> points;
  MufEstimate(Query(40, -75, 51.5f, 0, 3, 15, 12, 100), &points);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_TRUE(ShowsAs(points[0].lat, "53.76"));
  EXPECT_TRUE(ShowsAs(points[0].lon, "-20.84"));
  EXPECT_TRUE(ShowsAs(points[1].lat, "47.29"));
  EXPECT_TRUE(ShowsAs(points[1].lon, "-60.40"));
  // At home clock 0:00 both points are at night: fE = 0.2 at both.
  MufEstimate(Query(40, -75, 51.5f, 0, 3, 15, 0, 100), &points);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_FALSE(points[0].day);
  EXPECT_FALSE(points[1].day);
  EXPECT_EQ(points[0].eLayer, points[1].eLayer);
}

TEST(MufEstimate, HemisphereFactorAppliesToEndsInDifferentHemispheres) {
  // Home a hair north of, on, and a hair south of the equator: the same path
  // to 10 N within metres, so the hop MUF differs only by the factor.
  std::vector<MufControlPoint> north, equator, south;
  MufEstimate(Query(0.0001f, 10, 10, 10, 3, 21, 12, 100), &north);
  MufEstimate(Query(0, 10, 10, 10, 3, 21, 12, 100), &equator);
  MufEstimate(Query(-0.0001f, 10, 10, 10, 3, 21, 12, 100), &south);
  ASSERT_EQ(north.size(), 1u);
  ASSERT_EQ(equator.size(), 1u);
  ASSERT_EQ(south.size(), 1u);
  EXPECT_NEAR(equator[0].hopMuf / north[0].hopMuf, 1.1, 1e-4);
  EXPECT_NEAR(south[0].hopMuf / north[0].hopMuf, 1.2, 1e-4);
}

// The number of hops is the whole number of longest hops in the path plus one:
// a path of exactly n longest hops has n + 1.
TEST(MufEstimate, HopsCountWholeLongestHopsPlusOne) {
  const double lmax = LongestHopKm(3);
  const double radPerDeg = static_cast<double>(3.141593f) / 180;
  for (float lon = 0.5f; lon <= 180; lon += 0.5f) {
    const MufResult r = MufEstimate(Query(0, 0, 0, lon, 3, 21, 12, 100));
    const double km = 6364 * lon * radPerDeg;
    const double ratio = km / lmax;
    if (std::fabs(ratio - std::round(ratio)) < 1e-4) continue;  // too close to call
    EXPECT_EQ(r.hops, static_cast<int>(ratio) + 1) << lon;
  }
  // Seven hops at most with 3 degrees: the antipode.
  EXPECT_EQ(MufEstimate(Query(0, 0, 0, 180, 3, 21, 12, 100)).hops, 7);
}

TEST(MufEstimate, ExactMultipleOfTheLongestHopStartsAnotherHop) {
  // Find the first equator longitude at which a second hop begins and check
  // the path there is at least one longest hop long.
  float lon = 28;
  while (MufEstimate(Query(0, 0, 0, lon, 3, 21, 12, 100)).hops == 1) lon = std::nextafter(lon, 90.0f);
  EXPECT_EQ(MufEstimate(Query(0, 0, 0, lon, 3, 21, 12, 100)).hops, 2);
  const double km = 6364 * lon * static_cast<double>(3.141593f) / 180;
  EXPECT_NEAR(km, LongestHopKm(3), 0.001);
}

// Universal time below 0 counts from the previous day: 2:00 at 60 E is 22:00
// UT, the same as a clock of 26:00 there.
TEST(MufEstimate, UniversalTimeBelowZeroIsThePreviousEvening) {
  for (int month = 1; month <= 12; ++month) {
    const MufResult early = MufEstimate(Query(30, 60, 51.5f, 0, month, 15, 2, 100));
    const MufResult late = MufEstimate(Query(30, 60, 51.5f, 0, month, 15, 26, 100));
    EXPECT_EQ(early.muf, late.muf) << month;
    EXPECT_EQ(early.ecof, late.ecof) << month;
  }
  // A whole day more or less gives the same estimate.
  const MufResult base = MufEstimate(Query(30, 60, -20, 100, 6, 1, 5.5f, 80));
  const MufResult nextDay = MufEstimate(Query(30, 60, -20, 100, 6, 1, 29.5f, 80));
  const MufResult dayBefore = MufEstimate(Query(30, 60, -20, 100, 6, 1, -18.5f, 80));
  EXPECT_EQ(base.muf, nextDay.muf);
  EXPECT_NEAR(base.muf, dayBefore.muf, 1e-4);
}

TEST(IonosphericDayHours, HasItsLimitsAtPlusMinusOne) {
  EXPECT_NEAR(IonosphericDayHours(0), 12, 1e-6);
  EXPECT_NEAR(IonosphericDayHours(1), 0, 1e-6);
  EXPECT_NEAR(IonosphericDayHours(-1), 24, 1e-6);
  EXPECT_NEAR(IonosphericDayHours(0.5f), 12 - std::atan(0.5 / std::sqrt(0.75)) * 7.639437, 1e-5);
  EXPECT_TRUE(std::isfinite(IonosphericDayHours(std::nextafter(1.0f, 2.0f))));
  EXPECT_TRUE(std::isfinite(IonosphericDayHours(std::nextafter(-1.0f, -2.0f))));
}

bool Sound(const MufResult& r) {
  return r.hops >= 1 && std::isfinite(r.muf) && std::isfinite(r.ecof) && r.muf > 0 && r.ecof > 0;
}

struct SingularCase {
  const char* what;
  MufQuery query;
  int hops;
};

const SingularCase kSingular[] = {
    {"target at home", Query(40, -75, 40, -75, 7, 4, 14, 100), 1},
    {"target 5 km from home", Query(40, -75, 40.045f, -75, 7, 4, 14, 100), 1},
    {"antipode", Query(40, -75, -40, 105, 7, 4, 14, 100), 7},
    {"antipode on the equator", Query(0, 0, 0, 180, 1, 4, 3, 100), 7},
    {"target at the north pole", Query(40, -75, 90, 0, 7, 4, 14, 100), 2},
    {"target at the south pole", Query(40, -75, -90, 30, 12, 4, 14, 100), 5},
    {"home and target at the pole", Query(90, 0, 90, 0, 7, 4, 14, 100), 1},
    {"home at the pole", Query(90, 0, 40, -75, 7, 4, 14, 100), 2},
    {"home at one pole, target at the other", Query(90, 0, -90, 0, 7, 4, 14, 100), 7},
    {"control point at the pole", Query(60, 0, 60, 180, 7, 4, 14, 100), 3},
    {"control point at the south pole", Query(-60, 20, -60, -160, 1, 4, 14, 100), 3},
};

class MufSingular : public ::testing::TestWithParam<SingularCase> {};

TEST_P(MufSingular, GiveFiniteFrequencies) {
  const SingularCase& c = GetParam();
  std::vector<MufControlPoint> points;
  const MufResult r = MufEstimate(c.query, &points);
  EXPECT_TRUE(Sound(r)) << r.hops << " " << r.muf << " " << r.ecof;
  EXPECT_EQ(r.hops, c.hops);
  for (const MufControlPoint& p : points) {
    EXPECT_TRUE(std::isfinite(p.lat) && std::isfinite(p.lon));
    EXPECT_LE(std::fabs(p.lat), 90.001f);
    EXPECT_LE(std::fabs(p.lon), 180.001f);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, MufSingular, ::testing::ValuesIn(kSingular), [](const auto& test) {
  std::string name = test.param.what;
  for (char& ch : name)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

// The singular results continue their neighbourhood: a target at the pole
// estimates as one a few hundred metres from it, a control point at the pole
// as one just beside it.
TEST(MufEstimate, PoleResultsMatchTheirNeighbourhood) {
  struct Pair {
    MufQuery at, near;
  };
  const Pair pairs[] = {
      {Query(40, -75, 90, 0, 7, 4, 14, 100), Query(40, -75, 89.995f, -75, 7, 4, 14, 100)},
      {Query(40, -75, -90, 0, 12, 4, 14, 100), Query(40, -75, -89.995f, -75, 12, 4, 14, 100)},
      {Query(60, 0, 60, 180, 7, 4, 14, 100), Query(60, 0, 60.01f, 180, 7, 4, 14, 100)},
  };
  for (const Pair& p : pairs) {
    const MufResult a = MufEstimate(p.at), b = MufEstimate(p.near);
    EXPECT_EQ(a.hops, b.hops);
    EXPECT_NEAR(a.muf, b.muf, 0.05);
    EXPECT_NEAR(a.ecof, b.ecof, 0.05);
  }
}

TEST(MufEstimate, OutOfRangeInputsStayFinite) {
  const MufQuery cases[] = {
      Query(40, -75, 51.5f, 0, 3, 15, 12, 100, 90),    // no hop possible
      Query(40, -75, 51.5f, 0, 3, 15, 12, 100, 100),
      Query(40, -75, 51.5f, 0, 3, 15, 12, 100, -30),
      Query(40, -75, 51.5f, 0, 3, 15, 12, -104),       // low flux: negative sunspot number
      Query(40, -75, 51.5f, 0, 13, 40, 12, 100),       // month and day beyond their range
      Query(40, -75, 51.5f, 0, 3, 15, -1000, 100),
      Query(40, -75, 51.5f, 0, 3, 15, 1e30f, 100),
      Query(40, -75, 51.5f, 0, 3, 1e30f, 12, 100),
      Query(40, -75, 51.5f, 0, 3, 15, 12, 3e38f),
  };
  for (const MufQuery& q : cases) {
    const MufResult r = MufEstimate(q);
    EXPECT_GE(r.hops, 1);
    EXPECT_TRUE(std::isfinite(r.muf) && std::isfinite(r.ecof)) << q.minElevation << " " << q.hour;
  }
  EXPECT_EQ(MufEstimate(Query(40, -75, 51.5f, 0, 3, 15, 12, 100, 90)).hops, 32767);
  const MufResult nan = MufEstimate(Query(40, -75, NAN, 0, 3, 15, 12, 100));
  EXPECT_EQ(nan.hops, 1);
  EXPECT_EQ(nan.muf, 0);
}

TEST(MufEstimate, RandomPathsAndTimesAreAlwaysSound) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> lat(-90, 90), lon(-180, 180), hour(0, 24), day(1, 31),
      ssn(0, 250);
  for (int i = 0; i < 20000; ++i) {
    const MufQuery q = Query(lat(rng), lon(rng), lat(rng), lon(rng), static_cast<int>(rng() % 12) + 1,
                             std::floor(day(rng)), hour(rng), ssn(rng));
    const MufResult r = MufEstimate(q);
    ASSERT_TRUE(Sound(r)) << q.homeLat << " " << q.homeLon << " " << q.targetLat << " " << q.targetLon
                          << " " << q.month << " " << q.day << " " << q.hour;
    ASSERT_LE(r.hops, 7);
  }
}

}  // namespace
}  // namespace hz
