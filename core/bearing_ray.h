#pragma once
// The first stretch of the great circle that leaves a place on a compass
// bearing, as points for the world map: where a beam pointed that way goes.
// Spherical earth; the points are exact for the sphere to float precision
// (well under a hundredth of a degree), far finer than the map's pixels.
#include <vector>

#include "core/grey_line.h"

namespace hz {

// Points from (lat, lon) (degrees, north and east positive) along the great
// circle of the bearing (degrees clockwise from north), every stepDeg of arc
// up to arcDeg; the first point is the place itself. Longitudes are given in
// -180 to 180, so a ray across the date line jumps from one edge to the other
// (DrawPolyline leaves that segment out).
std::vector<MapPoint> BearingRay(float lat, float lon, float bearing, float arcDeg, float stepDeg);

}  // namespace hz
