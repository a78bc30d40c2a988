/*
 * Computes the 4:3 picture inside a window and copies frame pixels into it by nearest neighbour.
 * PictureRect gives the target and SourceIndex the column table; ScaleFrame needs both and works
 * out the rows itself. All three work in integers that round down.
 */
#include "common/pc/frame_scale.h"

#include <cstddef>
#include <cstring>

namespace hz {

PixelRect PictureRect(int w, int h) {
  PixelRect rect;
  // Compares the shapes without division. A 1920 by 1080 window gives 5760 > 4320, so the height
  // limits: the picture is 1440 by 1080 at x 240.
  if (w * 3 > h * 4) {
    rect.h = h;
    rect.w = h * 4 / 3;
  } else {
    rect.w = w;
    rect.h = w * 3 / 4;
  }
  rect.x = (w - rect.w) / 2;
  rect.y = (h - rect.h) / 2;
  return rect;
}

std::vector<int> SourceIndex(int frameSize, int shown) {
  std::vector<int> index(static_cast<std::size_t>(shown > 0 ? shown : 0));
  for (int i = 0; i < shown; ++i)
    index[static_cast<std::size_t>(i)] = static_cast<int>(static_cast<long>(i) * frameSize / shown);
  return index;
}

std::vector<PixelRect> ScaleFrame(const std::vector<std::uint32_t>& rgb, int width, int height,
                                  const std::vector<std::uint8_t>& rowsChanged, bool full,
                                  const PixelRect& dst, const std::vector<int>& srcX,
                                  WindowPixels window,
                                  std::uint32_t (*convert)(std::uint32_t, const void*),
                                  const void* format) {
  std::vector<PixelRect> bands;
  const int* sx = srcX.data();
  const std::uint32_t* lastLine = nullptr;  // the window line drawn last, and its frame row
  int lastRow = -1;
  for (int y = 0; y < dst.h; ++y) {
    const int sy = static_cast<int>(static_cast<long>(y) * height / dst.h);
    if (!full && !rowsChanged[static_cast<std::size_t>(sy)]) continue;
    std::uint32_t* line = reinterpret_cast<std::uint32_t*>(
                              window.pixels + static_cast<std::size_t>(dst.y + y) *
                                                  static_cast<std::size_t>(window.pitch)) +
                          dst.x;
    // lastRow starts at -1, which no row matches, so lastLine is set before it is first copied
    // from.
    if (sy == lastRow) {
      // The next window line of the same frame row is a copy.
      std::memcpy(line, lastLine, static_cast<std::size_t>(dst.w) * sizeof(std::uint32_t));
    } else {
      const std::uint32_t* src = &rgb[static_cast<std::size_t>(sy) * static_cast<std::size_t>(width)];
      if (convert == nullptr) {
        for (int x = 0; x < dst.w; ++x) line[x] = src[sx[x]];
      } else {
        for (int x = 0; x < dst.w; ++x) line[x] = convert(src[sx[x]], format);
      }
    }
    lastLine = line;
    lastRow = sy;
    // Window lines that follow each other go out as one band.
    if (!bands.empty() && bands.back().y + bands.back().h == dst.y + y) {
      ++bands.back().h;
    } else {
      // A skipped line leaves a gap below the last band, so the next drawn line opens a new one.
      bands.push_back(PixelRect{dst.x, dst.y + y, dst.w, 1});
    }
  }
  return bands;
}

}  // namespace hz
