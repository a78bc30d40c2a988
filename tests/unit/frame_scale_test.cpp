// The window device's scaler without a window: the 4:3 picture inside the
// window, nearest-neighbour scaling of every window pixel, the rows redrawn
// after a change and the bands they go out in. The expected values are
// worked out by hand from the 4:3 rule and the nearest-neighbour rule
// (window pixel i shows frame pixel i * frame / picture).
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "common/pc/frame_scale.h"

namespace hz {
namespace {

constexpr std::uint32_t kUntouched = 0xDEADBEEF;

TEST(PictureRect, FourByThreeCentredBetweenBars) {
  const struct {
    int w, h;
    PixelRect want;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},       // exactly 4:3
      {1920, 1080, {240, 0, 1440, 1080}},  // wide: bars left and right
      {800, 800, {0, 100, 800, 600}},     // tall: bars above and below
      {641, 480, {0, 0, 640, 480}},       // one column over: a bar of 1 on the right
      {1, 1, {0, 0, 1, 0}},               // too small for a line
  };
  for (const auto& c : cases) {
    const PixelRect r = PictureRect(c.w, c.h);
    EXPECT_EQ(r.x, c.want.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.want.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.w, c.want.w) << c.w << "x" << c.h;
    EXPECT_EQ(r.h, c.want.h) << c.w << "x" << c.h;
  }
}

// A frame whose every pixel is different: its own position.
std::vector<std::uint32_t> NumberedFrame(int width, int height, std::uint32_t plus = 0) {
  std::vector<std::uint32_t> f(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (size_t i = 0; i < f.size(); ++i) f[i] = static_cast<std::uint32_t>(i) + plus;
  return f;
}

struct Window {
  int w, h;
  std::vector<std::uint32_t> pixels;
  Window(int width, int height)
      : w(width), h(height), pixels(static_cast<size_t>(width) * static_cast<size_t>(height), kUntouched) {}
  WindowPixels View() {
    return WindowPixels{reinterpret_cast<std::uint8_t*>(pixels.data()), w * 4};
  }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]; }
};

TEST(ScaleFrame, EveryWindowPixelShowsItsNearestFramePixelAndNothingOutsideIsTouched) {
  const struct {
    int frameH, windowW, windowH;
  } cases[] = {{350, 640, 480}, {350, 1280, 960}, {350, 1920, 1080}, {200, 800, 800},
               {200, 1024, 768}, {350, 333, 250}};
  for (const auto& c : cases) {
    const std::vector<std::uint32_t> frame = NumberedFrame(640, c.frameH);
    Window win(c.windowW, c.windowH);
    const PixelRect dst = PictureRect(c.windowW, c.windowH);
    const std::vector<std::uint8_t> none(static_cast<size_t>(c.frameH), 0);
    const std::vector<PixelRect> bands =
        ScaleFrame(frame, 640, c.frameH, none, true, dst, SourceIndex(640, dst.w), win.View());
    for (int y = 0; y < c.windowH; ++y)
      for (int x = 0; x < c.windowW; ++x) {
        const bool inside = x >= dst.x && x < dst.x + dst.w && y >= dst.y && y < dst.y + dst.h;
        const std::uint32_t want =
            inside ? frame[static_cast<size_t>((y - dst.y) * c.frameH / dst.h) * 640 +
                           static_cast<size_t>((x - dst.x) * 640 / dst.w)]
                   : kUntouched;
        ASSERT_EQ(win.At(x, y), want) << c.windowW << "x" << c.windowH << " at " << x << "," << y;
      }
    // A full picture goes out as one band of all its lines.
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].y, dst.y);
    EXPECT_EQ(bands[0].h, dst.h);
    EXPECT_EQ(bands[0].x, dst.x);
    EXPECT_EQ(bands[0].w, dst.w);
  }
}

TEST(ScaleFrame, AChangedRowRedrawsExactlyTheLinesTheWholeFrameGivesIt) {
  const int width = 640, height = 350;
  Window win(1024, 768);
  const PixelRect dst = PictureRect(win.w, win.h);
  const std::vector<int> srcX = SourceIndex(width, dst.w);
  const std::vector<std::uint8_t> none(height, 0);
  ScaleFrame(NumberedFrame(width, height), width, height, none, true, dst, srcX, win.View());
  // Rows 10, 11 and 200 change.
  const std::vector<std::uint32_t> next = NumberedFrame(width, height, 1000000);
  std::vector<std::uint8_t> changed(height, 0);
  changed[10] = changed[11] = changed[200] = 1;
  const std::vector<PixelRect> bands = ScaleFrame(next, width, height, changed, false, dst, srcX, win.View());
  Window whole(1024, 768);
  ScaleFrame(next, width, height, none, true, dst, srcX, whole.View());
  int linesDrawn = 0;
  for (int y = dst.y; y < dst.y + dst.h; ++y) {
    const int row = (y - dst.y) * height / dst.h;
    if (changed[static_cast<size_t>(row)]) ++linesDrawn;
    for (int x = dst.x; x < dst.x + dst.w; ++x) {
      if (changed[static_cast<size_t>(row)]) {
        ASSERT_EQ(win.At(x, y), whole.At(x, y)) << x << "," << y;
      } else {
        ASSERT_EQ(win.At(x, y), (row * width + (x - dst.x) * width / dst.w)) << "unchanged row redrawn at " << x << "," << y;
      }
    }
  }
  // Two bands: the lines of rows 10 and 11 together, then those of row 200.
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_EQ(bands[0].h + bands[1].h, linesDrawn);
  EXPECT_EQ(bands[0].y, dst.y + (10 * dst.h + height - 1) / height);
  EXPECT_EQ(bands[1].y, dst.y + (200 * dst.h + height - 1) / height);
}

std::uint32_t Swapped(std::uint32_t p, const void* format) {
  EXPECT_EQ(*static_cast<const int*>(format), 7);
  return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

TEST(ScaleFrame, AnotherPixelFormatGoesThroughTheConversion) {
  const std::vector<std::uint32_t> frame(640 * 200, 0x112233);
  Window win(640, 480);
  const PixelRect dst = PictureRect(win.w, win.h);
  const int format = 7;
  ScaleFrame(frame, 640, 200, std::vector<std::uint8_t>(200, 0), true, dst, SourceIndex(640, dst.w),
             win.View(), Swapped, &format);
  EXPECT_EQ(win.At(0, 0), 0x332211u);
  EXPECT_EQ(win.At(639, 479), 0x332211u);
}

}  // namespace
}  // namespace hz
