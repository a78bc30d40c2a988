#pragma once
// The region tables tools/atlas/regions-*.txt as the build embeds them (in
// name order), for `hzcalc update-atlas`.
#include <cstddef>
#include <string>
#include <vector>

#include "tools/atlas/regions.h"

namespace hz::atlasgen {

struct EmbeddedRegionFile {
  const char* name;
  const unsigned char* bytes;
  std::size_t size;
};
extern const EmbeddedRegionFile kEmbeddedRegionFiles[];
extern const std::size_t kEmbeddedRegionFileCount;

// The embedded tables, parsed as make-atlas parses the files.
inline std::vector<RegionTable> EmbeddedRegionTables() {
  std::vector<RegionTable> tables;
  for (std::size_t i = 0; i < kEmbeddedRegionFileCount; ++i) {
    const EmbeddedRegionFile& f = kEmbeddedRegionFiles[i];
    tables.push_back(ParseRegionTable(std::string(reinterpret_cast<const char*>(f.bytes), f.size), f.name));
  }
  return tables;
}

}  // namespace hz::atlasgen
