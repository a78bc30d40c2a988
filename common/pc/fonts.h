#pragma once
// The code page 437 glyphs, embedded at build time (tools/fonts/): 256 glyphs
// of 14 and of 8 rows, one byte a row, bit 7 the leftmost pixel.
#include <cstdint>

namespace hz {
extern const std::uint8_t kFont8x14[256 * 14];
extern const std::uint8_t kFont8x8[256 * 8];
}  // namespace hz
