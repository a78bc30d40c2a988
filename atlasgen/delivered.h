#pragma once
// The delivered atlas as a whole, made in memory from the country file and
// the region tables: the records in sort order, numbered from 1, and the
// cross-reference lines 1 to 9 that come with them. make-atlas writes it into
// data/; `hzcalc update-atlas` merges it with a working directory's atlas.
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/atlas.h"
#include "atlasgen/cities.h"
#include "atlasgen/cty.h"
#include "atlasgen/design.h"
#include "atlasgen/records.h"
#include "atlasgen/regions.h"

namespace hz::atlasgen {

struct DeliveredAtlas {
  std::vector<AtlasRecord> records;        // in sort order, record n at [n - 1]
  std::array<std::string, 10> crossRef;    // lines 1 to 9 at [1] .. [9]
  size_t entities = 0;                     // records made from the country file's entities
  size_t regions = 0;                      // records made from the region tables
  size_t places = 0;                       // place-only records of cities
  size_t codes = 0;                        // codes of the cross-reference lines
};

// Throws std::runtime_error naming the fault for a country file or a region
// table it cannot take. With cities, a place-only record for each.
DeliveredAtlas MakeDeliveredAtlas(std::string_view ctyText, const std::vector<RegionTable>& tables,
                                  const CitySource* cities = nullptr);

// The version the country file names for itself (its "VERyyyymmdd" entry),
// or an empty text.
std::string CtyVersionOf(std::string_view ctyText);

}  // namespace hz::atlasgen
