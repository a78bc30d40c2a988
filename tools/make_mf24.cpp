// make-mf24: draws the background of the 24-hour MUF prediction graph and
// writes it as the graphics screen image hzntmf24.ov1 (the whole 640 by 200
// screen, put at (0, 0)).
//
//   make-mf24 OUTDIR [PREVIEW.png]
//
// The picture is the chart the main program draws its curves on: a plotting
// area over pixels x 72 to 567 and y 39 to 157 with a grid line and a MHz
// label every 5 MHz (y = 170 - 4 x MHz), a tick every hour and a grid line
// every two hours (x = 80 + 40 i, under the program's hour labels), the axis
// titles, a key to the three curves in the free area at the right, and a line
// naming the three frequencies under the chart in the curves' colours. Everything outside the
// plotting area and the key is colour 5, the background of the program's own
// texts: its title (rows 1 and 2, which it clears itself), the hour labels
// (row 4, columns 10 to 71) and the legend in columns 1 to 6 of rows 10 to 17.
// The program's curves use colours 12 (MUF), 15 (LUF) and 14 (FOT).
//
// Every pixel is computed from fixed values, so the output is the same on
// every run.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/pc/fonts.h"
#include "common/pc/headless/headless.h"
#include "common/pc/pc.h"
#include "common/pc/png.h"
#include "common/screen_image.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 200;
constexpr int kImageSegment = 0xA000;  // the graphics screen memory

// Colours (of the 16).
constexpr int kBackground = 5;
constexpr int kFrame = 15;
constexpr int kPlot = 1;       // inside the plotting area and the key
constexpr int kPlotEdge = 7;
constexpr int kGrid = 3;       // the 5 MHz and two-hour grid lines
constexpr int kTick = 7;
constexpr int kLabel = 11;     // the MHz figures, apart from the yellow legend
constexpr int kTitle = 11;
constexpr int kCaption = 7;     // the words of the caption, its abbreviations in the curves' colours
constexpr int kMuf = 12, kFot = 14, kLuf = 15;

// The plotting area: the curves run from x 80 to 560 and stay within y 39 to
// 157; its edge lies one pixel outside.
constexpr int kLeft = 72, kRight = 567, kTop = 39, kBottom = 157;
constexpr int kFirstX = 80;
constexpr int kPixelsPerHour = 20;

int MhzRow(int mhz) { return 170 - 4 * mhz; }

// Text in the font of the 640 by 200 screen, only the glyphs' own pixels.
void DrawText(hz::Pc& pc, int x, int y, std::string_view text, int colour) {
  for (unsigned char ch : text) {
    const std::uint8_t* glyph = &hz::kFont8x8[ch * 8];
    for (int r = 0; r < 8; ++r)
      for (int b = 0; b < 8; ++b)
        if (glyph[r] & (0x80 >> b)) pc.PSet(x + b, y + r, colour);
    x += 8;
  }
}

// A dotted line: every other pixel, starting on the first.
void DottedHorizontal(hz::Pc& pc, int x1, int x2, int y, int colour) {
  for (int x = x1; x <= x2; x += 2) pc.PSet(x, y, colour);
}
void DottedVertical(hz::Pc& pc, int x, int y1, int y2, int colour) {
  for (int y = y1; y <= y2; y += 2) pc.PSet(x, y, colour);
}

void DrawPlottingArea(hz::Pc& pc) {
  pc.FillBox(kLeft, kTop, kRight, kBottom, kPlot);
  // Grid: every 5 MHz across, every two hours down.
  for (int mhz = 5; MhzRow(mhz) >= kTop; mhz += 5) DottedHorizontal(pc, kLeft, kRight, MhzRow(mhz), kGrid);
  for (int x = kFirstX; x <= kFirstX + 24 * kPixelsPerHour; x += 2 * kPixelsPerHour)
    DottedVertical(pc, x, kTop, kBottom, kGrid);
  pc.Box(kLeft - 1, kTop - 1, kRight + 1, kBottom + 1, kPlotEdge);
  // Ticks inside the edges: every MHz on the sides (longer every 5), every
  // hour at the top and the bottom (longer every two hours).
  for (int mhz = 4; MhzRow(mhz) >= kTop; ++mhz) {
    const int length = mhz % 5 == 0 ? 5 : 2;
    const int y = MhzRow(mhz);
    pc.Line(kLeft, y, kLeft + length - 1, y, kTick);
    pc.Line(kRight - length + 1, y, kRight, y, kTick);
  }
  for (int hour = 0; hour <= 24; ++hour) {
    const int x = kFirstX + hour * kPixelsPerHour;
    const int length = hour % 2 == 0 ? 4 : 2;
    pc.Line(x, kTop, x, kTop + length - 1, kTick);
    pc.Line(x, kBottom - length + 1, x, kBottom, kTick);
  }
  // Outside: a tick from each two-hour grid line up towards its label.
  for (int x = kFirstX; x <= kFirstX + 24 * kPixelsPerHour; x += 2 * kPixelsPerHour)
    pc.Line(x, kTop - 4, x, kTop - 2, kTick);
}

