// The mode menu and the temporary home location on the headless device, and
// ROAM mode: the target under the mouse, the wraps at the map edges and the
// arrow keys.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/golden.h"
#include "tests/support/hznt_fixture.h"
#include "tests/support/screen_text.h"

namespace hz {
namespace {

using test::HzntSession;
using test::At;
using test::kDeg;
using test::Pad;
using test::RowOf;

const std::string kStoredHeader = Pad("From: W1XYZ TESTVILLE    GrSq: FN20MA", 49);
const std::string kEngland = "tG{Enter}{Enter}1{Enter} ";

TEST(HzntMode, MenuTextsFollowModeAndTemporaryHome) {
  HzntSession roam;
  roam.Run("m");
  EXPECT_EQ(At(roam, 12, 20, 21), "***  Mode select  ***");
  EXPECT_EQ(At(roam, 14, 22, 34), "Enter 'P' to Change to PROMPT mode");
  EXPECT_EQ(At(roam, 15, 22, 35), "Enter 'T' to use temporary home QTH");
  EXPECT_TRUE(test::MatchesScreenText(*roam.run, "hznt_mode_menu"));
  HzntSession prompt;
  prompt.options.mouse = false;
  prompt.Run("m");
  EXPECT_EQ(At(prompt, 14, 22, 34), Pad("Enter 'R' to change to ROAM mode", 34));
  HzntSession temp;
  temp.Run("mt{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}m");
  const std::string quit = "Enter 'T' to quit using temporary home QTH";
  EXPECT_EQ(At(temp, 15, 22, quit.size()), quit);
}

TEST(HzntMode, AnyKeyClearsTheTargetLinesAndRedrawsTheMap) {
  HzntSession s;
  s.Run("");
  ASSERT_NE(s.Row(23), std::string(80, ' '));  // ROAM mode's lines
  // Into PROMPT mode without a target: the lines are cleared and not printed.
  s.Run("mp");
  EXPECT_EQ(s.Row(23), std::string(80, ' '));
  EXPECT_EQ(s.Row(24), std::string(80, ' '));
  EXPECT_EQ(At(s, 12, 20, 21), std::string(21, ' '));
  HzntSession q;
  q.options.mouse = false;
  q.Run(kEngland + "mq");
  EXPECT_EQ(At(q, 12, 20, 21), std::string(21, ' '));
  EXPECT_EQ(At(q, 23, 2, 6), "To: G ");  // printed again by the next pass
}

TEST(HzntMode, TemporaryHomeEntry) {
  HzntSession s;
  s.options.mouse = false;
  s.Run("mt");
  EXPECT_EQ(At(s, 12, 20, 34), "***  Enter temporary home QTH  ***");
  EXPECT_EQ(At(s, 15, 22, 12), "Enter Call: ");
  EXPECT_EQ(At(s, 16, 22, 12), "       QTH: ");
  EXPECT_EQ(At(s, 17, 22, 31), " Longitude:        " + kDeg + "    '   E/W");
  EXPECT_EQ(At(s, 18, 22, 31), " Latitude:         " + kDeg + "    '   N/S");
  EXPECT_EQ(At(s, 17, 41, 1), kDeg);
  EXPECT_EQ(At(s, 17, 46, 1), "'");
  EXPECT_EQ(At(s, 17, 50, 3), "E/W");
}

TEST(HzntMode, EscapeInTheTemporaryHomeLeavesTheHomeAsItWas) {
  // Escape in any of the eight entries: the stored home stays, no temporary
  // home is in force, and the main screen is back.
  const std::string fields[] = {"K2ABC", "AWAY", "0", "30", "W", "10", "0", "N"};
  for (int escapeAt = 0; escapeAt < 8; ++escapeAt) {
    std::string keys = kEngland + "mt";
    for (int k = 0; k < escapeAt; ++k) keys += fields[k] + "{Enter}";
    keys += fields[escapeAt] + "{Esc}";
    HzntSession s;
    s.options.mouse = false;
    s.Run(keys + "m");
    EXPECT_EQ(At(s, 1, 2, 49), kStoredHeader) << escapeAt;
    EXPECT_EQ(At(s, 15, 22, 35), "Enter 'T' to use temporary home QTH") << escapeAt;
    HzntSession back;
    back.options.mouse = false;
    back.Run(keys);
    EXPECT_EQ(At(back, 12, 20, 34), std::string(34, ' ')) << escapeAt;
    EXPECT_EQ(back.Row(24), RowOf("CQ Zone 14   Range  3535mi  5688km  3075nm  Bearing=  50" + kDeg))
        << escapeAt;
  }
}

TEST(HzntMode, TemporaryHomeChangesHeaderAndResultsAndGivesThemBack) {
  HzntSession s;
  s.options.mouse = false;
  const std::string enter =
      "mtK2ABC{Enter}AWAY{Enter}0{Enter}30{Enter}W{Enter}10{Enter}0{Enter}N{Enter}";
  s.Run(kEngland + enter);
  EXPECT_EQ(At(s, 1, 2, 49), Pad("From: K2ABC AWAY    GrSq: IK90SA", 49));
  // 10 N 0.5 W to ENGLAND: 4609.7 km, bearing 0.47.
  EXPECT_EQ(s.Row(24), RowOf("CQ Zone 14   Range  2865mi  4610km  2492nm  Bearing=   0" + kDeg));
  s.Run(kEngland + enter + "mt");
  EXPECT_EQ(At(s, 1, 2, 49), kStoredHeader);
  EXPECT_EQ(s.Row(24), RowOf("CQ Zone 14   Range  3535mi  5688km  3075nm  Bearing=  50" + kDeg));
}

TEST(HzntMode, EmptyOrZeroEntriesKeepTheStoredValues) {
  const struct {
    const char* fields;  // call, QTH, lon degrees, minutes, hemisphere, lat the same
    const char* header;
  } cases[] = {
      {"{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}",
       "From: W1XYZ TESTVILLE    GrSq: FN20MA"},
      // 0 degrees 30 minutes W is -0.5; a latitude of 0 keeps the stored 40.
      {"{Enter}{Enter}0{Enter}30{Enter}W{Enter}0{Enter}0{Enter}N{Enter}",
       "From: W1XYZ TESTVILLE    GrSq: IN90SA"},
      // Any hemisphere text but exactly W (or w) counts as east.
      {"{Enter}{Enter}0{Enter}30{Enter}West{Enter}{Enter}{Enter}{Enter}",
       "From: W1XYZ TESTVILLE    GrSq: JN00GA"},
      {"{Enter}{Enter}0{Enter}30{Enter}w{Enter}{Enter}{Enter}{Enter}",
       "From: W1XYZ TESTVILLE    GrSq: IN90SA"},
      {"X{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}",
       "From: X TESTVILLE    GrSq: FN20MA"},
  };
  for (const auto& c : cases) {
    HzntSession s;
    s.options.mouse = false;
    s.Run(std::string("mt") + c.fields);
    EXPECT_EQ(At(s, 1, 2, 49), Pad(c.header, 49)) << c.fields;
  }
}

TEST(HzntMode, LongNamesAreCutAndTheGridSquareStays) {
  HzntSession s;
  s.options.mouse = false;
  s.Run("mtW1XYZ{Enter}A VERY LONG PLACE NAME INDEED{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
        "{Enter}");
  EXPECT_EQ(At(s, 1, 2, 50), "From: W1XYZ A VERY LONG PLACE NAM    GrSq: FN20MA ");
}

TEST(HzntMode, PositionOffTheGlobeIsRefused) {
  // After the call sign: QTH, longitude degrees, minutes, hemisphere, the
  // same for the latitude.
  const std::string huge(40, '9');  // beyond the float range
  for (const std::string& fields :
       {std::string("{Enter}200{Enter}{Enter}E{Enter}{Enter}{Enter}{Enter}"),
        std::string("{Enter}{Enter}{Enter}{Enter}91{Enter}{Enter}S{Enter}"),
        std::string("{Enter}{Enter}{Enter}{Enter}") + huge + "{Enter}{Enter}{Enter}"}) {
    HzntSession s;
    s.options.mouse = false;
    s.Run("mtAWAY{Enter}" + fields);
    EXPECT_EQ(At(s, 19, 22, 37), "Not on the globe: N/S 0-90, E/W 0-180") << fields;
    s.Run("mtAWAY{Enter}" + fields + " m");
    EXPECT_EQ(At(s, 1, 2, 49), kStoredHeader) << fields;
    EXPECT_EQ(At(s, 15, 22, 35), "Enter 'T' to use temporary home QTH") << fields;
  }
}

TEST(HzntMode, StoredHomeRecordIsNeverWritten) {
  HzntSession s;
  const std::string before = s.dir.Read("hzntHOME.DAT");
  s.options.mouse = false;
  s.Run("mtK2ABC{Enter}AWAY{Enter}5{Enter}0{Enter}E{Enter}5{Enter}0{Enter}S{Enter}xy");
  EXPECT_EQ(s.run->result.end, RunEnd::kExit);
  EXPECT_EQ(s.dir.Read("hzntHOME.DAT"), before);
}

// ---- ROAM mode ----------------------------------------------------------

TEST(HzntRoam, TargetLinesFollowThePointer) {
  HzntSession s;
  s.Run("{Mouse 320 101 0}");
  // 51 N 0 E: the lines with the point's position and grid square.
  EXPECT_EQ(s.Row(23), RowOf("To:   0" + kDeg + " 0'E   51" + kDeg + " 0'N  G.S. JO01  "));
  EXPECT_EQ(s.Row(24), RowOf("Range  3546sm  5706km  3084nm  Bearing=  51" + kDeg));
  EXPECT_TRUE(s.run->pc.MouseCursorShown());
}

TEST(HzntRoam, PointerWrapsAtTheMapEdges) {
  const struct {
    const char* keys;
    int x, y;           // where the pointer ends
    const char* to;     // start of the "To:" line
  } cases[] = {
      // Longitude 180 and latitude 90 lie outside the grid: no grid square.
      {"{Mouse 8 175 0}", 629, 175, "To: 180\xF8 0'E    0\xF8 0'N  G.S.       "},
      {"{Mouse 630 175 0}", 9, 175, "To: 180\xF8 0'W    0\xF8 0'N  G.S. AJ00  "},
      {"{Mouse 320 308 0}", 320, 43, "To:   0\xF8 0'E   90\xF8 0'N  G.S.       "},
      {"{Mouse 320 42 0}", 320, 307, "To:   0\xF8 0'E   90\xF8 0'S  G.S. JA00  "},
  };
  for (const auto& c : cases) {
    HzntSession s;
    s.Run(c.keys);
    const MouseState m = s.run->pc.MouseRead();
    EXPECT_EQ(m.x, c.x) << c.keys;
    EXPECT_EQ(m.y, c.y) << c.keys;
    EXPECT_EQ(At(s, 23, 2, 37), Pad(c.to, 37)) << c.keys;
  }
}

// A {Mouse} point outside the frame is the pointer somewhere else on the
// desktop (over the title bar, another window): the mouse driver's cursor
// stays, no wrap moves the pointer, and the target holds.
TEST(HzntRoam, PointerOutsideTheWindowIsLeftAloneAndTheTargetHolds) {
  const std::string at320 = RowOf("To:   0" + kDeg + " 0'E   51" + kDeg + " 0'N  G.S. JO01  ");
  const struct {
    const char* keys;
    int x, y;        // the cursor afterwards
    bool inside;
    const char* to;  // the "To:" line, when it is not that of 320,101
  } cases[] = {
      {"{Mouse 320 101 0}{Mouse -1 101 0}", 320, 101, false, nullptr},    // left of the window
      {"{Mouse 320 101 0}{Mouse 640 101 0}", 320, 101, false, nullptr},   // right of it
      {"{Mouse 320 101 0}{Mouse 400 -30 0}", 320, 101, false, nullptr},   // over the title bar
      {"{Mouse 320 101 0}{Mouse 100 350 0}", 320, 101, false, nullptr},   // below it
      {"{Mouse 320 101 0}{Mouse 700 -20 1}", 320, 101, false, nullptr},   // a button out there
      {"{Mouse 320 101 0}{Mouse -1 101 0}{Wait 3000}", 320, 101, false, nullptr},
      // The arrow keys still move the cursor, with their wraps.
      {"{Mouse 320 101 0}{Mouse -1 101 0}{Left}", 319, 101, false,
       "To:   1\xF8 0'W   51\xF8 0'N  G.S. IO91  "},
      {"{Mouse 626 101 0}{Mouse 900 101 0}{Right}", 9, 101, false, nullptr},
      // Over the map's edge during a dialog, then away: the edge is not
      // wrapped from afar when the dialog ends.
      {"x{Mouse 5 100 0}{Mouse -1 -1 0}n", 5, 100, false, "To: 180\xF8 0'W   52\xF8 0'N  G.S. AO02  "},
      // Back over the picture, the pointer is followed and wrapped again.
      {"{Mouse 320 101 0}{Mouse -1 101 0}{Mouse 8 175 0}", 629, 175, true,
       "To: 180\xF8 0'E    0\xF8 0'N  G.S.       "},
  };
  for (const auto& c : cases) {
    HzntSession s;
    s.Run(c.keys);
    const MouseState m = s.run->pc.MouseRead();
    EXPECT_EQ(m.x, c.x) << c.keys;
    EXPECT_EQ(m.y, c.y) << c.keys;
    EXPECT_EQ(m.inside, c.inside) << c.keys;
    EXPECT_EQ(m.buttons, 0) << c.keys;
    if (c.to == nullptr && c.x == 320) {
      EXPECT_EQ(s.Row(23), at320) << c.keys;
      EXPECT_EQ(s.Row(24), RowOf("Range  3546sm  5706km  3084nm  Bearing=  51" + kDeg)) << c.keys;
    } else if (c.to != nullptr) {
      EXPECT_EQ(At(s, 23, 2, 37), Pad(c.to, 37)) << c.keys;
    }
  }
}

TEST(HzntRoam, ArrowKeysMoveThePointerAndWrap) {
  const struct {
    const char* keys;
    int x, y;
  } cases[] = {
      {"{Mouse 300 100 0}{Right}", 301, 100}, {"{Mouse 300 100 0}{Left}", 299, 100},
      {"{Mouse 300 100 0}{Down}", 300, 101},  {"{Mouse 300 100 0}{Up}", 300, 99},
      {"{Mouse 9 100 0}{Left}", 629, 100},    {"{Mouse 626 100 0}{Right}", 9, 100},
      {"{Mouse 300 307 0}{Down}", 300, 44},   {"{Mouse 300 43 0}{Up}", 300, 307},
      {"{Mouse 300 100 0}{Home}", 300, 100},
  };
  for (const auto& c : cases) {
    HzntSession s;
    s.Run(c.keys);
    const MouseState m = s.run->pc.MouseRead();
    EXPECT_EQ(m.x, c.x) << c.keys;
    EXPECT_EQ(m.y, c.y) << c.keys;
  }
}

TEST(HzntRoam, ArrowsDoNothingInPromptMode) {
  HzntSession p;
  p.Run("{Mouse 300 100 0}mp{Right}");
  EXPECT_EQ(p.run->pc.MouseRead().x, 300);
  EXPECT_FALSE(p.run->pc.MouseCursorShown());
}

TEST(HzntRoam, ChosenTargetComesBackAfterRoaming) {
  HzntSession s;
  s.Run("mp" + kEngland + "mr{Mouse 320 101 0}{Wait 100}mp");
  EXPECT_EQ(At(s, 23, 2, 27), "To: G         ENGLAND (EU) ");
  EXPECT_EQ(At(s, 24, 2, 46), "CQ Zone 14   Range  3535mi  5688km  3075nm  Be");
}

}  // namespace
}  // namespace hz
