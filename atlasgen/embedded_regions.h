#pragma once
// The region tables tools/atlas/regions-*.txt as the build embeds them (in
// name order), for `hzcalc update-atlas`.
#include <cstddef>
#include <string>
#include <vector>

#include "atlasgen/cities.h"
#include "atlasgen/regions.h"

namespace hz::atlasgen {

struct EmbeddedRegionFile {
  const char* name;
  const unsigned char* bytes;
  std::size_t size;
};
extern const EmbeddedRegionFile kEmbeddedRegionFiles[];
extern const std::size_t kEmbeddedRegionFileCount;

// The embedded tables, parsed as make-atlas parses the files.
std::vector<RegionTable> EmbeddedRegionTables();

// The Natural Earth files of the cities (naturalearth_cities.shp and .dbf,
// naturalearth_lowres.shp), embedded the same way.
extern const EmbeddedRegionFile kEmbeddedCityFiles[];
extern const std::size_t kEmbeddedCityFileCount;

// The embedded cities, read as make-atlas reads the files.
CitySource EmbeddedCities();

}  // namespace hz::atlasgen
