// The PC's screens: fonts, text cells, and the drawing cases that can go wrong.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "common/pc/fonts.h"
#include "common/pc/headless/headless.h"
#include "common/pc/pc.h"

namespace hz {
namespace {

struct Screen {
  HeadlessDevice device;
  Pc pc{device};
  int At(int x, int y) const { return pc.Pixels()[static_cast<std::size_t>(y) * 640 + x]; }
  int Count(int colour) const {
    int n = 0;
    for (auto p : pc.Pixels()) n += p == colour;
    return n;
  }
};

TEST(Fonts, EveryCodeHasItsOwnGlyph) {
  for (auto [font, rows] : {std::pair{kFont8x14, 14}, std::pair{kFont8x8, 8}}) {
    std::map<std::string, int> seen;
    for (int code = 0; code < 256; ++code) {
      std::string g(reinterpret_cast<const char*>(font + code * rows), static_cast<std::size_t>(rows));
      bool blank = g.find_first_not_of('\0') == std::string::npos;
      bool isBlankCode = code == 0 || code == 32 || code == 255;
      EXPECT_EQ(blank, isBlankCode) << "code " << code << " in the " << rows << "-row font";
      if (!isBlankCode) {
        auto [it, fresh] = seen.emplace(g, code);
        EXPECT_TRUE(fresh) << "codes " << it->second << " and " << code << " look the same (" << rows
                           << " rows)";
      }
    }
  }
}

TEST(Fonts, DoubleBoxCornerHasTwoStrokes) {
  // 201 (double top left corner) has two parallel vertical strokes below its
  // corner: the single-line corner 218 has one.
  auto strokes = [](int code) {
    std::uint8_t bottomRow = kFont8x14[code * 14 + 13];
    int n = 0;
    for (int b = 0; b < 8; ++b)
      if ((bottomRow & (0x80 >> b)) && !(b > 0 && (bottomRow & (0x80 >> (b - 1))))) ++n;
    return n;
  };
  EXPECT_EQ(strokes(201), 2);
  EXPECT_EQ(strokes(218), 1);
}

TEST(TextScreen, PrintWritesCellsInTheCurrentColours) {
  Screen s;
  s.pc.Color(14, 5);
  s.pc.PrintAt(3, 79, "abc");
  EXPECT_EQ(s.pc.CharAt(3, 79), 'a');
  EXPECT_EQ(s.pc.CharAt(3, 80), 'b');
  EXPECT_EQ(s.pc.CharAt(4, 1), 'c');  // runs on to the next row
  EXPECT_EQ(s.pc.AttrAt(3, 79), 0x5E);
  s.pc.Color(31, 1);
  s.pc.PrintAt(25, 80, "xy");  // the last cell: no scrolling, the rest is dropped
  EXPECT_EQ(s.pc.CharAt(25, 80), 'x');
  EXPECT_EQ(s.pc.AttrAt(25, 80), 0x9F);
  EXPECT_EQ(s.pc.CharAt(1, 1), ' ');
}

TEST(TextScreen, HalfAnImageLeavesTheRestAlone) {
  Screen s;
  s.pc.PrintAt(20, 1, "kept");
  std::vector<std::uint8_t> half(2000, 0);
  for (std::size_t i = 0; i < half.size(); i += 2) {
    half[i] = 'X';
    half[i + 1] = 0x1F;
  }
  s.pc.LoadTextMemory(0, half.data(), half.size());
  EXPECT_EQ(s.pc.CharAt(12, 80), 'X');
  EXPECT_EQ(s.pc.CharAt(13, 40), 'X');
  EXPECT_EQ(s.pc.CharAt(13, 41), ' ');
  EXPECT_EQ(s.pc.RowText(20).substr(0, 4), "kept");
}

TEST(Graphics, TextOnGraphicsScreensUsesTheCellGrid) {
  Screen s;
  s.pc.SetMode(ScreenMode::kEga350);
  s.pc.Color(14, 5);
  s.pc.PrintAt(2, 3, "A");
  // 'A' of the 8x14 font: row 2 of the glyph has its apex at pixel column 3.
  int x0 = 16, y0 = 14;
  int lit = 0;
  for (int y = y0; y < y0 + 14; ++y)
    for (int x = x0; x < x0 + 8; ++x) lit += s.At(x, y) == 14;
  EXPECT_GT(lit, 20);
  EXPECT_EQ(s.pc.CharAt(2, 3), 'A');
  EXPECT_EQ(s.pc.Rgb(0), 0xAA00AAu);  // background 5 of the 64 colours: magenta
  s.pc.SetMode(ScreenMode::kCga200);
  s.pc.PrintAt(25, 1, "B");  // 8-row cells: row 25 ends at pixel 199
  int litLow = 0;
  for (int y = 192; y < 200; ++y)
    for (int x = 0; x < 8; ++x) litLow += s.At(x, y) != 0;
  EXPECT_GT(litLow, 10);
}

TEST(Graphics, TextReadsBackOnlyWhileItsPixelsAreUntouched) {
  Screen s;
  s.pc.SetMode(ScreenMode::kEga350);
  s.pc.Color(14, 5);
  s.pc.PrintAt(13, 10, "ABCD");
  // Two pictures that each cover half of row 13 (pixels 168 to 181).
  Picture top{640, 7, std::vector<std::uint8_t>(640 * 7, 2)};
  Picture bottom{640, 7, std::vector<std::uint8_t>(640 * 7, 1)};
  s.pc.PutPicture(0, 168, top);
  EXPECT_EQ(s.pc.RowText(13).substr(9, 4), "    ");
  s.pc.PutPicture(0, 175, bottom);
  EXPECT_EQ(s.pc.RowText(13).substr(9, 4), "    ");
  s.pc.PrintAt(13, 11, "X");  // printed again over the map: readable again
  EXPECT_EQ(s.pc.RowText(13).substr(9, 4), " X  ");
  s.pc.Line(80, 182, 87, 182, 15);  // a line across the cell below
  s.pc.PrintAt(14, 11, "Y");
  s.pc.Line(80, 190, 87, 190, 15);
  EXPECT_EQ(s.pc.CharAt(14, 11), ' ');
}

TEST(Graphics, BackgroundRegisterTakesTheSixtyFourColours) {
  Screen s;
  s.pc.SetMode(ScreenMode::kEga350);
  struct Case {
    int bg;
    std::uint32_t rgb;
  } cases[] = {{0, 0x000000}, {5, 0xAA00AA}, {25, 0x0055FF}, {63, 0xFFFFFF}, {56, 0x555555}};
  for (const Case& c : cases) {
    s.pc.Color(14, c.bg);
    EXPECT_EQ(s.pc.Rgb(0), c.rgb) << c.bg;
  }
}

TEST(Graphics, ViewportClipsAndItsBorderLiesOutside) {
  Screen s;
  s.pc.SetMode(ScreenMode::kEga350);
  s.pc.SetViewport(100, 100, 199, 149, -1, 15);
  EXPECT_EQ(s.At(99, 99), 15);
  EXPECT_EQ(s.At(200, 150), 15);
  EXPECT_EQ(s.At(100, 100), 0);
  // Viewport coordinates are relative to its corner; a long line stays inside.
  s.pc.Line(-1000, 10, 5000, 10, 4);
  EXPECT_EQ(s.At(100, 110), 4);
  EXPECT_EQ(s.At(199, 110), 4);
  EXPECT_EQ(s.At(200, 110), 15);  // the border, not the line
  EXPECT_EQ(s.At(201, 110), 0);
  EXPECT_EQ(s.At(98, 110), 0);
  EXPECT_EQ(s.Count(4), 100);
  // Far-away end points (a curve continued past the map edge) are harmless.
  s.pc.Line(0, 0, 1e12, 1e12, 3);
  EXPECT_EQ(s.At(100, 100), 3);
}

// Every primitive drawn half outside a viewport, on both graphics screens,
// with and without a world window over the viewport: no pixel outside the
// viewport changes, and the primitive did draw inside it. Text is the
// exception the PC makes: it is not bound by the graphics viewport, and
// changes only the pixels of its own cells.
TEST(Graphics, EveryPrimitiveHalfOutsideTheViewportChangesNothingOutsideIt) {
  // The viewport: x 200 to 399, y 100 to 149 (its coordinates start at its
  // top left corner; the world window puts 0..199 by 0..49 over it, y up).
  constexpr int kX1 = 200, kX2 = 399, kY1 = 100, kY2 = 149;
  Picture square;
  square.width = square.height = 60;
  square.pixels.assign(60 * 60, 14);
  const struct {
    const char* what;
    std::function<void(Pc&)> draw;
  } primitives[] = {
      {"PSet", [](Pc& pc) { pc.PSet(-3, 10, 14); pc.PSet(3, 10, 14); pc.PSet(250, 10, 14); }},
      {"Line", [](Pc& pc) { pc.Line(-50, 25, 120, 25, 14); pc.Line(180, -20, 260, 70, 14); }},
      {"Box", [](Pc& pc) { pc.Box(-20, -20, 50, 30, 14); }},
      {"FillBox", [](Pc& pc) { pc.FillBox(150, 30, 260, 80, 14); }},
      {"Circle", [](Pc& pc) { pc.Circle(0, 25, 40, 14); }},
      {"Paint", [](Pc& pc) { pc.Paint(10, 10, 14, 9); }},
      {"PutPicture", [&square](Pc& pc) { pc.PutPicture(170, 20, square); }},
      {"Cls", [](Pc& pc) { pc.Cls(); }},
  };
  for (ScreenMode mode : {ScreenMode::kEga350, ScreenMode::kCga200}) {
    for (bool world : {false, true}) {
      for (const auto& p : primitives) {
        Screen s;
        s.pc.SetMode(mode);
        // Something to keep outside and to clear inside: a pattern in 3 and 5.
        s.pc.FillBox(0, 0, 639, s.pc.Height() - 1, 3);
        for (int x = 0; x < 640; x += 7) s.pc.Line(x, 0, x, s.pc.Height() - 1, 5);
        s.pc.SetViewport(kX1, kY1, kX2, kY2);
        if (world) s.pc.SetWindow(0, 0, 199, 49);
        const std::vector<std::uint8_t> before = s.pc.Pixels();
        p.draw(s.pc);
        const std::vector<std::uint8_t>& after = s.pc.Pixels();
        bool changedInside = false;
        for (int y = 0; y < s.pc.Height(); ++y)
          for (int x = 0; x < 640; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x);
            const bool inside = x >= kX1 && x <= kX2 && y >= kY1 && y <= kY2;
            if (inside) {
              changedInside = changedInside || after[i] != before[i];
            } else {
              ASSERT_EQ(after[i], before[i]) << p.what << (world ? " in a world window" : "") << " on "
                                             << s.pc.Height() << " lines changed " << x << "," << y;
            }
          }
        EXPECT_TRUE(changedInside) << p.what << (world ? " in a world window" : "") << " drew nothing";
      }
    }
    // Text: row 8 from column 20 runs out of the viewport (columns 26 to 50)
    // and stays in its cells.
    Screen s;
    s.pc.SetMode(mode);
    s.pc.FillBox(0, 0, 639, s.pc.Height() - 1, 3);
    s.pc.SetViewport(kX1, kY1, kX2, kY2);
    const std::vector<std::uint8_t> before = s.pc.Pixels();
    s.pc.Color(colour::kYellow);
    s.pc.PrintAt(8, 20, "HALF OUTSIDE THE VIEWPORT");
    const int h = s.pc.CellHeight();
    const std::vector<std::uint8_t>& after = s.pc.Pixels();
    for (int y = 0; y < s.pc.Height(); ++y)
      for (int x = 0; x < 640; ++x) {
        const bool inCells = y >= 7 * h && y < 8 * h && x >= 19 * 8 && x < (19 + 25) * 8;
        const std::size_t i = static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x);
        if (!inCells) {
          ASSERT_EQ(after[i], before[i]) << "text on " << s.pc.Height() << " lines at " << x << "," << y;
        }
      }
  }
}

