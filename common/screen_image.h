#pragma once
// ScreenImage files: a screen saved whole and loaded in one piece.
//
// File layout (little-endian):
//   offset 0  1 byte   marker 0xFD
//   offset 1  2 bytes  segment address the image was saved from
//   offset 3  2 bytes  offset address the image was saved from
//   offset 5  2 bytes  length L of the data
//   offset 7  L bytes  the data; anything after it is ignored
//
// A text image's data are text screen memory from row 1, column 1 on
// (2 bytes a cell: character, attribute; 4000 bytes for a whole screen).
//
// A graphics image's data are an image block:
//   2 bytes  width in pixels
//   2 bytes  height in rows
//   then each pixel row as four bit planes, plane 0 (blue) first, then green,
//   red and intensity: colour number bit k lives in plane k. Each plane row is
//   (width + 7) / 8 bytes, the most significant bit the leftmost pixel; the
//   unused low bits of a row's last byte are 0.
// At most kMaxImageData (65002) bytes of data fit one image buffer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/pc/pc.h"

namespace hz {

constexpr std::size_t kMaxImageData = 65002;
constexpr std::uint8_t kImageMarker = 0xFD;

struct ScreenImage {
  int segment = 0;
  int offset = 0;
  std::vector<std::uint8_t> data;  // exactly L bytes
};

// Reads an image file of the working directory (name matched without regard
// to case). Missing file: FileError 53; first byte not 0xFD: FileError 54; a
// file shorter than its header or its length field: FileError 62.
ScreenImage LoadScreenImage(std::string_view fileName);
// The bytes of an image file.
std::vector<std::uint8_t> EncodeScreenImage(const ScreenImage& image);
// Parses image file bytes (same errors as LoadScreenImage, file name for the
// message only).
ScreenImage DecodeScreenImage(const std::vector<std::uint8_t>& bytes, std::string_view fileName);

// Image blocks of the graphics screens.
std::vector<std::uint8_t> EncodeImageBlock(const Picture& picture);
// Fails with FileError 54 (bad file mode) when the block is shorter than its
// width and height need.
Picture DecodeImageBlock(const std::vector<std::uint8_t>& block, std::string_view fileName);

// Loads a text image into text screen memory from offset 0 (the length field
// decides how much of the screen it covers).
void LoadTextImage(Pc& pc, std::string_view fileName);
// Loads a graphics image (at most kMaxImageData bytes, else FileError 54).
Picture LoadPictureImage(std::string_view fileName);

}  // namespace hz
