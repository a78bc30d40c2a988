#pragma once
// The land and border outlines of the azimuthal map, delivered in the working
// directory as "hzntland.dat" (made by tools/make_land.cpp from the Natural
// Earth 1:110m countries). Binary, little-endian:
//   8 bytes   "HZNTLAND"
//   uint16    format version, 1
//   uint16    ring count
//   per ring: uint16 point count (3 or more), then per point int16 longitude
//             and int16 latitude in hundredths of a degree (east and north
//             positive, -18000..18000 and -9000..9000) and one byte, the kind
//             of the edge from this point to the next (the last point's edge
//             closes the ring): 0 none (a cut along the date line or the
//             pole, where a country was split), 1 coast, 2 border.
// The rings of all countries together are the land under the even-odd rule
// (a hole, such as the one a country leaves in the one around it, is filled
// by that country's own ring).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/azimuthal_land.h"

namespace hz {

inline constexpr const char* kLandFile = "hzntland.dat";

struct LandOutline {
  std::vector<OutlineRing> rings;
};

// The file's bytes of an outline (points rounded to hundredths of a degree).
std::string EncodeLandOutline(const LandOutline& outline);
// Reads the bytes; throws FileError kBadFileMode for a file that is not an
// outline file, kInputPastEnd for one cut short, kValueOutOfRange for a point
// off the globe or an unknown edge kind (`file` names it in the error).
LandOutline DecodeLandOutline(std::string_view bytes, const std::string& file = kLandFile);
// hzntland.dat of the working directory (found without regard to case);
// FileError kFileNotFound when it is missing.
LandOutline LoadLandOutline();

}  // namespace hz
