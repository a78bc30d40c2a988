// What the PC hands to a device that shows frames: only the rows that
// changed, and those rows added up are always the whole frame as it is; and
// the text read back from a graphics screen comes from its cells, blanked by
// every drawing that changes a pixel of them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/pc/headless/headless.h"
#include "common/pc/pc.h"

namespace hz {
namespace {

// A device with a screen: it keeps the frame by putting together the rows it
// is sent.
class FrameDevice : public HeadlessDevice {
 public:
  bool WantsFrames() override { return true; }
  void Present(const std::vector<std::uint32_t>& rgb, int width, int height,
               const std::vector<std::uint8_t>& rowsChanged, bool) override {
    ASSERT_EQ(rowsChanged.size(), static_cast<std::size_t>(height));
    if (height != height_) {
      // A new size: every row must come.
      for (int y = 0; y < height; ++y) ASSERT_TRUE(rowsChanged[static_cast<std::size_t>(y)]) << y;
      frame.assign(static_cast<std::size_t>(width) * height, 0xDEADBEEF);
      height_ = height;
    }
    sent = 0;
    for (int y = 0; y < height; ++y) {
      if (!rowsChanged[static_cast<std::size_t>(y)]) continue;
      ++sent;
      std::copy_n(&rgb[static_cast<std::size_t>(y) * width], width, &frame[static_cast<std::size_t>(y) * width]);
    }
    ++presents;
  }
  std::vector<std::uint32_t> frame;
  int sent = 0;  // rows in the last presentation
  int presents = 0;

