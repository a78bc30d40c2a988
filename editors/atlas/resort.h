#pragma once
// The resort of the atlas data file and the rebuild of its index, as the atlas
// editor runs them when the user answers yes to its question.
//
// The data file is read once and put into sort order in memory (sort class,
// sort prefix, prefix list, place name, record-number field, then the
// position in the old file), every record numbered by its new position, and
// the index made from the same bytes. The two then replace hzntATL.DAT and
// hzntATL.IDX as a pair (common/atlas_pair.h): a program stopped at any
// moment leaves the old pair or the new one, never the sorted data beside the
// old index, and a failed resort leaves no work file behind. Each record is
// fetched by its position, so none is lost or doubled whatever its number
// field holds; only records without any content (all blanks or zero bytes,
// such as the gaps a write past the end leaves) are dropped. Any number of
// records is sorted.
#include <string>
#include <vector>

#include "common/atlas.h"

namespace hz {

struct ResortResult {
  int recordsBefore = 0;  // records of the old data file
  int recordsAfter = 0;   // records of the sorted file
  int dropped = 0;        // records without content left out
  int indexed = 0;        // index lines written (sentinels not counted)
};

// The 45-byte sort entry of a record: positions 57-60, 1-12, 13-37, 72-75.
std::string SortEntryOf(const AtlasRecord& r);

// The order of the resort for records in file order: the positions (from 1)
// in sorted order, records without content left out.
std::vector<int> ResortOrder(const std::vector<AtlasRecord>& records);

// A record without any content: every byte a blank or a zero byte.
bool IsContentless(const AtlasRecord& r);

// Resort, then rebuild the index. Throws FileError on a file fault; the pair
// is then the old one (or, when only the index's rename failed, the new data
// with its index waiting in hzntATL.IXN for the next start to put in place).
ResortResult ResortAtlas();

// The index rebuild alone: every record of hzntATL.DAT renumbered by its
// position and hzntATL.IDX written anew, the two replaced as a pair. Returns
// the count of index lines.
int RebuildIndex();

}  // namespace hz
