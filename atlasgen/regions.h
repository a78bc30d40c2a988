#pragma once
// Region tables: the parts of a large country that an operator turns the
// antenna for separately and that its call signs name (US states by call area,
// Canadian provinces, Australian states, Japanese call areas ...).
//
// One file per country, lines of "|"-separated fields, "#" starting a comment:
//
//   entity K
//   # key | prefixes | name | latitude | longitude | CQ zone | UTC offset | areas
//   W1 | W1,K1,N1 | MAINE | 44.31 | -69.78 | 5 | -5 | 1
//
// `entity` names the country file's primary prefix of the country. Each record:
// the lookup key that call signs of the region are reduced to (the atlas
// lists it), the prefix list stored in the record, the place name (upper case,
// at most 25 characters), latitude and longitude in degrees (north and EAST
// positive), the CQ zone, the UTC offset in hours (east positive, standard
// time) and the call areas: a digit stands for every prefix of the country
// followed by that digit, a longer text for that prefix alone. Records that
// share a key share its areas.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hz::atlasgen {

struct RegionRecord {
  std::string key;
  std::string prefixes;
  std::string name;
  double lat = 0;  // north positive
  double lon = 0;  // east positive
  int cqZone = 0;
  double utcEast = 0;
  std::vector<std::string> areas;  // digits and whole prefixes
};

struct RegionTable {
  std::string entityPrimary;  // the country file's primary prefix
  std::string source;         // file name, for messages
  std::vector<RegionRecord> records;
};

// Parses one table; throws std::runtime_error naming the file, the line and
// the fault for a line it cannot take.
RegionTable ParseRegionTable(std::string_view text, const std::string& source);

}  // namespace hz::atlasgen
