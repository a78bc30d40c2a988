#pragma once
// A reader for the polygon shapes of an ESRI shapefile (.shp), enough for the
// Natural Earth country outlines: the 100-byte file header, then records of a
// big-endian header (number, length in 16-bit words) and a little-endian
// content. Polygon records (type 5) give their rings; null shapes are passed
// over; any other type, or a record that does not fit the file, is refused.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace hz::map {

struct GeoPoint {
  double lon = 0;
  double lat = 0;
};
using Ring = std::vector<GeoPoint>;
// One shape (one country): its rings, outer rings and holes alike; the fill
// uses the even-odd rule, so a hole needs no marking.
using Shape = std::vector<Ring>;

namespace detail {

inline std::uint32_t BigEndian32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
         (std::uint32_t{b[at + 2]} << 8) | std::uint32_t{b[at + 3]};
}
inline std::uint32_t LittleEndian32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
         (std::uint32_t{b[at + 3]} << 24);
}
inline double LittleEndianDouble(const std::vector<std::uint8_t>& b, std::size_t at) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  double d;
  std::memcpy(&d, &v, sizeof d);
  return d;
}

}  // namespace detail

// The shapes of shapefile bytes; throws std::runtime_error naming the fault.
inline std::vector<Shape> ParseShapefile(const std::vector<std::uint8_t>& b) {
  using detail::BigEndian32;
  using detail::LittleEndian32;
  using detail::LittleEndianDouble;
  if (b.size() < 100 || BigEndian32(b, 0) != 9994) throw std::runtime_error("not a shapefile");
  std::vector<Shape> shapes;
  std::size_t at = 100;
  while (at < b.size()) {
    if (b.size() - at < 8) throw std::runtime_error("record header cut short");
    std::size_t length = std::size_t{BigEndian32(b, at + 4)} * 2;
    std::size_t content = at + 8;
    if (length < 4 || b.size() - content < length) throw std::runtime_error("record cut short");
    std::uint32_t type = LittleEndian32(b, content);
    if (type == 5) {
      if (length < 44) throw std::runtime_error("polygon record too short");
      std::uint32_t parts = LittleEndian32(b, content + 36);
      std::uint32_t points = LittleEndian32(b, content + 40);
      std::size_t need = 44 + std::size_t{parts} * 4 + std::size_t{points} * 16;
      if (parts > length || points > length || need > length)
        throw std::runtime_error("polygon record inconsistent");
      std::vector<std::uint32_t> starts(parts);
      for (std::uint32_t i = 0; i < parts; ++i) starts[i] = LittleEndian32(b, content + 44 + i * 4);
      std::size_t pointsAt = content + 44 + std::size_t{parts} * 4;
      Shape shape;
      for (std::uint32_t i = 0; i < parts; ++i) {
        std::uint32_t first = starts[i];
        std::uint32_t end = i + 1 < parts ? starts[i + 1] : points;
        if (first > end || end > points) throw std::runtime_error("polygon part out of range");
        Ring ring;
        for (std::uint32_t k = first; k < end; ++k) {
          std::size_t p = pointsAt + std::size_t{k} * 16;
          ring.push_back({LittleEndianDouble(b, p), LittleEndianDouble(b, p + 8)});
        }
        if (ring.size() >= 3) shape.push_back(std::move(ring));
      }
      shapes.push_back(std::move(shape));
    } else if (type != 0) {
      throw std::runtime_error("shape type " + std::to_string(type) + " is not a polygon");
    }
    at = content + length;
  }
  return shapes;
}

inline std::vector<Shape> ReadShapefile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseShapefile(bytes);
}

}  // namespace hz::map
