/*
 * Turns land outlines into the bytes of the outline file and back. Encoding appends each field to
 * a string, low byte first; decoding checks the magic, then lets a Reader walk the rest in the
 * same field order, so a change to one side needs the same change in the other. Decoding either
 * returns a whole outline or throws, with the file's name in the error.
 */
#include "common/land_outline.h"

#include <cmath>

#include "common/pc/errors.h"
#include "common/files.h"

namespace hz {
namespace {

constexpr std::string_view kMagic = "HZNTLAND";
constexpr int kVersion = 1;

// Negative values go out in two's complement: -18000 becomes 47536 (0xB9B0), written as B0 B9, and
// S16 subtracts 65536 to get -18000 back.
void Put16(std::string& out, int v) {
  const auto u = static_cast<std::uint16_t>(v);
  out += static_cast<char>(u & 0xFF);
  out += static_cast<char>(u >> 8);
}

// Rounds to the nearest hundredth, halves away from zero; a plain cast would cut toward zero and
// could lose a hundredth.
int Hundredths(float degrees) { return static_cast<int>(std::lround(static_cast<double>(degrees) * 100)); }

class Reader {
 public:
  Reader(std::string_view bytes, const std::string& file) : b_(bytes), file_(file) {}
  unsigned U16() {
    Need(2);
    const unsigned v = static_cast<unsigned char>(b_[at_]) | (static_cast<unsigned char>(b_[at_ + 1]) << 8);
    at_ += 2;
    return v;
  }
  int S16() {
    const unsigned u = U16();
    return u >= 0x8000 ? static_cast<int>(u) - 0x10000 : static_cast<int>(u);
  }
  unsigned U8() {
    Need(1);
    return static_cast<unsigned char>(b_[at_++]);
  }
  bool AtEnd() const { return at_ == b_.size(); }
  std::size_t At() const { return at_; }
  [[noreturn]] void Fail(int code, const std::string& detail) const { throw FileError{code, file_, detail}; }

 private:
  // Called before at_ moves, so at_ never passes the size and the unsigned subtraction cannot
  // wrap. The offset reported counts from the byte after the magic.
  void Need(std::size_t n) const {
    if (b_.size() - at_ < n) Fail(kInputPastEnd, "cut short at byte " + std::to_string(at_));
  }
  std::string_view b_;
  std::string file_;
  std::size_t at_ = 0;
};

}  // namespace

std::string EncodeLandOutline(const LandOutline& outline) {
  std::string out(kMagic);
  Put16(out, kVersion);
  Put16(out, static_cast<int>(outline.rings.size()));
  for (const OutlineRing& ring : outline.rings) {
    Put16(out, static_cast<int>(ring.size()));
    for (const OutlinePoint& p : ring) {
      Put16(out, Hundredths(p.lon));
      Put16(out, Hundredths(p.lat));
      out += static_cast<char>(p.next);
    }
  }
  return out;
}

LandOutline DecodeLandOutline(std::string_view bytes, const std::string& file) {
  // Input shorter than the magic gives a shorter piece, which also differs, so the substr below
  // always starts within the bytes.
  if (bytes.substr(0, kMagic.size()) != kMagic) throw FileError{kBadFileMode, file, "not an outline file"};
  Reader r(bytes.substr(kMagic.size()), file);
  const unsigned version = r.U16();
  if (version != kVersion) r.Fail(kBadFileMode, "format version " + std::to_string(version));
  const unsigned rings = r.U16();
  LandOutline out;
  out.rings.reserve(rings);
  for (unsigned k = 0; k < rings; ++k) {
    const unsigned n = r.U16();
    if (n < 3) r.Fail(kValueOutOfRange, "ring " + std::to_string(k + 1) + " has " + std::to_string(n) + " points");
    OutlineRing ring;
    ring.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
      // Declarators are evaluated from left to right, so longitude is read first, as it was
      // written.
      const int lon = r.S16(), lat = r.S16();
      const unsigned kind = r.U8();
      if (lon < -18000 || lon > 18000 || lat < -9000 || lat > 9000 || kind > 2)
        r.Fail(kValueOutOfRange, "ring " + std::to_string(k + 1) + " point " + std::to_string(i + 1));
      ring.push_back(OutlinePoint{static_cast<float>(lon / 100.0), static_cast<float>(lat / 100.0),
                                  static_cast<EdgeKind>(kind)});
    }
    out.rings.push_back(std::move(ring));
  }
  if (!r.AtEnd()) r.Fail(kBadFileMode, "bytes after the last ring");
  return out;
}

LandOutline LoadLandOutline() {
  const std::string found = FindFile(kLandFile);
  // When no spelling is found the standard name is kept, so the error for the missing file has a
  // name to show.
  const std::string name = found.empty() ? std::string(kLandFile) : found;
  return DecodeLandOutline(ReadWholeFile(name), name);
}

}  // namespace hz
