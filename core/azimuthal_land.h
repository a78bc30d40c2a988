#pragma once
// Land outlines on the azimuthal map: the rings of the countries projected
// into a frame (core/azimuthal.h) as closed loops to fill and as coast and
// border lines to draw. Pure arithmetic; the globe screen rasterises the
// loops itself, the wall map hands them to cairo.
//
// The loops are filled by the nonzero winding rule. The projection keeps the
// side of a ring the land lies on, so a ring whose land holds the antipode
// (it comes out of the projection turned the other way) gets the rim as a
// second loop, turned as the ring was: the land then reaches out to the rim
// around the ring, as it does on the globe. Edges are divided, by halving
// along the parallels and meridians, until each piece is at most `maxStep`
// frame units long (at most 2^12 pieces an edge); a piece that still jumps
// further than a tenth of the rim's radius crosses the antipode and is left
// out of the lines (not out of the loops).
#include <cstdint>
#include <vector>

#include "core/azimuthal.h"

namespace hz {

enum class EdgeKind : std::uint8_t { kNone = 0, kCoast = 1, kBorder = 2 };

struct OutlinePoint {
  float lon = 0;  // degrees, east positive
  float lat = 0;
  EdgeKind next = EdgeKind::kCoast;  // the edge from this point to the next
};
using OutlineRing = std::vector<OutlinePoint>;

using FrameLine = std::vector<FramePoint>;

struct ProjectedLand {
  std::vector<FrameLine> loops;    // closed (the last point joins the first)
  std::vector<FrameLine> coasts;   // open polylines
  std::vector<FrameLine> borders;
};

ProjectedLand ProjectLand(const AzimuthalHome& home, const AzimuthalFrame& frame,
                          const std::vector<OutlineRing>& rings, double maxStep);

// The rim as a closed loop of `points` frame points, clockwise on the page
// (north, east, south, west) or the other way round.
FrameLine RimLoop(const AzimuthalFrame& frame, int points, bool clockwise);

// Twice the signed area of a closed loop with y growing upwards (positive
// counter-clockwise).
double SignedArea2(const std::vector<FramePoint>& loop, bool yDown);

}  // namespace hz
