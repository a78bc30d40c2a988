// The main loop on the headless device: the command line in both modes, the
// dialog box, the exit and master-file menus, and the header clock and the
// grey line while the loop and its menus wait.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/golden.h"
#include "tests/support/hznt_fixture.h"
#include "tests/support/screen_text.h"

namespace hz {
namespace {

using test::HzntFixture;
using test::HzntSession;
using test::At;
using test::kDeg;
using test::Pad;
using test::RowOf;

const std::string kRoamCommands = " (M)ode  m(U)f (P)rint (F)ile  e(X)it           (A)ntenna (G)lobe";
const std::string kPromptCommands = " (M)ode  m(U)f (P)rint (F)ile  e(X)it  (T)arget (A)ntenna (G)lobe";

// The map area's pixels.
std::vector<std::uint8_t> MapPixels(const HzntSession& s) {
  std::vector<std::uint8_t> out;
  const auto& px = s.run->pc.Pixels();
  for (int y = 42; y <= 305; ++y)
    for (int x = 10; x <= 629; ++x) out.push_back(px[static_cast<std::size_t>(y) * Pc::kWidth + x]);
  return out;
}

// The map as a fresh start at the same clock draws it: whatever a dialog box
// covered has been redrawn.
bool DialogGone(const HzntSession& s) {
  HzntSession fresh;
  fresh.options = s.options;
  fresh.Run("");
  return MapPixels(s) == MapPixels(fresh) && At(s, 12, 20, 10) == std::string(10, ' ');
}

void AddProgram(const HzntSession& s, const std::string& name) {
  s.dir.Write(name, "#!/bin/sh\n");
  ::chmod((s.dir.Path() + "/" + name).c_str(), 0755);
}

TEST(HzntLoop, CommandLineFollowsTheMode) {
  const struct {
    bool mouse;
    const char* keys;
    const std::string& commands;
  } cases[] = {
      {true, "", kRoamCommands},
      {true, "mp", kPromptCommands},
      {true, "mpmr", kRoamCommands},
      {false, "", kPromptCommands},
      {false, "mr", kPromptCommands},  // ROAM mode needs a mouse
      {false, "MR", kPromptCommands},
  };
  for (const auto& c : cases) {
    HzntSession s;
    s.options.mouse = c.mouse;
    s.Run(c.keys);
    EXPECT_EQ(s.Row(3).substr(0, c.commands.size()), c.commands) << c.keys << " mouse " << c.mouse;
  }
}

TEST(HzntLoop, TheModeStandsAtTheRightEndOfTheCommandLine) {
  const struct {
    bool mouse;
    const char* keys;
    const char* marker;
  } cases[] = {
      {true, "", "  ROAM"},  {true, "mp", "PROMPT"}, {true, "mpmr", "  ROAM"},
      {false, "", "PROMPT"}, {false, "mr", "PROMPT"},
  };
  for (const auto& c : cases) {
    HzntSession s;
    s.options.mouse = c.mouse;
    s.Run(c.keys);
    // Columns 74 to 79, inside the frame; column 80 is left to it.
    EXPECT_EQ(At(s, 3, 74, 7), std::string(c.marker) + " ") << c.keys << " mouse " << c.mouse;
  }
}

TEST(HzntLoop, TargetInRoamModeSwitchesToPromptAndAsks) {
  HzntSession s;
  s.Run("t");
  EXPECT_EQ(At(s, 12, 20, 26), "***  Enter target QTH  ***");
  EXPECT_EQ(s.Row(3).substr(0, kPromptCommands.size()), kPromptCommands);
  EXPECT_EQ(At(s, 3, 74, 6), "PROMPT");
  // A target chosen so stays: PROMPT mode with its lines.
  HzntSession chosen;
  chosen.Run("tG4ABC{Enter}{Enter}1{Enter} ");
  EXPECT_EQ(At(chosen, 3, 74, 6), "PROMPT");
  EXPECT_EQ(At(chosen, 23, 2, 6), "To: G ");
  // Escape gives the lookup up and ROAM mode back.
  HzntSession given;
  given.Run("tG4{Esc}");
  EXPECT_EQ(given.Row(3).substr(0, kRoamCommands.size()), kRoamCommands);
  EXPECT_EQ(At(given, 3, 74, 6), "  ROAM");
  EXPECT_TRUE(DialogGone(given));
}

TEST(HzntLoop, MouseCursorOnlyInRoamModeAndNeverBehindADialog) {
  const std::string choice = "mptG4ABC{Enter}{Enter}1{Enter}";
  const struct {
    const char* what;
    std::string keys;
    bool shown;
  } cases[] = {
      {"ROAM mode", "", true},
      {"ROAM mode after a dialog", "xn", true},
      {"back to ROAM mode", "mpmr", true},
      {"behind the exit dialog", "x", false},
      {"PROMPT mode", "mp", false},
      {"PROMPT mode after a dialog", "mpx{Esc}", false},
      // The map is redrawn with the target; the result waits for a key.
      {"PROMPT mode, a chosen target shown", choice, false},
      {"PROMPT mode, the grey line redrawn while a result waits", choice + "{Wait 330000}", false},
      {"PROMPT mode after a chosen target", choice + " ", false},
  };
  for (const auto& c : cases) {
    HzntSession s;
    s.Run(c.keys);
    ASSERT_EQ(s.run->result.end, RunEnd::kKeysUsedUp) << c.what;
    EXPECT_EQ(s.run->pc.MouseCursorShown(), c.shown) << c.what;
  }
}

TEST(HzntLoop, DialogBoxFrame) {
  HzntSession s;
  s.Run("x");
  const std::string rule(58, '\xCD');
  EXPECT_EQ(At(s, 10, 10, 60), "\xC9" + rule + "\xBB");
  for (int row = 11; row <= 19; ++row) {
    EXPECT_EQ(At(s, row, 10, 1), "\xBA") << row;
    EXPECT_EQ(At(s, row, 69, 1), "\xBA") << row;
  }
  EXPECT_EQ(At(s, 11, 10, 60), "\xBA" + std::string(58, ' ') + "\xBA");
  EXPECT_EQ(At(s, 20, 10, 60), "\xC8" + rule + "\xBC");
  // The mouse cursor is hidden behind a dialog box.
  EXPECT_FALSE(s.run->pc.MouseCursorShown());
}

// Typing runs up to the dialog box's inner edge (column 68) and no further:
// every character beyond is refused with a beep, the border stays.
TEST(HzntLoop, DialogEntriesStopAtTheBoxEdge) {
  const std::string forty(40, 'A');
  const struct {
    std::string keys;
    int row, col;       // where the entry starts
    std::string shown;  // what it shows from there to column 68
    int beeps;
  } cases[] = {
      {"t" + forty, 15, 37, std::string(32, 'A'), 8},                      // the prefix
      {"t{Enter}" + forty, 17, 37, std::string(32, 'A'), 8},               // the place
      {"mt" + forty, 15, 35, std::string(34, 'A'), 6},                     // a temporary call sign
      {"t" + std::string(32, 'A') + "{Bksp}B", 15, 37, std::string(31, 'A') + "B", 0},
      {"t" + std::string(33, 'A') + "{Bksp}{Bksp}BC", 15, 37, std::string(30, 'A') + "BC", 1},
  };
  for (const auto& c : cases) {
    HzntSession s;
    s.options.mouse = false;
    s.Run(c.keys);
    EXPECT_EQ(At(s, c.row, c.col, c.shown.size()), c.shown) << c.keys;
    EXPECT_EQ(At(s, c.row, 69, 1), "\xBA") << c.keys;
    EXPECT_EQ(s.run->device.Beeps(), c.beeps) << c.keys;
  }
}

TEST(HzntLoop, ExitDialogAndLeaving) {
  for (const char* yes : {"Y", "y"}) {
    HzntSession s;
    s.Run(std::string("x") + yes);
    EXPECT_EQ(s.run->result.end, RunEnd::kExit) << yes;
    EXPECT_FALSE(s.dir.Exists("index.ovf")) << yes;
    EXPECT_TRUE(s.dir.Exists("hzntATL.DAT"));
  }
  HzntSession s;
  s.Run("X");
  EXPECT_EQ(At(s, 12, 20, 21), "***  Exit to DOS  ***");
  EXPECT_EQ(At(s, 14, 22, 7), "(Y)es; ");
  EXPECT_EQ(At(s, 15, 22, 4), "(N)o");
}

TEST(HzntLoop, ExitAnsweredOtherwiseReturnsToTheMap) {
  for (const char* keys : {"xn", "xN", "x{Esc}", "xq", "x{F1}"}) {
    HzntSession s;
    s.Run(keys);
    EXPECT_EQ(s.run->result.end, RunEnd::kKeysUsedUp) << keys;
    EXPECT_TRUE(DialogGone(s)) << keys;
    EXPECT_TRUE(s.dir.Exists("index.ovf")) << keys;
    EXPECT_TRUE(s.run->pc.MouseCursorShown()) << keys;  // ROAM mode again
  }
}

TEST(HzntLoop, MasterFileMenuStartsTheEditors) {
  const struct {
    const char* keys;
    const char* program;
  } cases[] = {{"fh", "hzntedhm"}, {"FH", "hzntedhm"}, {"ft", "hzntedtg"},
               {"fT", "hzntedtg"}, {"fp", "hzntedxr"}, {"Fp", "hzntedxr"}};
  for (const auto& c : cases) {
    HzntSession s;
    for (const char* p : {"hzntedhm", "hzntedtg", "hzntedxr"}) AddProgram(s, p);
    s.Run(c.keys);
    EXPECT_EQ(s.run->result.end, RunEnd::kStart) << c.keys;
    EXPECT_EQ(s.run->result.program, c.program) << c.keys;
    // A companion program leaves the overflow file behind.
    EXPECT_TRUE(s.dir.Exists("index.ovf")) << c.keys;
  }
}

TEST(HzntLoop, MasterFileMenuTexts) {
  HzntSession s;
  s.Run("f");
  EXPECT_EQ(At(s, 12, 20, 27), "***  Master file edits  ***");
  EXPECT_EQ(At(s, 14, 22, 22), "edit (H)ome qth record");
  EXPECT_EQ(At(s, 15, 22, 29), "edit/add (T)arget qth records");
  EXPECT_EQ(At(s, 16, 22, 31), "edit/add (P)refix x-ref records");
  EXPECT_TRUE(test::MatchesScreenText(*s.run, "hznt_file_menu"));
}

TEST(HzntLoop, MissingEditorIsAFatalFileNotFound) {
  HzntSession s;  // no executables in the program directory
  s.Run("fh");
  EXPECT_EQ(s.run->result.end, RunEnd::kError);
  EXPECT_EQ(s.run->result.errorCode, 53);
  EXPECT_EQ(s.Row(1).substr(0, 14), "File not found");
  EXPECT_NE(s.Row(2).find("hzntedhm"), std::string::npos) << s.Row(2);
  EXPECT_EQ(s.Row(4).substr(0, 31), "Hit any key to return to system");
}

TEST(HzntLoop, MasterFileMenuOtherKeyReturnsToTheMap) {
  for (const char* keys : {"fx", "f{Esc}", "f{Enter}"}) {
    HzntSession s;
    AddProgram(s, "hzntedhm");
    s.Run(keys);
    EXPECT_EQ(s.run->result.end, RunEnd::kKeysUsedUp) << keys;
    EXPECT_TRUE(DialogGone(s)) << keys;
  }
}

TEST(HzntLoop, HeaderClockRunsWhileMenusWait) {
  for (const char* keys : {"x{Wait 3000}", "f{Wait 3000}", "m{Wait 3000}", "{Wait 3000}"}) {
    HzntSession s;
    s.Run(keys);
    EXPECT_EQ(At(s, 2, 2, 48), "Date: 06-21-2026   Time: 12:00:03  UTC: 17:00:03") << keys;
  }
  HzntSession s;
  s.options.mouse = false;
  s.Run("tW1{Wait 2000}");  // inside the line entry of the target dialog
  EXPECT_EQ(At(s, 2, 2, 48), "Date: 06-21-2026   Time: 12:00:02  UTC: 17:00:02");
  EXPECT_EQ(At(s, 15, 37, 2), "W1");
}

TEST(HzntLoop, GreyLineRedrawnAfterFiveMinutesUnlessADialogHidesTheMap) {
  auto fresh = [](const char* clock) {
    auto s = std::make_unique<HzntSession>();
    s->options.mouse = false;
    s->options.clock = clock;
    s->Run("");
    return MapPixels(*s);
  };
  const std::vector<std::uint8_t> at1200 = fresh("2026-06-21 12:00:00");
  const std::vector<std::uint8_t> at1205 = fresh("2026-06-21 12:05:00");
  ASSERT_NE(at1200, at1205);  // the grey line moves in five minutes

  HzntSession four;
  four.options.mouse = false;
  four.Run("{Wait 290000}");
  EXPECT_EQ(MapPixels(four), at1200);

  HzntSession five;
  five.options.mouse = false;
  five.Run("{Wait 330000}");
  EXPECT_EQ(MapPixels(five), at1205);

  HzntSession held;
  held.options.mouse = false;
  held.Run("x{Wait 400000}");
  EXPECT_EQ(At(held, 12, 20, 21), "***  Exit to DOS  ***");
}

}  // namespace
}  // namespace hz

namespace hz {
namespace {

// A window closed while the program waits: the device's input ends for good.
class ClosingDevice : public HeadlessDevice {
 public:
  void WaitInput(InputQueue& queue, int timeoutMs) override {
    if (ScriptUsedUp()) throw InputClosed{"closed"};
    HeadlessDevice::WaitInput(queue, timeoutMs);
  }
};

TEST(HzntLoop, ClosingTheWindowEndsTheRunAsTheExitCommandDoes) {
  for (const char* keys : {"", "mp", "x"}) {  // main screen in both modes, and the exit dialog
    test::WorkDir dir;
    test::WriteHzntFixture();
    ClosingDevice device;
    device.SetKeys(keys);
    device.FixClock({2026, 6, 21, 12, 0, 0, 0});
    Pc pc(device);
    RunResult r = RunProgram(pc, RunMain);
    EXPECT_EQ(r.end, RunEnd::kClosed) << keys;
    EXPECT_FALSE(dir.Exists("index.ovf")) << keys;
    EXPECT_EQ(dir.Read("hzntmain.cfg"), "Y\r\n") << keys;  // nothing else written
    EXPECT_TRUE(dir.Exists("hzntATL.DAT")) << keys;
  }
}

}  // namespace
}  // namespace hz
