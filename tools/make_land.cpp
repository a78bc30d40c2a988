// make-land: the land and border outlines of the azimuthal map, hzntland.dat
// (common/land_outline.h), from the Natural Earth 1:110m countries (public
// domain).
//
//   make-land SHAPEFILE OUTDIR
//
// Every ring of every country is kept, its points rounded to hundredths of a
// degree (repeated points after rounding dropped). Each edge is marked: a
// border when another ring has the same edge (either way round), none when
// it runs along the date line or the south pole's parallel (where Natural
// Earth cut a country or Antarctica at the map's edge; on the globe there is
// nothing there), a coast otherwise.
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/land_outline.h"
#include "common/shapefile.h"

namespace {

using Key = std::tuple<int, int, int, int>;

int Hundredths(double v) { return static_cast<int>(std::lround(v * 100)); }

Key EdgeKey(const hz::OutlinePoint& a, const hz::OutlinePoint& b) {
  const int ax = Hundredths(a.lon), ay = Hundredths(a.lat), bx = Hundredths(b.lon), by = Hundredths(b.lat);
  if (std::tie(ax, ay) < std::tie(bx, by)) return {ax, ay, bx, by};
  return {bx, by, ax, ay};
}

bool OnTheCut(const hz::OutlinePoint& a, const hz::OutlinePoint& b) {
  const bool dateLine = std::fabs(a.lon) >= 179.995f && std::fabs(b.lon) >= 179.995f && a.lon == b.lon;
  const bool pole = a.lat <= -89.995f && b.lat <= -89.995f;
  return dateLine || pole;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make-land SHAPEFILE OUTDIR\n");
    return 2;
  }
  try {
    const std::vector<hz::map::Shape> shapes = hz::map::ReadShapefile(argv[1]);
    hz::LandOutline outline;
    for (const hz::map::Shape& shape : shapes) {
      for (const hz::map::Ring& ring : shape) {
        hz::OutlineRing out;
        for (const hz::map::GeoPoint& g : ring) {
          hz::OutlinePoint p{static_cast<float>(Hundredths(g.lon) / 100.0), static_cast<float>(Hundredths(g.lat) / 100.0)};
          if (!out.empty() && out.back().lon == p.lon && out.back().lat == p.lat) continue;
          out.push_back(p);
        }
        // A shapefile ring repeats its first point at the end.
        while (out.size() > 1 && out.back().lon == out.front().lon && out.back().lat == out.front().lat)
          out.pop_back();
        if (out.size() >= 3) outline.rings.push_back(std::move(out));
      }
    }
    if (outline.rings.size() > 0xFFFF) throw std::runtime_error("too many rings");
    std::multiset<Key> edges;
    for (const hz::OutlineRing& ring : outline.rings)
      for (std::size_t i = 0; i < ring.size(); ++i) edges.insert(EdgeKey(ring[i], ring[(i + 1) % ring.size()]));
    for (hz::OutlineRing& ring : outline.rings) {
      if (ring.size() > 0xFFFF) throw std::runtime_error("a ring of too many points");
      for (std::size_t i = 0; i < ring.size(); ++i) {
        const hz::OutlinePoint& next = ring[(i + 1) % ring.size()];
        if (OnTheCut(ring[i], next)) ring[i].next = hz::EdgeKind::kNone;
        else if (edges.count(EdgeKey(ring[i], next)) > 1) ring[i].next = hz::EdgeKind::kBorder;
        else ring[i].next = hz::EdgeKind::kCoast;
      }
    }
    const std::string path = std::string(argv[2]) + "/" + hz::kLandFile;
    const std::string bytes = hz::EncodeLandOutline(outline);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make-land: %s\n", e.what());
    return 1;
  }
  return 0;
}
