#include "main/lookup.h"

#include <gtest/gtest.h>

#include "common/files.h"
#include "tests/support/workdir.h"

namespace hz {
namespace {

CrossRefTable EmptyXref() {
  CrossRefTable t;
  t.lines.assign(37, "!");
  return t;
}

TEST(UpperCase, OnlyLowerCaseLettersChange) {
  std::string t = "w1aw/p \xe1\x7b\x60za";
  UpperCase(t);
  EXPECT_EQ(t, "W1AW/P \xe1\x7b\x60ZA");
  std::string e;
  UpperCase(e);
  EXPECT_EQ(e, "");
}

TEST(ReducePrefix, CallSignRules) {
  const CrossRefTable x = EmptyXref();
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"W1ABC", "W1"}, {"K5XYZ", "W5"}, {"N", "W"},     {"K", "W"},     {"A", "W"},
      {"AA", "WA"},    {"G4ABC", "G"},  {"F", "F"},     {"I", "I"},     {"JA", "JA"},
      {"ZS6ABC", "Z6"}, {"PJAB", "PJA"}, {"WABC", "W"},  {"", ""},       {" ", ""},
      {"Z", "Z"},      {"VE3", "V3"},  {"KA1ABC", "W1"}, {"NAB", "W"},  {"DL1ABC", "D1"},
      {"4U1ITU", "41"}, {"JA1 ", "J1"},  {"Q  ", "Q"},    {"\xff\xfe\xfd\xfc", "\xff\xfe\xfd"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReducePrefix(c.in, x), c.out) << c.in;
}

TEST(ReducePrefix, CrossReferenceLinesDecideFirst) {
  struct Case {
    int line;
    std::string codes;
    int line2;  // the parallel "to" line, 0 for none
    std::string to;
    const char* in;
    const char* out;
  } cases[] = {
      {3, "OEDL", 0, "", "DL1ABC", "DL"},
      {4, "DL", 0, "", "DL1ABC", "DL"},
      {1, "ZZ4U", 2, "YYHB", "4U1ITU", "HB"},
      {10, "4U", 11, "HB", "4U1ITU", "HB"},
      {16, "4U", 17, "HB", "4U1ITU", "HB"},
      {34, "VP2E", 0, "", "VP2EAB", "VP2E"},
      {37, "VP2E", 0, "", "VP2EAB", "VP2E"},
      {9, "KH6 VP2E", 0, "", "VP2EAB", "VP2E"},
      {5, "VP2", 0, "", "VP2EAB", "VP2"},
      {6, "KH6", 0, "", "KH6XYZ", "KH6"},
      {7, "KC4", 8, "CE9", "KC4AAA", "CE9"},
      // The user's lines that the cross-reference editor fills: every group
      // is searched after the delivered lines of its kind.
      {26, "KC4", 27, "CE9", "KC4AAA", "CE9"},
      {32, "KH6", 33, "KH ", "KH6XYZ", "KH"},
      {22, "VP2", 0, "", "VP2EAB", "VP2"},
      {25, "ZZ1", 0, "", "ZZ1ABC", "ZZ1"},
      {18, "VE", 0, "", "VE3ABC", "VE"},
      {21, "4X", 0, "", "4X1ABC", "4X"},
      {22, "VP", 0, "", "VP2EAB", "V2"},      // a user 3-character line shorter than 3 is not searched
      {3, "F ", 0, "", "F", "F"},             // a padded code does not match a shorter call
      {3, "!DL", 0, "", "DL1ABC", "D1"},      // a "!" line holds no codes
      {1, "4U", 2, "!", "4U1ITU", "41"},      // no "to" code: not decided there
      {1, "4U", 2, "H ", "4U1ITU", "H"},      // trailing blank of a short code removed
      {34, "VP2", 0, "", "VP2EAB", "V2"},     // a line shorter than 4 is not searched
  };
  for (const Case& c : cases) {
    CrossRefTable x = EmptyXref();
    x.lines[static_cast<size_t>(c.line - 1)] = c.codes;
    if (c.line2) x.lines[static_cast<size_t>(c.line2 - 1)] = c.to;
    EXPECT_EQ(ReducePrefix(c.in, x), c.out) << c.line << " " << c.codes << " " << c.in;
  }
}

TEST(ReducePrefix, FourCharacterListBeforeTwoCharacterList) {
  CrossRefTable x = EmptyXref();
  x.lines[2] = "VP";     // line 3
  x.lines[33] = "VP2E";  // line 34
  EXPECT_EQ(ReducePrefix("VP2EAB", x), "VP2E");
  EXPECT_EQ(ReducePrefix("VP2MAB", x), "VP");
}

TEST(ReducePrefix, TheDeliveredLinesOfAKindDecideBeforeTheUsersLines) {
  CrossRefTable x = EmptyXref();
  x.lines[6] = "ZZ1";   // line 7: the delivered translation ZZ1 -> PY1
  x.lines[7] = "PY1";
  x.lines[25] = "ZZ1";  // lines 26 and 27: a user pair ZZ1 -> XX1
  x.lines[26] = "XX1";
  EXPECT_EQ(ReducePrefix("ZZ1ABC", x), "PY1");
  x.lines[6] = "!";
  EXPECT_EQ(ReducePrefix("ZZ1ABC", x), "XX1");
  // A user's 3-character code decides before every 2-character line.
  x.lines[2] = "ZZ";  // line 3
  EXPECT_EQ(ReducePrefix("ZZ1ABC", x), "XX1");
}

// The part of a call with "/" that names its country, and what the fixed
// rules then make of it (no cross-reference codes but VP2E on line 9).
TEST(ReducePrefix, ThePartOfAPortableCallThatNamesItsCountryDecides) {
  CrossRefTable x = EmptyXref();
  x.lines[8] = "VP2E";  // line 9
  struct Case {
    const char* in;
    const char* part;
    const char* out;
  } cases[] = {
      {"DL1ABC/EA8", "EA8", "E8"},        // a prefix after the call
      {"EA8/DL1ABC", "EA8", "E8"},        // and before it
      {"W1AW/KH6", "KH6", "W6"},
      {"F/G4ABX/P", "F", "F"},            // a prefix, the call and an addition
      {"W1AW/VP2E", "VP2E", "VP2E"},      // alike in length: the listed code
      {"VP2E/W1AW", "VP2E", "VP2E"},
      {"K1ABC/DL1XY", "K1ABC", "W1"},     // alike and neither listed: the first
      {"W1AW/P", "W1AW", "W1"},           // additions name no country
      {"DL1ABC/M", "DL1ABC", "D1"},
      {"G4ABC/MM", "G4ABC", "G"},
      {"W1AW/AM", "W1AW", "W1"},
      {"W1AW/QRP", "W1AW", "W1"},
      {"W1AW/A", "W1AW", "W1"},
      {"W1AW/4", "W4AW", "W4"},           // a lone digit is the new call area
      {"JA1XYZ/6", "JA6XYZ", "J6"},
      {"4X75KE/2", "4X72KE", "47"},       // the last digit is the call area
      {"W1AW/4/P", "W4AW", "W4"},
      {"YO3ABC/70", "YO3ABC", "Y3"},      // a number is no call area
      {"LU1AW/X", "LU1AW", "L1"},         // a district letter names no country
      {"OF1AD/S", "OF1AD", "O1"},
      {"2I0NGM/NHS", "2I0NGM", "20"},     // nor a word
      {"DL1ABC/F", "F", "F"},             // a letter the ITU gives one country does
      {"W1AW/", "W1AW", "W1"},
      {"/P", "/P", "/P"},                 // nothing but an addition: as typed
      {"W1AW", "W1AW", "W1"},             // no "/": unchanged
      {"W1AW / KH6", "KH6", "W6"},        // blanks around the parts
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CallPartThatDecides(c.in, x), c.part) << c.in;
    EXPECT_EQ(ReducePrefix(c.in, x), c.out) << c.in;
  }
}