void DrawScale(hz::Pc& pc) {
  // The figures right-aligned against the plotting area's edge, centred on
  // their line, as far from the program's legend in columns 1 to 6 as the
  // space allows ("# HOPS" ends at x 47).
  for (int mhz = 5; MhzRow(mhz) >= kTop; mhz += 5) {
    const std::string text = std::to_string(mhz);
    DrawText(pc, kLeft - 2 - 8 * static_cast<int>(text.size()), MhzRow(mhz) - 3, text, kLabel);
  }
  // The unit under the figures (over them it would stand in the row of the
  // hour labels and read as one of them); the hour axis's title after the
  // last label.
  DrawText(pc, kLeft - 2 - 24, kBottom + 4, "MHz", kTitle);
  DrawText(pc, 584, 24, "UTC", kTitle);
}

// The key to the curves, top to bottom as they lie on the chart.
void DrawKey(hz::Pc& pc) {
  constexpr int x1 = 577, x2 = 632, y1 = 46, y2 = 92;
  pc.FillBox(x1, y1, x2, y2, kPlot);
  pc.Box(x1 - 1, y1 - 1, x2 + 1, y2 + 1, kPlotEdge);
  struct Entry {
    const char* name;
    int colour;
  };
  const Entry entries[] = {{"MUF", kMuf}, {"FOT", kFot}, {"LUF", kLuf}};
  int y = y1 + 5;
  for (const Entry& e : entries) {
    pc.FillBox(x1 + 4, y + 3, x1 + 21, y + 4, e.colour);
    DrawText(pc, x1 + 27, y, e.name, e.colour);
    y += 14;
  }
}

// The names of the three curves under the chart, each abbreviation in its
// curve's colour, and how FOT and LUF follow from the MUF.
void DrawCaption(hz::Pc& pc) {
  struct Piece {
    std::string_view text;
    int colour;
  };
  const Piece names[] = {{"MUF", kMuf}, {" maximum usable   ", kCaption}, {"FOT", kFot},
                         {" optimum working   ", kCaption}, {"LUF", kLuf}, {" lowest usable", kCaption}};
  const std::string_view note = "FOT = 0.85 x MUF, LUF = 0.25 x MUF (12 MHz at most)";
  const int centre = (kLeft + kRight + 1) / 2;
  int length = 0;
  for (const Piece& p : names) length += static_cast<int>(p.text.size());
  int x = centre - 4 * length;
  for (const Piece& p : names) {
    DrawText(pc, x, 168, p.text, p.colour);
    x += 8 * static_cast<int>(p.text.size());
  }
  DrawText(pc, centre - 4 * static_cast<int>(note.size()), 182, note, kPlotEdge);
}

void WriteImage(const std::string& path, const hz::Picture& picture) {
  hz::ScreenImage image;
  image.segment = kImageSegment;
  image.offset = 0;
  image.data = hz::EncodeImageBlock(picture);
  if (image.data.size() > hz::kMaxImageData) throw std::runtime_error(path + ": picture too large");
  const std::vector<std::uint8_t> bytes = hz::EncodeScreenImage(image);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: make-mf24 OUTDIR [PREVIEW.png]\n");
    return 2;
  }
  try {
    hz::HeadlessDevice device;
    hz::Pc pc(device);
    pc.SetMode(hz::ScreenMode::kCga200);
    pc.FillBox(0, 0, kWidth - 1, kHeight - 1, kBackground);
    pc.Box(0, 0, kWidth - 1, kHeight - 1, kFrame);
    DrawPlottingArea(pc);
    DrawScale(pc);
    DrawKey(pc);
    DrawCaption(pc);
    hz::Picture picture;
    picture.width = kWidth;
    picture.height = kHeight;
    picture.pixels = pc.Pixels();
    WriteImage(std::string(argv[1]) + "/hzntmf24.ov1", picture);
    if (argc == 3) {
      pc.Color(hz::colour::kYellow, hz::colour::kMagenta);  // the colours the program shows the graph in
      std::vector<std::uint32_t> rgb;
      pc.Render(rgb, true);
      if (!hz::WritePng(argv[2], rgb, kWidth, kHeight)) throw std::runtime_error("cannot write preview");
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make-mf24: %s\n", e.what());
    return 1;
  }
  return 0;
}
