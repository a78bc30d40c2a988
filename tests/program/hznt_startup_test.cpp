// The main program's start-up on the headless device: the first-run
// introduction and the configuration file, the files it reads and the faults
// of missing or short ones, the overflow file of a large index, the mouse, and
// the main screen it leaves.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ascii_case.h"
#include "tests/support/editor_session.h"
#include "tests/support/golden.h"
#include "tests/support/hznt_fixture.h"

namespace hz {
namespace {

using test::FixturePlace;
using test::HzntFixture;
using test::HzntSession;

const std::string kHeader1 = " From: W1XYZ TESTVILLE    GrSq: FN20MA";
const std::string kHeader2 = " Date: 06-21-2026   Time: 12:00:00  UTC: 17:00:00";
const std::string kRoamCommands = " (M)ode  m(U)f (P)rint (F)ile  e(X)it           (A)ntenna (G)lobe";
const std::string kPromptCommands = " (M)ode  m(U)f (P)rint (F)ile  e(X)it  (T)arget (A)ntenna (G)lobe";

bool ShowsIntroduction(const HzntSession& s) {
  return s.run->pc.Mode() == ScreenMode::kText &&
         s.Row(3).find("H O R I Z O N E T") != std::string::npos;
}

int PixelAt(const HzntSession& s, int x, int y) {
  return s.run->pc.Pixels()[static_cast<std::size_t>(y) * Pc::kWidth + x];
}

bool ShowsMainScreen(const HzntSession& s) {
  return s.run->pc.Mode() == ScreenMode::kEga350 && s.Row(1).rfind(kHeader1, 0) == 0 &&
         s.Row(2).rfind(kHeader2, 0) == 0;
}

TEST(HzntStartup, ConfigurationDecidesTheIntroduction) {
  const struct {
    const char* file;
    bool introduction;
    const char* after;  // the file after a key has passed the introduction
  } cases[] = {
      {"Y\r\n", false, "Y\r\n"},
      {"Yes, shown\r\nmore\r\n", false, "Yes, shown\r\nmore\r\n"},
      {"N\r\n", true, "Y\r\n"},
      {"no\r\n", true, "Yo\r\n"},
      {"  n,x\r\n", true, "Y\r\n"},
      {"\r\nY\r\n", true, "\r\n"},  // an empty first line: shown at every start
  };
  for (const auto& c : cases) {
    HzntFixture f;
    f.mainConfig = c.file;
    HzntSession s(f);
    s.Run("");
    EXPECT_EQ(ShowsIntroduction(s), c.introduction) << c.file;
    EXPECT_EQ(s.dir.Read("hzntmain.cfg"), c.file) << "written before the key: " << c.file;
    s.Run(" ");
    EXPECT_TRUE(ShowsMainScreen(s)) << c.file;
    EXPECT_EQ(s.dir.Read("hzntmain.cfg"), c.after) << c.file;
  }
}

TEST(HzntStartup, IntroductionOnceThenNotAgain) {
  HzntFixture f;
  f.mainConfig = "N\r\n";
  HzntSession s(f);
  s.Run("q");
  EXPECT_TRUE(ShowsMainScreen(s));
  s.Run("");
  EXPECT_TRUE(ShowsMainScreen(s));
  EXPECT_EQ(s.dir.Read("hzntmain.cfg"), "Y\r\n");
}

TEST(HzntStartup, MainScreenAfterStartUp) {
  HzntSession s;
  s.Run("");
  EXPECT_EQ(s.run->result.end, RunEnd::kKeysUsedUp);
  EXPECT_EQ(s.Row(1), kHeader1 + std::string(80 - kHeader1.size(), ' '));
  EXPECT_EQ(s.Row(2).substr(0, kHeader2.size()), kHeader2);
  EXPECT_EQ(s.Row(3).substr(0, kRoamCommands.size()), kRoamCommands);
  // The frame, the banner's white and the map border.
  EXPECT_EQ(PixelAt(s, 0, 349), 14);
  EXPECT_EQ(PixelAt(s, 639, 200), 14);
  EXPECT_EQ(PixelAt(s, 9, 200), 15);
  EXPECT_EQ(PixelAt(s, 5, 340), 5);
  // The whole picture: frame, banner, map with the home marker and the grey
  // line, header and command line.
  EXPECT_TRUE(test::MatchesGolden(s.run->pc, "hznt_main_screen"));
  EXPECT_TRUE(test::MatchesScreenText(*s.run, "hznt_main_screen"));
  EXPECT_TRUE(s.dir.Exists("index.ovf"));
}

TEST(HzntStartup, WithoutAMousePromptMode) {
  HzntSession s;
  s.options.mouse = false;
  s.Run("");
  EXPECT_EQ(s.Row(3).substr(0, kPromptCommands.size()), kPromptCommands);
  // PROMPT mode without a target prints neither target line.
  EXPECT_EQ(s.Row(23), std::string(80, ' '));
  EXPECT_EQ(s.Row(24), std::string(80, ' '));
}

void ExpectFault(const HzntSession& s, int code, const std::string& what) {
  EXPECT_EQ(s.run->result.end, RunEnd::kError) << what;
  EXPECT_EQ(s.run->result.errorCode, code) << what;
}

TEST(HzntStartup, MissingFilesStopWithFileNotFound) {
  const char* files[] = {"hzntmain.cfg", "hzntss#.DAT",  "hzntlog1.ov1", "hzntlog2.ov1",
                         "hzntHOME.DAT", "hzntATL.IDX",  "hzntATL.XRF",  "hzntm.ov1",
                         "hzntm.ov2"};
  for (const char* name : files) {
    HzntSession s;
    std::filesystem::remove(name);
    s.Run("");
    ExpectFault(s, 53, name);
    // The report names the fault and the file.
    EXPECT_EQ(s.Row(1).substr(0, 14), "File not found") << name;
    EXPECT_NE(LowerCase(s.Row(2)).find(LowerCase(name)), std::string::npos) << s.Row(2);
  }
  // The introduction image is needed only on a first run.
  HzntSession first;
  first.dir.Write("hzntmain.cfg", "N\r\n");
  std::filesystem::remove("hznt.ov0");
  first.Run("");
  ExpectFault(first, 53, "hznt.ov0 on a first run");
  HzntSession later;
  std::filesystem::remove("hznt.ov0");
  later.Run("");
  EXPECT_TRUE(ShowsMainScreen(later));
}

TEST(HzntStartup, FilesThatEndEarlyStopWithInputPastEnd) {
  std::string xref36;
  for (int i = 0; i < 36; ++i) xref36 += "!\r\n";
  std::string home20;
  {
    HzntSession s;
    const std::string home = s.dir.Read("hzntHOME.DAT");
    std::size_t at = 0;
    for (int i = 0; i < 20; ++i) at = home.find("\r\n", at) + 2;
    home20 = home.substr(0, at);
  }
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {{"hzntmain.cfg", ""}, {"hzntss#.DAT", ""}, {"hzntss#.DAT", "\r\n\r\n"},
               {"hzntATL.XRF", xref36}, {"hzntHOME.DAT", home20}};
  for (const auto& c : cases) {
    HzntSession s;
    s.dir.Write(c.name, c.bytes);
    s.Run("");
    ExpectFault(s, 62, c.name);
  }
}

TEST(HzntStartup, HomeRecordFaultsNameTheLineAndTheValue) {
  const struct {
    const char* from;  // replaced in the fixture's home record
    const char* to;
    int code;
    const char* row1;
    const char* row3;
  } cases[] = {
      {",-75 \r\n", " \r\n", 62, "Input past end of file", "Line 20 has 3 items of 4"},
      {" 40 ,-75 \r\n", " 95 ,-75 \r\n", 80, "Value out of range", "Line 20: latitude 95 is beyond 90"},
      {" 5 , 0 ,W,", " 88 , 39 ,W,", 80, "Value out of range", "Line 21: hours 88 are not 0 to 24"},
  };
  for (const auto& c : cases) {
    HzntSession s;
    std::string home = s.dir.Read("hzntHOME.DAT");
    const std::size_t at = home.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from << " in " << home;
    s.dir.Write("hzntHOME.DAT", home.replace(at, std::string(c.from).size(), c.to));
    s.Run("");
    ExpectFault(s, c.code, c.to);
    EXPECT_EQ(s.Row(1).substr(0, std::string(c.row1).size()), c.row1);
    EXPECT_EQ(s.Row(2).substr(0, 18), "File: hzntHOME.DAT");
    EXPECT_EQ(s.Row(3).substr(0, std::string(c.row3).size()), c.row3);
  }
}

TEST(HzntStartup, AFailedStartUpLeavesNothingItCreated) {
  // The cross-reference file is read after index.ovf is made and the atlas
  // data file opened: a start-up that fails there removes both.
  for (bool dataMissing : {false, true}) {
    HzntSession s;
    std::filesystem::remove("hzntATL.XRF");
    if (dataMissing) std::filesystem::remove("hzntATL.DAT");
    const std::string data = s.dir.Read("hzntATL.DAT");
    s.Run("");
    ExpectFault(s, 53, "hzntATL.XRF");
    EXPECT_FALSE(s.dir.Exists("index.ovf")) << dataMissing;
    EXPECT_EQ(s.dir.Exists("hzntATL.DAT"), !dataMissing);
    if (!dataMissing) {
      EXPECT_EQ(s.dir.Read("hzntATL.DAT"), data);
    }
  }
  // A fault before the index is loaded leaves an earlier run's overflow file
  // as it was: this start-up did not make it.
  HzntSession early;
  early.dir.Write("index.ovf", "from an earlier run\r\n");
  std::filesystem::remove("hzntHOME.DAT");
  early.Run("");
  ExpectFault(early, 53, "hzntHOME.DAT");
  EXPECT_EQ(early.dir.Read("index.ovf"), "from an earlier run\r\n");
}

void SetAge(const char* name, int seconds) {
  namespace fs = std::filesystem;
  fs::last_write_time(name, fs::file_time_type::clock::now() + std::chrono::seconds(seconds));
}

TEST(HzntStartup, StaleRewriteFilesOfAnEarlierProgramAreRemoved) {
  HzntSession s;
  // A rewrite stopped by a kill leaves its hidden temporary file behind.
  s.dir.Write(".hz-rewrite-Ab12Cd", "a whole copy of some file");
  SetAge(".hz-rewrite-Ab12Cd", -3600);
  // Not older than this program: another program may be writing it now.
  s.dir.Write(".hz-rewrite-Zz99yy", "being written");
  SetAge(".hz-rewrite-Zz99yy", 3600);
  // Not of the pattern: left alone whatever their age.
  for (const char* other : {".hz-rewrite-short", ".hz-rewrite-Ab12Cd7", "x.hz-rewrite-Ab12Cd"}) {
    s.dir.Write(other, "not ours");
    SetAge(other, -3600);
  }
  s.Run("");
  EXPECT_TRUE(ShowsMainScreen(s));
  EXPECT_FALSE(s.dir.Exists(".hz-rewrite-Ab12Cd"));
  EXPECT_TRUE(s.dir.Exists(".hz-rewrite-Zz99yy"));
  for (const char* other : {".hz-rewrite-short", ".hz-rewrite-Ab12Cd7", "x.hz-rewrite-Ab12Cd"})
    EXPECT_TRUE(s.dir.Exists(other)) << other;
}

TEST(HzntStartup, AnInterruptedResortIsFinishedOrUndone) {
  const std::vector<FixturePlace> old = test::SmallAtlas();
  std::vector<FixturePlace> sorted(old.rbegin(), old.rend());
  const std::string oldData = test::FixtureAtlasData(old), oldIndex = test::FixtureIndexText(old);
  const std::string newData = test::FixtureAtlasData(sorted), newIndex = test::FixtureIndexText(sorted);
  const struct {
    const char* what;
    bool dataRenamed;  // the sorted work file already moved over hzntATL.DAT
    bool indexWritten; // the new index waits in its work file
    bool expectNew;
  } cases[] = {
      {"stopped while the work file was written", false, false, false},
      {"stopped while the new index was written", false, true, false},
      {"stopped between the two renames", true, true, true},
  };
  for (const auto& c : cases) {
    HzntSession s;
    s.dir.Write("hzntATL.DAT", c.dataRenamed ? newData : oldData);
    s.dir.Write("hzntATL.IDX", oldIndex);
    if (!c.dataRenamed) s.dir.Write("HZNTATL.SRT", newData.substr(0, 100));
    if (c.indexWritten) s.dir.Write("hzntATL.IXN", newIndex);
    s.Run("");
    EXPECT_TRUE(ShowsMainScreen(s)) << c.what;
    EXPECT_FALSE(s.dir.Exists("HZNTATL.SRT")) << c.what;
    EXPECT_FALSE(s.dir.Exists("hzntATL.IXN")) << c.what;
    EXPECT_EQ(s.dir.Read("hzntATL.DAT"), c.expectNew ? newData : oldData) << c.what;
    EXPECT_EQ(s.dir.Read("hzntATL.IDX"), c.expectNew ? newIndex : oldIndex) << c.what;
  }
}

TEST(HzntStartup, ImageWithoutItsMarkerIsABadFileMode) {
  HzntSession s;
  std::string image = s.dir.Read("hzntlog2.ov1");
  image[0] = 'x';
  s.dir.Write("hzntlog2.ov1", image);
  s.Run("");
  ExpectFault(s, 54, "hzntlog2.ov1");
}

TEST(HzntStartup, MissingAtlasDataFileIsCreatedEmpty) {
  HzntSession s;
  std::filesystem::remove("hzntATL.DAT");
  s.Run("");
  EXPECT_TRUE(ShowsMainScreen(s));
  ASSERT_TRUE(s.dir.Exists("hzntATL.DAT"));
  EXPECT_EQ(s.dir.Read("hzntATL.DAT"), "");
}

std::vector<FixturePlace> Numbered(int count) {
  std::vector<FixturePlace> places;
  for (int i = 1; i <= count; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "PLACE %04d", i);
    places.push_back({"QA", name, 10, 20, 1, "AF"});
  }
  return places;
}

TEST(HzntStartup, ThousandEntriesStayInMemory) {
  HzntFixture f;
  f.places = Numbered(1000);
  HzntSession s(f);
  s.Run("");
  ASSERT_TRUE(s.dir.Exists("index.ovf"));
  EXPECT_EQ(s.dir.Read("index.ovf"), "");
}

TEST(HzntStartup, EntryBeyondTheThousandGoesToTheOverflowFileAndIsFound) {
  HzntFixture f;
  f.places = Numbered(1001);
  HzntSession s(f);
  s.options.mouse = false;
  // Find the last entry by its name alone and choose it.
  s.Run("tQA{Enter}PLACE 1001{Enter}1{Enter}");
  const std::string overflow = s.dir.Read("index.ovf");
  EXPECT_EQ(std::count(overflow.begin(), overflow.end(), '\n'), 1);
  EXPECT_NE(overflow.find("~QA~PLACE 1001~ 1001\r\n"), std::string::npos) << overflow;
  const std::string to = " To: QA        PLACE 1001 (AF)      ";
  EXPECT_EQ(s.Row(23).substr(0, to.size()), to);
}

// A full disk (here a file-size limit) while the overflow file is written:
// the report names index.ovf, and the file does not stay.
TEST(HzntStartup, AFullDiskAtTheOverflowFileNamesIt) {
  HzntFixture f;
  f.places = Numbered(1200);
  HzntSession s(f);
  {
    test::FileSizeLimit full(1000);
    s.Run("");
  }
  EXPECT_EQ(s.Row(1).substr(0, 9), "Disk full");
  EXPECT_EQ(s.Row(2).substr(0, 16), "File: index.ovf ");
  EXPECT_FALSE(s.dir.Exists("index.ovf"));
}

TEST(HzntStartup, OverflowFileIsMadeAnewAtEveryStart) {
  HzntSession s;
  s.dir.Write("index.ovf", "left from an earlier run\r\n");
  s.Run("");
  EXPECT_EQ(s.dir.Read("index.ovf"), "");
}

}  // namespace
}  // namespace hz
