/*
 * Hands byte arrays linked into the program to the region, city and shapefile parsers.
 */
#include "atlasgen/embedded_regions.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "atlasgen/regions.h"

namespace hz::atlasgen {

std::vector<RegionTable> EmbeddedRegionTables() {
  std::vector<RegionTable> tables;
  for (std::size_t i = 0; i < kEmbeddedRegionFileCount; ++i) {
    const EmbeddedRegionFile& f = kEmbeddedRegionFiles[i];
    // The size bounds the text, so the bytes need no closing zero.
    tables.push_back(ParseRegionTable(std::string(reinterpret_cast<const char*>(f.bytes), f.size), f.name));
  }
  return tables;
}

CitySource EmbeddedCities() {
  auto bytes = [](std::size_t i) {
    const EmbeddedRegionFile& f = kEmbeddedCityFiles[i];
    return std::vector<std::uint8_t>(f.bytes, f.bytes + f.size);
  };
  CitySource c;
  // The order of the embedded files matters: points at 0 and 1, outlines at 2.
  c.points = ParseCityPoints(bytes(0), bytes(1));
  c.countries = map::ParseShapefile(bytes(2));
  return c;
}

}  // namespace hz::atlasgen
