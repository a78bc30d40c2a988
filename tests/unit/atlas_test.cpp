/*
 * Checks how an atlas entry becomes a fixed record of 76 bytes, how keys are derived from its
 * prefixes, and how the index, overflow and cross-reference texts made from such records read
 * back. The record tests start from one sample entry and change only the field under test, so a
 * failure points at that field. Fields are composed into a record, the record gives an index line,
 * the line is read into an entry, and the entry gives an overflow line. Several inputs hold
 * separator or control bytes, because one of them passed through unchanged would shift the items
 * after it.
 */
#include "common/atlas.h"

#include <gtest/gtest.h>

#include "common/pc/errors.h"
#include "core/number_text.h"

namespace hz {
namespace {

// A key has four bytes: a class byte, then the first three characters padded with blanks. The
// class byte is a blank for most text, \xfd for a leading digit and \xfe for a blank field, so as
// unsigned bytes digits sort after letters and blank fields last. "K0" gives blank, K, \xfa,
// blank.
TEST(SortKeyOf, Table) {
  // The literals are split after \xfd and \xfa because a hex escape takes every hex digit that
  // follows: "\xfd3D2" would be read as one oversized character.
  struct Case {
    std::string prefixes;
    std::string key;
  } cases[] = {
      {"VE,VA,VO", " VE,"},
      {"3D2", "\xfd" "3D2"},
      {"K0", " K\xfa "},
      {"3D0", "\xfd" "3D\xfa"},
      {"300", "\xfd" "30\xfa"},           // only the rightmost zero becomes 250
      {"0AB", "\xfd\xfa" "AB"},
      {"A0B", " A\xfa" "B"},
      {"", "\xfe   "},
      {"            ", "\xfe   "},
      {"  W", "\xfe  W"},                  // a leading blank gives the blank class
      {"W-A", " W-A"},
      {"W", " W  "},
      {"9A", "\xfd" "9A "},
      {"(US)", " (US"},
      {"\x01\x02" "A", " \x01\x02" "A"},    // control characters stay unless trailing
      {"\x01\x02", "\xfe   "},             // trailing ones are cut: a blank field
      {"ABCDEFGHIJKLMNO", " ABC"},
  };
  for (const Case& c : cases) EXPECT_EQ(SortKeyOf(c.prefixes), c.key) << c.prefixes;
}

// The cut leaves the class byte in place, so " VE," becomes " VE". A separator in first position
// leaves an empty key, and a key without one is returned whole.
TEST(IndexKeyOf, CutBeforeCommaOrDash) {
  EXPECT_EQ(IndexKeyOf(" VE,"), " VE");
  EXPECT_EQ(IndexKeyOf(" W-A"), " W");
  EXPECT_EQ(IndexKeyOf(",ABC"), "");
  EXPECT_EQ(IndexKeyOf("\xfd" "3D2"), "\xfd" "3D2");
}

// The text fills eight places: a blank or minus, the number without trailing zeros, then blanks.
// 73 degrees 35 minutes is 73 + 35/60 = 73.58333, which leaves " 73.5833"; the third argument
// makes the value negative, as in -(151 + 12/60) = -151.2.
TEST(CoordinateText, FirstEightCharactersCutNotRounded) {
  EXPECT_EQ(CoordinateText(CoordinateValue(73, 35, false)), " 73.5833");
  EXPECT_EQ(CoordinateText(CoordinateValue(45, 30, false)), " 45.5   ");
  EXPECT_EQ(CoordinateText(CoordinateValue(151, 12, true)), "-151.2  ");
  EXPECT_EQ(CoordinateText(-123.98333f), "-123.983");
  EXPECT_EQ(CoordinateText(0.0f), " 0      ");
  EXPECT_EQ(CoordinateText(CoordinateValue(40, 17, false)), " 40.2833");
}

// The last argument selects ".5" or ".0". The flag turns to 'Y' at -12.0 and stays so at -13.0,
// while -11.9 and a blank field give 'N'.
TEST(UtcOffset, TextPartsAndFlag) {
  EXPECT_EQ(UtcOffsetText('+', 5, true), "+05.5");
  EXPECT_EQ(UtcOffsetText('-', 3, false), "-03.0");
  EXPECT_EQ(UtcOffsetText('-', 12, false), "-12.0");
  struct Case {
    const char* text;
    char flag;
  } flags[] = {{"+05.5", 'N'}, {"-12.0", 'Y'}, {"-11.5", 'N'}, {"-11.9", 'N'}, {"     ", 'N'}, {"-13.0", 'Y'}};
  for (const Case& c : flags) EXPECT_EQ(OffsetFlagOf(c.text), c.flag) << c.text;
  const UtcOffsetParts p = UtcOffsetPartsOf("-03.5");
  EXPECT_EQ(p.sign, '-');
  EXPECT_EQ(p.hours, 3.0f);
  EXPECT_TRUE(p.halfHour);
  // Unreadable parts fall back one by one: 'x' gives '+', the two \xff bytes give 0 hours, and
  // ".9" is not taken for a half hour.
  const UtcOffsetParts q = UtcOffsetPartsOf("x\xff\xff.9");
  EXPECT_EQ(q.sign, '+');
  EXPECT_EQ(q.hours, 0.0f);
  EXPECT_FALSE(q.halfHour);
}

// The half-hour field keeps its default, which is why the composed offset ends in ".0". The spare
// flag is 'Y' so that it can be told from the 'N' beside it in the record.
AtlasFields Canada() {
  AtlasFields f;
  f.prefixes = "VE,VA,VO";
  f.placeName = "CANADA";
  f.lon = CoordinateValue(73, 35, false);
  f.lat = CoordinateValue(45, 30, false);
  f.zone2 = "07";
  f.listingMark = ' ';
  f.cqZone = 5;
  f.utcSign = '-';
  f.utcHours = 5;
  f.spareFlag = 'Y';
  f.continent = "NA";
  f.recordNumber = 17;
  return f;
}

TEST(AtlasRecord, ComposedByteForByte) {
  const AtlasRecord r = ComposeAtlasRecord(Canada());
  ASSERT_EQ(r.bytes.size(), 76u);
  // Two parts are not set by Canada() but derived: the sort key in 57-60 from the prefixes, and
  // the 'N' in 68 from the offset -05.0. Numbers are filled with zeros on the left, so zone 5 is
  // "05" and record 17 is "0017".
  EXPECT_EQ(r.bytes,
            "VE,VA,VO    "                 // 1-12
            "CANADA                   "    // 13-37
            " 73.5833"                     // 38-45
            " 45.5   "                     // 46-53
            "07"                           // 54-55
            " "                            // 56
            " VE,"                         // 57-60
            "05"                           // 61-62
            "-05.0"                        // 63-67
            "N" "Y" "NA" "0017" " ");
}

TEST(AtlasRecord, FieldsRoundTrip) {
  const AtlasRecord r = ComposeAtlasRecord(Canada());
  const AtlasFields f = FieldsOfRecord(r);
  // Fields come back padded to their widths, and composing them again must not change a byte. The
  // longitude returns as 73.5833, not 73.58333, since only the eight characters were stored.
  EXPECT_EQ(ComposeAtlasRecord(f).bytes, r.bytes);
  EXPECT_EQ(f.prefixes, "VE,VA,VO    ");
  EXPECT_FLOAT_EQ(f.lon, 73.5833f);
  EXPECT_EQ(f.recordNumber, 17);
  EXPECT_EQ(f.cqZone, 5.0f);
}

TEST(AtlasRecord, WritersNormaliseFlagsAndFields) {
  AtlasFields f = Canada();
  f.spareFlag = 'x';
  // The trailing control characters are cut along with the blanks, then the field is filled again
  // to 12 places.
  f.prefixes = "VE\x01\x1f  ";
  f.placeName = std::string(40, 'N');
  f.utcSign = '-';
  f.utcHours = 12;
  const AtlasRecord r = ComposeAtlasRecord(f);
  EXPECT_EQ(r.spareFlag(), 'N');
  EXPECT_EQ(r.prefixes(), "VE          ");
  EXPECT_EQ(r.placeName(), std::string(25, 'N'));
  EXPECT_EQ(r.offsetFlag(), 'Y');
  // Raw bytes are brought to the record length as well: 5 characters gain 71 blanks, and 100 are
  // cut to 76.
  EXPECT_EQ(AtlasRecord::FromBytes("short").bytes, "short" + std::string(71, ' '));
  EXPECT_EQ(AtlasRecord::FromBytes(std::string(100, 'x')).bytes.size(), 76u);
}

TEST(AtlasRecord, IndexedOrNot) {
  // Everything not passed in stays as in Canada(), so each result below depends on the prefixes,
  // the coordinates or the mark alone.
  auto rec = [](std::string prefixes, float lon, float lat, char mark = ' ') {
    AtlasFields f = Canada();
    f.prefixes = prefixes;
    f.lon = lon;
    f.lat = lat;
    f.listingMark = mark;
    return ComposeAtlasRecord(f);
  };
  EXPECT_TRUE(IsIndexedRecord(rec("VE", 73, 45)));
  // Only both coordinates at zero exclude a record; the next case, with latitude 1, is indexed.
  // Prefixes "9999" override this rule and the '@' mark together.
  EXPECT_FALSE(IsIndexedRecord(rec("VE", 0, 0)));
  EXPECT_TRUE(IsIndexedRecord(rec("VE", 0, 1)));
  EXPECT_FALSE(IsIndexedRecord(rec("(US)", 73, 45)));
  EXPECT_FALSE(IsIndexedRecord(rec("VE", 73, 45, '@')));
  EXPECT_FALSE(IsIndexedRecord(rec("", 73, 45)));
  EXPECT_TRUE(IsIndexedRecord(rec("9999", 0, 0, '@')));  // always indexed
  EXPECT_FALSE(IsIndexedRecord(AtlasRecord::FromBytes(std::string(76, '\0'))));
  EXPECT_TRUE(IsEmptyRecord(AtlasRecord{}));
}

TEST(IndexLine, ComposedAndReadBack) {
  AtlasFields f = Canada();
  f.placeName = "KOREA, SOUTH";
  f.prefixes = "HL,DS";
  const AtlasRecord r = ComposeAtlasRecord(f);
  const std::string line = IndexLineOf(r, 123);
  // Commas separate the items, so a comma inside a field is written as '^' and turned back by the
  // reader. The key " HL," is cut to " HL" first.
  EXPECT_EQ(line, " HL,HL^DS,KOREA^ SOUTH, 123 ");

  std::string file;
  AppendLine(file, line);
  for (const std::string& s : IndexSentinelLines()) AppendLine(file, s);
  // This line follows the sentinels to show that reading stops at them and not at the end of the
  // file.
  AppendLine(file, "AFTER,THE,END, 1 ");
  ItemReader in(file, "hzntATL.IDX");
  IndexEntry e;
  ASSERT_TRUE(ReadIndexEntry(in, e));
  EXPECT_EQ(e.key, "HL");  // the reader drops the leading blank
  EXPECT_EQ(e.prefixes, "HL,DS");
  EXPECT_EQ(e.name, "KOREA, SOUTH");
  EXPECT_EQ(e.recordNumber, 123.0f);
  EXPECT_EQ(OverflowLineOf(e), "HL~HL,DS~KOREA, SOUTH~ 123");
  EXPECT_FALSE(ReadIndexEntry(in, e));  // the first sentinel ends it
}

TEST(IndexLine, Sentinels) {
  const std::vector<std::string> s = IndexSentinelLines();
  ASSERT_EQ(s.size(), 4u);
  // \xff is the highest byte value, so these keys sort behind the class bytes \xfd and \xfe. The
  // numbers run on from 9999.
  EXPECT_EQ(s[0], "\xff\xff\xff\xff,%%%,%%%, 9999 ");
  EXPECT_EQ(s[3], "\xff\xff\xff\xff,%%%,%%%, 10002 ");
}

TEST(IndexLine, LineEndBytesInFieldsDoNotSplitTheLine) {
  AtlasFields f = Canada();
  f.placeName = "BAD\r\nNAME";
  const std::string line = IndexLineOf(ComposeAtlasRecord(f), 1);
  EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
}

TEST(IndexLine, QuoteOrTildeInFieldsCannotShiftEntries) {
  AtlasFields f = Canada();
  f.placeName = "\"QUOTED NAME";
  f.prefixes = "\"\"VE";  // two quotes: the key and the prefix item both begin with them
  std::string file;
  AppendLine(file, IndexLineOf(ComposeAtlasRecord(f), 1));
  // The quote at the end gives a quoted item somewhere to close. If the quote in the first entry
  // got through, its item could run on to this one and swallow the second entry.
  AppendLine(file, " W,W,USA, 2 \"");
  ItemReader in(file, "i");
  IndexEntry e;
  ASSERT_TRUE(ReadIndexEntry(in, e));
  EXPECT_EQ(e.recordNumber, 1.0f);
  EXPECT_EQ(e.name, "QUOTED NAME");
  ASSERT_TRUE(ReadIndexEntry(in, e));
  EXPECT_EQ(e.recordNumber, 2.0f);

  // The tilde separates overflow items, so one inside a field becomes a blank. Left in, it would
  // make " 7" look like the record number instead of " 3".
  IndexEntry tilde{"K", "A~B", "X~ 7", 3};
  const std::string tildeLine = OverflowLineOf(tilde);
  OverflowFields of;
  ASSERT_TRUE(SplitOverflowLine(tildeLine, of));
  EXPECT_EQ(of.name, "X  7");
  EXPECT_EQ(of.recordNumber, " 3");
}

TEST(CrossRef, WrittenLinesReadBack) {
  CrossRefTable t;
  // Line() counts from 1 while the vector counts from 0, so lines[0] is Line(1). An empty line is
  // written as "!" and comes back as that.
  t.lines.assign(45, "!");
  t.lines[0] = "";
  t.lines[1] = " AB";
  t.lines[2] = "A,B";
  std::string text = CrossRefFileText(t);
  ItemReader in(text, "x");
  CrossRefTable back = ReadCrossRefTable(in, 45);
  EXPECT_EQ(back.Line(1), "!");
  EXPECT_EQ(back.Line(2), " AB");
  EXPECT_EQ(back.Line(3), "A,B");
  EXPECT_EQ(back.Line(45), "!");
  EXPECT_TRUE(in.NoMoreItems());
}

TEST(IndexReader, BadInput) {
  IndexEntry e;
  {  // Missing items at the end of the file: input past end.
    // The file ends inside an entry, which throws; running out between entries, as in the next
    // block, just returns false.
    ItemReader in("VE,VE\r\n", "hzntATL.IDX");
    try {
      ReadIndexEntry(in, e);
      FAIL();
    } catch (const FileError& err) {
      EXPECT_EQ(err.code, kInputPastEnd);
    }
  }
  {  // A number that is no number reads as 0; no sentinels: read to the end.
    ItemReader in("VE,VE,CANADA,xyz\r\n\r\n", "i");
    ASSERT_TRUE(ReadIndexEntry(in, e));
    EXPECT_EQ(e.recordNumber, 0.0f);
    EXPECT_FALSE(ReadIndexEntry(in, e));
  }
  {  // The end marker in any of the first three items.
    // Two percent signs at the start of an item are enough, as "%%" and "%%x" show.
    ItemReader in("A,%%%,B,1\r\nC,D,E,2\r\n", "i");
    EXPECT_FALSE(ReadIndexEntry(in, e));
    ItemReader in2("%%,B,C,1\r\n", "i");
    EXPECT_FALSE(ReadIndexEntry(in2, e));
    ItemReader in3("A,B,%%x,1\r\n", "i");
    EXPECT_FALSE(ReadIndexEntry(in3, e));
  }
}

TEST(OverflowLine, Split) {
  OverflowFields f;
  ASSERT_TRUE(SplitOverflowLine("VE~VE,VA~Canada~ 17", f));
  EXPECT_EQ(f.prefixes, "VE,VA");
  EXPECT_EQ(f.name, "Canada");
  EXPECT_EQ(f.recordNumber, " 17");
  // Three tildes make a complete line even when all its fields are empty; with fewer, the split
  // fails.
  ASSERT_TRUE(SplitOverflowLine("~~~", f));
  EXPECT_EQ(f.name, "");
  EXPECT_FALSE(SplitOverflowLine("VE~VE,VA~Canada", f));
  EXPECT_FALSE(SplitOverflowLine("VE~VE", f));
  EXPECT_FALSE(SplitOverflowLine("", f));
}

TEST(CrossRef, CodesAndReading) {
  using V = std::vector<std::string_view>;
  // The text is sliced by the given width, and a shorter last piece is kept. A leading '!' means
  // no codes, whatever follows it.
  EXPECT_EQ(CodesOf("DLOEF ", 2), (V{"DL", "OE", "F "}));
  EXPECT_EQ(CodesOf("DLO", 2), (V{"DL", "O"}));
  EXPECT_EQ(CodesOf("!", 2), V{});
  EXPECT_EQ(CodesOf("!ABC", 3), V{});
  EXPECT_EQ(CodesOf("", 3), V{});

  std::string file;
  for (int k = 1; k <= 45; ++k) AppendLine(file, k == 3 ? "DL" : "!");
  ItemReader in(file, "hzntATL.XRF");
  CrossRefTable t = ReadCrossRefTable(in, 37);
  EXPECT_EQ(t.lines.size(), 37u);
  EXPECT_EQ(t.Line(3), "DL");
  EXPECT_EQ(t.Line(38), "");
  EXPECT_EQ(t.Line(0), "");

  ItemReader all(file, "hzntATL.XRF");
  CrossRefTable t45 = ReadCrossRefTable(all, kCrossRefLines);
  EXPECT_EQ(CrossRefFileText(t45), file);

  std::string shortFile;
  // One line too few must throw and not yield a shorter table.
  for (int k = 1; k <= 36; ++k) AppendLine(shortFile, "!");
  ItemReader sin(shortFile, "hzntATL.XRF");
  try {
    ReadCrossRefTable(sin, 37);
    FAIL();
  } catch (const FileError& e) {
    EXPECT_EQ(e.code, kInputPastEnd);
  }
}

}  // namespace
}  // namespace hz
