/*
 * Packs 32-bit pixels into PNG bytes in memory and, on request, writes them to a path. The public
 * functions only pick the alpha flag and the destination; Encode lays out the scanlines, wraps
 * them in a zlib stream and frames the parts with Chunk. Nothing is compressed, so the result is
 * slightly larger than the raw scanlines. The pixel vector must hold at least width x height
 * entries.
 */
#include "common/pc/png.h"

#include <array>
#include <fstream>

namespace hz {
namespace {

// Returns the running CRC-32 register without the final inversion, which Chunk applies. The table
// holds the outcome of eight bit steps for each byte value, so the loop below takes a whole byte
// at a time.
std::uint32_t Crc(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0xFFFFFFFFu) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

void Be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body) {
  Be32(out, static_cast<std::uint32_t>(body.size()));
  // The checksum covers type and body but not the length, so the start is taken after the length
  // is written.
  std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  Be32(out, Crc(&out[start], out.size() - start) ^ 0xFFFFFFFFu);
}

// RGB, or RGBA when `alpha` (the alpha byte taken from bits 24 to 31).
std::vector<std::uint8_t> Encode(const std::vector<std::uint32_t>& pixels, int width, int height,
                                 bool alpha) {
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(height) * (width * (alpha ? 4 : 3) + 1));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
      raw.push_back(static_cast<std::uint8_t>(p >> 16));
      raw.push_back(static_cast<std::uint8_t>(p >> 8));
      raw.push_back(static_cast<std::uint8_t>(p));
      if (alpha) raw.push_back(static_cast<std::uint8_t>(p >> 24));
    }
  }
  // zlib stream of stored blocks.
  std::vector<std::uint8_t> z{0x78, 0x01};
  std::size_t pos = 0;
  do {
    // A stored block has a 16-bit length, hence the limit. A 640 x 350 RGB frame gives 350 * 1921
    // = 672350 bytes: ten full blocks and a last one of 17000.
    std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
    bool last = pos + n == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<std::uint8_t>(n & 0xFF));
    z.push_back(static_cast<std::uint8_t>(n >> 8));
    // The length is repeated inverted, low byte first, unlike the big-endian fields written by
    // Be32.
    z.push_back(static_cast<std::uint8_t>(~n & 0xFF));
    z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xFF));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
             raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
    pos += n;
  } while (pos < raw.size());
  // Adler-32 of the uncompressed bytes, filter bytes included. Reducing at every step keeps both
  // sums below 65521, so each fits its 16-bit half.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  Be32(z, (b << 16) | a);

  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  Be32(ihdr, static_cast<std::uint32_t>(width));
  Be32(ihdr, static_cast<std::uint32_t>(height));
  ihdr.insert(ihdr.end(), {8, static_cast<std::uint8_t>(alpha ? 6 : 2), 0, 0, 0});
  Chunk(out, "IHDR", ihdr);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  return out;
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const std::vector<std::uint32_t>& rgb, int width, int height) {
  return Encode(rgb, width, height, false);
}

std::vector<std::uint8_t> EncodePngRgba(const std::vector<std::uint32_t>& argb, int width,
                                        int height) {
  return Encode(argb, width, height, true);
}

bool WritePng(const std::string& path, const std::vector<std::uint32_t>& rgb, int width, int height) {
  return WriteBytes(path, EncodePng(rgb, width, height));
}

bool WritePngRgba(const std::string& path, const std::vector<std::uint32_t>& argb, int width,
                  int height) {
  return WriteBytes(path, EncodePngRgba(argb, width, height));
}

}  // namespace hz