TEST(ReducePrefix, ShortTableIsNoFault) {
  CrossRefTable x;  // no lines at all
  EXPECT_EQ(ReducePrefix("W1ABC", x), "W1");
}

std::string Entry(const std::string& key, const std::string& prefixes, const std::string& name, int rec) {
  return key + "~" + prefixes + "~" + name + "~ " + std::to_string(rec);
}

AtlasLookup SmallAtlas() {
  AtlasLookup a;
  a.crossRef = EmptyXref();
  a.indexTable.entries = {
      Entry("VE", "VE,VA,VO", "CANADA", 1),
      Entry("VO", "VO,VE", "LABRADOR", 2),
      Entry("VE7", "VE7", "BRITISH COLUMBIA", 3),
      Entry("W", "W,K,N", "UNITED STATES", 4),
      Entry("X", "X", "Q", 5),                     // a name of one character
      Entry("Y", "Y", "(HIDDEN)", 6),              // a name beginning with "("
      Entry("Z", "Z", "ZERO RECORD", 0),           // record number 0
      "broken~line",                                // too few "~"
      "",                                           // an entry never filled
      Entry("HL", "HL,DS", "KOREA, SOUTH", 8),
      Entry("JA", "JA", "JAPAN", 9),
  };
  return a;
}

std::vector<int> Records(const SelectionList& l) {
  std::vector<int> r;
  for (const SelectionEntry& e : l.entries) r.push_back(e.recordNumber);
  return r;
}

