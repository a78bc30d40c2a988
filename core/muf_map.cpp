/*
 * Runs the point estimate once per grid cell, changing only the target between calls, and sorts a
 * MUF into its band.
 */
#include "core/muf_map.h"

#include <cmath>

namespace hz {

MufQuery MufMapPointQuery(const MufQuery& base, float lat, float lon) {
  MufQuery q = base;
  q.targetLat = lat;
  q.targetLon = lon;
  return q;
}

MufMapGrid ComputeMufMap(const MufQuery& base, float cellStep) {
  MufMapGrid grid;
  const double step = cellStep;
  // The negated range also refuses a NaN step.
  if (!(step >= 0.5 && step <= 90)) return grid;
  const double rows = 180.0 / step;
  if (rows != std::floor(rows)) return grid;
  grid.rows = static_cast<int>(rows);
  grid.columns = grid.rows * 2;
  grid.step = cellStep;
  grid.cells.reserve(static_cast<std::size_t>(grid.rows * grid.columns));
  for (int r = 0; r < grid.rows; ++r) {
    // Computed from the index, so rounding errors don't add up from row to row; step 2.5 starts at
    // -88.75.
    const auto lat = static_cast<float>(-90.0 + (r + 0.5) * step);
    for (int c = 0; c < grid.columns; ++c) {
      const auto lon = static_cast<float>(-180.0 + (c + 0.5) * step);
      const MufResult result = MufEstimate(MufMapPointQuery(base, lat, lon));
      grid.cells.push_back(MufMapCell{lat, lon, result.muf});
    }
  }
  return grid;
}

int MufBand(float mufMhz) {
  int band = 0;
  for (int i = 1; i < kMufBands; ++i) {
    // The edges ascend, so the last match wins: 15 MHz passes 7, 10 and 14, giving 3.
    if (mufMhz >= kMufBandLowMhz[static_cast<std::size_t>(i)]) band = i;
  }
  return band;
}

}  // namespace hz
