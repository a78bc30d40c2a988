/*
 * Picks the paper and the atlas places for a wall map, and turns a finished request into bytes and
 * back. The byte form has no field names or version: EncodeWallMapRequest and DecodeWallMapRequest
 * agree only by walking the same fields in the same order and with the same types, so a change to
 * one needs its match in the other. SpecReader keeps the reading position and throws PrinterFault
 * when a read would pass the end.
 */
#include "print/wall_map.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "common/pc/cp437.h"
#include "common/pc/printer_port.h"

namespace hz {
namespace {

std::string Upper(std::string s) {
  // toupper is undefined for negative values, which bytes above 127 become where char is signed,
  // hence the cast.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return s.substr(a, b - a);
}

// The description's bytes: numbers as their bytes in memory (the renderer
// runs on the same machine), texts and lists after their length.
template <class T>
void Put(std::string& out, T value) {
  char bytes[sizeof value];
  // Copied byte by byte because fields are packed without padding, so a value may start at an odd
  // address.
  std::memcpy(bytes, &value, sizeof value);
  out.append(bytes, sizeof value);
}
void PutText(std::string& out, std::string_view text) {
  // "K1" becomes ten bytes: the count 2 in eight bytes, then the two letters.
  Put<std::uint64_t>(out, text.size());
  out += text;
}

class SpecReader {
 public:
  explicit SpecReader(std::string_view bytes) : bytes_(bytes) {}
  template <class T>
  T Get() {
    T value{};
    Need(sizeof value);
    std::memcpy(&value, bytes_.data() + at_, sizeof value);
    at_ += sizeof value;
    return value;
  }
  std::string Text() {
    const std::uint64_t n = Get<std::uint64_t>();
    Need(n);
    std::string text(bytes_.substr(at_, n));
    at_ += n;
    return text;
  }
  std::uint64_t Count(std::size_t eachAtLeast) {
    const std::uint64_t n = Get<std::uint64_t>();
    Need(n * eachAtLeast);
    return n;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  void Need(std::uint64_t n) const {
    // The position never passes the end, so the subtraction cannot wrap; adding n to the position
    // instead could overflow for a huge n.
    if (n > bytes_.size() - at_) throw PrinterFault{"The wall map's description is damaged"};
  }
  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace

bool PaperNamed(const std::string& name, PaperSize& paper) {
  // For an unknown name the caller's paper keeps its value.
  const std::string n = Upper(name);
  if (n == "A4") paper = kA4;
  else if (n == "A3") paper = kA3;
  else if (n == "LETTER") paper = kLetter;
  else return false;
  return true;
}

const char* PaperName(PaperSize paper) {
  // Only the width is compared, and exactly; a width that is neither A3's nor Letter's is called
  // A4.
  if (paper.width == kA3.width) return "A3";
  if (paper.width == kLetter.width) return "Letter";
  return "A4";
}

PaperSize WallMapLocalePaper() {
  const char* value = nullptr;
  for (const char* var : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const char* v = std::getenv(var);
    // A variable set to an empty text counts as unset. The first one with a value decides alone:
    // LC_ALL=C gives A4 even when LANG is en_US.
    if (v && *v) {
      value = v;
      break;
    }
  }
  if (!value) return kA4;
  std::string locale = value;
  const std::size_t us = locale.find('_');
  if (us == std::string::npos) return kA4;
  // "en_US.UTF-8" has its underscore at 2, so the two characters from 3 are "US" and the paper is
  // Letter.
  std::string territory = locale.substr(us + 1, 2);
  static const char* const kLetterTerritories[] = {"US", "CA", "MX", "CL", "CO", "CR", "GT",
                                                   "NI", "PA", "PR", "SV", "VE", "PH"};
  for (const char* t : kLetterTerritories)
    if (territory == t) return kLetter;
  return kA4;
}

std::vector<WallMapPlace> WallMapPlaces(const std::vector<AtlasRecord>& records) {
  std::vector<WallMapPlace> out;
  for (const AtlasRecord& r : records) {
    if (r.bytes.compare(0, 3, "\xff\xff\xff") == 0) break;
    if (r.listingMark() == '@') continue;
    // The sign is turned because the map counts east as positive.
    const float lat = r.latValue(), lon = -r.lonValue();
    if (lat == 0 && lon == 0) continue;
    // Written as a negated "within range" so that a NaN, which fails every comparison, is passed
    // over too.
    if (!(std::fabs(lat) <= 90 && std::fabs(lon) <= 180)) continue;
    std::string prefix(r.prefixes());
    // The blanks must go before the cut at the first blank, or a leading one would leave an empty
    // prefix: " VE3 x,VA" gives "VE3 x", then "VE3".
    prefix = Trim(prefix.substr(0, prefix.find(',')));
    prefix = prefix.substr(0, prefix.find(' '));
    if (prefix.empty()) continue;
    out.push_back(WallMapPlace{Cp437ToUtf8(prefix), lat, lon});
  }
  return out;
}

std::string EncodeWallMapRequest(const WallMapRequest& request) {
  std::string out;
  PutText(out, request.call);
  PutText(out, request.place);
  // Put takes its width from the field's type, so a field changed from float to double also needs
  // another Get type in the decoder.
  Put(out, request.lat);
  Put(out, request.lon);
  PutText(out, request.grid);
  Put(out, request.paper.width);
  Put(out, request.paper.height);
  Put<std::uint8_t>(out, request.greyLine ? 1 : 0);
  Put(out, request.sun.lat);
  Put(out, request.sun.lon);
  PutText(out, request.utcText);
  Put<std::uint64_t>(out, request.places.size());
  for (const WallMapPlace& p : request.places) {
    PutText(out, p.prefix);
    Put(out, p.lat);
    Put(out, p.lon);
  }
  Put<std::uint64_t>(out, request.land.rings.size());
  for (const OutlineRing& ring : request.land.rings) {
    Put<std::uint64_t>(out, ring.size());
    for (const OutlinePoint& p : ring) {
      // Outline points go longitude first, unlike the places and positions above.
      Put(out, p.lon);
      Put(out, p.lat);
      Put<std::uint8_t>(out, static_cast<std::uint8_t>(p.next));
    }
  }
  return out;
}

WallMapRequest DecodeWallMapRequest(std::string_view bytes) {
  SpecReader in(bytes);
  WallMapRequest request;
  request.call = in.Text();
  request.place = in.Text();
  request.lat = in.Get<double>();
  request.lon = in.Get<double>();
  request.grid = in.Text();
  request.paper.width = in.Get<double>();
  request.paper.height = in.Get<double>();
  request.greyLine = in.Get<std::uint8_t>() != 0;
  request.sun.lat = in.Get<double>();
  request.sun.lon = in.Get<double>();
  request.utcText = in.Text();
  // A place takes at least 16 bytes: eight for the length of its prefix and four for each
  // coordinate.
  for (std::uint64_t n = in.Count(16); n > 0; --n) {
    WallMapPlace p;
    p.prefix = in.Text();
    p.lat = in.Get<float>();
    p.lon = in.Get<float>();
    request.places.push_back(std::move(p));
  }
  // An empty ring is still eight bytes, its own count; a point below is exactly nine, two floats
  // and the edge kind.
  for (std::uint64_t rings = in.Count(8); rings > 0; --rings) {
    OutlineRing ring;
    for (std::uint64_t n = in.Count(9); n > 0; --n) {
      OutlinePoint p;
      p.lon = in.Get<float>();
      p.lat = in.Get<float>();
      const std::uint8_t kind = in.Get<std::uint8_t>();
      // Checked before the cast so that p.next holds only kinds 0 to 2; a further EdgeKind needs
      // this limit raised.
      if (kind > 2) throw PrinterFault{"The wall map's description is damaged"};
      p.next = static_cast<EdgeKind>(kind);
      ring.push_back(p);
    }
    request.land.rings.push_back(std::move(ring));
  }
  // Bytes left over mean that the two sides disagree about the form, even though every field could
  // be read.
  if (!in.AtEnd()) throw PrinterFault{"The wall map's description is damaged"};
  return request;
}

}  // namespace hz