TEST(Graphics, WorldWindowGrowsUpwards) {
  Screen s;
  s.pc.SetMode(ScreenMode::kEga350);
  s.pc.SetViewport(10, 42, 629, 305);
  s.pc.SetWindow(-180, -90, 180, 90);
  EXPECT_EQ(s.pc.MapX(-180), 10);
  EXPECT_EQ(s.pc.MapX(180), 629);
  EXPECT_EQ(s.pc.MapY(90), 42);
  EXPECT_EQ(s.pc.MapY(-90), 305);
  EXPECT_LT(s.pc.MapY(10), s.pc.MapY(-10));
  s.pc.PSet(0, 0, 12);
  EXPECT_EQ(s.At(s.pc.MapX(0), s.pc.MapY(0)), 12);
  EXPECT_EQ(s.pc.Point(0, 0), 12);
}

TEST(Graphics, PictureGoesByItsLowerLeftCornerInAWorldWindow) {
  Screen s;
  s.pc.SetMode(ScreenMode::kEga350);
  Picture p;
  p.width = 3;
  p.height = 2;
  p.pixels = {1, 2, 3, 4, 5, 6};
  s.pc.SetViewport(10, 42, 629, 305);
  s.pc.SetWindow(-180, -90, 180, 90);
  s.pc.PutPicture(-180, -90, p);  // lower left at the bottom left pixel
  EXPECT_EQ(s.At(10, 305), 4);
  EXPECT_EQ(s.At(12, 304), 3);
  s.pc.ResetViewport();
  s.pc.PutPicture(0, 0, p);  // top left without a window
  EXPECT_EQ(s.At(0, 0), 1);
  EXPECT_EQ(s.At(2, 1), 6);
  EXPECT_EQ(s.At(0, 0), 1);
  p.pixels[0] = 0;  // opaque: colour 0 replaces what was there
  s.pc.PutPicture(0, 0, p);
  EXPECT_EQ(s.At(0, 0), 0);
}

