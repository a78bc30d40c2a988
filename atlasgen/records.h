#pragma once
// The atlas records of the delivered atlas: one per entity of the country
// file and one per region, in sort order, with the listing marks that lay out
// the printed bearing chart.
#include <cctype>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/atlas.h"
#include "core/number_text.h"
#include "editors/atlas/resort.h"
#include "atlasgen/cty.h"
#include "atlasgen/design.h"
#include "atlasgen/regions.h"

namespace hz::atlasgen {

struct AtlasEntry {
  AtlasFields fields;
  int entity = -1;          // the country file entity
  std::string regionKey;    // empty for the entity's own record
  bool placeOnly = false;   // a city: found by name, not by a call, not on the chart
};

// A place name as the atlas stores it: upper case, at most 25 characters.
// Characters the index cannot carry ("^" comes back as ",") or that are no
// text are refused.
std::string AtlasName(std::string_view name, const std::string& where);

// The UTC offset (east positive) as sign, whole hours and half-hour flag; a
// quarter hour beyond a half (Nepal, Chatham Islands) is dropped towards zero.
void SetUtcOffset(AtlasFields& f, double hoursEast);

// The ITU zone of a region: the country file's override for its first call
// area where it has one (VE2[4] for Quebec), else the entity's zone.
int RegionItu(const CtyEntity& ent, const RegionRecord& r);

// One entry per entity of the country file (in file order), then one per
// region record of the design.
std::vector<AtlasEntry> AtlasEntries(const CtyFile& cty, const AtlasDesign& d);

// The entries in the order the atlas resort gives them, numbered from 1, with
// the listing marks: a new page before the first prefix that begins with a
// digit, a blank line before each new first character of the prefixes and
// around each country's block of regions. Place-only entries take no part
// in the marks: the chart passes over them.
std::vector<AtlasEntry> SortedWithMarks(std::vector<AtlasEntry> entries, const std::set<int>& regionEntities);

}  // namespace hz::atlasgen
