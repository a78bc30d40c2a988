#include "main/startup_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/support/file_errors.h"
#include "tests/support/workdir.h"

namespace hz {
namespace {

using test::ErrorCodeOf;

using test::ReadTestFile;
using test::TempWorkDir;
using test::TestFileExists;
using test::WriteTestFile;

std::string IndexOf(int entries, bool sentinels = true) {
  std::string t;
  for (int i = 1; i <= entries; ++i)
    AppendLine(t, " K" + std::to_string(i % 10) + ",K" + std::to_string(i) + ",PLACE^ " + std::to_string(i) +
                      ", " + std::to_string(i) + " ");
  if (sentinels)
    for (const std::string& s : IndexSentinelLines()) AppendLine(t, s);
  return t;
}

std::string XrefOf(int lines) {
  std::string t;
  for (int k = 1; k <= lines; ++k) AppendLine(t, k == 3 ? "DLOE" : "!");
  return t;
}

TEST(LoadIndex, ThousandInMemoryTheRestToOverflow) {
  struct Case {
    int entries;
    size_t inMemory;
    int overflow;
  } cases[] = {{0, 0, 0}, {5, 5, 0}, {1000, 1000, 0}, {1001, 1000, 1}, {2500, 1000, 1500}};
  for (const Case& c : cases) {
    TempWorkDir dir;
    WriteTestFile("HZNTATL.IDX", IndexOf(c.entries));
    WriteTestFile("index.ovf", "left from an earlier run\r\n");
    StartupFiles s;
    LoadIndex(s);
    EXPECT_EQ(s.atlas.indexTable.entries.size(), c.inMemory) << c.entries;
    EXPECT_EQ(s.atlas.overflowCount, c.overflow) << c.entries;
    const std::string ovf = ReadTestFile("index.ovf");
    EXPECT_EQ(static_cast<int>(std::count(ovf.begin(), ovf.end(), '\n')), c.overflow);
    if (c.entries == 1001) {
      EXPECT_EQ(ovf, "K1~K1001~PLACE, 1001~ 1001\r\n");
    }
    if (c.entries >= 5) {
      EXPECT_EQ(s.atlas.indexTable.entries[4], "K5~K5~PLACE, 5~ 5");
    }
  }
}

TEST(LoadIndex, EndMarkerAndMissingSentinels) {
  TempWorkDir dir;
  WriteTestFile("hzntatl.idx", " VE,VE^VA,CANADA, 1 \r\nX,%%%,Y, 2 \r\n W,W,USA, 3 \r\n");
  StartupFiles s;
  LoadIndex(s);
  ASSERT_EQ(s.atlas.indexTable.entries.size(), 1u);
  EXPECT_EQ(s.atlas.indexTable.entries[0], "VE~VE,VA~CANADA~ 1");

  WriteTestFile("hzntatl.idx", IndexOf(3, false) + "\r\n\r\n");
  LoadIndex(s);
  EXPECT_EQ(s.atlas.indexTable.entries.size(), 3u);
}

TEST(LoadIndex, BadInputGivesStandardErrorsOrReadsOn) {
  TempWorkDir dir;
  StartupFiles s;
  EXPECT_EQ(ErrorCodeOf([&] { LoadIndex(s); }), kFileNotFound);
  // A last line with missing items: input past end.
  WriteTestFile("hzntatl.idx", " VE,VE,CANADA, 1 \r\n W,W\r\n");
  EXPECT_EQ(ErrorCodeOf([&] { LoadIndex(s); }), kInputPastEnd);
  // A line of 100 000 characters and bytes 128 to 255.
  std::string high;
  for (int b = 128; b < 256; ++b)
    if (b != ',') high += static_cast<char>(b);
  WriteTestFile("hzntatl.idx", std::string(100000, 'Q') + "," + high + "," + high + ",\xff\xfe\r\n");
  EXPECT_EQ(ErrorCodeOf([&] { LoadIndex(s); }), 0);
  ASSERT_EQ(s.atlas.indexTable.entries.size(), 1u);
  EXPECT_EQ(s.atlas.indexTable.entries[0].size(), 100000u + 1 + 2 * high.size() + 1 + 2 + 1);
}

TEST(LoadCrossRef, ThirtySevenLinesOrError62) {
  TempWorkDir dir;
  StartupFiles s;
  EXPECT_EQ(ErrorCodeOf([&] { LoadCrossRef(s); }), kFileNotFound);
  WriteTestFile("HZNTATL.XRF", XrefOf(45));
  LoadCrossRef(s);
  ASSERT_EQ(s.atlas.crossRef.lines.size(), 37u);
  EXPECT_EQ(s.atlas.crossRef.Line(3), "DLOE");
  WriteTestFile("HZNTATL.XRF", XrefOf(36));
  EXPECT_EQ(ErrorCodeOf([&] { LoadCrossRef(s); }), kInputPastEnd);
  WriteTestFile("HZNTATL.XRF", XrefOf(37));
  EXPECT_EQ(ErrorCodeOf([&] { LoadCrossRef(s); }), 0);
}

TEST(LoadStartupFiles, AllFourSteps) {
  TempWorkDir dir;
  std::string home;
  AppendLine(home, " 40.5 ,-75.5 , 0 , 0 ");
  for (int k = 0; k < 16; ++k) AppendLine(home, " 10 ,H, 6 ");
  AppendLine(home, " 100 , 3 ,X");
  AppendLine(home, "W3XYZ,OLD, 1 , 0 , 0 ");
  AppendLine(home, "W3XYZ,PHILADELPHIA, 39.95 ,-75.16667 ");
  AppendLine(home, " 5 , 0 ,W, 5 , 0 ,W,A,B");
  WriteTestFile("hzntHOME.DAT", home);  // 21 lines are enough for the main program
  WriteTestFile("hzntATL.IDX", IndexOf(2));
  WriteTestFile("hzntATL.XRF", XrefOf(45));
  StartupFiles s;
  LoadStartupFiles(s);
  EXPECT_EQ(s.home.qth, "PHILADELPHIA");
  EXPECT_EQ(s.storedHome.callSign, "W3XYZ");
  EXPECT_EQ(s.homeMapLat, 39);
  EXPECT_EQ(s.homeMapLon, -76);  // rounded down
  EXPECT_EQ(s.atlas.indexTable.entries.size(), 2u);
  ASSERT_TRUE(s.atlasData);
  EXPECT_EQ(s.atlasData->Count(), 0);
  EXPECT_TRUE(TestFileExists("hzntATL.DAT"));  // created empty

  WriteTestFile("hzntHOME.DAT", home.substr(0, home.size() - 6));
  StartupFiles t;
  EXPECT_EQ(ErrorCodeOf([&] { LoadHome(t); }), kInputPastEnd);
}

}  // namespace
}  // namespace hz