TEST(Graphics, FloodFillStopsAtTheBorderColourOnly) {
  Screen s;
  s.pc.SetMode(ScreenMode::kEga350);
  s.pc.Box(100, 100, 200, 150, 7);
  s.pc.Line(150, 101, 150, 149, 4);  // another colour inside does not bound
  s.pc.Paint(120, 120, 2, 7);
  EXPECT_EQ(s.At(120, 120), 2);
  EXPECT_EQ(s.At(180, 140), 2);  // beyond the red line
  EXPECT_EQ(s.At(150, 120), 2);  // the red line itself is filled over
  EXPECT_EQ(s.At(100, 120), 7);  // the border is kept
  EXPECT_EQ(s.At(99, 120), 0);   // nothing outside
  EXPECT_EQ(s.Count(2), 99 * 49);
  // Filling from a border pixel does nothing; so does a fill outside the viewport.
  s.pc.Paint(100, 100, 9, 7);
  EXPECT_EQ(s.Count(9), 0);
}

TEST(Graphics, FloodFillIsBoundedByTheViewport) {
  Screen s;
  s.pc.SetMode(ScreenMode::kEga350);
  s.pc.SetViewport(10, 10, 19, 19);
  s.pc.Paint(5, 5, 2, 7);
  EXPECT_EQ(s.Count(2), 100);
  EXPECT_EQ(s.At(9, 9), 0);
}

