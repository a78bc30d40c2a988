#pragma once
// A small PNG writer for screen dumps and golden images (8-bit RGB, stored
// deflate blocks: no compression library needed).
#include <cstdint>
#include <string>
#include <vector>

namespace hz {

// The PNG file bytes of 0xRRGGBB pixels, width x height.
std::vector<std::uint8_t> EncodePng(const std::vector<std::uint32_t>& rgb, int width, int height);
// Writes the file; false when it cannot be written.
bool WritePng(const std::string& path, const std::vector<std::uint32_t>& rgb, int width, int height);

}  // namespace hz
