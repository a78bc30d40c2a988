/*
 * Converts saved screens between file bytes and memory in two layers. The outer layer is the
 * marker, address and length header around a run of data; the inner one packs a picture's pixels
 * into bit planes. Loading a picture reads the file, strips the header and then unpacks the block,
 * while loading a text image copies the stripped data straight into text memory. Both decoders
 * check sizes before they index, because the word reader does not.
 */
#include "common/screen_image.h"

#include "common/pc/errors.h"
#include "common/files.h"

namespace hz {
namespace {

// Low byte first: A0 0F reads as 4000. The caller must have checked that at + 1 is inside the
// vector.
int Word(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

// Stores the low 16 bits, so a value reads back through Word unchanged if it lies in 0 to 65535.
void PutWord(std::vector<std::uint8_t>& b, int v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

}  // namespace

ScreenImage DecodeScreenImage(const std::vector<std::uint8_t>& bytes, std::string_view fileName) {
  std::string name(fileName);
  if (bytes.empty()) throw FileError{kInputPastEnd, name};
  // The marker is tested before the header size, so a short file of another kind is reported as a
  // bad mode and not as cut short.
  if (bytes[0] != kImageMarker) throw FileError{kBadFileMode, name};
  if (bytes.size() < 7) throw FileError{kInputPastEnd, name};
  ScreenImage image;
  image.segment = Word(bytes, 1);
  image.offset = Word(bytes, 3);
  std::size_t length = static_cast<std::size_t>(Word(bytes, 5));
  // A length is at most 65535, so the sum cannot overflow.
  if (bytes.size() < 7 + length) throw FileError{kInputPastEnd, name};
  image.data.assign(bytes.begin() + 7, bytes.begin() + 7 + static_cast<std::ptrdiff_t>(length));
  return image;
}

ScreenImage LoadScreenImage(std::string_view fileName) {
  std::string content = ReadWholeFile(fileName);
  // The copy to unsigned bytes matters: where char is signed, 0xFD would compare as a negative
  // number and never match the marker.
  std::vector<std::uint8_t> bytes(content.begin(), content.end());
  return DecodeScreenImage(bytes, fileName);
}

std::vector<std::uint8_t> EncodeScreenImage(const ScreenImage& image) {
  std::vector<std::uint8_t> out;
  out.push_back(kImageMarker);
  PutWord(out, image.segment);
  PutWord(out, image.offset);
  PutWord(out, static_cast<int>(image.data.size()));
  out.insert(out.end(), image.data.begin(), image.data.end());
  return out;
}

// A pixel of colour 5 at x = 9 sets 0x40 in the second byte of planes 0 and 2. With a width of 10,
// rowBytes is 2 and a pixel row takes 8 bytes.
std::vector<std::uint8_t> EncodeImageBlock(const Picture& picture) {
  std::vector<std::uint8_t> out;
  PutWord(out, picture.width);
  PutWord(out, picture.height);
  int rowBytes = (picture.width + 7) / 8;
  for (int y = 0; y < picture.height; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      for (int b = 0; b < rowBytes; ++b) {
        std::uint8_t v = 0;
        for (int bit = 0; bit < 8; ++bit) {
          int x = b * 8 + bit;
          if (x >= picture.width) break;
          if (picture.pixels[static_cast<std::size_t>(y) * picture.width + x] & (1 << plane))
            v |= static_cast<std::uint8_t>(0x80 >> bit);
        }
        out.push_back(v);
      }
    }
  }
  return out;
}

Picture DecodeImageBlock(const std::vector<std::uint8_t>& block, std::string_view fileName) {
  std::string name(fileName);
  if (block.size() < 4) throw FileError{kBadFileMode, name};
  Picture p;
  p.width = Word(block, 0);
  p.height = Word(block, 2);
  std::size_t rowBytes = (static_cast<std::size_t>(p.width) + 7) / 8;
  if (block.size() < 4 + rowBytes * 4 * static_cast<std::size_t>(p.height))
    throw FileError{kBadFileMode, name};
  // Pixels must start at 0, since each plane ORs its own bit into them.
  p.pixels.assign(static_cast<std::size_t>(p.width) * p.height, 0);
  std::size_t at = 4;
  for (int y = 0; y < p.height; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      // The read position moves once a byte, whatever the bit loop skips, so padding bits cannot
      // shift the planes after them.
      for (std::size_t b = 0; b < rowBytes; ++b, ++at) {
        for (int bit = 0; bit < 8; ++bit) {
          std::size_t x = b * 8 + static_cast<std::size_t>(bit);
          if (x >= static_cast<std::size_t>(p.width)) break;
          if (block[at] & (0x80 >> bit))
            p.pixels[static_cast<std::size_t>(y) * p.width + x] |= static_cast<std::uint8_t>(1 << plane);
        }
      }
    }
  }
  return p;
}

void LoadTextImage(Pc& pc, std::string_view fileName) {
  ScreenImage image = LoadScreenImage(fileName);
  // The saved segment and offset play no part here; the data go to offset 0.
  pc.LoadTextMemory(0, image.data.data(), image.data.size());
}

Picture LoadPictureImage(std::string_view fileName) {
  ScreenImage image = LoadScreenImage(fileName);
  // The length field can hold up to 65535, so the buffer limit needs its own test before decoding.
  if (image.data.size() > kMaxImageData) throw FileError{kBadFileMode, std::string(fileName)};
  return DecodeImageBlock(image.data, fileName);
}

}  // namespace hz
