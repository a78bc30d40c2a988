#include "core/angles.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace hz {
namespace {

const double kHalfPi = 2 * std::atan(1.0);
const double kPi = std::numbers::pi;

TEST(AngleConstants, AreThe32BitValues) {
  EXPECT_EQ(Pi, static_cast<float>(4 * std::atan(1.0)));
  EXPECT_FLOAT_EQ(Pi, 3.1415927f);
  // The quotient uses Pi after its rounding to float: 180 / 3.14159274 is about 57.2957779, which
  // rounds to 57.2957764. With the unrounded value the result would be the next float up,
  // 57.2957802. EXPECT_FLOAT_EQ accepts both, so this exact comparison is the one that tells them
  // apart.
  EXPECT_EQ(DegPerRad, static_cast<float>(180 / static_cast<double>(Pi)));
  EXPECT_FLOAT_EQ(DegPerRad, 57.2957764f);
}

struct ArcCase {
  double x;
  double expected;
  // Set where the result is the clamp value or zero and must match to the last bit.
  bool exact;
};

TEST(ArcSine, ClampsAtTheThresholdAndIsExactElsewhere) {
  // Rows: the clamp band's edges and values inside and outside it; outside
  // the band the expected value is std::asin's.
  const ArcCase cases[] = {
      {0.9999995, kHalfPi, true},   // inside the clamp band
      {-1.0000001, -kHalfPi, true}, // just beyond -1
      {0.999999, kHalfPi, true},    // the threshold itself is clamped
      {1.5, kHalfPi, true},
      {0.5, kPi / 6, false},
      {-0.5, -kPi / 6, false},
      {0, 0, true},
      {0.9999989, std::asin(0.9999989), false},  // just below the band: no clamp
  };
  for (const ArcCase& c : cases) {
    if (c.exact)
      EXPECT_EQ(ArcSine(c.x), c.expected) << c.x;
    else
      EXPECT_NEAR(ArcSine(c.x), c.expected, 1e-12) << c.x;
  }
}

// At the ends the exact zero depends on ArcSine returning the same double as kHalfPi, so that the
// subtraction cancels completely.
TEST(ArcCosine, IsHalfPiLessArcSine) {
  EXPECT_EQ(ArcCosine(1.0000001), 0.0);
  EXPECT_EQ(ArcCosine(1.0), 0.0);
  EXPECT_EQ(ArcCosine(0.9999995), 0.0);
  EXPECT_EQ(ArcCosine(-1.0), 2 * kHalfPi);
  EXPECT_EQ(ArcCosine(-0.9999999), 2 * kHalfPi);
  EXPECT_NEAR(ArcCosine(0.5), kPi / 3, 1e-12);
  EXPECT_NEAR(ArcCosine(0), kHalfPi, 1e-15);
}

// The arguments are x, y, the reverse of std::atan2. A small x leaves only the sign of y to count,
// so y = 1e-20 still gives a quarter turn. The tolerance is tight enough to see the snap to an
// axis: a true arctangent for (-3, 0.000001) would fall short of pi by about 3.3e-7.
TEST(ArcTangent2, FollowsItsThresholdsInOrder) {
  struct Case {
    double x, y, expected;
  };
  const Case cases[] = {
      {0, 0, 0},
      {0.000009, -5, -kHalfPi},      // |x| small decides first, whatever y
      {-0.000009, 1e-20, kHalfPi},
      {0.000009, 0, 0},
      {-3, 0.000001, kPi},           // |y| small, x negative
      {3, -0.000009, 0},             // |y| small, x positive
      {-1, -1, -3 * kPi / 4},
      {-1, 1, 3 * kPi / 4},
      {1, 1, kPi / 4},
      {1, -1, -kPi / 4},
      {0.00001, 1, std::atan2(1.0, 0.00001)},  // 0.00001 itself is not small
      {-2, 1, std::atan2(1.0, -2.0)},
      {-2, -1, std::atan2(-1.0, -2.0)},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ArcTangent2(c.x, c.y), c.expected, 1e-15) << c.x << ", " << c.y;
  // The results on the axes are exact.
  EXPECT_EQ(ArcTangent2(-3, 0.000001), 2 * kHalfPi);
  EXPECT_EQ(ArcTangent2(0.000009, -5), -kHalfPi);
}

// The offset is lon minus home, moved by 360 when it lies beyond 180 either way: 170 - (-100) =
// 270 becomes -90. Exactly 180 and -180 are both left alone, so the two ends stay distinct. The
// table lists home first, the call takes lon first.
TEST(HomeLonOffset, FoldsEachWayAtMostOnce) {
  struct Case {
    float home, lon, expected;
  };
  const Case cases[] = {
      {-100, 170, -90}, {170, -170, 20}, {0, 180, 180},   {0, -180, -180},
      {0, 90, 90},      {180, -180, 0},  {-180, 180, 0},  {10, -170, -180},
      {-10, 170, 180},  {90, -100, 170}, {-90, 100, -170}, {0, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(HomeLonOffset(c.lon, c.home), c.expected) << c.home << " " << c.lon;
}

TEST(PositionEntry, NegatesSouthAndWestInEitherCase) {
  EXPECT_NEAR(LatitudeFromEntry(40, 17, 'N'), 40.28333, 0.000005);
  EXPECT_EQ(LatitudeFromEntry(40, 17, 's'), -LatitudeFromEntry(40, 17, 'N'));
  EXPECT_EQ(LatitudeFromEntry(40, 17, 'S'), -LatitudeFromEntry(40, 17, 'N'));
  EXPECT_EQ(LatitudeFromEntry(40, 17, 'W'), LatitudeFromEntry(40, 17, 'N'));  // W is no latitude letter
  EXPECT_EQ(LongitudeFromEntry(0, 21, 'w'), -0.35f);
  EXPECT_EQ(LongitudeFromEntry(0, 21, 'E'), 0.35f);
  EXPECT_EQ(LongitudeFromEntry(75, 0, 'S'), 75.0f);
}

// Rounding to 60 minutes has to carry: 89.9999 leaves 59.994 minutes, shown as 90 degrees 0. For
// the half minutes, 0.125 * 60 = 7.5 goes to 8 and 0.375 * 60 = 22.5 goes to 22.
TEST(PositionDisplay, ShowsWholeDegreesMinutesAndLetter) {
  struct Case {
    float value;
    bool latitude;
    int degrees, minutes;
    char letter;
  };
  const Case cases[] = {
      {0, true, 0, 0, 'N'},           {0, false, 0, 0, 'E'},
      {-0.5f, true, 0, 30, 'S'},      {-0.5f, false, 0, 30, 'W'},
      {-0.35f, false, 0, 21, 'W'},    {89.9999f, true, 90, 0, 'N'},
      {-179.99f, false, 179, 59, 'W'}, {180, false, 180, 0, 'E'},
      {51.0f, true, 51, 0, 'N'},
      // An exact half minute goes to the even minute.
      {0.125f, true, 0, 8, 'N'},      {0.375f, true, 0, 22, 'N'},
  };
  for (const Case& c : cases) {
    const DegreesMinutes dm = c.latitude ? LatitudeDisplay(c.value) : LongitudeDisplay(c.value);
    EXPECT_EQ(dm.degrees, c.degrees) << c.value;
    EXPECT_EQ(dm.minutes, c.minutes) << c.value;
    EXPECT_EQ(dm.hemisphere, c.letter) << c.value;
  }
}

// Every whole degree and minute made by the entry conversion shows again as
// the same degrees and minutes, also after passing through the float.
TEST(PositionDisplay, RoundTripsEveryEntry) {
  for (int deg = 0; deg <= 180; ++deg) {
    for (int min = 0; min < 60; ++min) {
      const float lon = LongitudeFromEntry(static_cast<float>(deg), static_cast<float>(min), 'W');
      const DegreesMinutes dm = LongitudeDisplay(lon);
      ASSERT_EQ(dm.degrees, deg) << deg << " " << min;
      ASSERT_EQ(dm.minutes, min) << deg << " " << min;
      // Negating zero gives nothing below zero, so an entry of 0 degrees 0 minutes W comes back as
      // E.
      ASSERT_EQ(dm.hemisphere, (deg == 0 && min == 0) ? 'E' : 'W');
    }
  }
}

// 3e38 fits a float but no int, and converting it directly would be undefined behaviour. Only the
// bounds are checked, not a particular display.
TEST(PositionDisplay, NonsenseValuesStayDefined) {
  const DegreesMinutes dm = LatitudeDisplay(3e38f);
  EXPECT_GE(dm.degrees, 0);
  EXPECT_LT(dm.minutes, 60);
}

}  // namespace
}  // namespace hz
