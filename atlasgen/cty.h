#pragma once
// The amateur-radio country file cty.dat (MIT licence, Debian package
// hamradio-files): one record per entity, ended by ";":
//
//   Name:  CQ zone:  ITU zone:  continent:  latitude:  longitude:  UTC offset:  primary prefix:
//       prefix,prefix(zone)[itu zone],=EXACTCALL,...;
//
// Latitude is positive north, longitude positive WEST, the UTC offset in hours
// positive west (local time = UTC - offset). A "*" before the primary prefix
// marks an entity that only the WAE list counts. "=" marks a whole call sign;
// the suffixes (n) [n] <lat/lon> {continent} ~offset~ override the entity's
// values for that prefix.
//
// The country file's own rule for a call sign: a whole-call entry first, then
// the longest listed prefix that the call begins with.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hz::atlasgen {

struct CtyEntity {
  std::string name;
  int cqZone = 0;
  int ituZone = 0;
  std::string continent;
  double lat = 0;       // north positive
  double lonWest = 0;   // west positive, as the file and the atlas store it
  double utcWest = 0;   // hours, west positive (local = UTC - utcWest)
  std::string primary;  // as written, for example "*IT9" or "3D2/c"
  std::vector<std::string> prefixes;  // in file order, overrides removed
  std::vector<std::string> exact;     // whole call signs
  std::map<std::string, int> prefixItu;  // ITU zone override of a prefix
};

struct CtyFile {
  std::vector<CtyEntity> entities;
  std::map<std::string, int> prefixOwner;  // prefix -> entity (the first listing wins)
  std::map<std::string, int> exactOwner;   // whole call -> entity

  // The entity of the longest listed prefix that s begins with; -1 for none.
  int ResolvePrefix(std::string_view s) const {
    for (size_t n = s.size(); n > 0; --n) {
      auto it = prefixOwner.find(std::string(s.substr(0, n)));
      if (it != prefixOwner.end()) return it->second;
    }
    return -1;
  }
  // The country file's rule: a whole-call entry first, then the longest prefix.
  int Resolve(std::string_view call) const {
    auto it = exactOwner.find(std::string(call));
    if (it != exactOwner.end()) return it->second;
    return ResolvePrefix(call);
  }
  bool IsPrefix(std::string_view s) const { return prefixOwner.count(std::string(s)) != 0; }
};

// The primary prefix without its WAE mark and without a "/x" qualifier.
std::string CleanPrimary(std::string_view primary);

// Whether s is a call text: upper-case letters, digits and "/", not empty.
bool IsCallText(std::string_view s);

// Parses the whole file; throws std::runtime_error naming the record and the
// fault for anything it cannot take (a header without its eight fields, a
// number that does not read, a position off the globe, an empty prefix).
CtyFile ParseCty(std::string_view text);

}  // namespace hz::atlasgen
