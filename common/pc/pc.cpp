// The PC: its screen modes, the text screen, and the picture it presents.
#include "common/pc/pc.h"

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
  // Keeps the low six bits. Colour 20 has bits 2 and 4 set, red 0xAA and green 0x55, which makes
  // the brown 0xAA5500.
  c &= 63;
  int b = ((c & 1) ? 0xAA : 0) + ((c & 8) ? 0x55 : 0);
  int g = ((c & 2) ? 0xAA : 0) + ((c & 16) ? 0x55 : 0);
  int r = ((c & 4) ? 0xAA : 0) + ((c & 32) ? 0x55 : 0);
  return static_cast<std::uint32_t>((r << 16) | (g << 8) | b);
}

// The length of one phase, shown or hidden; a full blink takes 534 ms.
constexpr int kBlinkHalfPeriodMs = 267;

// Whether a glyph of the font has no pixel set (NUL, the blank, 255).
bool BlankGlyph(const std::uint8_t* glyph, int height) {
  for (int r = 0; r < height; ++r)
    if (glyph[r] != 0) return false;
  return true;
}

// A steady clock, so that setting the system time does not disturb the blinking.
long SteadyMs() {
  using namespace std::chrono;
  return static_cast<long>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

// Text memory holds two bytes a cell, the character and then its attribute; 0x07 is light grey on
// black. The closing MarkAll also gives dirty_ its size, without which MarkRows would clip every
// range to nothing.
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

// Sizes the flags anew from the current height, so after a change of mode_ there is again one flag
// for each frame row.
void Pc::MarkAll() {
  dirty_.assign(static_cast<std::size_t>(Height()), 1);
  anyDirty_ = true;
}

// Takes both ends as included and clips them to the frame. A range wholly outside marks nothing
// and leaves anyDirty_ alone.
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
  // Must come first, because Height() and MarkAll below go by the new mode.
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
  // Text memory is blanked only on entering text mode; a graphics mode leaves its contents as they
  // were.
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
  // Bits 0 to 3 are the colour and bit 4 asks for blinking text.
  fg_ = foreground & 31;
  // A text attribute has room for three background bits; on a graphics screen the value is one of
  // the 64 colours that Palette64 knows.
  int nb = mode_ == ScreenMode::kText ? (background & 7) : (background & 63);
  if (mode_ != ScreenMode::kText && nb != bg_) MarkAll();  // colour 0 shows the new background
  bg_ = nb;
}

void Pc::Color(int foreground) { fg_ = foreground & 31; }