TEST(Graphics, CircleIsRoundOnTheMonitor) {
  Screen s;
  s.pc.SetMode(ScreenMode::kEga350);
  s.pc.Circle(320, 175, 100, 15);
  int minX = 640, maxX = -1, minY = 350, maxY = -1;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x)
      if (s.At(x, y) == 15) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  EXPECT_EQ(minX, 220);
  EXPECT_EQ(maxX, 420);
  // 350 lines shown 3/4 as high as 640 pixels are wide: the vertical radius is 73.
  EXPECT_NEAR(maxY - 175, 73, 1);
  EXPECT_NEAR(175 - minY, 73, 1);
  // Closed: a fill from the centre does not leak out.
  s.pc.Paint(320, 175, 2, 15);
  EXPECT_EQ(s.At(0, 0), 0);
  EXPECT_EQ(s.At(320, 175), 2);
}

TEST(Graphics, CircleColourAboveFifteenDrawsInItsLowBits) {
  Screen s;
  s.pc.SetMode(ScreenMode::kEga350);
  s.pc.Circle(50, 50, 5, 20);
  EXPECT_GT(s.Count(4), 0);
}

TEST(Graphics, ClsClearsTheViewportOnly) {
  Screen s;
  s.pc.SetMode(ScreenMode::kEga350);
  s.pc.FillBox(0, 0, 639, 349, 5);
  s.pc.SetViewport(10, 10, 19, 19);
  s.pc.Cls();
  EXPECT_EQ(s.Count(0), 100);
}

}  // namespace
}  // namespace hz
