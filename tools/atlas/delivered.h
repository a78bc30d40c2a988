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
#include "tools/atlas/cty.h"
#include "tools/atlas/design.h"
#include "tools/atlas/records.h"
#include "tools/atlas/regions.h"

namespace hz::atlasgen {

struct DeliveredAtlas {
  std::vector<AtlasRecord> records;        // in sort order, record n at [n - 1]
  std::array<std::string, 10> crossRef;    // lines 1 to 9 at [1] .. [9]
  size_t entities = 0;                     // records made from the country file's entities
  size_t regions = 0;                      // records made from the region tables
  size_t codes = 0;                        // codes of the cross-reference lines
};

// Throws std::runtime_error naming the fault for a country file or a region
// table it cannot take.
inline DeliveredAtlas MakeDeliveredAtlas(std::string_view ctyText, const std::vector<RegionTable>& tables) {
  const CtyFile cty = ParseCty(ctyText);
  const AtlasDesign design = DesignAtlas(cty, tables);
  std::set<int> regionEntities;
  for (const auto& [e, recs] : design.regions) regionEntities.insert(e);
  const std::vector<AtlasEntry> entries = SortedWithMarks(AtlasEntries(cty, design), regionEntities);
  DeliveredAtlas out;
  for (const AtlasEntry& a : entries) out.records.push_back(ComposeAtlasRecord(a.fields));
  for (int k = 1; k <= 9; ++k) out.crossRef[static_cast<size_t>(k)] = design.lines[static_cast<size_t>(k)];
  out.entities = cty.entities.size();
  out.regions = entries.size() - cty.entities.size();
  out.codes = design.codes.size();
  return out;
}

// The version the country file names for itself (its "VERyyyymmdd" entry),
// or an empty text.
inline std::string CtyVersionOf(std::string_view ctyText) {
  size_t at = 0;
  while ((at = ctyText.find("=VER", at)) != std::string_view::npos) {
    size_t end = at + 4;
    while (end < ctyText.size() && ctyText[end] >= '0' && ctyText[end] <= '9') ++end;
    if (end - at - 4 == 8) return std::string(ctyText.substr(at + 1, end - at - 1));
    at = end;
  }
  return {};
}

}  // namespace hz::atlasgen
