#include "atlasgen/embedded_regions.h"

#include <cstddef>
#include <string>
#include <vector>

#include "atlasgen/regions.h"

namespace hz::atlasgen {

std::vector<RegionTable> EmbeddedRegionTables() {
  std::vector<RegionTable> tables;
  for (std::size_t i = 0; i < kEmbeddedRegionFileCount; ++i) {
    const EmbeddedRegionFile& f = kEmbeddedRegionFiles[i];
    tables.push_back(ParseRegionTable(std::string(reinterpret_cast<const char*>(f.bytes), f.size), f.name));
  }
  return tables;
}

}  // namespace hz::atlasgen
