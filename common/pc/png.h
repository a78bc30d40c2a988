#pragma once
// A small PNG writer for screen dumps, golden images and the icon (8-bit RGB
// or RGBA, stored deflate blocks: no compression library needed).
#include <cstdint>
#include <string>
#include <vector>

namespace hz {

// The PNG file bytes of 0xRRGGBB pixels, width x height.
std::vector<std::uint8_t> EncodePng(const std::vector<std::uint32_t>& rgb, int width, int height);
// Writes the file; false when it cannot be written.
bool WritePng(const std::string& path, const std::vector<std::uint32_t>& rgb, int width, int height);
// The same with an alpha channel: 0xAARRGGBB pixels, AA 0 fully transparent.
std::vector<std::uint8_t> EncodePngRgba(const std::vector<std::uint32_t>& argb, int width, int height);
bool WritePngRgba(const std::string& path, const std::vector<std::uint32_t>& argb, int width,
                  int height);

}  // namespace hz
