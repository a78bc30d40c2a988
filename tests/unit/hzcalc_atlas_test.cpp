// The built calculator's atlas commands on a small atlas in a temporary
// working directory: reindex, then lookup.
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "common/atlas.h"
#include "tests/support/run_tool.h"
#include "tests/support/workdir.h"

namespace hz {
namespace {

using test::ReadTestFile;
using test::RunTool;
using test::TestFileExists;
using test::ToolRun;
using test::WriteTestFile;

ToolRun Calc(const std::vector<std::string>& args) { return RunTool(HZ_BIN_DIR "/hzcalc", args); }

void WriteSmallAtlas() {
  auto rec = [](const char* prefixes, const char* name, float lon, float lat, int n) {
    AtlasFields f;
    f.prefixes = prefixes;
    f.placeName = name;
    f.lon = lon;
    f.lat = lat;
    f.recordNumber = n;
    return ComposeAtlasRecord(f).bytes;
  };
  WriteTestFile("HZNTATL.DAT", rec("W,K,N", "UNITED STATES", 95, 38, 1) + rec("VE,VA", "CANADA", 73.5f, 45.5f, 2) +
                                   rec("HL,DS", "KOREA, SOUTH", -127, 37.5f, 3));
  std::string xrf;
  for (int k = 1; k <= 45; ++k) AppendLine(xrf, k == 3 ? "HL" : "!");
  WriteTestFile("hzntatl.xrf", xrf);
}

TEST(HzcalcAtlas, ReindexThenLookup) {
  test::WorkDir dir;
  WriteSmallAtlas();
  const ToolRun re = Calc({"reindex"});
  ASSERT_EQ(re.status, 0) << re.err;
  EXPECT_EQ(re.out, "3 records sorted (3 before, 0 without content dropped), 3 indexed\n");
  EXPECT_FALSE(TestFileExists("hzntATL.SRT"));
  EXPECT_EQ(ReadTestFile("HZNTATL.DAT").substr(0, 5), "HL,DS");
  EXPECT_EQ(ReadTestFile("hzntATL.IDX").substr(0, 28), " HL,HL^DS,KOREA^ SOUTH, 1 \r\n");

  struct Case {
    std::vector<std::string> args;
    const char* out;
    int status = 0;  // 1: nothing found
  } cases[] = {
      {{"lookup", "n"}, "W\n1 3 W,K,N UNITED STATES\n"},
      {{"lookup", "VA3XYZ"}, "V3\n", 1},                  // the call-sign rules: no match
      {{"lookup", "HL1ABC"}, "HL\n1 1 HL,DS KOREA, SOUTH\n"},  // cross-reference line 3 decides
      {{"lookup", "", "korea"}, "\n1 1 HL,DS KOREA, SOUTH\n"},
      {{"lookup", " ", ""}, "\n1 1 HL,DS KOREA, SOUTH\n2 2 VE,VA CANADA\n3 3 W,K,N UNITED STATES\n"},
      {{"lookup", ""}, "\n", 1},                           // nothing typed: no search
      {{"lookup", "", "atlantis"}, "\n", 1},
      {{"--json", "lookup", "HL1ABC"}, "{\"prefix\":\"HL\",\"entry\":1,\"record\":1,\"text\":\"HL,DS KOREA, SOUTH\"}\n"},
      {{"--json", "lookup", "", "a"},
       "{\"prefix\":\"\",\"entry\":1,\"record\":1,\"text\":\"HL,DS KOREA, SOUTH\"}\n"
       "{\"prefix\":\"\",\"entry\":2,\"record\":2,\"text\":\"VE,VA CANADA\"}\n"
       "{\"prefix\":\"\",\"entry\":3,\"record\":3,\"text\":\"W,K,N UNITED STATES\"}\n"},
      {{"--json", "lookup", "VA3XYZ"}, "", 1},             // nothing found: no object
  };
  for (const Case& c : cases) {
    const ToolRun run = Calc(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out, c.out) << c.args[1];
    if (c.status == 1) {
      EXPECT_NE(run.err.find("hzcalc lookup: no target found for"), std::string::npos) << run.err;
    }
  }
  EXPECT_FALSE(TestFileExists("index.ovf"));  // removed as when the user leaves
}

// A reader changes nothing in the directory (its owner finishes the resort),
// and reads the index that goes with the data file in place.
TEST(HzcalcAtlas, LookupReadsTheNewIndexOfAResortStoppedBetweenItsRenames) {
  test::WorkDir dir;
  WriteSmallAtlas();
  ASSERT_EQ(Calc({"reindex"}).status, 0);
  const std::string index = ReadTestFile("hzntATL.IDX");
  // The sorted data file is in place, its index still in the work file.
  WriteTestFile("hzntATL.IDX", " W,W^K^N,UNITED STATES, 1 \r\n");
  WriteTestFile("hzntATL.IXN", index);
  const ToolRun run = Calc({"lookup", "n"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "W\n1 3 W,K,N UNITED STATES\n");
  EXPECT_EQ(ReadTestFile("hzntATL.IDX"), " W,W^K^N,UNITED STATES, 1 \r\n");
  EXPECT_EQ(ReadTestFile("hzntATL.IXN"), index);
  // While the sorted work file is there, the old pair holds.
  WriteTestFile("hzntATL.SRT", "being written");
  const ToolRun old = Calc({"lookup", "n"});
  EXPECT_EQ(old.status, 0) << old.err;
  EXPECT_EQ(old.out, "W\n1 1 W,K,N UNITED STATES\n");
  EXPECT_TRUE(TestFileExists("hzntATL.SRT"));
  // The same for an update: its new index while its data file is in place,
  // the old one while hzntUPD.DAT is still there.
  std::remove("hzntATL.SRT");
  std::remove("hzntATL.IXN");
  WriteTestFile("hzntUPD.IDX", index);
  EXPECT_EQ(Calc({"lookup", "n"}).out, "W\n1 3 W,K,N UNITED STATES\n");
  WriteTestFile("hzntUPD.DAT", "being written");
  EXPECT_EQ(Calc({"lookup", "n"}).out, "W\n1 1 W,K,N UNITED STATES\n");
  EXPECT_TRUE(TestFileExists("hzntUPD.DAT"));
  EXPECT_TRUE(TestFileExists("hzntUPD.IDX"));
}

// --dir DIR: the same lookup from elsewhere, the directory's files used and
// its work file removed; a directory that cannot be entered is a file fault.
TEST(HzcalcAtlas, DirNamesTheWorkingDirectory) {
  test::WorkDir dir;
  WriteSmallAtlas();
  ASSERT_EQ(Calc({"reindex"}).status, 0);
  const std::string here = std::filesystem::current_path();
  std::filesystem::create_directory("elsewhere");
  std::filesystem::current_path("elsewhere");
  ToolRun run = Calc({"--dir", here, "lookup", "n"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "W\n1 3 W,K,N UNITED STATES\n");
  EXPECT_TRUE(std::filesystem::is_empty("."));
  run = Calc({"--dir", "..", "--json", "lookup", "HL"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, 14), "{\"prefix\":\"HL\"");
  EXPECT_FALSE(std::filesystem::exists(here + "/index.ovf"));
  run = Calc({"--dir", here + "/none", "lookup", "n"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "hzcalc: cannot use the working directory \"" + here + "/none\": No such file or directory\n");
  std::filesystem::current_path(here);
}

TEST(HzcalcAtlas, FaultsAndMisuse) {
  test::WorkDir dir;
  ToolRun run = Calc({"lookup", "W1AW"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "hzcalc: File not found (hzntatl.IDX)\n");
  run = Calc({"lookup"});
  EXPECT_EQ(run.status, 2);
  run = Calc({"reindex", "extra"});
  EXPECT_EQ(run.status, 2);
  // An empty directory: reindex makes an empty atlas with the sentinels.
  run = Calc({"reindex"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::string sentinels;
  for (const std::string& line : IndexSentinelLines()) AppendLine(sentinels, line);
  EXPECT_EQ(ReadTestFile("hzntATL.IDX"), sentinels);
  // A lookup that fails after making index.ovf leaves none behind.
  run = Calc({"lookup", "W1AW"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "hzcalc: File not found (hzntATL.XRF)\n");
  EXPECT_FALSE(TestFileExists("index.ovf"));
}

}  // namespace
}  // namespace hz
