// The PC's graphics: viewport and world window, and the drawing on the
// 640 by 350 and 640 by 200 screens.
#include "common/pc/pc.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hz {
namespace {

// Pi to the 15 digits the circle has always been plotted with. It is not
// std::numbers::pi on purpose: the last digits decide the step count and a
// rounding of some radii (30 of 8000 tried move a pixel), and the screens
// must stay as they are.
constexpr double kCirclePi = 3.14159265358979;

int RoundPixel(double v) {
  // Pixel positions: nearest, halves upwards; kept inside 16-bit range as on
  // the PC so that far-away points cannot make a line endless.
  if (!(v == v)) return -32768;
  v = std::floor(v + 0.5);
  if (v < -32768) return -32768;
  if (v > 32767) return 32767;
  return static_cast<int>(v);
}

}  // namespace

// ---- Graphics ------------------------------------------------------------

void Pc::SetViewport(int x1, int y1, int x2, int y2, int fill, int border) {
  int h = Height();
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::clamp(x1, 0, kWidth - 1);
  x2 = std::clamp(x2, 0, kWidth - 1);
  y1 = std::clamp(y1, 0, h - 1);
  y2 = std::clamp(y2, 0, h - 1);
  // The border lies one pixel outside the viewport.
  if (border >= 0) {
    viewportSet_ = false;
    vx1_ = 0;
    vy1_ = 0;
    vx2_ = kWidth - 1;
    vy2_ = h - 1;
    int c = border & 15;
    for (int x = x1 - 1; x <= x2 + 1; ++x) {
      PlotAbs(x, y1 - 1, c);
      PlotAbs(x, y2 + 1, c);
    }
    for (int y = y1 - 1; y <= y2 + 1; ++y) {
      PlotAbs(x1 - 1, y, c);
      PlotAbs(x2 + 1, y, c);
    }
  }
  vx1_ = x1;
  vy1_ = y1;
  vx2_ = x2;
  vy2_ = y2;
  viewportSet_ = true;
  windowSet_ = false;
  if (fill >= 0) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) PlotAbs(x, y, fill & 15);
  }
}

void Pc::ResetViewport() {
  viewportSet_ = false;
  windowSet_ = false;
  vx1_ = 0;
  vy1_ = 0;
  vx2_ = kWidth - 1;
  vy2_ = Height() - 1;
}

void Pc::SetWindow(double x1, double y1, double x2, double y2) {
  if (x1 == x2 || y1 == y2) return;  // an empty window changes nothing
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  wx1_ = x1;
  wy1_ = y1;
  wx2_ = x2;
  wy2_ = y2;
  windowSet_ = true;
}

void Pc::ResetWindow() { windowSet_ = false; }

int Pc::MapX(double x) const {
  if (windowSet_) return vx1_ + RoundPixel((x - wx1_) * (vx2_ - vx1_) / (wx2_ - wx1_));
  return RoundPixel(viewportSet_ ? x + vx1_ : x);
}

int Pc::MapY(double y) const {
  if (windowSet_) return vy1_ + RoundPixel((wy2_ - y) * (vy2_ - vy1_) / (wy2_ - wy1_));
  return RoundPixel(viewportSet_ ? y + vy1_ : y);
}

void Pc::PlotAbs(int x, int y, int colour) {
  if (x < vx1_ || x > vx2_ || y < vy1_ || y > vy2_) return;
  std::uint8_t& p = pixels_[static_cast<std::size_t>(y) * kWidth + x];
  std::uint8_t c = static_cast<std::uint8_t>(colour & 15);
  if (p != c) {
    p = c;
    dirty_[static_cast<std::size_t>(y)] = 1;
    anyDirty_ = true;
    const std::size_t cell = static_cast<std::size_t>(y / CellHeight()) * kTextCols + x / 8;
    gfxText_[cell] = ' ';
    gfxGlyph_[cell] = kNoGlyph;
  }
}

void Pc::PSet(double x, double y, int colour) {
  if (mode_ == ScreenMode::kText) return;
  PlotAbs(MapX(x), MapY(y), colour);
}

int Pc::Point(double x, double y) const {
  if (mode_ == ScreenMode::kText) return -1;
  int px = MapX(x), py = MapY(y);
  if (px < vx1_ || px > vx2_ || py < vy1_ || py > vy2_) return -1;
  return pixels_[static_cast<std::size_t>(py) * kWidth + px];
}

void Pc::Line(double x1, double y1, double x2, double y2, int colour) {
  if (mode_ == ScreenMode::kText) return;
  int ax = MapX(x1), ay = MapY(y1), bx = MapX(x2), by = MapY(y2);
  // Bresenham; every pixel is clipped to the viewport.
  long dx = std::labs(static_cast<long>(bx) - ax), dy = -std::labs(static_cast<long>(by) - ay);
  int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
  long err = dx + dy;
  for (;;) {
    PlotAbs(ax, ay, colour);
    if (ax == bx && ay == by) break;
    long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      ax += sx;
    }
    if (e2 <= dx) {
      err += dx;
      ay += sy;
    }
  }
}

