#include "core/grid_square.h"

#include <random>

#include <gtest/gtest.h>

namespace hz {
namespace {

struct GridCase {
  float lat, lon;
  const char* grid;
};

TEST(GridSquare, Locators) {
  // Rows: the standard Maidenhead locator of each point, checked with an
  // independent calculation, except where the whole-minute truncation of the
  // float decides (the rows of a few minutes below).
  const GridCase cases[] = {
      {40, -75, "FN20MA"},
      {51.5f, 0, "JO01AM"}  /* on a subsquare edge: the one to the north */,
      {0, 0, "JJ00AA"},
      {-33.8667f, 151.2f, "QF56OD"},
      {89.99f, 179.99f, "RR99XX"},
      {0, -180, "AJ00AA"},
      {-90, -180, "AA00AA"},
      {-89.99f, 0, "JA00AA"},
      // Truncation to whole minutes: 0.0166 degrees is 0 minutes (0.996'),
      // 1/60 made by the float is a whole minute less a hair, still 0.
      {0, 0.0166f, "JJ00AA"},
      // 0.0834 degrees is 5 minutes, the edge of the second subsquare.
      {0, 0.0834f, "JJ00BA"},
      {0, 0.1f, "JJ00BA"},     // 6 minutes
      {0, -0.0001f, "JJ00AA"}, // 0 minutes west is Greenwich itself
      {0, -0.0167f, "IJ90XA"}, // 1 minute west
      {-0.05f, 0, "JI09AW"},   // 3 minutes south: 57 of the 60 minutes of square 9
  };
  for (const GridCase& c : cases) EXPECT_EQ(GridSquare(c.lat, c.lon), c.grid) << c.lat << " " << c.lon;
}

// A position exactly on an edge belongs to the square north or east of it,
// at every kind of edge and on both sides of the equator and of Greenwich.
TEST(GridSquare, ExactEdgesGoNorthAndEast) {
  const GridCase cases[] = {
      // subsquare edges
      {48.5f, 9.0f, "JN48MM"},       // the reported case: 9 E is a subsquare edge
      {48.5f, -9.0f, "IN58MM"},      // the same west of Greenwich
      {-48.5f, 9.0f, "JE41MM"},      // and south of the equator
      {-48.5f, -9.0f, "IE51MM"},
      {10.25f, 20.25f, "KK00DG"},    // 20 15' E and 10 15' N
      {-10.25f, -20.25f, "HH99VS"},
      // square edges (whole degrees of latitude, even degrees of longitude)
      {1, 2, "JJ11AA"},
      {-1, -2, "II99AA"},
      {89, 178, "RR99AA"},
      {-89, -178, "AA11AA"},
      // field edges
      {10, 20, "KK00AA"},
      {-10, -20, "II00AA"},
      {80, 160, "RR00AA"},
      {-80, -160, "BB00AA"},
  };
  for (const GridCase& c : cases) EXPECT_EQ(GridSquare(c.lat, c.lon), c.grid) << c.lat << " " << c.lon;
}

TEST(GridSquare, OutsideTheGridIsEmpty) {
  const GridCase cases[] = {
      {90, 0, ""}, {0, 180, ""}, {0, 181, ""}, {-90.5f, 0, ""}, {0, -180.5f, ""}, {1e30f, 0, ""},
  };
  for (const GridCase& c : cases) EXPECT_EQ(GridSquare(c.lat, c.lon), c.grid) << c.lat << " " << c.lon;
}

TEST(GridSquare, EveryPositionOfTheGridHasSixValidCharacters) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> lat(-90, 90), lon(-180, 180);
  for (int i = 0; i < 20000; ++i) {
    const std::string g = GridSquare(lat(rng), lon(rng));
    ASSERT_EQ(g.size(), 6u);
    for (int k : {0, 1}) ASSERT_TRUE(g[k] >= 'A' && g[k] <= 'R') << g;
    for (int k : {2, 3}) ASSERT_TRUE(g[k] >= '0' && g[k] <= '9') << g;
    for (int k : {4, 5}) ASSERT_TRUE(g[k] >= 'A' && g[k] <= 'X') << g;
  }
}

TEST(TargetGridSquare, IsTheFirstFourCharacters) {
  EXPECT_EQ(TargetGridSquare(40, -75), "FN20");
  EXPECT_EQ(TargetGridSquare(90, 0), "");
}

}  // namespace
}  // namespace hz