void Pc::Cls() {
  if (mode_ == ScreenMode::kText) {
    // Packs colour, background and blink into one byte: foreground 20 on background 1 gives 0x94,
    // blinking red on blue.
    std::uint8_t attr = static_cast<std::uint8_t>((fg_ & 15) | ((bg_ & 7) << 4) | ((fg_ & 16) ? 0x80 : 0));
    for (int i = 0; i < kTextBytes; i += 2) {
      if (text_[i] != ' ' || text_[i + 1] != attr) MarkTextRow(i / (kTextCols * 2) + 1);
      text_[i] = ' ';
      text_[i + 1] = attr;
    }
  } else {
    // With a viewport set, only its pixels are cleared, to colour 0.
    int x1 = viewportSet_ ? vx1_ : 0, y1 = viewportSet_ ? vy1_ : 0;
    int x2 = viewportSet_ ? vx2_ : kWidth - 1, y2 = viewportSet_ ? vy2_ : Height() - 1;
    const int h = CellHeight();
    for (int y = y1; y <= y2; ++y) {
      std::uint8_t* p = &pixels_[static_cast<std::size_t>(y) * kWidth];
      std::uint8_t* cells = &gfxText_[static_cast<std::size_t>(y / h) * kTextCols];
      std::uint16_t* glyphs = &gfxGlyph_[static_cast<std::size_t>(y / h) * kTextCols];
      bool rowChanged = false;
      for (int x = x1; x <= x2; ++x) {
        // Only a pixel that really changes makes its cell forget the character, even if the
        // viewport covers just part of the cell. Cells that showed nothing keep their entries, and
        // their lines are not sent again.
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

// Positions off the screen are moved to the nearest edge, so the next character always has a cell.
void Pc::Locate(int row, int col) {
  row_ = std::clamp(row, 1, kTextRows);
  col_ = std::clamp(col, 1, kTextCols);
}

void Pc::PutChar(std::uint8_t ch) {
  if (row_ > kTextRows) return;
  if (mode_ == ScreenMode::kText) {
    std::size_t i = (static_cast<std::size_t>(row_ - 1) * kTextCols + (col_ - 1)) * 2;
    std::uint8_t attr = static_cast<std::uint8_t>((fg_ & 15) | ((bg_ & 7) << 4) | ((fg_ & 16) ? 0x80 : 0));
    // Printing the same character in the same colours again marks nothing, so a screen redrawn
    // unchanged costs no presentation.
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
  // Text that filled the last cell leaves the position below the screen. It is put back on the
  // last cell, so a following Print writes there instead of being dropped.
  if (row_ > kTextRows) {
    row_ = kTextRows;
    col_ = kTextCols;
  }
}

void Pc::PrintAt(int row, int col, std::string_view text) {
  Locate(row, col);
  Print(text);
}

// Cursor lines count from 0 within the 14-line cell. A start below the end line draws no cursor,
// since RenderRow needs a line between the two.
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

// Reads text memory in every mode, so on a graphics screen the result says nothing about the
// pixels.
std::uint8_t Pc::AttrAt(int row, int col) const {
  if (row < 1 || row > kTextRows || col < 1 || col > kTextCols) return 0;
  return text_[(static_cast<std::size_t>(row - 1) * kTextCols + (col - 1)) * 2 + 1];
}

std::string Pc::RowText(int row) const {
  std::string s;
  for (int c = 1; c <= kTextCols; ++c) s += static_cast<char>(CharAt(row, c));
  return s;
}

// Copies raw character and attribute bytes. What would run past the end of text memory is cut off,
// and an offset beyond it does nothing.
void Pc::LoadTextMemory(std::size_t offset, const std::uint8_t* data, std::size_t length) {
  if (offset >= text_.size()) return;
  std::size_t n = std::min(length, text_.size() - offset);
  if (n == 0) return;
  std::memcpy(text_.data() + offset, data, n);
  const int rowBytes = kTextCols * 2;
  // The last row comes from the last byte written, not the one after: 160 bytes at offset 0 mark
  // row 1 alone.
  for (int row = static_cast<int>(offset) / rowBytes; row <= static_cast<int>(offset + n - 1) / rowBytes; ++row)
    MarkTextRow(row + 1);
}

// Expects a row and column on the screen and does not check them; PutChar has already turned away
// rows below the last.
void Pc::DrawGlyph(int row, int col, std::uint8_t ch) {
  int h = CellHeight();
  const std::uint8_t* glyph = h == 14 ? &kFont8x14[ch * 14] : &kFont8x8[ch * 8];
  int x0 = (col - 1) * 8, y0 = (row - 1) * h;
  std::uint8_t fg = static_cast<std::uint8_t>(fg_ & 15);
  const std::size_t cell = static_cast<std::size_t>(row - 1) * kTextCols + (col - 1);
  // Colour and character in one value: an A in colour 15 is 0x0F41.
  const std::uint16_t drawn = static_cast<std::uint16_t>(fg << 8 | ch);
  // This holds only while whatever changes a pixel also resets the cell to kNoGlyph, as Cls does;
  // otherwise a damaged glyph would not be repaired by printing it again.
  if (gfxGlyph_[cell] == drawn) return;  // the cell shows exactly this glyph already
  for (int r = 0; r < h; ++r) {
    std::uint8_t* p = &pixels_[static_cast<std::size_t>(y0 + r) * kWidth + x0];
    bool lineChanged = false;
    for (int b = 0; b < 8; ++b) {
      // Pixels outside the glyph's shape are set to 0, so a character replaces what was drawn
      // beneath it.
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

std::uint32_t Pc::Rgb(int colour) const {
  colour &= 15;
  // Graphics pixels of colour 0 take the background set by Color, which is why changing it alters
  // the picture without touching a pixel.
  if (colour == 0 && mode_ != ScreenMode::kText) return Palette64(bg_);
  return kPalette16[colour];
}

bool Pc::HasBlinkingText() const {
  // Graphics screens have no blinking cells, so only the line entry's insertion point counts.
  if (mode_ != ScreenMode::kText) return entryCursor_;
  if (cursorVisible_) return true;
  for (int i = 1; i < kTextBytes; i += 2)
    if (text_[i] & 0x80) return true;
  return false;
}

// Writes kWidth pixels for one frame line. It changes no state, so Present and Render can share
// it.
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
    // In the hidden phase the glyph is drawn in its own background colour, so the cell keeps its
    // background.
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

// Draws the whole frame without looking at or clearing the change marks, so it does not affect
// what Present sends next.
void Pc::Render(std::vector<std::uint32_t>& out, bool blinkOn) const {
  const int h = Height();
  out.resize(static_cast<std::size_t>(kWidth) * h);
  for (int y = 0; y < h; ++y) RenderRow(&out[static_cast<std::size_t>(y) * kWidth], y, blinkOn);
}

// Records the cursor or insertion point as it would be drawn now, so that Present can compare it
// with the one on show. When hidden, the other fields keep their defaults.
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

// Brings the marks up to date for blinking and cursor, renders only the marked rows and hands them
// to the device. When nothing is marked, the device is not called.
void Pc::Present() {
  if (input_.redrawAll) {
    input_.redrawAll = false;
    MarkAll();
  }
  if (!device_.WantsFrames()) {
    // Such a device gets its picture from Render, so the marks are dropped instead of piling up.
    std::fill(dirty_.begin(), dirty_.end(), 0);
    anyDirty_ = false;
    return;
  }
  const bool blinking = HasBlinkingText();
  // With nothing blinking the phase stays on, so a still screen is not marked every half period.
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
    // Both places are needed: the old one to wipe the cursor away, the new one to draw it. After a
    // mode change the old place is measured in the new mode's cells, which does no harm because
    // SetMode has marked every row.
    MarkOverlay(shownOverlay_);
    MarkOverlay(overlay);
  }
  shownOverlay_ = overlay;
  shownBlinkOn_ = blinkOn;
  if (!anyDirty_) return;
  const int h = Height();
  // rgb_ is kept between calls, so rows that are not marked still hold what was presented before.
  rgb_.resize(static_cast<std::size_t>(kWidth) * h);
  for (int y = 0; y < h; ++y)
    if (dirty_[static_cast<std::size_t>(y)]) RenderRow(&rgb_[static_cast<std::size_t>(y) * kWidth], y, blinkOn);
  device_.Present(rgb_, kWidth, h, dirty_, blinking);
  // Cleared only after the device has read the marks; if its Present throws, they remain for the
  // next try.
  std::fill(dirty_.begin(), dirty_.end(), 0);
  anyDirty_ = false;
}

// The longest the PC may wait before the picture could change by itself, at the next second or the
// next blink phase, whichever comes first.
int Pc::PollWaitMs() {
  // A millisecond past the turn, so that the clock reads the new second.
  int ms = 1001 - std::clamp(Now().millisecond, 0, 999);
  if (HasBlinkingText()) {
    const long t = SteadyMs();
    // At a steady time of 1000 ms, 199 ms of the phase are gone, so the wait is 68 + 1 = 69 ms,
    // just past the turn.
    ms = std::min(ms, static_cast<int>(kBlinkHalfPeriodMs - t % kBlinkHalfPeriodMs) + 1);
  }
  // At millisecond 0 the sum above is 1001, which is cut to 1000.
  return std::clamp(ms, 1, 1000);
}

}  // namespace hz
