/*
 * Runs the sorting of the atlas data file and the rebuilding of its index on small made-up
 * atlases, then compares the files left on disk. A test typically composes 76-byte records, writes
 * them one after another as hzntATL.DAT, calls ResortAtlas or RebuildIndex, and reads the records
 * and index lines back. The file names are relative, so a WorkDir has to exist before the first
 * write. Besides order and numbering, the tests hold the two files to staying a matching pair when
 * a write fails, and to keeping their spelling and permissions.
 */
#include "editors/atlas/resort.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "common/files.h"
#include "core/number_text.h"
#include "tests/support/workdir.h"

namespace hz {
namespace {

using test::ReadTestFile;
using test::WorkDir;
using test::TestFileExists;
using test::WriteTestFile;

// The defaults describe a record that gets into the index: a position other than 0, 0 and a
// listing mark other than '@'. Tests of what is left out override them.
AtlasRecord Rec(const std::string& prefixes, const std::string& name, int number, float lon = 10,
                float lat = 20, char mark = ' ') {
  AtlasFields f;
  f.prefixes = prefixes;
  f.placeName = name;
  f.lon = lon;
  f.lat = lat;
  f.listingMark = mark;
  f.recordNumber = number;
  return ComposeAtlasRecord(f);
}

// The tail is put after the last whole record, to imitate a file that ends in the middle of one.
void WriteAtlas(const std::vector<AtlasRecord>& records, const std::string& tail = {}) {
  std::string bytes;
  for (const AtlasRecord& r : records) bytes += r.bytes;
  WriteTestFile("hzntATL.DAT", bytes + tail);
}

std::vector<AtlasRecord> ReadAtlas() {
  const std::string bytes = ReadTestFile("hzntATL.DAT");
  std::vector<AtlasRecord> out;
  // Only whole records are taken, so leftover bytes at the end go unnoticed here; a test that
  // cares about them checks the file size.
  for (size_t at = 0; at + 76 <= bytes.size(); at += 76) out.push_back(AtlasRecord::FromBytes(bytes.substr(at, 76)));
  return out;
}

std::vector<std::string> Prefixes(const std::vector<AtlasRecord>& rs) {
  std::vector<std::string> out;
  // The fields are padded to a fixed width, so the blanks are cut off before comparing.
  for (const AtlasRecord& r : rs) out.push_back(TrimRight(r.prefixes()));
  return out;
}

using S = std::vector<std::string>;

TEST(Resort, OrderOfTheExample) {
  WorkDir dir;
  WriteAtlas({Rec("W", "USA", 1), Rec("9A", "CROATIA", 2), Rec("K0", "MIDWEST", 3), Rec("KA", "X", 4),
              Rec("A", "Y", 5), Rec("", "BLANK FIELD", 6)});
  const ResortResult r = ResortAtlas();
  EXPECT_EQ(r.recordsBefore, 6);
  EXPECT_EQ(r.recordsAfter, 6);
  const std::vector<AtlasRecord> after = ReadAtlas();
  // Letters come before digits at each place, unlike in ASCII: KA precedes K0, and 9A follows W. A
  // blank prefix field goes last.
  EXPECT_EQ(Prefixes(after), (S{"A", "KA", "K0", "W", "9A", ""}));
  // The numbers are given out anew from 1 in the sorted order, whatever the records held before.
  for (size_t k = 0; k < after.size(); ++k) EXPECT_EQ(after[k].recordNumber(), RecordNumberText(static_cast<int>(k + 1)));
  EXPECT_FALSE(TestFileExists("hzntATL.SRT"));
}

TEST(Resort, TiesByNameThenNumberThenPosition) {
  std::vector<AtlasRecord> rs = {Rec("W", "OHIO", 4), Rec("W", "IOWA", 3), Rec("W", "IOWA", 1),
                                 Rec("W", "IOWA", 1)};
  // The result lists positions in the input, counted from 1. IOWA precedes OHIO, and number 1
  // precedes 3, so positions 3 and 4 lead; they are equal in everything and keep their input
  // order.
  EXPECT_EQ(ResortOrder(rs), (std::vector<int>{3, 4, 2, 1}));
}

// The sort must go by where a record stands in the file. Looking records up by their number field
// would lose the blank and out-of-range ones here and take CANADA twice.
TEST(Resort, NoRecordIsLostOrDoubledWhateverItsNumberField) {
  WorkDir dir;
  std::vector<AtlasRecord> rs = {Rec("VE", "CANADA", 1), Rec("W", "USA", 2), Rec("JA", "JAPAN", 3),
                                 Rec("DL", "GERMANY", 4)};
  rs[1].SetField(kRecordNumberField, "    ");  // blank number field
  rs[2].SetField(kRecordNumberField, "0001");  // wrong: names another record
  rs[3].SetField(kRecordNumberField, "9999");  // beyond the end
  WriteAtlas(rs);
  const ResortResult r = ResortAtlas();
  EXPECT_EQ(r.recordsAfter, 4);
  const std::vector<AtlasRecord> after = ReadAtlas();
  EXPECT_EQ(Prefixes(after), (S{"DL", "JA", "VE", "W"}));
  EXPECT_EQ(TrimRight(after[3].placeName()), "USA");
  EXPECT_EQ(after[3].recordNumber(), "0004");
}

TEST(Resort, ContentlessRecordsAndPartialTailAreDropped) {
  WorkDir dir;
  // One record is all zero bytes and one is default-made; both count as read and as dropped. The
  // 14 bytes of the tail are in neither count.
  WriteAtlas({Rec("W", "USA", 1), AtlasRecord::FromBytes(std::string(76, '\0')), AtlasRecord{},
              Rec("VE", "CANADA", 4)},
             "partial record");
  const ResortResult r = ResortAtlas();
  EXPECT_EQ(r.recordsBefore, 4);
  EXPECT_EQ(r.recordsAfter, 2);
  EXPECT_EQ(r.dropped, 2);
  EXPECT_EQ(ReadTestFile("hzntATL.DAT").size(), 2u * 76u);
}

TEST(Resort, IndexLeavesOutButKeepsInFile) {
  WorkDir dir;
  // Three of these stay out of the index: the prefix in parentheses, the one marked '@' and the
  // one at position 0, 0. The prefix 9999 is indexed although it has both the mark and the zero
  // position.
  WriteAtlas({Rec("(US)", "HEADING", 1), Rec("W", "HIDDEN", 2, 10, 20, '@'), Rec("K", "NOWHERE", 3, 0, 0),
              Rec("9999", "ALWAYS", 4, 0, 0, '@'), Rec("VE", "CANADA, EAST", 5)});
  const ResortResult r = ResortAtlas();
  EXPECT_EQ(r.recordsAfter, 5);
  EXPECT_EQ(r.indexed, 2);
  std::string expected;
  // Sorted: "(US)" " K  " " VE," " W  " then the digit class "9999".
  AppendLine(expected, " VE ,VE,CANADA^ EAST, 3 ");  // the key keeps its blank
  // The literal is split because "\\xfd999" would read the nines as further hex digits. The number
  // 5 is the record's place in the sorted data file, which still holds the records left out. In
  // the line before, the comma of the name is written as ^, since commas separate the fields.
  AppendLine(expected, "\xfd" "999,9999,ALWAYS, 5 ");
  for (const std::string& s : IndexSentinelLines()) AppendLine(expected, s);
  EXPECT_EQ(ReadTestFile("hzntATL.IDX"), expected);
}

TEST(Resort, EmptyOrMissingDataFileGivesSentinelsOnly) {
  WorkDir dir;
  // The leftover work file has another spelling than hzntATL.SRT, and must be found and removed
  // all the same.
  WriteTestFile("HZNTATL.SRT", "an older work file");
  const ResortResult r = ResortAtlas();  // no data file: created empty
  EXPECT_EQ(r.recordsAfter, 0);
  std::string expected;
  for (const std::string& s : IndexSentinelLines()) AppendLine(expected, s);
  EXPECT_EQ(ReadTestFile("hzntATL.IDX"), expected);
  EXPECT_TRUE(TestFileExists("hzntATL.DAT"));
  EXPECT_FALSE(TestFileExists("HZNTATL.SRT"));
}

TEST(Resort, MoreThanFiveThousandRecords) {
  WorkDir dir;
  std::vector<AtlasRecord> rs;
  // The prefixes run down from W6000 to W1, so the input is far from sorted, while the numbers run
  // up from 1 to 6000.
  for (int i = 6000; i >= 1; --i) rs.push_back(Rec(std::string(1, 'W').append(std::to_string(i)), "PLACE", 6001 - i));
  WriteAtlas(rs);
  const ResortResult r = ResortAtlas();
  EXPECT_EQ(r.recordsAfter, 6000);
  EXPECT_EQ(r.indexed, 6000);
  const std::vector<AtlasRecord> after = ReadAtlas();
  ASSERT_EQ(after.size(), 6000u);
  // Neighbours are compared by the first 41 characters of their sort entries; equal ones are
  // allowed.
  for (size_t k = 1; k < after.size(); ++k) ASSERT_LE(SortEntryOf(after[k - 1]).substr(0, 41), SortEntryOf(after[k]).substr(0, 41));
  EXPECT_EQ(after[5999].recordNumber(), "6000");
}

// Files may grow to `bytes` at most while the object lives: a write beyond
// fails as on a full disk (EFBIG, error 61).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // The default action of SIGXFSZ ends the process. Ignoring it makes the write return an error
    // instead, so this must come before the limit is set.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
    // limit again without special rights.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    // The handler goes back after the limit is lifted; the other way round, a write in between
    // could still end the process.
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST(Resort, DiskFullLeavesTheOldPairAndNoWorkFile) {
  WorkDir dir;
  std::vector<AtlasRecord> rs;
  for (int i = 100; i >= 1; --i) rs.push_back(Rec("W" + std::to_string(i), "PLACE", 101 - i));
  WriteAtlas(rs);
  WriteTestFile("hzntATL.IDX", "the old index");
  const std::string data = ReadTestFile("hzntATL.DAT");
  int code = 0;
  {
    // 3040 bytes hold 40 of the 100 records, so writing the sorted file fails part of the way. The
    // limit covers the whole process, and the inner block lifts it before the checks run.
    FileSizeLimit full(40 * 76);
    try {
      ResortAtlas();
    } catch (const FileError& e) {
      code = e.code;
    }
  }
  EXPECT_EQ(code, kDiskFull);
  // The partial work file would take the last free space from the next writer.
  EXPECT_FALSE(TestFileExists("hzntATL.SRT"));
  // Data and index must both stay as they were, since an index is only right for the record order
  // it was built from.
  EXPECT_EQ(ReadTestFile("hzntATL.DAT"), data);
  EXPECT_EQ(ReadTestFile("hzntATL.IDX"), "the old index");
}

TEST(Resort, ExistingSpellingsAreKept) {
  WorkDir dir;
  WriteTestFile("HZNTATL.DAT", Rec("W", "USA", 7).bytes);
  WriteTestFile("hzntatl.idx", "old");
  ResortAtlas();
  EXPECT_EQ(ReadAtlas().size(), 0u);  // no hzntATL.DAT in this spelling
  // The number field begins at byte 71 of the record. The old 0007 has become 0001, which shows
  // that the file was rewritten under its existing spelling.
  EXPECT_EQ(ReadTestFile("HZNTATL.DAT").substr(71, 4), "0001");
  EXPECT_NE(ReadTestFile("hzntatl.idx"), "old");
}

TEST(Resort, ThePairKeepsItsPermissions) {
  WorkDir dir;
  WriteAtlas({Rec("W", "USA", 1), Rec("VE", "CANADA", 2)});
  // The index must exist before the sort, as there would otherwise be no mode to keep. The two
  // modes differ, so mixing them up would show.
  WriteTestFile("hzntATL.IDX", "old");
  ::chmod("hzntATL.DAT", 0640);
  ::chmod("hzntATL.IDX", 0604);
  ResortAtlas();
  struct stat st;
  ASSERT_EQ(::stat("hzntATL.DAT", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  ASSERT_EQ(::stat("hzntATL.IDX", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0604u);
}

TEST(RebuildIndex, RenumbersEveryRecordInPlace) {
  WorkDir dir;
  WriteAtlas({Rec("W", "USA", 5), Rec("(X)", "NOT INDEXED", 0)});
  // Only W is counted, but both records get a number. Their order stays: a full sort would put the
  // prefix in parentheses first.
  EXPECT_EQ(RebuildIndex(), 1);
  const std::vector<AtlasRecord> after = ReadAtlas();
  EXPECT_EQ(after[0].recordNumber(), "0001");
  EXPECT_EQ(after[1].recordNumber(), "0002");
  // Byte 75 is the last of the record, just after the number field, and renumbering must not spill
  // into it.
  EXPECT_EQ(after[1].bytes[75], ' ');
}

}  // namespace
}  // namespace hz
