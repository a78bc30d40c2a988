#pragma once
// The atlas data file and its index replaced as a pair.
//
// A resort changes both hzntATL.DAT and hzntATL.IDX, and a reader must never
// take the new data file with the old index (an index entry would name the
// wrong record). So both new files are written and flushed to the disk first,
// as the work files hzntATL.SRT (the sorted data) and hzntATL.IXN (the new
// index), and only then renamed over the two, back to back. The rename of
// hzntATL.SRT is the moment the change is made: while hzntATL.SRT exists the
// old pair holds; once it is gone, a hzntATL.IXN still there is the index of
// the data file in place. A program stopped at any point leaves a state that
// RecoverAtlasPair turns back into a whole pair, old or new.
#include <string>
#include <string_view>

namespace hz {

inline constexpr const char* kAtlasIndexWorkFile = "hzntATL.IXN";

// The copy of the delivered atlas that a working directory was prepared from.
inline constexpr const char* kDeliveredAtlasFile = "hzntATL.DLV";

// Writes `data` as the new hzntATL.DAT and `index` as the new hzntATL.IDX.
// On a fault before the data file is replaced, both work files are removed
// and the old pair stays (the error is thrown on). A fault after it leaves
// hzntATL.IXN for RecoverAtlasPair to finish with.
void ReplaceAtlasPair(std::string_view data, std::string_view index);

// Turns what an interrupted ReplaceAtlasPair left into a whole pair: with
// hzntATL.SRT present, the new index (if any) and then the sorted work file
// are removed, so the old pair stays; with hzntATL.IXN alone, it is renamed
// over hzntATL.IDX, completing the new pair. Nothing to do otherwise. Throws
// FileError when a delete or rename fails.
void RecoverAtlasPair();

// The whole atlas set an update replaces as one change: hzntATL.DAT, .IDX,
// .XRF and .DLV, by the same kind of protocol as the pair. Its work files are
// hzntUPD.DAT (the new data file, written first: while it exists the old set
// holds), then hzntUPD.IDX, hzntUPD.XRF and hzntUPD.DLV, each flushed to the
// disk, the directory's entries too. The rename of hzntUPD.DAT over
// hzntATL.DAT makes the change; the other work files still there after it
// belong to the new set and are renamed into place, by this run or by the
// next start's RecoverAtlasSet.
struct AtlasSet {
  std::string data, index, crossRef, delivered;
};
inline constexpr const char* kUpdateDataWorkFile = "hzntUPD.DAT";

// Writes the set. On a fault before the change is made every work file is
// removed and the old set stays (the error is thrown on, *committed clear);
// after it, *committed is set and what is left is RecoverAtlasSet's.
void ReplaceAtlasSet(const AtlasSet& set, bool* committed);

// Turns what an interrupted ReplaceAtlasSet left into a whole set: with
// hzntUPD.DAT present (in any spelling), every work file is removed and the
// old set stays; without it, each remaining work file of the new set is
// renamed over its file. Throws FileError when a delete or rename fails.
void RecoverAtlasSet();

// The index a reader beside the directory's owner takes in place of
// hzntATL.IDX, changing nothing: hzntATL.IXN while it is there without
// hzntATL.SRT, or hzntUPD.IDX while it is there without hzntUPD.DAT (the new
// data file is in place, its index not yet); an empty text when hzntATL.IDX
// is the one.
std::string NewIndexToRead();

}  // namespace hz
