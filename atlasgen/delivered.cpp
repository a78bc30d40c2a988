/*
 * Runs the whole build in memory: parse the country file, design lists and codes, make the entity
 * and region entries, add the cities, sort, compose the records. Cities come after the other
 * entries because they are derived from them, and before the sort so that it places them too.
 */
#include "atlasgen/delivered.h"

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

DeliveredAtlas MakeDeliveredAtlas(std::string_view ctyText, const std::vector<RegionTable>& tables,
                                  const CitySource* cities) {
  const CtyFile cty = ParseCty(ctyText);
  const AtlasDesign design = DesignAtlas(cty, tables);
  std::set<int> regionEntities;
  for (const auto& [e, recs] : design.regions) regionEntities.insert(e);
  std::vector<AtlasEntry> all = AtlasEntries(cty, design);
  size_t places = 0;
  if (cities != nullptr) {
    std::vector<AtlasEntry> c = CityEntries(*cities, cty, all);
    places = c.size();
    all.insert(all.end(), c.begin(), c.end());
  }
  const std::vector<AtlasEntry> entries = SortedWithMarks(std::move(all), regionEntities);
  DeliveredAtlas out;
  for (const AtlasEntry& a : entries) out.records.push_back(ComposeAtlasRecord(a.fields));
  for (int k = 1; k <= 9; ++k) out.crossRef[static_cast<size_t>(k)] = design.lines[static_cast<size_t>(k)];
  out.entities = cty.entities.size();
  out.places = places;
  // The remainder after entities and places, so it holds only while AtlasEntries makes one entry
  // per entity and the sort keeps the count.
  out.regions = entries.size() - cty.entities.size() - places;
  out.codes = design.codes.size();
  return out;
}

std::string CtyVersionOf(std::string_view ctyText) {
  size_t at = 0;
  while ((at = ctyText.find("=VER", at)) != std::string_view::npos) {
    size_t end = at + 4;
    while (end < ctyText.size() && ctyText[end] >= '0' && ctyText[end] <= '9') ++end;
    // Exactly eight digits count: "=VER12345678" gives "VER12345678", while a shorter or longer
    // run is passed over and the search goes on behind it.
    if (end - at - 4 == 8) return std::string(ctyText.substr(at + 1, end - at - 1));
    at = end;
  }
  return {};
}

}  // namespace hz::atlasgen
