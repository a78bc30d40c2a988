/*
 * Projects country rings into a frame, producing closed loops for filling and separate coast and
 * border lines for drawing. Each ring is walked edge by edge, and long edges are split recursively
 * into one point list with a jump flag and an edge kind kept at the same index. The lines are cut
 * from that list, then the turning direction of the ring is compared with that of its projection.
 * The differences are summed over all rings, and the rim loops that balance the sum are added
 * last.
 */
#include "core/azimuthal_land.h"

#include <cmath>
#include <numbers>

namespace hz {
namespace {

// Ends the halving of an edge across the antipode, whose two sides land far apart however short
// the piece.
constexpr int kMaxDepth = 12;

// Holds references, so the home and frame must outlive it. Both limits are in frame units; a
// maxStep above jump would let undivided pieces count as jumps.
struct Projector {
  const AzimuthalHome& home;
  const AzimuthalFrame& frame;
  double maxStep;
  double jump;

  // Takes longitude first, while Project takes latitude first.
  FramePoint At(double lon, double lat) const { return ToFrame(frame, Project(home, lat, lon)); }

  // Appends the points after `a` up to and including `b` (lon/lat with b's
  // longitude unwrapped next to a's); `broken` is set for a piece that jumps.
  void Edge(double lonA, double latA, FramePoint a, double lonB, double latB, FramePoint b, int depth,
            FrameLine& out, std::vector<bool>& jumps) const {
    const double d = std::hypot(b.x - a.x, b.y - a.y);
    if (d > maxStep && depth < kMaxDepth) {
      const double lonM = (lonA + lonB) / 2, latM = (latA + latB) / 2;
      // The midpoint is projected once and handed to both halves, so they meet exactly.
      const FramePoint m = At(lonM, latM);
      Edge(lonA, latA, a, lonM, latM, m, depth + 1, out, jumps);
      Edge(lonM, latM, m, lonB, latB, b, depth + 1, out, jumps);
      return;
    }
    // Only the end point is added, as the start is already the last entry; the first half runs
    // first to keep the points in order.
    out.push_back(b);
    jumps.push_back(d > jump);
  }
};

// Positive for a counter-clockwise ring with north up: the square from (0, 0) to (10, 10) gives
// 200.
double RingArea2(const OutlineRing& ring) {
  double a = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const OutlinePoint& p = ring[i];
    const OutlinePoint& q = ring[(i + 1) % ring.size()];
    a += static_cast<double>(p.lon) * q.lat - static_cast<double>(q.lon) * p.lat;
  }
  return a;
}

}  // namespace

double SignedArea2(const std::vector<FramePoint>& loop, bool yDown) {
  double a = 0;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const FramePoint& p = loop[i];
    const FramePoint& q = loop[(i + 1) % loop.size()];
    a += p.x * q.y - q.x * p.y;
  }
  // Flipping y mirrors the loop and so reverses its sign.
  return yDown ? -a : a;
}

// Starts at the top of the rim and does not repeat that point at the end; four clockwise points
// are top, right, bottom, left.
FrameLine RimLoop(const AzimuthalFrame& frame, int points, bool clockwise) {
  FrameLine out;
  out.reserve(static_cast<std::size_t>(points));
  for (int i = 0; i < points; ++i) {
    const double b = 2 * std::numbers::pi * i / points * (clockwise ? 1 : -1);
    out.push_back(FramePoint{frame.cx + frame.rx * std::sin(b), frame.cy - frame.ry * std::cos(b)});
  }
  return out;
}

ProjectedLand ProjectLand(const AzimuthalHome& home, const AzimuthalFrame& frame,
                          const std::vector<OutlineRing>& rings, double maxStep) {
  const Projector pr{home, frame, maxStep, 0.1 * std::max(frame.rx, std::fabs(frame.ry))};
  // ToFrame subtracts y times ry, so a negative ry describes a frame whose y grows upwards.
  const bool yDown = frame.ry > 0;
  ProjectedLand out;
  int rimTurns = 0;  // clockwise rims less counter-clockwise ones
  FrameLine loop;
  std::vector<bool> jumps;
  for (const OutlineRing& ring : rings) {
    if (ring.size() < 3) continue;
    loop.clear();
    jumps.clear();
    std::vector<EdgeKind> kinds;  // of the piece ending at each point
    const FramePoint first = pr.At(ring[0].lon, ring[0].lat);
    loop.push_back(first);
    // Placeholders for the first point, so that entry k describes the piece from point k - 1 to
    // point k.
    jumps.push_back(false);
    kinds.push_back(EdgeKind::kNone);
    FramePoint a = first;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const OutlinePoint& p = ring[i];
      const OutlinePoint& q = ring[(i + 1) % ring.size()];
      // Brought within 180 degrees of the start, so an edge from 179 to -179 runs 2 degrees to 181
      // and its midpoint falls on the date line.
      double lonB = q.lon;
      while (lonB - p.lon > 180) lonB -= 360;
      while (lonB - p.lon < -180) lonB += 360;
      // The last edge reuses the first point, so the loop closes without a rounding gap.
      const FramePoint b = i + 1 == ring.size() ? first : pr.At(q.lon, q.lat);
      const std::size_t before = loop.size();
      pr.Edge(p.lon, p.lat, a, lonB, q.lat, b, 0, loop, jumps);
      // Fills just the entries added by this edge, giving all its pieces the same kind.
      kinds.resize(loop.size(), p.next);
      (void)before;
      a = b;
    }
    // The lines: runs of pieces of one kind, broken where a piece jumps.
    FrameLine line;
    EdgeKind lineKind = EdgeKind::kNone;
    auto finish = [&] {
      if (line.size() >= 2) (lineKind == EdgeKind::kBorder ? out.borders : out.coasts).push_back(line);
      line.clear();
    };
    for (std::size_t k = 1; k < loop.size(); ++k) {
      const EdgeKind kind = jumps[k] ? EdgeKind::kNone : kinds[k];
      if (kind != lineKind || kind == EdgeKind::kNone) {
        finish();
        lineKind = kind;
        // A new line begins at the point where the last piece ended, so a coast and the border
        // after it share that point.
        if (kind != EdgeKind::kNone) line.push_back(loop[k - 1]);
      }
      if (kind != EdgeKind::kNone) line.push_back(loop[k]);
    }
    finish();
    // Dropped only now, because the last line piece ends at it.
    loop.pop_back();  // the first point again
    const bool ringClockwise = RingArea2(ring) < 0;
    const bool loopClockwise = SignedArea2(loop, yDown) < 0;
    // Opposite turns cancel: a land ring and a hole in it that both surround the antipode add up
    // to 0, and no rim is added.
    if (ringClockwise != loopClockwise) rimTurns += ringClockwise ? 1 : -1;
    out.loops.push_back(loop);
  }
  // At most one of these two loops runs, depending on the sign of the sum.
  for (; rimTurns > 0; --rimTurns) out.loops.push_back(RimLoop(frame, 256, true));
  for (; rimTurns < 0; ++rimTurns) out.loops.push_back(RimLoop(frame, 256, false));
  return out;
}

}  // namespace hz
