/*
 * Solves the direct great-circle problem anew from the starting place for each step of arc, so
 * rounding does not build up along the ray.
 */
#include "core/bearing_ray.h"

#include <algorithm>
#include <cmath>

namespace hz {

std::vector<MapPoint> BearingRay(float lat, float lon, float bearing, float arcDeg, float stepDeg) {
  constexpr double kRad = 3.14159265358979323846 / 180.0;
  std::vector<MapPoint> points;
  const double phi1 = lat * kRad, lambda1 = lon * kRad, theta = bearing * kRad;
  // A step of 0 gives a single point instead of a division by zero.
  const int steps = stepDeg > 0 && arcDeg > 0 ? static_cast<int>(std::ceil(arcDeg / stepDeg)) : 0;
  for (int i = 0; i <= steps; ++i) {
    // The last step is cut to the arc: 10 by 4 gives 0, 4, 8, 10.
    const double delta = std::min(static_cast<double>(arcDeg), i * static_cast<double>(stepDeg)) * kRad;
    const double sinPhi2 = std::sin(phi1) * std::cos(delta) + std::cos(phi1) * std::sin(delta) * std::cos(theta);
    // Rounding can push the sine just past 1, where asin would give NaN.
    const double phi2 = std::asin(std::fmax(-1.0, std::fmin(1.0, sinPhi2)));
    const double lambda2 =
        lambda1 + std::atan2(std::sin(theta) * std::sin(delta) * std::cos(phi1), std::cos(delta) - std::sin(phi1) * sinPhi2);
    double lonDeg = std::remainder(lambda2 / kRad, 360.0);
    if (lonDeg == -180.0) lonDeg = 180.0;
    points.push_back(MapPoint{static_cast<float>(lonDeg), static_cast<float>(phi2 / kRad)});
  }
  return points;
}

}  // namespace hz
