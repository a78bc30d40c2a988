#pragma once
// The design of the delivered atlas prefix lists and cross-reference lines 1 to
// 9 from the country file.
//
// The lookup reduces a call sign through the cross-reference lines (4-character
// plain codes first, then 3-character plain codes and translations, then
// 2-character ones, then fixed call-sign rules) to a lookup prefix T, and
// lists every atlas record whose prefix list has an element beginning with T.
// So the design gives:
//
// - nodes: the call beginnings (2 to 4 characters) at which the country file
//   decides an entity (or, for a country with regions, a region): its listed
//   prefixes, a one-letter prefix spread over the 36 second characters, a
//   country with call areas spread over the ten digits;
// - for every entity a key: a short text that begins no element of any other
//   entity's list, so that T = key lists that entity alone; every region has
//   its key from the region table;
// - every node's T: the region key, the entity key, the 4-character code itself
//   when the entity's list has room for it, or else the longest text that lists
//   the entity together with as few others as possible; three characters under
//   which such codes were left out get a text that lists their entities with
//   the entity of the other calls of those characters;
// - the prefix lists (at most 12 characters): the keys and kept codes, the
//   texts an entity shares with the islands inside its prefixes where no other
//   text lists them together, then the entity's natural prefixes as room
//   allows, never one that another entity's key would list;
// - the cross-reference lines holding every node whose T the fixed rules and
//   shorter codes would not give anyway, for every call of the node.
//
// Everything is ordered (maps, sorted lists), so the same input gives the same
// output byte for byte.
#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "atlasgen/cty.h"
#include "atlasgen/regions.h"
#include "common/atlas.h"

namespace hz::atlasgen {

constexpr size_t kListWidth = 12;  // the prefix field of an atlas record

struct NodeTarget {
  int entity = -1;
  std::string region;  // region key, or empty
  std::string fixedT;  // a lookup prefix set directly (fallbacks)
  bool strong = false;  // from a listed prefix (beats a spread)
};

struct AtlasDesign {
  std::vector<std::string> keys;                 // per entity; empty for none
  std::vector<std::vector<std::string>> kept4;   // 4-character codes the list holds
  std::vector<std::string> lists;                // per entity: the prefix field
  std::map<std::string, NodeTarget> nodes;
  std::map<std::string, std::string> lookup;     // node -> lookup prefix (all nodes with one)
  std::map<std::string, std::string> codes;      // the nodes kept in the cross-reference lines
  std::array<std::string, 10> lines;             // cross-reference lines 1 to 9 ([1]..[9])
  // Region tables by entity, and the records made from them.
  std::map<int, std::vector<RegionRecord>> regions;
};

AtlasDesign DesignAtlas(const CtyFile& cty, const std::vector<RegionTable>& regions);

}  // namespace hz::atlasgen
