// Updating the atlas from a newer country file: the merge of the delivered
// atlases with the working directory's records (what is the user's, what
// gives way, the report, the order and numbering), and `hzcalc update-atlas`
// as a whole process on the real country file, with its failures leaving
// every file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/atlas.h"
#include "common/dir_lock.h"
#include "common/items.h"
#include "tests/support/run_tool.h"
#include "tests/support/workdir.h"
#include "atlasgen/delivered.h"
#include "atlasgen/regions.h"
#include "atlasgen/update.h"

namespace hz {
namespace {

using atlasgen::AtlasUpdate;
using atlasgen::MergeAtlasUpdate;
using atlasgen::UpdateLine;
using test::ReadTestFile;
using test::RunTool;
using test::TestFileExists;
using test::ToolRun;
using test::WriteTestFile;

const std::string kCtyDat = "/usr/share/hamradio-files/cty.dat";

AtlasRecord Rec(const char* prefixes, const char* name, float lon, float lat, int number = 1, int cq = 5) {
  AtlasFields f;
  f.prefixes = prefixes;
  f.placeName = name;
  f.lon = lon;
  f.lat = lat;
  f.cqZone = static_cast<float>(cq);
  f.recordNumber = number;
  return ComposeAtlasRecord(f);
}

AtlasRecord Numbered(AtlasRecord r, int n) {
  r.SetField(kRecordNumberField, RecordNumberText(n));
  return r;
}

std::vector<std::string> Names(const std::vector<AtlasRecord>& records) {
  std::vector<std::string> out;
  for (const AtlasRecord& r : records) out.push_back(atlasgen::TrimmedName(r));
  return out;
}

std::string Report(const AtlasUpdate& u) {
  std::string out;
  const char* kinds[] = {"added", "changed", "removed", "kept", "left out"};
  for (const UpdateLine& l : u.lines)
    out += std::string(kinds[l.kind]) + " " + l.name + (l.detail.empty() ? "" : " [" + l.detail + "]") + "\n";
  return out;
}

// ---- The merge ------------------------------------------------------------------

TEST(UpdateAtlasMerge, DeliveredRecordsGiveWayAndTheReportSaysHow) {
  const std::vector<AtlasRecord> before = {Rec("DL", "GERMANY", -10, 51, 1), Rec("F", "FRANCE", -2, 46, 2),
                                           Rec("1A", "MALTA ORDER", -12.43f, 41.9f, 3)};
  // The directory as the editor's resorts left it: the same records,
  // renumbered.
  const std::vector<AtlasRecord> current = {Numbered(before[2], 1), Numbered(before[0], 2),
                                            Numbered(before[1], 3)};
  const std::vector<AtlasRecord> fresh = {Rec("DL", "GERMANY", -10, 51.16f, 1), Rec("F", "FRANCE", -2, 46, 2),
                                          Rec("Z6", "KOSOVO", -21.17f, 42.67f, 3)};
  const AtlasUpdate u = MergeAtlasUpdate(before, current, fresh);
  EXPECT_EQ(Report(u), "changed GERMANY [latitude]\nadded KOSOVO\nremoved MALTA ORDER\n");
  EXPECT_EQ(u.added, 1);
  EXPECT_EQ(u.changed, 1);
  EXPECT_EQ(u.removed, 1);
  EXPECT_EQ(u.unchanged, 1);
  EXPECT_EQ(u.kept, 0);
  // Sort order, numbered from 1.
  EXPECT_EQ(Names(u.records), (std::vector<std::string>{"GERMANY", "FRANCE", "KOSOVO"}));
  for (size_t k = 0; k < u.records.size(); ++k)
    EXPECT_EQ(u.records[k].recordNumber(), RecordNumberText(static_cast<int>(k + 1)));
  EXPECT_EQ(u.records[0].latText(), fresh[0].latText());
}

TEST(UpdateAtlasMerge, TheUsersRecordsStayAsTheUserLeftThem) {
  const AtlasRecord germany = Rec("DL", "GERMANY", -10, 51, 1);
  const AtlasRecord france = Rec("F", "FRANCE", -2, 46, 2);
  const AtlasRecord spain = Rec("EA", "SPAIN", 4, 40, 3);
  const AtlasRecord italy = Rec("I", "ITALY", -12, 42, 4);
  const std::vector<AtlasRecord> before = {germany, france, spain, italy};
  struct Case {
    const char* what;
    std::vector<AtlasRecord> current;
    const char* report;
    std::vector<std::string> names;
    int kept, leftOut;
  } cases[] = {
      {"a record added",
       {germany, france, spain, italy, Rec("ZZ9", "TEST ISLAND", 30, -10, 5)},
       "changed SPAIN [longitude]\nkept TEST ISLAND [added by you]\n",
       {"GERMANY", "SPAIN", "FRANCE", "ITALY", "TEST ISLAND"}, 1, 0},
      {"a delivered record changed by the user",
       {germany, Rec("F", "FRANCE", -2.35f, 48.86f, 2), spain, italy},
       "changed SPAIN [longitude]\nkept FRANCE [changed by you; the new version left out]\n",
       {"GERMANY", "SPAIN", "FRANCE", "ITALY"}, 1, 1},
      {"a delivered record removed by the user",
       {germany, spain, italy},
       "changed SPAIN [longitude]\nleft out FRANCE [removed or renamed by you]\n",
       {"GERMANY", "SPAIN", "ITALY"}, 0, 1},
      {"a delivered record renamed by the user",
       {germany, Rec("F", "FRANCE MAINLAND", -2, 46, 2), spain, italy},
       "changed SPAIN [longitude]\nkept FRANCE MAINLAND [added by you]\nleft out FRANCE [removed or renamed by you]\n",
       {"GERMANY", "SPAIN", "FRANCE MAINLAND", "ITALY"}, 1, 1},
      {"a second copy of a delivered record",
       {germany, france, france, spain, italy},
       "changed SPAIN [longitude]\nkept FRANCE [added by you]\n",
       {"GERMANY", "SPAIN", "FRANCE", "FRANCE", "ITALY"}, 1, 0},
      {"a delivered record the new file also changes, changed by the user",
       {germany, france, Rec("EA", "SPAIN", 3.7f, 40.4f, 3), italy},
       "kept SPAIN [changed by you; the new version left out]\n",
       {"GERMANY", "SPAIN", "FRANCE", "ITALY"}, 1, 1},
      {"empty records (the gaps of a write past the end)",
       {germany, AtlasRecord{std::string(76, '\0')}, france, AtlasRecord{}, spain, italy},
       "changed SPAIN [longitude]\n",
       {"GERMANY", "SPAIN", "FRANCE", "ITALY"}, 0, 0},
  };
  // The new file moves Spain a little.
  const std::vector<AtlasRecord> fresh = {germany, france, Rec("EA", "SPAIN", 3.5f, 40, 3), italy};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AtlasUpdate u = MergeAtlasUpdate(before, c.current, fresh);
    EXPECT_EQ(Report(u), c.report);
    EXPECT_EQ(Names(u.records), c.names);
    EXPECT_EQ(u.kept, c.kept);
    EXPECT_EQ(u.leftOut, c.leftOut);
    // The user's records keep every byte but their number.
    for (const AtlasRecord& r : c.current) {
      if (IsContentless(r)) continue;
      bool found = false;
      for (const AtlasRecord& n : u.records) found = found || n.bytes.substr(0, 71) == r.bytes.substr(0, 71);
      const bool delivered = r.bytes.substr(0, 71) == spain.bytes.substr(0, 71);
      EXPECT_EQ(found, !delivered) << r.bytes;
    }
  }
}

TEST(UpdateAtlasMerge, PlacesOfTheSameNamePairInTurn) {
  // Two delivered records named ISLAND: the user changed the second.
  const std::vector<AtlasRecord> before = {Rec("AA", "ISLAND", 10, 10, 1), Rec("AB", "ISLAND", 20, 20, 2)};
  const std::vector<AtlasRecord> current = {before[0], Rec("AB", "ISLAND", 21, 20, 2)};
  const std::vector<AtlasRecord> fresh = {Rec("AA", "ISLAND", 11, 10, 1), Rec("AB", "ISLAND", 22, 20, 2)};
  const AtlasUpdate u = MergeAtlasUpdate(before, current, fresh);
  ASSERT_EQ(u.records.size(), 2u);
  EXPECT_EQ(u.records[0].lonText(), fresh[0].lonText());
  EXPECT_EQ(u.records[1].lonText(), current[1].lonText());
  EXPECT_EQ(u.changed, 1);
  EXPECT_EQ(u.kept, 1);
  EXPECT_EQ(u.leftOut, 1);
}

TEST(UpdateAtlasMerge, IndexTextIsTheRebuildsForm) {
  const std::vector<AtlasRecord> records = {Rec("HL,DS", "KOREA, SOUTH", -127, 37.5f, 1),
                                            Rec("(X", "HIDDEN", 1, 1, 2), Rec("VE", "CANADA", 73.5f, 45.5f, 3)};
  int indexed = 0;
  const std::string text = atlasgen::IndexTextOf(records, &indexed);
  EXPECT_EQ(indexed, 2);
  std::string expected;
  AppendLine(expected, IndexLineOf(records[0], 1));
  AppendLine(expected, IndexLineOf(records[2], 3));
  for (const std::string& l : IndexSentinelLines()) AppendLine(expected, l);
  EXPECT_EQ(text, expected);
}

// ---- hzcalc update-atlas --------------------------------------------------------

ToolRun Calc(const std::vector<std::string>& args) { return RunTool(HZ_BIN_DIR "/hzcalc", args); }

std::string ReadPath(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WritePath(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<AtlasRecord> Records(const std::string& bytes) {
  std::vector<AtlasRecord> out;
  for (size_t at = 0; at + 76 <= bytes.size(); at += 76) out.push_back(AtlasRecord::FromBytes(bytes.substr(at, 76)));
  return out;
}

const AtlasRecord* Named(const std::vector<AtlasRecord>& records, const std::string& name) {
  for (const AtlasRecord& r : records)
    if (atlasgen::TrimmedName(r) == name) return &r;
  return nullptr;
}

// An older country file: the real one without Kosovo, with Germany a little
// off and with an entity that the real one no longer has.
std::string OlderCty(const std::string& cty) {
  std::string s = cty;
  const size_t k = s.find("Republic of Kosovo:");
  const size_t end = s.find(';', k);
  if (k == std::string::npos || end == std::string::npos) return {};
  s.erase(k, end + 1 - k);
  const std::string germany = "Fed. Rep. of Germany:     14:  28:  EU:   51.00:";
  const size_t g = s.find(germany);
  if (g == std::string::npos) return {};
  s.replace(g, germany.size(), "Fed. Rep. of Germany:     14:  28:  EU:   50.50:");
  s += "Old Atoll:                31:  61:  OC:   -5.00:  -170.00:   -12.0:  Q9X:\n    Q9X;\n";
  return s;
}

class UpdateAtlasRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string cty = ReadPath(kCtyDat);
    if (cty.empty()) GTEST_SKIP() << kCtyDat << " is not installed (Debian package hamradio-files)";
    older_ = OlderCty(cty);
    ASSERT_FALSE(older_.empty()) << "the country file no longer has the entries this test changes";
    WritePath(dir_.Path() + "/older-cty.dat", older_);
    // The directory as the launcher prepares it from an atlas made of the
    // older file: the atlas, its index, the cross-reference codes, the copy.
    dir_.CopyDelivered();
    const ToolRun made = RunTool(HZ_BIN_DIR "/make-atlas", {dir_.Path() + "/older-cty.dat",
                                                           std::string(HZ_SOURCE_DIR) + "/tools/atlas", dir_.Path()});
    ASSERT_EQ(made.status, 0) << made.err;
    WriteTestFile("hzntATL.DLV", ReadTestFile("hzntATL.DAT"));
  }

  // The files update-atlas writes, and every other file of the directory.
  std::vector<std::string> Snapshot() {
    std::vector<std::string> out;
    for (const char* n : {"hzntATL.DAT", "hzntATL.IDX", "hzntATL.XRF", "hzntATL.DLV", "hzntHOME.DAT"})
      out.push_back(ReadTestFile(n));
    return out;
  }

  void ExpectNoWorkFiles() {
    for (const char* n : {"hzntUPD.DAT", "hzntUPD.IDX", "hzntUPD.XRF", "hzntUPD.DLV"})
      EXPECT_FALSE(TestFileExists(n)) << n;
    for (const auto& e : std::filesystem::directory_iterator(dir_.Path()))
      EXPECT_NE(e.path().filename().string().rfind(".hz-", 0), 0u) << e.path();
  }

  test::WorkDir dir_;
  std::string older_;
};

TEST_F(UpdateAtlasRun, KeepsTheUsersRecordsAndCodesAndMakesTheRestAnew) {
  // The user adds an island and changes England with the atlas editor, then
  // resorts (hzcalc reindex runs the editor's resort), and adds a code to a
  // user line of the cross-reference file.
  std::vector<AtlasRecord> atlas = Records(ReadTestFile("hzntATL.DAT"));
  const AtlasRecord island = Rec("ZZ9", "TEST ISLAND", -160.5f, -12.25f, static_cast<int>(atlas.size() + 1), 31);
  AtlasRecord* england = nullptr;
  for (AtlasRecord& r : atlas)
    if (atlasgen::TrimmedName(r) == "ENGLAND") england = &r;
  ASSERT_NE(england, nullptr);
  AtlasFields ef = FieldsOfRecord(*england);
  ef.lat = 51.75f;  // the operator's own choice of the centre
  *england = ComposeAtlasRecord(ef);
  std::string bytes;
  for (const AtlasRecord& r : atlas) bytes += r.bytes;
  WriteTestFile("hzntATL.DAT", bytes + island.bytes);
  ASSERT_EQ(Calc({"reindex"}).status, 0);
  std::vector<std::string> xrf;
  {
    ItemReader in(ReadTestFile("hzntATL.XRF"));
    while (!in.NoMoreItems()) xrf.push_back(in.ReadItem());
  }
  ASSERT_EQ(xrf.size(), 45u);
  xrf[9] = "QQ";    // line 10: a user "from" line
  xrf[10] = "Z9";   // line 11: its "to" line
  xrf[40] = "KEEP";  // line 41: not used, written back as read
  std::string xrfText;
  for (const std::string& l : xrf) AppendLine(xrfText, l);
  WriteTestFile("hzntATL.XRF", xrfText);
  const std::string home = ReadTestFile("hzntHOME.DAT");
  // What the lookup finds before.
  EXPECT_NE(Calc({"lookup", "Q9X"}).out.find("OLD ATOLL"), std::string::npos);
  EXPECT_EQ(Calc({"lookup", "Z61AB"}).out.find("REPUBLIC OF KOSOVO"), std::string::npos);

  const ToolRun run = Calc({"update-atlas", kCtyDat});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("added    REPUBLIC OF KOSOVO\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("changed  FED. REP. OF GERMANY: latitude\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("removed  OLD ATOLL\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("kept     TEST ISLAND (added by you)\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("kept     ENGLAND (changed by you; the new version left out)\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("; 2 of yours kept, 1 left out for your changes; "), std::string::npos) << run.out;
  ExpectNoWorkFiles();

  // The new atlas: the delivered one of the real file, with the user's two
  // records in their place of the sort order, all numbered from 1.
  const std::vector<AtlasRecord> result = Records(ReadTestFile("hzntATL.DAT"));
  const std::vector<AtlasRecord> delivered = Records(ReadPath(std::string(HZ_SOURCE_DIR) + "/data/hzntATL.DAT"));
  EXPECT_EQ(result.size(), delivered.size() + 1);  // the island added; England replaced
  for (size_t k = 0; k < result.size(); ++k) EXPECT_EQ(result[k].recordNumber(), RecordNumberText(static_cast<int>(k + 1)));
  ASSERT_NE(Named(result, "TEST ISLAND"), nullptr);
  EXPECT_EQ(Named(result, "TEST ISLAND")->bytes.substr(0, 71), island.bytes.substr(0, 71));
  ASSERT_NE(Named(result, "ENGLAND"), nullptr);
  EXPECT_EQ(Named(result, "ENGLAND")->bytes.substr(0, 71), england->bytes.substr(0, 71));
  EXPECT_EQ(Named(result, "OLD ATOLL"), nullptr);
  ASSERT_NE(Named(result, "FED. REP. OF GERMANY"), nullptr);
  EXPECT_EQ(Named(result, "FED. REP. OF GERMANY")->bytes.substr(0, 71),
            Named(delivered, "FED. REP. OF GERMANY")->bytes.substr(0, 71));
  // The copy of the delivered atlas is now the new delivered atlas.
  EXPECT_EQ(ReadTestFile("hzntATL.DLV"), ReadPath(std::string(HZ_SOURCE_DIR) + "/data/hzntATL.DAT"));
  // Cross-reference lines 1 to 9 as delivered, the user's lines as they were.
  std::vector<std::string> newXrf, deliveredXrf;
  {
    ItemReader in(ReadTestFile("hzntATL.XRF"));
    while (!in.NoMoreItems()) newXrf.push_back(in.ReadItem());
    ItemReader d(ReadPath(std::string(HZ_SOURCE_DIR) + "/data/hzntATL.XRF"));
    while (!d.NoMoreItems()) deliveredXrf.push_back(d.ReadItem());
  }
  ASSERT_EQ(newXrf.size(), 45u);
  for (size_t k = 0; k < 9; ++k) EXPECT_EQ(newXrf[k], deliveredXrf[k]) << "line " << k + 1;
  for (size_t k = 9; k < 45; ++k) EXPECT_EQ(newXrf[k], xrf[k]) << "line " << k + 1;
  EXPECT_EQ(ReadTestFile("hzntHOME.DAT"), home);

  // The main program's lookup finds through the new index what the new file
  // added and what the user keeps, and no longer what the file dropped.
  EXPECT_NE(Calc({"lookup", "Z61AB"}).out.find("REPUBLIC OF KOSOVO"), std::string::npos);
  EXPECT_NE(Calc({"lookup", "", "TEST ISLAND"}).out.find("ZZ9 TEST ISLAND"), std::string::npos);
  EXPECT_EQ(Calc({"lookup", "QQ1XYZ"}).out.substr(0, 3), "Z9\n");  // the user's translation
  EXPECT_EQ(Calc({"lookup", "Q9X"}).out.find("OLD ATOLL"), std::string::npos);

  // A second run with the same file changes nothing.
  const std::vector<std::string> after = Snapshot();
  const ToolRun again = Calc({"update-atlas", kCtyDat});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.out.find(": 0 added, 0 changed, 0 removed, "), std::string::npos) << again.out;
  EXPECT_EQ(Snapshot(), after);
}

TEST_F(UpdateAtlasRun, AFailureLeavesEveryFileAsItWas) {
  WritePath(dir_.Path() + "/garbage.dat", "this is no country file\r\n");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    const char* message;
    void (*prepare)();
    void (*undo)();
  } cases[] = {
      {"no argument", {"update-atlas"}, 2, "usage: hzcalc update-atlas CTY.DAT", nullptr, nullptr},
      {"two arguments", {"update-atlas", kCtyDat, kCtyDat}, 2, "usage: hzcalc update-atlas CTY.DAT", nullptr,
       nullptr},
      {"a missing country file", {"update-atlas", "nowhere.dat"}, 1, "cannot open nowhere.dat", nullptr, nullptr},
      {"a file that is no country file", {"update-atlas", "garbage.dat"}, 1, "is no country file it can use",
       nullptr, nullptr},
      // A work file that cannot be written: the index's is a directory.
      {"a work file that cannot be written", {"update-atlas", kCtyDat}, 1, "nothing changed",
       [] { std::filesystem::create_directory("hzntUPD.IDX"); },
       [] { std::filesystem::remove("hzntUPD.IDX"); }},
      {"no copy of the delivered atlas", {"update-atlas", kCtyDat}, 1, "hzntATL.DLV is missing",
       [] { std::remove("hzntATL.DLV"); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.prepare) c.prepare();
    const std::vector<std::string> before = Snapshot();
    const auto listing = [&] {
      std::vector<std::string> names;
      // The directory lock's file stays once a writer ran: it is no work file.
      for (const auto& e : std::filesystem::directory_iterator(dir_.Path()))
        if (e.path().filename() != kDirectoryLockFile) names.push_back(e.path().filename());
      std::sort(names.begin(), names.end());
      return names;
    };
    const std::vector<std::string> files = listing();
    const ToolRun run = Calc(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(listing(), files);  // no work file left behind
    EXPECT_TRUE(run.out.empty()) << run.out;
    if (c.undo) c.undo();
  }
}

TEST_F(UpdateAtlasRun, ADirectoryWithoutAnAtlasGetsTheDeliveredOne) {
  // With or without the copy of the delivered atlas, the atlas missing or
  // empty: none of its records can be the user's.
  struct Case {
    const char* what;
    std::vector<const char*> removed;
    bool emptyAtlas;
  } cases[] = {
      {"no atlas files at all", {"hzntATL.DAT", "hzntATL.IDX", "hzntATL.XRF", "hzntATL.DLV"}, false},
      {"the atlas removed, its copy kept", {"hzntATL.DAT"}, false},
      {"an empty atlas", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* n : c.removed) std::remove(n);
    if (c.emptyAtlas) WriteTestFile("hzntATL.DAT", "");
    const ToolRun run = Calc({"update-atlas", kCtyDat});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* n : {"hzntATL.DAT", "hzntATL.IDX", "hzntATL.XRF"})
      EXPECT_EQ(ReadTestFile(n), ReadPath(std::string(HZ_SOURCE_DIR) + "/data/" + n)) << n;
    EXPECT_EQ(ReadTestFile("hzntATL.DLV"), ReadTestFile("hzntATL.DAT"));
  }
}

}  // namespace
}  // namespace hz
