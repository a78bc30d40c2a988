// The MUF map's grid and bands. Reference values: the grid must repeat the
// point estimate of core/muf exactly (the map and the current estimate are
// one model); the band edges are the amateur bands' lower edges in MHz.
#include <gtest/gtest.h>

#include <cmath>

#include "core/muf.h"
#include "core/muf_map.h"

namespace hz {
namespace {

MufQuery Philadelphia(float hour) {
  MufQuery q;
  q.homeLat = 39.95F;
  q.homeLon = -75.17F;
  q.month = 3;
  q.day = 15;
  q.hour = hour;
  q.sunspotNumber = 105;
  q.minElevation = 3;
  return q;
}

TEST(MufBand, LowerEdgeOpensTheBand) {
  struct Row {
    float muf;
    int band;
  } rows[] = {{0, 0},     {-3, 0},    {6.99F, 0}, {7, 1},     {9.99F, 1}, {10, 2},    {13.99F, 2},
              {14, 3},    {17.99F, 3}, {18, 4},   {20.99F, 4}, {21, 5},   {23.99F, 5}, {24, 6},
              {27.99F, 6}, {28, 7},    {100, 7},  {NAN, 0}};
  for (const Row& r : rows) EXPECT_EQ(MufBand(r.muf), r.band) << r.muf;
}

TEST(MufMap, CellsRunFromTheSouthWestRowByRow) {
  const MufMapGrid grid = ComputeMufMap(Philadelphia(7), 2.5F);
  ASSERT_EQ(grid.rows, 72);
  ASSERT_EQ(grid.columns, 144);
  ASSERT_EQ(grid.cells.size(), 72U * 144U);
  EXPECT_FLOAT_EQ(grid.At(0, 0).lat, -88.75F);
  EXPECT_FLOAT_EQ(grid.At(0, 0).lon, -178.75F);
  EXPECT_FLOAT_EQ(grid.At(0, 1).lon, -176.25F);
  EXPECT_FLOAT_EQ(grid.At(71, 143).lat, 88.75F);
  EXPECT_FLOAT_EQ(grid.At(71, 143).lon, 178.75F);
}

TEST(MufMap, EveryCellIsThePointEstimateOfItsCentre) {
  for (float hour : {0.0F, 7.5F, 19.25F}) {
    const MufQuery base = Philadelphia(hour);
    const MufMapGrid grid = ComputeMufMap(base, 5);
    ASSERT_EQ(grid.cells.size(), 36U * 72U);
    for (const MufMapCell& cell : grid.cells) {
      MufQuery point = base;
      point.targetLat = cell.lat;
      point.targetLon = cell.lon;
      ASSERT_EQ(cell.muf, MufEstimate(point).muf) << cell.lat << ' ' << cell.lon << ' ' << hour;
    }
  }
}

TEST(MufMap, StepsThatDoNotTileTheGlobeGiveNoGrid) {
  for (float step : {0.0F, -2.5F, 0.25F, 7.0F, 100.0F, NAN}) {
    const MufMapGrid grid = ComputeMufMap(Philadelphia(7), step);
    EXPECT_EQ(grid.rows, 0) << step;
    EXPECT_TRUE(grid.cells.empty()) << step;
  }
  EXPECT_EQ(ComputeMufMap(Philadelphia(7), 90).cells.size(), 2U * 4U);
}

// The map is meant to be read as "which band is open": by day at a high
// sunspot number the 28 MHz band must open somewhere, at night at solar
// minimum the low bands dominate.
TEST(MufMap, DayAndNightOpenDifferentBands) {
  MufQuery day = Philadelphia(12);
  day.sunspotNumber = 150;
  MufQuery night = Philadelphia(2);
  night.sunspotNumber = 5;
  int highByDay = 0, lowAtNight = 0;
  for (const MufMapCell& c : ComputeMufMap(day, 5).cells) highByDay += MufBand(c.muf) == 7;
  for (const MufMapCell& c : ComputeMufMap(night, 5).cells) lowAtNight += MufBand(c.muf) <= 1;
  EXPECT_GT(highByDay, 100);
  EXPECT_GT(lowAtNight, 100);
}

}  // namespace
}  // namespace hz
