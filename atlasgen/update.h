#pragma once
// The merge of `hzcalc update-atlas`: a working directory's atlas, the
// delivered atlas it was prepared from, and a delivered atlas made anew from a
// newer country file give the new atlas and a report.
//
// A record of the directory whose content (every byte but the record number
// and the filler, which every resort rewrites) equals a record of the old
// delivered atlas is delivered and unchanged: it gives way to the new
// delivered atlas. Every other record is the user's (added, or a delivered
// record changed with the atlas editor) and is kept as it is. A delivered
// record that the user changed or removed stays as the user left it: the new
// delivered record of the same place is left out. Delivered records are
// told apart by their place name (the n-th record of a name pairs with the
// n-th of the same name).
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/atlas.h"
#include "core/number_text.h"
#include "editors/atlas/resort.h"

namespace hz::atlasgen {

struct UpdateLine {
  enum Kind { kAdded, kChanged, kRemoved, kKept, kLeftOut };
  Kind kind;
  std::string name;    // the place name without its trailing blanks
  std::string detail;  // what changed, or why it is kept or left out
};

struct AtlasUpdate {
  std::vector<AtlasRecord> records;  // the new atlas in sort order, numbered from 1
  std::vector<UpdateLine> lines;     // in the order of the new atlas, then the removed ones
  int added = 0;      // delivered records new in the country file
  int changed = 0;    // delivered records the country file changed
  int removed = 0;    // delivered records the country file no longer has
  int unchanged = 0;  // delivered records as they were
  int kept = 0;       // the user's records, kept
  int leftOut = 0;    // new delivered records left out for the user's change or removal
};

AtlasUpdate MergeAtlasUpdate(const std::vector<AtlasRecord>& deliveredBefore,
                             const std::vector<AtlasRecord>& current,
                             const std::vector<AtlasRecord>& deliveredNew);

// A record's place name without its trailing blanks.
std::string TrimmedName(const AtlasRecord& r);

// The index file of a sorted, numbered atlas, as the index rebuild writes it.
std::string IndexTextOf(const std::vector<AtlasRecord>& records, int* indexed = nullptr);

}  // namespace hz::atlasgen