 private:
  int height_ = -1;
};

// The device's frame is the PC's whole frame (in either blink phase, where
// something blinks).
::testing::AssertionResult ShowsTheFrame(Pc& pc, const FrameDevice& d) {
  std::vector<std::uint32_t> on, off;
  pc.Render(on, true);
  pc.Render(off, false);
  if (d.frame == on || d.frame == off) return ::testing::AssertionSuccess();
  std::size_t i = 0;
  while (i < on.size() && i < d.frame.size() && d.frame[i] == on[i]) ++i;
  return ::testing::AssertionFailure() << "first difference at row " << i / 640 << ", column " << i % 640;
}

TEST(Present, RowsSentAddUpToTheWholeFrame) {
  const std::vector<std::pair<std::string, std::function<void(Pc&)>>> steps = {
      {"text", [](Pc& pc) { pc.Color(14, 1); pc.Cls(); pc.PrintAt(3, 5, "Hello"); }},
      {"text image", [](Pc& pc) { std::vector<std::uint8_t> img(400, 0x41); pc.LoadTextMemory(150, img.data(), img.size()); }},
      {"blinking", [](Pc& pc) { pc.Color(31, 2); pc.PrintAt(20, 1, "BLINK"); }},
      {"cursor", [](Pc& pc) { pc.SetCursor(true, 0, 13); pc.Locate(10, 40); }},
      {"cursor moves", [](Pc& pc) { pc.Locate(11, 41); }},
      {"cursor off", [](Pc& pc) { pc.SetCursor(false); pc.Color(7, 0); pc.PrintAt(20, 1, "     "); }},
      {"graphics", [](Pc& pc) { pc.SetMode(ScreenMode::kEga350); pc.Color(14, 5); pc.Cls(); }},
      {"fill", [](Pc& pc) { pc.Paint(50, 50, 5, 5); }},
      {"drawing", [](Pc& pc) { pc.Box(0, 0, 639, 349, 14); pc.Line(10, 42, 629, 305, 15); pc.Circle(320, 175, 50, 12); }},
      {"text over it", [](Pc& pc) { pc.Color(14, 5); pc.PrintAt(23, 2, "To:   0 0'E   51 0'N"); }},
      {"background register", [](Pc& pc) { pc.Color(14, 25); }},
      {"viewport", [](Pc& pc) { pc.SetViewport(10, 42, 629, 305, 1, 15); pc.Cls(); pc.ResetViewport(); }},
      {"200 lines", [](Pc& pc) { pc.SetMode(ScreenMode::kCga200); pc.Color(15, 1); pc.PrintAt(25, 1, "bottom"); }},
      {"back to 350", [](Pc& pc) { pc.SetMode(ScreenMode::kEga350); pc.PrintAt(1, 1, "top"); }},
  };
  FrameDevice d;
  Pc pc(d);
  for (const auto& [what, step] : steps) {
    step(pc);
    pc.Present();
    EXPECT_TRUE(ShowsTheFrame(pc, d)) << "after " << what;
  }
}

TEST(Present, OnlyTheRowsThatChangedAreSent) {
  FrameDevice d;
  Pc pc(d);
  pc.SetMode(ScreenMode::kEga350);
  pc.Color(14, 5);
  pc.Cls();
  pc.PrintAt(23, 2, "To:   0 0'E   51 0'N");
  pc.Present();
  const int before = d.presents;
  pc.PrintAt(23, 2, "To:   0 0'E   51 0'N");  // the same text again: nothing to show
  pc.PrintAt(3, 2, "");
  pc.Present();
  EXPECT_EQ(d.presents, before);
  pc.PrintAt(23, 2, "To:   1 0'W");  // one text row: its 14 frame rows at most
  pc.Present();
  EXPECT_EQ(d.presents, before + 1);
  EXPECT_GT(d.sent, 0);
  EXPECT_LE(d.sent, 14);
  pc.PSet(100, 100, 9);
  pc.Present();
  EXPECT_EQ(d.sent, 1);
  EXPECT_TRUE(ShowsTheFrame(pc, d));
}

TEST(Present, LineEntryInsertionPointComesAndGoes) {
  FrameDevice d;
  Pc pc(d);
  d.SetKeys("AB{Enter}");
  pc.SetMode(ScreenMode::kEga350);
  pc.Color(14, 5);
  pc.Locate(15, 37);
  EXPECT_EQ(pc.LineInput(), "AB");
  pc.Present();
  EXPECT_TRUE(ShowsTheFrame(pc, d));
  std::vector<std::uint32_t> plain;
  pc.Render(plain, true);
  EXPECT_EQ(d.frame, plain);  // no insertion point left behind
}

TEST(GraphicsText, CellsReadBackUntilADrawingChangesTheirPixels) {
  const struct {
    const char* what;
    std::function<void(Pc&)> then;
    const char* reads;  // columns 10 to 13 of row 13
  } cases[] = {
      {"printed", [](Pc&) {}, "ABCD"},
      {"a pixel of B set to its own colour", [](Pc& pc) { pc.PSet(8 * 10 + 1, 12 * 14 + 4, pc.Point(8 * 10 + 1, 12 * 14 + 4)); }, "ABCD"},
      {"a pixel between the strokes of B lit", [](Pc& pc) { pc.PSet(8 * 10 + 3, 12 * 14 + 5, 15); }, "A CD"},
      {"a box over C and D", [](Pc& pc) { pc.FillBox(8 * 11, 12 * 14, 8 * 13 + 7, 12 * 14 + 13, 2); }, "AB  "},
      {"cleared", [](Pc& pc) { pc.Cls(); }, "    "},
      {"printed in colour 0", [](Pc& pc) { pc.Color(0); pc.PrintAt(13, 10, "WXYZ"); }, "    "},
      {"printed again over a drawing", [](Pc& pc) { pc.Line(0, 12 * 14, 639, 12 * 14 + 13, 9); pc.PrintAt(13, 11, "Q"); }, " Q  "},
  };
  for (const auto& c : cases) {
    HeadlessDevice d;
    Pc pc(d);
    pc.SetMode(ScreenMode::kEga350);
    pc.Color(14, 5);
    pc.PrintAt(13, 10, "ABCD");
    c.then(pc);
    EXPECT_EQ(pc.RowText(13).substr(9, 4), c.reads) << c.what;
  }
}

}  // namespace
}  // namespace hz