TEST(FindTargets, PrefixAndPlaceTests) {
  const AtlasLookup a = SmallAtlas();
  using V = std::vector<int>;
  struct Case {
    const char* prefix;
    const char* place;
    V records;
  } cases[] = {
      {"VE", "", V{1, 2, 3}},         // at the start or after a comma; VE7 begins with VE
      {"VE7", "", V{3}},
      {"VO", "", V{1, 2}},
      {"ve", "", V{1, 2, 3}},         // the lookup prefix is raised to upper case
      {"", "CANADA", V{1}},
      {"", "canada", V{1}},
      {"", "AN", V{1, 9}},            // anywhere in the name
      {"", "ATES", V{4}},
      {"", "JAPAN AND MORE", V{9}},   // cut to the name's length
      {"", "COLUMBIA", V{3}},
      {" ", "", V{1, 2, 3, 4, 8, 9}}, // a blank prefix passes every entry
      {"", " ", V{1, 2, 3, 4, 8, 9}},
      {"VE", "LAB", V{2}},
      {"Q", "", V{}},
      {"", "Q", V{}},                 // a one-character name is never found
      {"", "HIDDEN", V{}},
      {"", "ZERO", V{}},
      {"DS", "KOREA, SOUTH", V{8}},
  };
  for (const Case& c : cases) {
    SelectionList l;
    l.entries.push_back({"stale", 99});
    FindTargets(c.prefix, c.place, a, l);
    EXPECT_EQ(Records(l), c.records) << "'" << c.prefix << "' '" << c.place << "'";
  }
  SelectionList l;
  FindTargets("HL", "", a, l);
  ASSERT_EQ(l.entries.size(), 1u);
  EXPECT_EQ(l.entries[0].text, "HL,DS KOREA, SOUTH");
}

TEST(FindTargets, RecordNumbersThatAreNoRecordNumbers) {
  AtlasLookup a;
  a.indexTable.entries = {"A~A~AA~ 2.5", "A~A~AB~ 3.5", "A~A~AC~-4", "A~A~AD~ 99999", "A~A~AE~xyz",
                          "A~A~AF~ 1~extra"};
  SelectionList l;
  FindTargets("", "A", a, l);
  EXPECT_EQ(Records(l), (std::vector<int>{2, 4, 1}));  // halves to even; no negative, huge or 0
}

