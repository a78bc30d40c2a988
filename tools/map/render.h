#pragma once
// Rasterising the world outlines onto the equirectangular map picture.
//
// The map viewport of the main screen is `width` pixels wide and `height` rows
// high; the program's world window puts longitude -180 on the first column and
// +180 on the last, latitude +90 on the first row and -90 on the last, so the
// centre of column c lies at -180 + c * 360 / (width - 1) and the centre of
// row r at 90 - r * 180 / (height - 1). Every test below is made at pixel
// centres, so the lines the program draws in world coordinates fall on the
// same pixels as the land they refer to.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/shapefile.h"

namespace hz::map {

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // colour numbers 0-15, row by row

  Canvas(int w, int h, std::uint8_t colour) : width(w), height(h), pixels(std::size_t(w) * h, colour) {}
  void Set(int c, int r, std::uint8_t colour) {
    if (c >= 0 && c < width && r >= 0 && r < height) pixels[std::size_t(r) * width + c] = colour;
  }
  std::uint8_t At(int c, int r) const { return pixels[std::size_t(r) * width + c]; }
  double LonOf(double c) const { return -180.0 + c * 360.0 / (width - 1); }
  double LatOf(double r) const { return 90.0 - r * 180.0 / (height - 1); }
  double ColumnOf(double lon) const { return (lon + 180.0) * (width - 1) / 360.0; }
  double RowOf(double lat) const { return (90.0 - lat) * (height - 1) / 180.0; }
};

// Fills every shape by the even-odd rule over all of its rings.
inline void FillShapes(Canvas& canvas, const std::vector<Shape>& shapes, std::uint8_t colour) {
  std::vector<double> cross;
  for (const Shape& shape : shapes) {
    for (int r = 0; r < canvas.height; ++r) {
      double lat = canvas.LatOf(r);
      cross.clear();
      for (const Ring& ring : shape) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
          const GeoPoint& a = ring[i];
          const GeoPoint& b = ring[(i + 1) % ring.size()];
          if ((a.lat > lat) == (b.lat > lat)) continue;
          cross.push_back(a.lon + (lat - a.lat) * (b.lon - a.lon) / (b.lat - a.lat));
        }
      }
      std::sort(cross.begin(), cross.end());
      for (std::size_t k = 0; k + 1 < cross.size(); k += 2) {
        int c0 = static_cast<int>(std::ceil(canvas.ColumnOf(cross[k])));
        int c1 = static_cast<int>(std::ceil(canvas.ColumnOf(cross[k + 1]))) - 1;
        for (int c = std::max(c0, 0); c <= std::min(c1, canvas.width - 1); ++c) canvas.Set(c, r, colour);
      }
    }
  }
}

// A straight line between two pixel positions (rounded to the nearest pixel).
inline void PlotLine(Canvas& canvas, double c0, double r0, double c1, double r1, std::uint8_t colour) {
  int x0 = static_cast<int>(std::lround(c0)), y0 = static_cast<int>(std::lround(r0));
  int x1 = static_cast<int>(std::lround(c1)), y1 = static_cast<int>(std::lround(r1));
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    canvas.Set(x0, y0, colour);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

// The outline of every ring: coasts and borders. Edges that only close a
// polygon along the map's edge (the 180th meridian, the south pole) are left
// out, since they are no line on the ground.
inline void DrawOutlines(Canvas& canvas, const std::vector<Shape>& shapes, std::uint8_t colour) {
  auto onEdge = [](const GeoPoint& a, const GeoPoint& b) {
    bool meridian = std::fabs(a.lon) > 179.99 && std::fabs(b.lon) > 179.99;
    bool pole = a.lat < -89.99 || b.lat < -89.99;
    return meridian || pole;
  };
  for (const Shape& shape : shapes) {
    for (const Ring& ring : shape) {
      for (std::size_t i = 0; i < ring.size(); ++i) {
        const GeoPoint& a = ring[i];
        const GeoPoint& b = ring[(i + 1) % ring.size()];
        if (onEdge(a, b)) continue;
        PlotLine(canvas, canvas.ColumnOf(a.lon), canvas.RowOf(a.lat), canvas.ColumnOf(b.lon),
                 canvas.RowOf(b.lat), colour);
      }
    }
  }
}

// Dotted lines of longitude and latitude every `step` degrees, over the sea
// colour only (land keeps its colour).
inline void DrawGraticule(Canvas& canvas, double step, std::uint8_t sea, std::uint8_t colour) {
  for (double lon = -180 + step; lon < 180; lon += step) {
    int c = static_cast<int>(std::lround(canvas.ColumnOf(lon)));
    for (int r = 0; r < canvas.height; r += 2)
      if (canvas.At(c, r) == sea) canvas.Set(c, r, colour);
  }
  for (double lat = -90 + step; lat < 90; lat += step) {
    int r = static_cast<int>(std::lround(canvas.RowOf(lat)));
    for (int c = 0; c < canvas.width; c += 2)
      if (canvas.At(c, r) == sea) canvas.Set(c, r, colour);
  }
}

}  // namespace hz::map
