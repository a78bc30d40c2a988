#pragma once
// The window device's scaler: the 640 by 350 or 640 by 200 frame shown in the
// 4:3 shape of the monitors it was made for, centred in the window between
// black bars, by nearest-neighbour scaling. Pure arithmetic over pixel
// buffers, so that a test can see every window pixel without a window.
#include <cstdint>
#include <vector>

namespace hz {

struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// The 4:3 picture inside a window's drawable area of w by h pixels: as large
// as fits, centred (the rest are the black bars).
PixelRect PictureRect(int w, int h);

// The frame column (or row) each of the `shown` picture columns (or rows)
// shows: the nearest-neighbour source index i * frameSize / shown.
std::vector<int> SourceIndex(int frameSize, int shown);

// A window drawn on: 32-bit pixels, `pitch` bytes from one line to the next.
struct WindowPixels {
  std::uint8_t* pixels = nullptr;
  int pitch = 0;
};

// Draws the frame (width x height pixels 0xRRGGBB) into the picture `dst` of
// the window: every picture line when `full`, else only the lines whose frame
// row is marked in rowsChanged. `srcX` is SourceIndex(width, dst.w);
// `convert`, when given, turns a frame pixel into the window's pixel format.
// Returns the window lines drawn, as bands of lines next to each other.
std::vector<PixelRect> ScaleFrame(const std::vector<std::uint32_t>& rgb, int width, int height,
                                  const std::vector<std::uint8_t>& rowsChanged, bool full,
                                  const PixelRect& dst, const std::vector<int>& srcX,
                                  WindowPixels window,
                                  std::uint32_t (*convert)(std::uint32_t, const void*) = nullptr,
                                  const void* format = nullptr);

}  // namespace hz
