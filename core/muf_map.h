#pragma once
// The MUF map: the MUF estimate from one home location to the centre of every
// cell of a latitude-longitude grid, for one moment and one sunspot number,
// and the amateur band each cell's MUF opens.
//
// Each cell is estimated exactly as the current estimate would estimate a
// target at the cell's centre (the same model, lowest elevation angle and
// path rules), so a cell and a point estimate there agree to the bit.
//
// Units: degrees (north and east positive), MHz; the moment as MufQuery
// takes it.
// Domain: home latitude -90 to 90, longitude -180 to 180; a step that
// divides 180 into whole cells (2.5, 5, 10, ...); other steps are refused
// (an empty grid). Cells are listed row by row from the south-west corner,
// west to east within a row.
#include <array>
#include <string_view>
#include <vector>

#include "core/muf.h"

namespace hz {

struct MufMapCell {
  float lat = 0;  // the cell's centre
  float lon = 0;
  float muf = 0;  // MHz
};

struct MufMapGrid {
  int rows = 0;     // cells from south to north
  int columns = 0;  // cells from west to east
  float step = 0;
  std::vector<MufMapCell> cells;  // rows * columns, row by row from the south-west

  const MufMapCell& At(int row, int column) const { return cells[static_cast<std::size_t>(row * columns + column)]; }
};

// The cell size of the map's screen, degrees.
inline constexpr float kMufMapStep = 2.5F;

// The point estimate's query from the map's query to (lat, lon): `base`
// holds the home, the moment, the sunspot number and the lowest elevation
// angle; its target is replaced.
MufQuery MufMapPointQuery(const MufQuery& base, float lat, float lon);

// The whole grid for `base` (its target is not used); empty (0 rows) for a
// step that does not divide 180 into whole cells or lies outside 0.5 to 90
// degrees.
MufMapGrid ComputeMufMap(const MufQuery& base, float step);

// The bands of the map: index 0 is "below 7 MHz", then 7, 10, 14, 18, 21,
// 24 and "28 MHz and above". A band is open for a MUF at or above its lower
// edge: 14.0 is the 14 MHz band, 13.99 the 10 MHz band.
inline constexpr int kMufBands = 8;
inline constexpr std::array<float, kMufBands> kMufBandLowMhz = {0, 7, 10, 14, 18, 21, 24, 28};
inline constexpr std::array<std::string_view, kMufBands> kMufBandLabels = {"<7", "7",  "10", "14",
                                                                            "18", "21", "24", "28+"};

// The band index 0 to 7 of a MUF (a MUF that is not a number counts as below 7).
int MufBand(float mufMhz);

}  // namespace hz
