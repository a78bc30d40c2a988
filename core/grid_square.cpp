#include "core/grid_square.h"

#include <cmath>

#include "core/single.h"

namespace hz {

namespace {

// A coordinate taken to whole minutes, truncated towards zero, as a signed
// count of minutes.
int WholeMinutes(float v) {
  const Single magnitude = std::fabs(v);
  const Single d = std::floor(magnitude);
  const Single m = std::floor((magnitude - d) * 60);
  const int minutes = static_cast<int>(d) * 60 + static_cast<int>(m);
  return v < 0 ? -minutes : minutes;
}

}  // namespace

// The position is a whole number of minutes, so the field, square and
// subsquare follow from whole-number division. A point exactly on a boundary
// then lies in the square north or east of it, which is what the 0.000001
// degree added to both coordinates is meant to do; in a 32-bit float near 90
// or 180 that amount is lost and the point would fall to the south or west.
// Away from a boundary the nearest one is at least half a minute off, so the
// amount changes nothing there.
std::string GridSquare(float lat, float lon) {
  if (!(std::fabs(lon) < 1000) || !(std::fabs(lat) < 1000)) return {};
  const int x = WholeMinutes(lon), y = WholeMinutes(lat);
  if (x < -180 * 60 || x >= 180 * 60) return {};
  if (y < -90 * 60 || y >= 90 * 60) return {};
  // Minutes from the grid's south-west corner; latitude in half minutes, since
  // a latitude subsquare is two and a half minutes high.
  const int east = x + 180 * 60;
  const int north = (y + 90 * 60) * 2;
  std::string out;
  out += static_cast<char>('A' + east / (20 * 60));
  out += static_cast<char>('A' + north / (10 * 60 * 2));
  out += static_cast<char>('0' + east % (20 * 60) / (2 * 60));
  out += static_cast<char>('0' + north % (10 * 60 * 2) / (60 * 2));
  out += static_cast<char>('A' + east % (2 * 60) / 5);
  out += static_cast<char>('A' + north % (60 * 2) / 5);
  return out;
}

std::string TargetGridSquare(float lat, float lon) { return GridSquare(lat, lon).substr(0, 4); }

}  // namespace hz