TEST(FindTargets, AtMost250InIndexOrder) {
  AtlasLookup a;
  for (int i = 1; i <= 300; ++i) a.indexTable.entries.push_back(Entry("W", "W", "PLACE", i));
  SelectionList l;
  FindTargets("W", "", a, l);
  ASSERT_EQ(l.entries.size(), 250u);
  EXPECT_EQ(l.entries.front().recordNumber, 1);
  EXPECT_EQ(l.entries.back().recordNumber, 250);
}

TEST(FindTargets, OverflowPastThousandEntries) {
  test::WorkDir dir;
  AtlasLookup a;
  for (int i = 1; i <= 1000; ++i) a.indexTable.entries.push_back(Entry("A", "A", "FILLER", i));
  std::string ovf;
  for (int i = 1001; i <= 1005; ++i) AppendLine(ovf, Entry("ZL", "ZL", "NEW ZEALAND", i));
  AppendLine(ovf, Entry("ZL", "ZL", "BEYOND THE COUNT", 1006));
  RewriteFile("index.ovf", ovf);
  a.overflowCount = 5;
  SelectionList l;
  FindTargets("ZL", "", a, l);
  EXPECT_EQ(Records(l), (std::vector<int>{1001, 1002, 1003, 1004, 1005}));

  // A file shorter than its count ends the search quietly.
  a.overflowCount = 50;
  FindTargets("", "BEYOND", a, l);
  EXPECT_EQ(Records(l), (std::vector<int>{1006}));

  // The 250 limit counts the matches from both places.
  a.overflowCount = 5;
  FindTargets("", "", a, l);
  EXPECT_EQ(l.entries.size(), 250u);

  // The overflow file gone: the fault is reported, not ignored.
  DeleteFile("index.ovf");
  EXPECT_THROW(FindTargets("ZL", "", a, l), FileError);
}

}  // namespace
}  // namespace hz

namespace hz {
namespace {

AtlasRecord Place(const std::string& prefixes, const std::string& name) {
  AtlasFields f;
  f.prefixes = prefixes;
  f.placeName = name;
  f.lon = 10;
  f.lat = 20;
  return ComposeAtlasRecord(f);
}

TEST(RecordFitsEntry, TheRecordOfEveryEntryAndNoOther) {
  // Fields the index writes in another form than they are stored: commas (as
  // "^"), a "^" (it comes back as a comma), a "~" (a blank in the overflow
  // form), a leading double quote, inner and outer blanks, a line end.
  std::vector<AtlasRecord> records = {
      Place("HL,DS", "KOREA, SOUTH"), Place("VE", "A^B"),       Place("W", "TILDE~PLACE"),
      Place("\"X", "QUOTED"),         Place("Y", "  INDENTED"), Place("Z", "LINE\rEND"),
      Place("KH6", "HAWAII"),         Place("KH6", "HAWAII 2"),
  };
  records[3].SetField(kPrefixesField, "\"X");  // a quote as the first byte
  std::string data;
  for (const AtlasRecord& r : records) data += r.bytes;
  // The main program's view of the index: entries read back into overflow form.
  ItemReader in(IndexTextOf(data), "hzntATL.IDX");
  AtlasLookup atlas;
  IndexEntry e;
  while (ReadIndexEntry(in, e)) atlas.indexTable.entries.push_back(OverflowLineOf(e));
  SelectionList list;
  FindTargets(" ", "", atlas, list);
  ASSERT_EQ(list.entries.size(), records.size());
  for (const SelectionEntry& entry : list.entries) {
    for (int k = 1; k <= static_cast<int>(records.size()); ++k)
      EXPECT_EQ(RecordFitsEntry(records[static_cast<size_t>(k - 1)], entry.prefixes(), entry.name()),
                k == entry.recordNumber)
          << entry.text << " and record " << k;
  }
  EXPECT_EQ(list.entries[0].prefixes(), "HL,DS");
  EXPECT_EQ(list.entries[0].name(), "KOREA, SOUTH");
}

}  // namespace
}  // namespace hz
