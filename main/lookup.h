#pragma once
// The target lookup: a typed prefix or call sign reduced to the prefix the
// atlas files it under, and the index entries that fit it and a place text.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/atlas.h"
#include "core/ascii_case.h"

namespace hz {

constexpr int kIndexTableSize = 1000;   // index entries held in memory
constexpr int kSelectionListSize = 250;
constexpr int kCrossRefLinesHeld = 37;  // lines of hzntATL.XRF the main program holds

// Up to 1000 index entries in OverflowLine form; entry n (from 1) at [n - 1].
struct IndexTable {
  std::vector<std::string> entries;
};

struct SelectionEntry {
  std::string text;  // prefixes, a blank, name
  int recordNumber = 0;
  size_t prefixesLength = 0;  // where the prefixes end in text
  std::string_view prefixes() const { return std::string_view(text).substr(0, prefixesLength); }
  std::string_view name() const {
    return std::string_view(text).substr(std::min(prefixesLength + 1, text.size()));
  }
};

// Up to 250 matches, numbered from 1 (entry n at [n - 1]).
struct SelectionList {
  std::vector<SelectionEntry> entries;
};

// What the lookup searches: the index in memory, the overflow file with the
// count of its lines, and the cross-reference lines 1 to 37.
struct AtlasLookup {
  IndexTable indexTable;
  int overflowCount = 0;
  std::string overflowFile = kOverflowFile;
  // A reader's overflow lines, held here in place of the file when set.
  bool overflowInMemory = false;
  std::string overflowText;
  CrossRefTable crossRef;
};


// The part of an upper-case call with "/" that names its country: a prefix
// before or after the call decides (EA8/DL1ABC, DL1ABC/EA8, W1AW/KH6 give
// EA8, EA8, KH6); an operating addition does not (/P, /M, /MM, /AM, /QRP,
// /A: W1AW/P gives W1AW); a lone digit replaces the call area (W1AW/4 gives
// W4AW). Of two parts of one length the one that is a code of the 4- or
// 3-character lists of the cross-reference lines decides (W1AW/VP2E), else
// the first. A text without "/" is returned as it is.
std::string CallPartThatDecides(std::string_view call, const CrossRefTable& xref);

// The lookup prefix of an upper-case prefix or call sign: the part of a call
// with "/" that names its country (CallPartThatDecides), through the lists of
// the cross-reference lines first, then the fixed call-sign rules, trailing
// blanks removed.
std::string ReducePrefix(std::string p, const CrossRefTable& xref);

// Fills the list (emptied first) with the index entries, in memory and then in
// the overflow file, whose prefix list and name fit; at most 250.
void FindTargets(std::string_view lookupPrefix, std::string_view placeText, const AtlasLookup& atlas,
                 SelectionList& list);

}  // namespace hz
