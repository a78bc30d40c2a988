#include "common/pc/pc.h"

#include "common/pc/keys.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/pc/errors.h"
#include "common/pc/fonts.h"

namespace hz {
namespace {

// The 16 colours of the PC.
constexpr std::uint32_t kPalette16[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// A colour of the 64-colour palette: bits 0-2 add blue, green, red at two
// thirds, bits 3-5 at one third of full strength.
std::uint32_t Palette64(int c) {
  c &= 63;
  int b = ((c & 1) ? 0xAA : 0) + ((c & 8) ? 0x55 : 0);
  int g = ((c & 2) ? 0xAA : 0) + ((c & 16) ? 0x55 : 0);
  int r = ((c & 4) ? 0xAA : 0) + ((c & 32) ? 0x55 : 0);
  return static_cast<std::uint32_t>((r << 16) | (g << 8) | b);
}

constexpr int kBlinkHalfPeriodMs = 267;
constexpr int kQuickPolls = 3;  // polls in a row that do not wait while the program is busy

// Whether a glyph of the font has no pixel set (NUL, the blank, 255).
bool BlankGlyph(const std::uint8_t* glyph, int height) {
  for (int r = 0; r < height; ++r)
    if (glyph[r] != 0) return false;
  return true;
}

int RoundPixel(double v) {
  // Pixel positions: nearest, halves upwards; kept inside 16-bit range as on
  // the PC so that far-away points cannot make a line endless.
  if (!(v == v)) return -32768;
  v = std::floor(v + 0.5);
  if (v < -32768) return -32768;
  if (v > 32767) return 32767;
  return static_cast<int>(v);
}

std::string LowerCase(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

long SteadyMs() {
  using namespace std::chrono;
  return static_cast<long>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

Pc::Pc(Device& device) : device_(device) {
  text_.assign(kTextBytes, 0);
  for (int i = 0; i < kTextBytes; i += 2) {
    text_[i] = ' ';
    text_[i + 1] = 0x07;
  }
  gfxText_.assign(kTextRows * kTextCols, ' ');
  gfxGlyph_.assign(kTextRows * kTextCols, kNoGlyph);
  pixels_.assign(static_cast<std::size_t>(kWidth) * 350, 0);
  MarkAll();
}

void Pc::MarkAll() {
  dirty_.assign(static_cast<std::size_t>(Height()), 1);
  anyDirty_ = true;
}

void Pc::MarkRows(int y1, int y2) {
  y1 = std::max(y1, 0);
  y2 = std::min(y2, static_cast<int>(dirty_.size()) - 1);
  for (int y = y1; y <= y2; ++y) dirty_[static_cast<std::size_t>(y)] = 1;
  if (y1 <= y2) anyDirty_ = true;
}

void Pc::MarkTextRow(int row) {
  const int h = mode_ == ScreenMode::kText ? 14 : CellHeight();
  MarkRows((row - 1) * h, row * h - 1);
}

int Pc::Height() const { return mode_ == ScreenMode::kCga200 ? 200 : 350; }
int Pc::CellHeight() const { return mode_ == ScreenMode::kCga200 ? 8 : 14; }

void Pc::SetMode(ScreenMode mode) {
  mode_ = mode;
  pixels_.assign(static_cast<std::size_t>(kWidth) * Height(), 0);
  std::fill(gfxText_.begin(), gfxText_.end(), ' ');
  std::fill(gfxGlyph_.begin(), gfxGlyph_.end(), kNoGlyph);
  viewportSet_ = false;
  windowSet_ = false;
  vx1_ = 0;
  vy1_ = 0;
  vx2_ = kWidth - 1;
  vy2_ = Height() - 1;
  fg_ = mode == ScreenMode::kText ? 7 : 15;
  bg_ = 0;
  row_ = col_ = 1;
  if (mode == ScreenMode::kText) {
    for (int i = 0; i < kTextBytes; i += 2) {
      text_[i] = ' ';
      text_[i + 1] = 0x07;
    }
  } else {
    cursorVisible_ = false;
  }
  MarkAll();
}

// ---- Text ----------------------------------------------------------------

void Pc::Color(int foreground, int background) {
  fg_ = foreground & 31;
  int nb = mode_ == ScreenMode::kText ? (background & 7) : (background & 63);
  if (mode_ != ScreenMode::kText && nb != bg_) MarkAll();  // colour 0 shows the new background
  bg_ = nb;
}

void Pc::Color(int foreground) { fg_ = foreground & 31; }

void Pc::Cls() {
  if (mode_ == ScreenMode::kText) {
    std::uint8_t attr = static_cast<std::uint8_t>((fg_ & 15) | ((bg_ & 7) << 4) | ((fg_ & 16) ? 0x80 : 0));
    for (int i = 0; i < kTextBytes; i += 2) {
      if (text_[i] != ' ' || text_[i + 1] != attr) MarkTextRow(i / (kTextCols * 2) + 1);
      text_[i] = ' ';
      text_[i + 1] = attr;
    }
  } else {
    int x1 = viewportSet_ ? vx1_ : 0, y1 = viewportSet_ ? vy1_ : 0;
    int x2 = viewportSet_ ? vx2_ : kWidth - 1, y2 = viewportSet_ ? vy2_ : Height() - 1;
    const int h = CellHeight();
    for (int y = y1; y <= y2; ++y) {
      std::uint8_t* p = &pixels_[static_cast<std::size_t>(y) * kWidth];
      std::uint8_t* cells = &gfxText_[static_cast<std::size_t>(y / h) * kTextCols];
      std::uint16_t* glyphs = &gfxGlyph_[static_cast<std::size_t>(y / h) * kTextCols];
      bool rowChanged = false;
      for (int x = x1; x <= x2; ++x) {
        if (p[x] != 0) {
          p[x] = 0;
          cells[x / 8] = ' ';
          glyphs[x / 8] = kNoGlyph;
          rowChanged = true;
        }
      }
      if (rowChanged) MarkRows(y, y);
    }
  }
  row_ = col_ = 1;
}

void Pc::Locate(int row, int col) {
  row_ = std::clamp(row, 1, kTextRows);
  col_ = std::clamp(col, 1, kTextCols);
}

void Pc::PutChar(std::uint8_t ch) {
  if (row_ > kTextRows) return;
  if (mode_ == ScreenMode::kText) {
    std::size_t i = (static_cast<std::size_t>(row_ - 1) * kTextCols + (col_ - 1)) * 2;
    std::uint8_t attr = static_cast<std::uint8_t>((fg_ & 15) | ((bg_ & 7) << 4) | ((fg_ & 16) ? 0x80 : 0));
    if (text_[i] != ch || text_[i + 1] != attr) {
      text_[i] = ch;
      text_[i + 1] = attr;
      MarkTextRow(row_);
    }
  } else {
    DrawGlyph(row_, col_, ch);
  }
  if (++col_ > kTextCols) {
    col_ = 1;
    ++row_;  // past row 25 further text is dropped; the screen never scrolls
  }
}

void Pc::Print(std::string_view text) {
  for (char c : text) PutChar(static_cast<std::uint8_t>(c));
  if (row_ > kTextRows) {
    row_ = kTextRows;
    col_ = kTextCols;
  }
}

void Pc::PrintAt(int row, int col, std::string_view text) {
  Locate(row, col);
  Print(text);
}

void Pc::SetCursor(bool visible, int startLine, int endLine) {
  cursorVisible_ = visible;
  cursorStart_ = std::clamp(startLine, 0, 13);
  cursorEnd_ = std::clamp(endLine, 0, 13);
}

std::uint8_t Pc::CharAt(int row, int col) const {
  if (row < 1 || row > kTextRows || col < 1 || col > kTextCols) return 0;
  std::size_t cell = static_cast<std::size_t>(row - 1) * kTextCols + (col - 1);
  if (mode_ == ScreenMode::kText) return text_[cell * 2];
  // On a graphics screen a cell holds the character last printed there until
  // a drawing changes one of its pixels (DrawGlyph, PlotAbs and Cls keep it).
  return gfxText_[cell];
}

std::uint8_t Pc::AttrAt(int row, int col) const {
  if (row < 1 || row > kTextRows || col < 1 || col > kTextCols) return 0;
  return text_[(static_cast<std::size_t>(row - 1) * kTextCols + (col - 1)) * 2 + 1];
}

std::string Pc::RowText(int row) const {
  std::string s;
  for (int c = 1; c <= kTextCols; ++c) s += static_cast<char>(CharAt(row, c));
  return s;
}

void Pc::LoadTextMemory(std::size_t offset, const std::uint8_t* data, std::size_t length) {
  if (offset >= text_.size()) return;
  std::size_t n = std::min(length, text_.size() - offset);
  if (n == 0) return;
  std::memcpy(text_.data() + offset, data, n);
  const int rowBytes = kTextCols * 2;
  for (int row = static_cast<int>(offset) / rowBytes; row <= static_cast<int>(offset + n - 1) / rowBytes; ++row)
    MarkTextRow(row + 1);
}

void Pc::DrawGlyph(int row, int col, std::uint8_t ch) {
  int h = CellHeight();
  const std::uint8_t* glyph = h == 14 ? &kFont8x14[ch * 14] : &kFont8x8[ch * 8];
  int x0 = (col - 1) * 8, y0 = (row - 1) * h;
  std::uint8_t fg = static_cast<std::uint8_t>(fg_ & 15);
  const std::size_t cell = static_cast<std::size_t>(row - 1) * kTextCols + (col - 1);
  const std::uint16_t drawn = static_cast<std::uint16_t>(fg << 8 | ch);
  if (gfxGlyph_[cell] == drawn) return;  // the cell shows exactly this glyph already
  for (int r = 0; r < h; ++r) {
    std::uint8_t* p = &pixels_[static_cast<std::size_t>(y0 + r) * kWidth + x0];
    bool lineChanged = false;
    for (int b = 0; b < 8; ++b) {
      std::uint8_t v = (glyph[r] & (0x80 >> b)) ? fg : 0;
      if (p[b] != v) {
        p[b] = v;
        lineChanged = true;
      }
    }
    if (lineChanged) MarkRows(y0 + r, y0 + r);
  }
  // A glyph drawn in colour 0 cannot be seen: the cell reads as a blank.
  gfxText_[cell] = (fg == 0 && !BlankGlyph(glyph, h)) ? ' ' : ch;
  gfxGlyph_[cell] = drawn;
}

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
  int steps = std::max(16, static_cast<int>(std::ceil(2 * 3.14159265358979 * std::max(rx, ry) * 2)));
  for (int i = 0; i < steps; ++i) {
    double a = 2 * 3.14159265358979 * i / steps;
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

std::uint32_t Pc::Rgb(int colour) const {
  colour &= 15;
  if (colour == 0 && mode_ != ScreenMode::kText) return Palette64(bg_);
  return kPalette16[colour];
}

bool Pc::HasBlinkingText() const {
  if (mode_ != ScreenMode::kText) return entryCursor_;
  if (cursorVisible_) return true;
  for (int i = 1; i < kTextBytes; i += 2)
    if (text_[i] & 0x80) return true;
  return false;
}

void Pc::RenderRow(std::uint32_t* out, int y, bool blinkOn) const {
  if (mode_ != ScreenMode::kText) {
    std::uint32_t lut[16];
    for (int c = 0; c < 16; ++c) lut[c] = Rgb(c);
    const std::uint8_t* px = &pixels_[static_cast<std::size_t>(y) * kWidth];
    for (int x = 0; x < kWidth; ++x) out[x] = lut[px[x]];
    // The insertion point of a line entry: the cell's two lowest lines in
    // the text colour, shown over the frame (the picture keeps its pixels).
    const int h = CellHeight();
    if (entryCursor_ && blinkOn && y >= row_ * h - 2 && y < row_ * h)
      for (int x = (col_ - 1) * 8; x < col_ * 8; ++x) out[x] = lut[fg_ & 15];
    return;
  }
  const int row = y / 14, r = y % 14;
  const bool cursorRow = cursorVisible_ && blinkOn && row_ == row + 1;
  for (int col = 0; col < kTextCols; ++col) {
    std::size_t i = (static_cast<std::size_t>(row) * kTextCols + col) * 2;
    std::uint8_t ch = text_[i], attr = text_[i + 1];
    std::uint32_t fg = kPalette16[attr & 15], bg = kPalette16[(attr >> 4) & 7];
    if ((attr & 0x80) && !blinkOn) fg = bg;
    const bool cursorLine = cursorRow && col_ == col + 1 && r >= cursorStart_ && r <= cursorEnd_;
    std::uint32_t* p = out + col * 8;
    if (cursorLine) {
      for (int b = 0; b < 8; ++b) p[b] = kPalette16[attr & 15];
      continue;
    }
    const std::uint8_t line = kFont8x14[ch * 14 + r];
    for (int b = 0; b < 8; ++b) p[b] = (line & (0x80 >> b)) ? fg : bg;
  }
}

void Pc::Render(std::vector<std::uint32_t>& out, bool blinkOn) const {
  const int h = Height();
  out.resize(static_cast<std::size_t>(kWidth) * h);
  for (int y = 0; y < h; ++y) RenderRow(&out[static_cast<std::size_t>(y) * kWidth], y, blinkOn);
}

Pc::Overlay Pc::OverlayNow(bool blinkOn) const {
  Overlay o;
  if (mode_ == ScreenMode::kText) {
    o.on = cursorVisible_ && blinkOn;
    if (o.on) {
      o.row = row_;
      o.col = col_;
      o.start = cursorStart_;
      o.end = cursorEnd_;
    }
  } else {
    o.on = entryCursor_ && blinkOn;
    if (o.on) {
      o.row = row_;
      o.col = col_;
      o.colour = fg_ & 15;
    }
  }
  return o;
}

void Pc::MarkOverlay(const Overlay& o) {
  if (!o.on) return;
  if (mode_ == ScreenMode::kText) {
    MarkTextRow(o.row);
  } else {
    const int h = CellHeight();
    MarkRows(o.row * h - 2, o.row * h - 1);
  }
}

void Pc::Present() {
  if (input_.redrawAll) {
    input_.redrawAll = false;
    MarkAll();
  }
  if (!device_.WantsFrames()) {
    std::fill(dirty_.begin(), dirty_.end(), 0);
    anyDirty_ = false;
    return;
  }
  const bool blinking = HasBlinkingText();
  const bool blinkOn = !blinking || (SteadyMs() / kBlinkHalfPeriodMs) % 2 == 0;
  if (blinkOn != shownBlinkOn_ && mode_ == ScreenMode::kText) {
    // The rows with blinking cells change with the phase.
    for (int row = 0; row < kTextRows; ++row) {
      for (int col = 0; col < kTextCols; ++col) {
        if (text_[(static_cast<std::size_t>(row) * kTextCols + col) * 2 + 1] & 0x80) {
          MarkTextRow(row + 1);
          break;
        }
      }
    }
  }
  const Overlay overlay = OverlayNow(blinkOn);
  if (!(overlay == shownOverlay_)) {
    MarkOverlay(shownOverlay_);
    MarkOverlay(overlay);
  }
  shownOverlay_ = overlay;
  shownBlinkOn_ = blinkOn;
  if (!anyDirty_) return;
  const int h = Height();
  rgb_.resize(static_cast<std::size_t>(kWidth) * h);
  for (int y = 0; y < h; ++y)
    if (dirty_[static_cast<std::size_t>(y)]) RenderRow(&rgb_[static_cast<std::size_t>(y) * kWidth], y, blinkOn);
  device_.Present(rgb_, kWidth, h, dirty_, blinking);
  std::fill(dirty_.begin(), dirty_.end(), 0);
  anyDirty_ = false;
}

int Pc::PollWaitMs() {
  // A millisecond past the turn, so that the clock reads the new second.
  int ms = 1001 - std::clamp(Now().millisecond, 0, 999);
  if (HasBlinkingText()) {
    const long t = SteadyMs();
    ms = std::min(ms, static_cast<int>(kBlinkHalfPeriodMs - t % kBlinkHalfPeriodMs) + 1);
  }
  return std::clamp(ms, 1, 1000);
}

// ---- Keyboard ------------------------------------------------------------

std::string Pc::Inkey() {
  if (input_.keys.empty()) {
    // A program that drew something or took new input since its last poll
    // is not idle yet: a pass of its loop usually prints what follows from
    // it after the poll (the target lines after the mouse has moved), so the
    // poll shows the frame and looks for input without waiting, a few times
    // in a row at most.
    const bool busy = anyDirty_ || inputTaken_;
    inputTaken_ = false;
    Present();
    if (busy && device_.WantsFrames() && quickPolls_ < kQuickPolls) {
      ++quickPolls_;
      device_.WaitInput(input_, 0);
    } else {
      quickPolls_ = 0;
      device_.WaitInput(input_, PollWaitMs());
    }
  }
  if (input_.keys.empty()) return "";
  std::string k = input_.keys.front();
  input_.keys.pop_front();
  inputTaken_ = true;
  return k;
}

std::string Pc::PollKey() {
  if (input_.keys.empty()) {
    Present();
    device_.WaitInput(input_, 0);
  }
  if (input_.keys.empty()) return "";
  std::string k = input_.keys.front();
  input_.keys.pop_front();
  return k;
}

std::string Pc::WaitKey(const std::function<void()>& idle) {
  for (;;) {
    std::string k = Inkey();
    if (!k.empty()) return k;
    if (idle) idle();
  }
}

void Pc::PollInput() {
  Present();
  device_.WaitInput(input_, PollWaitMs());
}

void Pc::FlushKeys() {
  device_.DropPendingKeys();
  input_.keys.clear();
}

std::string Pc::LineInput(const std::function<void()>& idle, int maxLength) {
  std::string text;
  int startRow = row_, startCol = col_;
  bool textMode = mode_ == ScreenMode::kText;
  bool wasVisible = cursorVisible_;
  if (textMode) SetCursor(true, cursorStart_, cursorEnd_);
  // The graphics screens have no hardware cursor: the frame shows one.
  struct EntryCursor {
    Pc& pc;
    explicit EntryCursor(Pc& p) : pc(p) { pc.entryCursor_ = !(p.mode_ == ScreenMode::kText); }
    ~EntryCursor() { pc.entryCursor_ = false; }
  } entryCursor(*this);
  for (;;) {
    std::string k = WaitKey(idle);
    if (k.size() == 1 && k[0] == key::kEnter) break;
    if (k.size() == 1 && k[0] == key::kBackspace) {
      if (!text.empty()) {
        text.pop_back();
        Locate(startRow, startCol + static_cast<int>(text.size()));
        Print(" ");
        Locate(startRow, startCol + static_cast<int>(text.size()));
      }
      continue;
    }
    if (k.size() != 1) continue;  // extended keys take no part in a line entry
    unsigned char c = static_cast<unsigned char>(k[0]);
    if (c < 32) continue;
    // No room left: the character is refused with a beep, so that what is
    // kept is always what the screen shows.
    if (static_cast<int>(text.size()) >= maxLength || startCol + static_cast<int>(text.size()) > kTextCols) {
      Beep();
      continue;
    }
    Locate(startRow, startCol + static_cast<int>(text.size()));
    Print(k);
    text += k;
    Locate(startRow, std::min(kTextCols, startCol + static_cast<int>(text.size())));
  }
  if (textMode) SetCursor(wasVisible, cursorStart_, cursorEnd_);
  return text;
}

// ---- Mouse ---------------------------------------------------------------

int Pc::MouseReset() {
  mousePresent_ = device_.MousePresent();
  if (mousePresent_) device_.ReadMouse(input_);
  if (mouseShown_) device_.ShowMouseCursor(false);
  mouseShown_ = false;
  return mousePresent_ ? 2 : 0;
}

void Pc::MouseShow() {
  if (!mousePresent_ || mouseShown_) return;
  mouseShown_ = true;
  device_.ShowMouseCursor(true);
}

void Pc::MouseHide() {
  if (!mousePresent_ || !mouseShown_) return;
  mouseShown_ = false;
  device_.ShowMouseCursor(false);
}

MouseState Pc::MouseRead() {
  MouseState m;
  if (!mousePresent_) return m;
  m.buttons = input_.mouseButtons;
  m.x = std::clamp(input_.mouseX, 0, kWidth - 1);
  m.y = std::clamp(input_.mouseY, 0, Height() - 1);
  m.inside = input_.mouseInside;
  if (m.x != lastMouse_.x || m.y != lastMouse_.y || m.buttons != lastMouse_.buttons || m.inside != lastMouse_.inside)
    inputTaken_ = true;
  lastMouse_ = m;
  return m;
}

void Pc::MouseSetPosition(int x, int y) {
  if (!mousePresent_) return;
  input_.mouseX = std::clamp(x, 0, kWidth - 1);
  input_.mouseY = std::clamp(y, 0, Height() - 1);
  device_.SetMousePosition(input_.mouseX, input_.mouseY);
}

// ---- Clock ---------------------------------------------------------------

LocalTime Pc::Now() { return device_.Now(); }

std::string Pc::DateText() {
  LocalTime t = Now();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
  return buf;
}

std::string Pc::TimeText() {
  LocalTime t = Now();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
  return buf;
}

// ---- Printer -------------------------------------------------------------

void Pc::PrinterOpen(std::string_view title) {
  if (lptOpen_) PrinterClose();
  PrinterPort* port = printer_ ? printer_ : device_.Printer();
  if (!port) throw FileError{kDeviceUnavailable, "LPT1:"};
  port->BeginJob(PrintJobInfo{std::string(title), Now()});
  lptJob_ = port;
  lptOpen_ = true;
  lptColumn_ = 0;
}

void Pc::PrinterWidth(int width) { lptWidth_ = std::clamp(width, 1, 255); }

void Pc::PrinterWrite(std::string_view bytes) {
  if (!lptOpen_) PrinterOpen();
  std::string out;
  out.reserve(bytes.size() + 8);
  for (char c : bytes) {
    if (c == '\r' || c == '\n') {
      lptColumn_ = 0;
    } else {
      if (lptWidth_ != 255 && lptColumn_ >= lptWidth_) {
        out += "\r\n";
        lptColumn_ = 0;
      }
      ++lptColumn_;
    }
    out += c;
  }
  lptJob_->Write(out);
}

void Pc::PrinterWriteControl(std::string_view bytes) {
  if (!lptOpen_) PrinterOpen();
  if (!bytes.empty()) lptJob_->Write(bytes);
}

std::string Pc::PrinterClose() {
  if (!lptOpen_) return {};
  lptOpen_ = false;
  PrinterPort* port = lptJob_;
  lptJob_ = nullptr;
  return port->EndJob();
}

void Pc::PrinterAbandon() {
  if (!lptOpen_) return;
  lptOpen_ = false;
  PrinterPort* port = lptJob_;
  lptJob_ = nullptr;
  port->AbandonJob();
}

// ---- Other services ------------------------------------------------------

void Pc::Beep() { device_.Beep(); }

void Pc::StartProgram(std::string_view name) {
  std::string want = LowerCase(std::string(name));
  if (want.size() > 4 && want.compare(want.size() - 4, 4, ".exe") == 0) want.resize(want.size() - 4);
  std::string dir = device_.ProgramDirectory();
  std::string found;
  // Only a plain program name, looked up in the program directory.
  bool plain = !want.empty() && want.find('/') == std::string::npos && want != "." && want != "..";
  if (plain) {
    if (DIR* d = opendir(dir.c_str())) {
      while (dirent* e = readdir(d)) {
        if (LowerCase(e->d_name) != want) continue;
        std::string path = dir + "/" + e->d_name;
        struct stat st;
        if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXUSR)) {
          found = path;
          break;
        }
      }
      closedir(d);
    }
  }
  if (found.empty()) throw FileError{kFileNotFound, std::string(name)};
  if (lptOpen_) {
    try {
      PrinterClose();
    } catch (const PrinterFault&) {
      // The program is being replaced; there is no screen left to tell it on.
    }
  }
  Present();
  device_.StartProgram(want, found);
  std::abort();  // a device never comes back from starting a program
}

void Pc::OutPort(int port, int value) {
  if (port == 0x3D8) port3d8_ = value & 0xFF;
}

int Pc::LastPortValue(int port) const { return port == 0x3D8 ? port3d8_ : -1; }

}  // namespace hz
