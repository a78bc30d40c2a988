// The home editor on the headless device: what the form shows, the whole file
// it writes after Escape (byte for byte), the values that change on every
// rewrite, the field checks, F4, the error handler, a failed write, random
// keys, and the main program reading what was written.
#include "editors/home/hzntedhm.h"

#include <sys/stat.h>

#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/pc/errors.h"
#include "main/hznt.h"
#include "tests/support/golden.h"
#include "tests/support/editor_session.h"
#include "tests/support/hznt_fixture.h"

namespace hz {
namespace {

using test::EditorSession;
using test::HeadlessRun;

// hzntHOME.DAT as a list of its 22 lines.
std::vector<std::string> HomeLines() {
  std::vector<std::string> lines = {" 40.28333 ,-75.05 , 0 , 1 ", " 10 ,H, 6.5 "};
  for (int k = 3; k <= 17; ++k) lines.push_back(" 15 ,V, 0 ");
  lines.push_back(" 100 , 3 ,X");
  lines.push_back("W3XYZ,PHILADELPHIA, 1 , 0 , 0 ");
  lines.push_back("W3XYZ,PHILADELPHIA, 39.95 ,-75.16667 ");
  lines.push_back(" 5 , 0 ,W, 4 , 0 ,W,T7,T8");
  lines.push_back("LAST,x");
  return lines;
}

std::string FileOf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// The file of these lines as the editor writes it when nothing was edited:
// heights through whole feet (10 m -> 33 ft -> 10.06098 m, 15 m -> 49 ft),
// line 20 the position of line 1, line 21's offset and item 7 twice, the line
// 22 flag "Y".
std::vector<std::string> RewrittenLines() {
  std::vector<std::string> lines = HomeLines();
  lines[1] = " 10.06098 ,H, 6.5 ";
  for (int k = 3; k <= 17; ++k) lines[static_cast<size_t>(k - 1)] = " 14.93902 ,V, 0 ";
  lines[19] = "W3XYZ,PHILADELPHIA, 40.28333 ,-75.05 ";
  lines[20] = " 5 , 0 ,W, 5 , 0 ,W,T7,T7";
  lines[21] = "LAST,Y";
  return lines;
}

struct HomeSession : EditorSession {
  explicit HomeSession(const std::vector<std::string>& lines = HomeLines()) {
    dir.Write("hzntHOME.DAT", FileOf(lines));
    dir.CopyFromSource("data/hzntedhm.ov1");
  }
  HeadlessRun& Run(const std::string& keys) {
    return EditorSession::Run([](Pc& pc) { return RunHomeEditor(pc); }, keys);
  }
  std::string Home() const { return dir.Read("hzntHOME.DAT"); }
};

// The position as the form shows it: degrees, minutes and letter of the
// latitude (row 8) and of the longitude (row 10), joined by "|".
std::string LatitudeShown(const HomeSession& s) {
  return s.Text(8, 36, 2) + "|" + s.Text(8, 44, 2) + "|" + s.Text(8, 57, 1);
}
std::string LongitudeShown(const HomeSession& s) {
  return s.Text(10, 36, 3) + "|" + s.Text(10, 44, 2) + "|" + s.Text(10, 57, 1);
}

TEST(HomeEditor, BesideTheOffsetTheComputersZone) {
  // The record's 5 W stays in its fields; row 15 says what the clock's zone
  // gives now, so that nothing needs setting.
  struct Case {
    const char* zone;
    const char* clock;
    const char* text;
  } cases[] = {
      {"America/New_York", "2026-07-15 12:00:00", "the computer says 4 W (summer time)"},
      {"America/New_York", "2027-01-15 12:00:00", "the computer says 5 W (standard time)"},
      {"Asia/Kolkata", "2026-07-15 12:00:00", "the computer says 5:30 E (standard time)"},
      {"Australia/Lord_Howe", "2027-01-15 12:00:00", "the computer says 11 E (summer time)"},
      {"UTC", "2026-07-15 12:00:00", "the computer says 0 (standard time)"},
  };
  for (const Case& c : cases) {
    HomeSession s;
    s.options.zone = c.zone;
    s.options.clock = c.clock;
    s.Run("");
    const std::string text = c.text;
    EXPECT_EQ(s.Text(kComputerZoneRow, kComputerZoneColumn, static_cast<int>(text.size()) + 1), text + " ") << c.zone;
    EXPECT_EQ(s.Attr(kComputerZoneRow, kComputerZoneColumn), 0x57) << c.zone;
    // The offset's fields and the rows of the form are where they were.
    EXPECT_EQ(s.Text(14, 26, 2), " 5");
    EXPECT_EQ(s.Text(14, 40, 1), "W");
    EXPECT_EQ(s.Text(14, 5, 10), "UTC offset");
    EXPECT_EQ(s.Text(16, 2, 78), std::string(78, ' '));
    EXPECT_EQ(s.run->pc.CursorRow(), 6);
    EXPECT_EQ(s.run->pc.CursorCol(), 32);
  }
}

TEST(HomeEditor, TheFormShowsLineOnesPositionAndLineNineteensNames) {
  std::vector<std::string> lines = HomeLines();
  lines[18] = "K1ABC,SOMEWHERE, 1 , 0 , 0 ";  // line 20 says otherwise
  HomeSession s(lines);
  s.Run("");
  ASSERT_EQ(s.run->result.end, RunEnd::kKeysUsedUp);
  EXPECT_EQ(s.Text(6, 32, 12), "K1ABC       ");
  EXPECT_EQ(s.Text(6, 50, 25), "SOMEWHERE" + std::string(16, ' '));
  EXPECT_EQ(LatitudeShown(s), "40|17|N");
  EXPECT_EQ(LongitudeShown(s), " 75| 3|W");
  EXPECT_EQ(s.Text(14, 26, 2), " 5");
  EXPECT_EQ(s.Text(14, 33, 2), " 0");
  EXPECT_EQ(s.Text(14, 40, 1), "W");
  EXPECT_TRUE(test::MatchesScreenText(*s.run, "hzntedhm_form"));
  // Colour mode: the fields in 14 on 1; the status line 15 on 1; the cursor a
  // block at the start of the call sign.
  EXPECT_EQ(s.Attr(6, 32), 0x1E);
  EXPECT_EQ(s.Attr(25, 1), 0x1F);
  EXPECT_EQ(s.Attr(25, 78), 0x1F);
  EXPECT_EQ(s.run->pc.CursorRow(), 6);
  EXPECT_EQ(s.run->pc.CursorCol(), 32);
  EXPECT_TRUE(s.run->pc.CursorVisible());
  EXPECT_EQ(s.run->pc.CursorStartLine(), 0);
  EXPECT_EQ(s.run->pc.CursorEndLine(), 13);
  EXPECT_EQ(s.Home(), FileOf(lines)) << "nothing written before Escape";
  // The key legend names Ctrl+End beside the moves.
  EXPECT_EQ(s.Text(22, 44, 32), "Ctrl+End = clear to end of field");
}

TEST(HomeEditor, EscapeAtOnceRewritesTheSameStationWithTheValuesThatAlwaysChange) {
  HomeSession s;
  s.Run("{Esc}");
  EXPECT_TRUE(s.StartedMain());
  EXPECT_EQ(s.Home(), FileOf(RewrittenLines()));
  // A second round changes nothing more.
  s.Run("{Esc}");
  EXPECT_EQ(s.Home(), FileOf(RewrittenLines()));
  EXPECT_EQ(s.Files().size(), 2u) << "no temporary file left";
}

TEST(HomeEditor, AnEnteredPositionGoesToLinesOneAndTwentyAndShowsAgain) {
  std::vector<std::string> lines = HomeLines();
  lines[0] = " 0 , 0 , 0 , 1 ";
  HomeSession s(lines);
  // Call sign and place name passed with Enter; 40 17 N fill their fields and
  // move on by themselves; 75 and 3 are ended with Enter; W moves on.
  s.Run("{Enter}{Enter}4017n75{Enter}3{Enter}w{Esc}");
  ASSERT_TRUE(s.StartedMain());
  std::vector<std::string> want = RewrittenLines();
  want[0] = " 40.28333 ,-75.05 , 0 , 1 ";
  want[18] = "W3XYZ,PHILADELPHIA, 1 , 0 ,-1 ";  // the longitude moved by 75 degrees
  EXPECT_EQ(s.Home(), FileOf(want));
  s.Run("");
  EXPECT_EQ(LatitudeShown(s), "40|17|N");
  EXPECT_EQ(LongitudeShown(s), " 75| 3|W");
}

// One line of the rewritten file after the keys, starting from the fixture
// with one line replaced.
struct LineCase {
  const char* what;
  int changedLine;  // 0: none
  const char* changedTo;
  const char* keys;
  int line;  // of the written file
  const char* want;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.what; }

class HomeLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(HomeLine, IsWrittenSo) {
  const LineCase& c = GetParam();
  std::vector<std::string> lines = HomeLines();
  if (c.changedLine > 0) lines[static_cast<size_t>(c.changedLine - 1)] = c.changedTo;
  HomeSession s(lines);
  s.Run(c.keys);
  ASSERT_TRUE(s.StartedMain()) << s.run->Screen();
  const std::string text = s.Home();
  std::vector<std::string> written;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    written.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(written.size(), 22u);
  EXPECT_EQ(written[static_cast<size_t>(c.line - 1)], c.want);
}

INSTANTIATE_TEST_SUITE_P(
    HomeEditor, HomeLine,
    ::testing::Values(
        LineCase{"adapter 0 forces monochrome 1 and raises the flag", 19,
                 "W3XYZ,PHILADELPHIA, 0 , 0 , 0 ", "{Esc}", 19, "W3XYZ,PHILADELPHIA, 0 , 1 ,-1 "},
        LineCase{"adapter 0 with monochrome 1 already: no flag", 19, "W3XYZ,PHILADELPHIA, 0 , 1 , 0 ",
                 "{Esc}", 19, "W3XYZ,PHILADELPHIA, 0 , 1 , 0 "},
        LineCase{"line 22 flag x becomes Y", 0, "", "{Esc}", 22, "LAST,Y"},
        LineCase{"line 22 flag N stays", 22, "LAST,N", "{Esc}", 22, "LAST,N"},
        LineCase{"line 22 flag N and blanks stays N", 22, "LAST,N  ", "{Esc}", 22, "LAST,N"},
        LineCase{"latitude 90 59 passes each field's check", 0, "", "{Enter}{Enter}9059{Esc}", 1,
                 " 90.98333 ,-75.05 , 0 , 1 "},
        LineCase{"s in field 5 is stored as S", 0, "", "{Enter}{Enter}{Enter}{Enter}s{Esc}", 1,
                 "-40.28333 ,-75.05 , 0 , 1 "},
        LineCase{"offset 24 is accepted", 0, "", "{Up}{Up}{Up}24{Esc}", 21, " 24 , 0 ,W, 24 , 0 ,W,T7,T7"},
        LineCase{"a comma in the call sign is written as a blank", 0, "", "W3,XYZ{Esc}", 20,
                 "W3 XYZ,PHILADELPHIA, 40.28333 ,-75.05 "},
        LineCase{"the call sign is taken back without trailing blanks", 0, "", "K1A   {Esc}", 19,
                 "K1A,PHILADELPHIA, 1 , 0 , 0 "},
        LineCase{"the place name likewise", 0, "", "{Enter}BOSTON{Del}{Del}{Del}{Del}{Del}{Del}{Esc}", 20,
                 "W3XYZ,BOSTON, 40.28333 ,-75.05 "},
        LineCase{"typed over, the place name keeps its old tail", 0, "", "{Enter}MUNICH{Esc}", 20,
                 "W3XYZ,MUNICHELPHIA, 40.28333 ,-75.05 "},
        LineCase{"Ctrl+End clears the tail after the typing", 0, "", "{Enter}MUNICH{CtrlEnd}{Esc}", 20,
                 "W3XYZ,MUNICH, 40.28333 ,-75.05 "},
        LineCase{"Ctrl+End at the start clears the call sign", 0, "", "{CtrlEnd}K1A{Esc}", 20,
                 "K1A,PHILADELPHIA, 40.28333 ,-75.05 "},
        LineCase{"a longitude within a degree of line 1's keeps the flag", 0, "",
                 "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}59{Esc}", 19,
                 "W3XYZ,PHILADELPHIA, 1 , 0 , 0 "},
        LineCase{"the flag compares with line 1, not line 20", 20, "W3XYZ,PHILADELPHIA, 0 , 10 ", "{Esc}",
                 19, "W3XYZ,PHILADELPHIA, 1 , 0 , 0 "},
        LineCase{"east of Greenwich", 0, "", "{Up}{Up}{Up}{Up}e{Esc}", 20,
                 "W3XYZ,PHILADELPHIA, 40.28333 , 75.05 "}),
    [](const ::testing::TestParamInfo<LineCase>& test) { return "Case" + std::to_string(test.index); });

TEST(HomeEditor, AnOffsetOf25IsRefusedWithItsMessage) {
  HomeSession s;
  s.Run("{Up}{Up}{Up}25{Esc}");
  ASSERT_EQ(s.run->result.end, RunEnd::kKeysUsedUp);
  const std::string message = " The maximum value allowed in this field is  24";
  EXPECT_EQ(s.Text(25, 17, static_cast<int>(message.size())), message);
  EXPECT_EQ(s.run->pc.CursorRow(), 14);
  EXPECT_EQ(s.Home(), FileOf(HomeLines()));
}

TEST(HomeEditor, AnyLetterButNOrSIsRefusedInField5) {
  HomeSession s;
  s.Run("{Enter}{Enter}{Enter}{Enter}x");
  const std::string message = " Only 'N' or 'S' can be entered here. Please re-enter. ";
  EXPECT_EQ(s.Text(25, 13, static_cast<int>(message.size())), message);
  EXPECT_EQ(s.Text(8, 57, 1), "N");
  EXPECT_EQ(s.run->device.Beeps(), 1);
}

TEST(HomeEditor, F4AfterChangesLeavesTheFileUntouched) {
  HomeSession s;
  const auto before = s.Files();
  s.Run("K9ZZZ{Enter}ELSEWHERE{Enter}12{F4}");
  EXPECT_TRUE(s.StartedMain());
  EXPECT_EQ(s.Files(), before);
}

TEST(HomeEditor, OtherFunctionKeysDoNothing) {
  HomeSession s;
  s.Run("{F1}{F2}{F3}{F5}{F6}{F7}{F8}{F9}{F10}");
  EXPECT_EQ(s.run->result.end, RunEnd::kKeysUsedUp);
  EXPECT_EQ(s.Home(), FileOf(HomeLines()));
}

TEST(HomeEditor, MonochromeFieldColours) {
  std::vector<std::string> lines = HomeLines();
  lines[18] = "W3XYZ,PHILADELPHIA, 1 , 1 , 0 ";
  HomeSession mono(lines);
  mono.Run("");
  EXPECT_EQ(mono.Attr(6, 32), 0x0F);
  EXPECT_EQ(mono.Attr(14, 40), 0x0F);
  lines[18] = "W3XYZ,PHILADELPHIA, 0 , 0 , 0 ";  // a CGA counts as monochrome
  HomeSession cga(lines);
  cga.Run("");
  EXPECT_EQ(cga.Attr(6, 32), 0x0F);
}

// The equipment byte of a monochrome adapter (initial video mode 80 by 25
// monochrome): the monochrome text page, the same layout.
TEST(HomeEditor, AMonochromeAdapterGetsTheMonochromePageAndTheSameForm) {
  for (const int equipment : {0x20, 0x30}) {
    HomeSession s;
    s.options.before = [equipment](Pc& pc) { pc.SetEquipmentByte(equipment); };
    HomeEditor editor;
    s.EditorSession::Run([&editor](Pc& pc) { return RunHomeEditor(pc, editor); }, "");
    EXPECT_EQ(editor.videoSegment, equipment == 0x30 ? 0xB000 : 0xB800);
    EXPECT_EQ(s.Text(6, 32, 12), "W3XYZ       ");
    EXPECT_EQ(s.Row(3).find("Home station"), 34u);  // column 35
  }
}

// The error handler: the disk message for the disk errors, then the fatal
// report below it; nothing written, the main program not started.
TEST(HomeEditor, AMissingHomeRecordGetsTheDiskMessageAndCode53) {
  HomeSession s;
  s.dir.Write("hzntHOME.DAT", "");
  std::remove((s.dir.Path() + "/hzntHOME.DAT").c_str());
  const auto before = s.Files();
  s.Run(" ");
  EXPECT_TRUE(s.EndedWithError(kFileNotFound));
  EXPECT_EQ(s.run->RowUtf8(10), "There is a problem finding a file on the disk.   Error code= 53");
  EXPECT_EQ(s.run->RowUtf8(11), "(HINT:Check disk for .SCR file)");
  EXPECT_EQ(s.run->RowUtf8(12), "");
  EXPECT_EQ(s.run->RowUtf8(13), "File not found");
  EXPECT_EQ(s.run->RowUtf8(16), "Hit any key to return to system");
  EXPECT_EQ(s.run->pc.LastPortValue(0x3D8), 0x29);
  EXPECT_EQ(s.Files(), before);
}

TEST(HomeEditor, AShortHomeRecordIsError62OnAClearedScreen) {
  std::vector<std::string> lines = HomeLines();
  lines.pop_back();  // 21 lines
  HomeSession s(lines);
  const auto before = s.Files();
  s.Run(" ");
  EXPECT_TRUE(s.EndedWithError(kInputPastEnd));
  EXPECT_EQ(s.run->RowUtf8(1), "Input past end of file");
  EXPECT_EQ(s.run->RowUtf8(10), "");
  EXPECT_EQ(s.Files(), before);
}

TEST(HomeEditor, FormImageFaults) {
  const struct {
    const char* what;
    std::string image;  // empty: no image file
    int code;
    bool diskMessage;
  } cases[] = {
      {"missing", "", kFileNotFound, true},
      {"without its marker", std::string("\xFC\x00\xB8\x00\x00\xA0\x0F", 7) + std::string(4000, ' '),
       kBadFileMode, false},
      {"shorter than its length", std::string("\xFD\x00\xB8\x00\x00\xA0\x0F", 7) + std::string(100, ' '),
       kInputPastEnd, false},
  };
  for (const auto& c : cases) {
    HomeSession s;
    std::remove((s.dir.Path() + "/hzntedhm.ov1").c_str());
    if (!c.image.empty()) s.dir.Write("hzntedhm.ov1", c.image);
    const auto before = s.Files();
    s.Run("{Esc}");
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(s.EndedWithError(c.code));
    EXPECT_EQ(s.run->RowUtf8(10).rfind("There is a problem", 0) == 0, c.diskMessage);
    EXPECT_EQ(s.Files(), before);
  }
}

TEST(HomeEditor, AFailedWriteKeepsTheOldFileWholeAndReportsIt) {
  HomeSession s;
  const auto before = s.Files();
  {
    test::FileSizeLimit full(100);  // the record is longer
    s.Run("K9ZZZ{Esc}");
  }
  EXPECT_TRUE(s.EndedWithError(kDiskFull));
  EXPECT_EQ(s.run->RowUtf8(1), "Disk full");
  EXPECT_EQ(s.Files(), before) << "the old file whole, no temporary file left";
}

TEST(HomeEditor, AMissingMainProgramGoesToTheErrorHandler) {
  HomeSession s;
  std::remove((s.dir.Path() + "/hznt").c_str());
  s.Run("{F4}");
  EXPECT_TRUE(s.EndedWithError(kFileNotFound));
  EXPECT_EQ(s.run->RowUtf8(10), "There is a problem finding a file on the disk.   Error code= 53");
}

// Random keys of every kind but Escape and F4: no fault, no field wider than
// its width, nothing written, no program started.
TEST(HomeEditor, RandomKeysWriteNothing) {
  const char* const keys[] = {"0", "1", "5", "9", "a", "N", "s", "e", "W", "x", "+", "-", ".", " ", ",",
                              "\"", "~", "\x7f", "{Enter}", "{Left}", "{Right}", "{Up}", "{Down}",
                              "{Home}", "{End}", "{Ins}", "{Del}", "{Bksp}", "{Tab}", "{F1}", "{F2}",
                              "{F5}", "{F10}"};
  std::mt19937 random(8202);
  for (int round = 0; round < 30; ++round) {
    HomeSession s;
    const auto before = s.Files();
    std::string script;
    const int count = 50 + static_cast<int>(random() % 400);
    for (int i = 0; i < count; ++i) script += keys[random() % std::size(keys)];
    HomeEditor editor;
    s.EditorSession::Run([&editor](Pc& pc) { return RunHomeEditor(pc, editor); }, script);
    SCOPED_TRACE(script);
    ASSERT_EQ(s.run->result.end, RunEnd::kKeysUsedUp);
    ASSERT_EQ(editor.engine.fieldText.size(), 11u);
    for (size_t i = 0; i < editor.engine.fields.size(); ++i)
      EXPECT_EQ(static_cast<int>(editor.engine.fieldText[i].size()), editor.engine.fields[i].width);
    EXPECT_EQ(s.Files(), before);
  }
}

// The main program reads what the editor wrote: the new call sign and the
// grid square of the new position in its header.
TEST(HomeEditor, TheMainProgramShowsTheEditedStation) {
  test::HzntSession s;
  s.dir.CopyFromSource("data/hzntedhm.ov1");
  s.dir.Write("hznt", "#!/bin/sh\n");
  ::chmod((s.dir.Path() + "/hznt").c_str(), 0755);
  s.Run("");
  EXPECT_EQ(s.Row(1).substr(0, 38), " From: W1XYZ TESTVILLE    GrSq: FN20MA");
  s.RunProgramWith([](Pc& pc) { return RunHomeEditor(pc); },
                   "K2NEW       NEW CITY{Del}{Enter}5130n0{Enter}7{Enter}w{Esc}");
  ASSERT_EQ(s.run->result.end, RunEnd::kStart);
  s.Run("");
  EXPECT_EQ(s.Row(1).substr(0, 37), " From: K2NEW NEW CITY    GrSq: IO91WM");
}

}  // namespace
}  // namespace hz