void Pc::Box(double x1, double y1, double x2, double y2, int colour) {
  Line(x1, y1, x2, y1, colour);
  Line(x2, y1, x2, y2, colour);
  Line(x2, y2, x1, y2, colour);
  Line(x1, y2, x1, y1, colour);
}

void Pc::ClipRect(int& x1, int& y1, int& x2, int& y2) const {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, vx1_);
  y1 = std::max(y1, vy1_);
  x2 = std::min(x2, vx2_);
  y2 = std::min(y2, vy2_);
}

void Pc::FillBox(double x1, double y1, double x2, double y2, int colour) {
  if (mode_ == ScreenMode::kText) return;
  int ax = MapX(x1), ay = MapY(y1), bx = MapX(x2), by = MapY(y2);
  ClipRect(ax, ay, bx, by);
  for (int y = ay; y <= by; ++y)
    for (int x = ax; x <= bx; ++x) PlotAbs(x, y, colour);
}

void Pc::Circle(double x, double y, double radius, int colour) {
  if (mode_ == ScreenMode::kText) return;
  int cx = MapX(x), cy = MapY(y);
  double scale = windowSet_ ? (vx2_ - vx1_) / (wx2_ - wx1_) : 1.0;
  double rx = std::fabs(radius * scale);
  // Round on the 4:3 monitor: a pixel is (4 / 640) / (3 / height) as wide as high.
  double ry = rx * (4.0 / 3.0) * Height() / kWidth;
  if (!(rx == rx) || rx > 32767) return;
  if (rx < 0.5 && ry < 0.5) {
    PlotAbs(cx, cy, colour);
    return;
  }
  // Plot by angle in steps short enough to leave no gaps.
  int steps = std::max(16, static_cast<int>(std::ceil(2 * kCirclePi * std::max(rx, ry) * 2)));
  for (int i = 0; i < steps; ++i) {
    double a = 2 * kCirclePi * i / steps;
    PlotAbs(cx + RoundPixel(rx * std::cos(a)), cy - RoundPixel(ry * std::sin(a)), colour);
  }
}

void Pc::Paint(double x, double y, int fill, int border) {
  if (mode_ == ScreenMode::kText) return;
  int sx = MapX(x), sy = MapY(y);
  if (sx < vx1_ || sx > vx2_ || sy < vy1_ || sy > vy2_) return;
  std::uint8_t b = static_cast<std::uint8_t>(border & 15);
  std::uint8_t f = static_cast<std::uint8_t>(fill & 15);
  auto at = [&](int px, int py) -> std::uint8_t& {
    return pixels_[static_cast<std::size_t>(py) * kWidth + px];
  };
  if (at(sx, sy) == b) return;
  std::vector<std::uint8_t> seen(pixels_.size(), 0);
  std::vector<std::pair<int, int>> stack{{sx, sy}};
  while (!stack.empty()) {
    // Plain copies, not a structured binding: the lambda below captures them.
    const int px = stack.back().first;
    const int py = stack.back().second;
    stack.pop_back();
    // Scan the run of fillable pixels through (px, py).
    int l = px, r = px;
    auto fillable = [&](int qx) {
      return qx >= vx1_ && qx <= vx2_ && at(qx, py) != b &&
             !seen[static_cast<std::size_t>(py) * kWidth + qx];
    };
    if (!fillable(px)) continue;
    while (fillable(l - 1)) --l;
    while (fillable(r + 1)) ++r;
    for (int qx = l; qx <= r; ++qx) {
      seen[static_cast<std::size_t>(py) * kWidth + qx] = 1;
      PlotAbs(qx, py, f);
    }
    for (int ny : {py - 1, py + 1}) {
      if (ny < vy1_ || ny > vy2_) continue;
      bool inRun = false;
      for (int qx = l; qx <= r; ++qx) {
        bool ok = at(qx, ny) != b && !seen[static_cast<std::size_t>(ny) * kWidth + qx];
        if (ok && !inRun) stack.emplace_back(qx, ny);
        inRun = ok;
      }
    }
  }
}

void Pc::PutPicture(double x, double y, const Picture& picture) {
  if (mode_ == ScreenMode::kText || picture.width <= 0 || picture.height <= 0) return;
  int left = MapX(x);
  int top = windowSet_ ? MapY(y) - (picture.height - 1) : MapY(y);
  for (int r = 0; r < picture.height; ++r) {
    for (int c = 0; c < picture.width; ++c) {
      PlotAbs(left + c, top + r, picture.pixels[static_cast<std::size_t>(r) * picture.width + c]);
    }
  }
}

}  // namespace hz
