#include "core/grid_square.h"

#include <cmath>

#include "core/single.h"

namespace hz {

namespace {

constexpr float kEpsilon = 0.000001f;

// A coordinate taken to whole minutes, truncated towards zero: whole degrees
// + whole minutes / 60 + epsilon.
Single WholeMinutes(float v) {
  const Single magnitude = std::fabs(v);
  Single d = std::floor(magnitude);
  Single m = std::floor((magnitude - d) * 60);
  if (v < 0) {
    d = -d;
    m = -m;
  }
  return m / 60.0 + d + kEpsilon;
}

// Whole part of a Single that lies in the grid's small range.
int Whole(Single v) { return static_cast<int>(std::floor(v)); }

}  // namespace

std::string GridSquare(float lat, float lon) {
  Single x = WholeMinutes(lon);
  if (!(x >= -180 && x < 180)) return {};
  Single y = WholeMinutes(lat);
  if (!(y >= -90 && y < 90)) return {};
  x = x / 20 + 9;
  y = y / 10 + 9;
  int a = Whole(x), b = Whole(y);
  std::string out;
  out += static_cast<char>(a + 65);
  out += static_cast<char>(b + 65);
  x = (x - a) * 10;
  y = (y - b) * 10;
  a = Whole(x);
  b = Whole(y);
  out += static_cast<char>(a + 48);
  out += static_cast<char>(b + 48);
  out += static_cast<char>(static_cast<int>(std::floor((x - a) * 24.0)) + 65);
  out += static_cast<char>(static_cast<int>(std::floor((y - b) * 24.0)) + 65);
  return out;
}

std::string TargetGridSquare(float lat, float lon) { return GridSquare(lat, lon).substr(0, 4); }

}  // namespace hz
