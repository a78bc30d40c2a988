// The propagation screens of the main program on the headless device with a
// fixed clock: the MUF/LUF menu, the current estimate screen (from the menu
// and from a button in ROAM mode) with its hour and day steps, the sunspot
// change screen with the file it writes, and the 24-hour prediction graph.
// Expected numbers come from the numeric core (core/muf, core/prediction) or
// from the worked examples, never from the screens' own code.
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/muf.h"
#include "core/prediction.h"
#include "main/propagation/prediction_graph.h"
#include "main/startup.h"
#include "main/state.h"
#include "main/tick.h"
#include "tests/support/golden.h"
#include "tests/support/hznt_fixture.h"
#include "tests/support/screen_text.h"

namespace hz {
namespace {

using test::At;
using test::HzntFixture;
using test::HzntSession;
using test::MatchesGolden;

// ENGLAND of the fixture atlas, chosen in PROMPT mode; the result's wait takes
// the blank.
const std::string kChooseEngland = "mptG{Enter}{Enter}1{Enter} ";

HzntFixture WithSunspot(const char* file) {
  HzntFixture f;
  f.sunspotFile = file;
  return f;
}

std::string Number(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// Rows 11 to 19 of the estimate screen as the templates lay them out, for an
// estimate of the numeric core.
struct EstimateRows {
  std::string title, when, muf, luf, fot, ecof;
};

EstimateRows ExpectedRows(int ssn, const std::string& when, const MufResult& r) {
  return {"MUF/LUF Calculate (SSN=" + Number("%4.0f", ssn) + ")",
          when + "  local time",
          "Maximum usable freq.(Fmuf) = " + Number("%4.1f", r.muf),
          "Lowest usable freq. (Fluf) = " + Number("%4.1f", r.muf * 0.25),
          "Optimum Xmit. freq. (Fot)  = " + Number("%4.1f", r.muf * 0.85),
          "E-Cutoff freq.      (Ecof) = " + Number("%4.1f", r.ecof)};
}

void ExpectEstimateScreen(const HzntSession& s, const EstimateRows& e, const std::string& what) {
  EXPECT_EQ(At(s, 11, 26, e.title.size()), e.title) << what;
  EXPECT_EQ(At(s, 12, 28, e.when.size()), e.when) << what;
  EXPECT_EQ(At(s, 13, 11, 58), std::string(58, ' ')) << what;
  EXPECT_EQ(At(s, 14, 23, e.muf.size()), e.muf) << what;
  EXPECT_EQ(At(s, 15, 23, e.luf.size()), e.luf) << what;
  EXPECT_EQ(At(s, 16, 23, e.fot.size()), e.fot) << what;
  EXPECT_EQ(At(s, 17, 23, e.ecof.size()), e.ecof) << what;
  EXPECT_EQ(At(s, 19, 11, 58), "      (H)our on  (D)ay on  any other key to continue      ") << what;
}

MufResult CoreEstimate(float lat, float lon, int month, float day, float hour, float ssn,
                       float minElevation = 3) {
  return MufEstimate(MufQuery{40, -75, lat, lon, month, day, hour, ssn, minElevation});
}

bool EstimateShown(const HzntSession& s) { return At(s, 11, 26, 18) == "MUF/LUF Calculate "; }

// ---- The menu --------------------------------------------------------------

TEST(HzntMufMenu, ShowsItsChoicesAndKeepsTheHeaderRunning) {
  for (const char* keys : {"u", "U"}) {
    HzntSession s;
    s.Run(keys);
    EXPECT_EQ(At(s, 12, 20, 27), "***  MUF/LUF Calculate  ***") << keys;
    EXPECT_EQ(At(s, 14, 22, 11), "(C)urrent; ") << keys;
    EXPECT_EQ(At(s, 15, 22, 20), "24 hour (P)rediction") << keys;
    EXPECT_EQ(At(s, 16, 22, 18), "change (S)unspot #") << keys;
    EXPECT_EQ(At(s, 17, 22, 14), "(R)ise and set") << keys;
    EXPECT_EQ(At(s, 18, 22, 9), "(M)UF map") << keys;
    EXPECT_TRUE(test::MatchesScreenText(*s.run, "hznt_muf_menu")) << keys;
  }
  // Six minutes of waiting: the clock runs, the grey line stays off the box.
  HzntSession s;
  s.Run("u{Wait 360000}");
  EXPECT_EQ(At(s, 2, 2, 33), "Date: 06-21-2026   Time: 12:06:00");
  EXPECT_EQ(At(s, 12, 20, 27), "***  MUF/LUF Calculate  ***");
  EXPECT_EQ(At(s, 10, 10, 1), "\xC9");
}

TEST(HzntMufMenu, AnyOtherKeyGoesBackToTheMap) {
  HzntSession fresh;
  fresh.Run("");
  for (const char* keys : {"ux", "u{Esc}", "u{F1}", "u1"}) {
    HzntSession s;
    s.Run(keys);
    EXPECT_EQ(At(s, 12, 20, 27), std::string(27, ' ')) << keys;
    EXPECT_EQ(s.run->pc.Pixels(), fresh.run->pc.Pixels()) << keys;
  }
}

// PROMPT mode before any target is chosen: the estimate, the prediction and
// the rise-and-set screen would be for the point 0 N 0 E, which nothing on
// the screen names. Each says that a target is needed; a key goes back to the
// map. The sunspot screen needs no target.
TEST(HzntMufMenu, WithoutATargetTheEstimateAndThePredictionAskForOne) {
  HzntSession fresh;
  fresh.Run("mp");
  for (const char* choice : {"c", "P", "r"}) {
    HzntSession s;
    s.Run(std::string("mpu") + choice);
    EXPECT_EQ(s.run->pc.Mode(), ScreenMode::kEga350) << choice;
    EXPECT_EQ(At(s, 12, 20, 27), "***  MUF/LUF Calculate  ***") << choice;
    EXPECT_EQ(At(s, 19, 22, 40), "No target yet: choose one with (T)arget ") << choice;
    EXPECT_FALSE(EstimateShown(s)) << choice;
    EXPECT_EQ(s.run->device.Beeps(), 1) << choice;
    HzntSession back;
    back.Run(std::string("mpu") + choice + "x");
    EXPECT_EQ(back.run->pc.Pixels(), fresh.run->pc.Pixels()) << choice;
  }
  HzntSession sunspot;
  sunspot.Run("mpus");
  EXPECT_EQ(At(sunspot, 12, 20, 26), "***  Change Sunspot #  ***");
  // In ROAM mode the point under the pointer is the target.
  HzntSession roam;
  roam.Run("uc");
  EXPECT_TRUE(EstimateShown(roam));
}

// ---- The current estimate --------------------------------------------------

TEST(HzntEstimate, RowsForALookedUpTargetAreTheWorkedExample) {
  // 15 March, 12:00, sunspot number 100, 40 N 75 W to 51.5 N 0 E: MUF 23.12
  // and Ecof 9.72; the lines show 23.1, 5.8, 19.7 and 9.7.
  HzntSession s(WithSunspot(" 100 \r\n"));
  s.options.clock = "2026-03-15 12:00:00";
  s.Run(kChooseEngland + "uc");
  EXPECT_EQ(At(s, 11, 26, 28), "MUF/LUF Calculate (SSN= 100)");
  EXPECT_EQ(At(s, 12, 28, 24), " 3/15  12:00  local time");
  EXPECT_EQ(At(s, 14, 23, 33), "Maximum usable freq.(Fmuf) = 23.1");
  EXPECT_EQ(At(s, 15, 23, 33), "Lowest usable freq. (Fluf) =  5.8");
  EXPECT_EQ(At(s, 16, 23, 33), "Optimum Xmit. freq. (Fot)  = 19.7");
  EXPECT_EQ(At(s, 17, 23, 33), "E-Cutoff freq.      (Ecof) =  9.7");
  EXPECT_EQ(At(s, 19, 11, 58), "      (H)our on  (D)ay on  any other key to continue      ");
  EXPECT_TRUE(test::MatchesScreenText(*s.run, "hznt_estimate_screen"));
}

TEST(HzntEstimate, RowsFollowTheNumericCore) {
  struct Case {
    const char* clock;
    const char* choose;
    float lat, lon;
    int month;
    float day, hour;
    const char* when;
  } cases[] = {
      {"2026-06-21 08:00:00", "mptJA{Enter}{Enter}1{Enter} ", 35.7f, 139.7f, 6, 21, 8, " 6/21  08:00"},
      {"2026-12-01 20:07:00", "mptVK{Enter}{Enter}1{Enter} ", -25, 134, 12, 1,
       static_cast<float>(20 + 7 / 60.0),
       "12/ 1  20:07"},
      {"2026-07-04 14:45:00", "mptW4{Enter}{Enter}1{Enter} ", 28.6f, -82.4f, 7, 4, 14.75f,
       " 7/ 4  14:45"},
  };
  for (const Case& c : cases) {
    HzntSession s;
    s.options.clock = c.clock;
    s.Run(std::string(c.choose) + "uC");
    ExpectEstimateScreen(s, ExpectedRows(105, c.when, CoreEstimate(c.lat, c.lon, c.month, c.day, c.hour, 105)),
                         c.clock);
  }
}

TEST(HzntEstimate, TheSunspotNumberInItsFourCharacterField) {
  struct Case {
    const char* file;
    const char* title;
  } cases[] = {
      {" 105 \r\n", "MUF/LUF Calculate (SSN= 105)"},
      {"1234.6\r\n", "MUF/LUF Calculate (SSN=1235)"},
      {" 12345 \r\n", "MUF/LUF Calculate (SSN=%12345)"},
      {"-7 \r\n", "MUF/LUF Calculate (SSN=  -7)"},
  };
  for (const Case& c : cases) {
    HzntSession s(WithSunspot(c.file));
    s.Run("uc");
    EXPECT_EQ(At(s, 11, 26, std::string(c.title).size() + 1), std::string(c.title) + " ") << c.file;
  }
}

// ROAM mode: the pointer at x 320, y 101 is the point 51 N 0 E.
const std::string kPointAt51N = "{Mouse 320 101 0}";
const std::string kPress = "{Mouse 320 101 1}";
const std::string kRelease = "{Mouse 320 101 0}";

TEST(HzntEstimate, ButtonInRoamModeShowsTheEstimateForThePointUnderTheCursor) {
  HzntSession s;
  s.options.clock = "2026-03-15 12:00:00";
  s.Run(kPointAt51N + kPress);
  ExpectEstimateScreen(s, ExpectedRows(105, " 3/15  12:00", CoreEstimate(51, 0, 3, 15, 12, 105)), "ROAM");
}

TEST(HzntEstimate, TheOpeningPressCountsOnlyAfterItsRelease) {
  struct Case {
    std::string keys;
    bool estimateShown;
  } cases[] = {
      // Held for a second: the screen stays.
      {kPointAt51N + kPress + "{Wait 1000}", true},
      // Released: still there; "H" steps it.
      {kPointAt51N + kPress + kRelease + "h", true},
      // A second press leaves, and its release does not open the screen again.
      {kPointAt51N + kPress + kRelease + kPress + kRelease, false},
      // It leaves on the press itself, not at its release; held on, the press
      // does not open the screen again.
      {kPointAt51N + kPress + kRelease + kPress, false},
      {kPointAt51N + kPress + kRelease + kPress + "{Wait 1000}", false},
      {kPointAt51N + kPress + kRelease + kPress + "{Wait 1000}" + kRelease, false},
      // A new press after that opens it again.
      {kPointAt51N + kPress + kRelease + kPress + kRelease + kPress, true},
      // Opened from the menu in ROAM mode, a held press does not open it again.
      {"uc" + kPress + "{Wait 1000}", false},
      // A key leaves.
      {kPointAt51N + kPress + kRelease + "{Esc}", false},
      // A key leaves while the opening press is still held, which then does
      // not open the screen again.
      {kPointAt51N + kPress + "{Esc}", false},
      {kPointAt51N + kPress + "{Esc}{Wait 1000}", false},
  };
  for (const Case& c : cases) {
    HzntSession s;
    s.Run(c.keys);
    EXPECT_EQ(EstimateShown(s), c.estimateShown) << c.keys;
  }
  // Opened from the menu, a button leaves at once.
  HzntSession s;
  s.Run("uc" + kPress + kRelease);
  EXPECT_FALSE(EstimateShown(s));
  EXPECT_EQ(s.run->pc.Mode(), ScreenMode::kEga350);
}

// The H and D steps, also when the clock passes midnight while the screen
// waits with the time stepped on: the next step counts on from the new
// present moment and shows a real date and time (not a negative hour, not a
// day before the 1st).
TEST(HzntEstimate, HourAndDaySteps) {
  // The present clock hour 23:10 plus the offset an "H" leaves there (+1, then
  // -24 with the day on), each stored as a 32-bit float.
  const float kTenPastMidnight =
      static_cast<float>(static_cast<double>(static_cast<float>(23 + 10 / 60.0)) + (1.0 - 24));
  struct Case {
    const char* clock;
    const char* keys;
    const char* when;
    int month;
    float day, hour;
  } cases[] = {
      {"2026-03-15 23:10:00", "h", " 3/16  00:10", 3, 16, kTenPastMidnight},
      {"2026-03-31 23:10:00", "H", " 4/ 1  00:10", 4, 1, kTenPastMidnight},
      {"2026-12-31 08:00:00", "d", " 1/ 1  08:00", 1, 1, 8},
      {"2026-02-28 08:00:00", "D", " 3/ 1  08:00", 3, 1, 8},
      {"2024-02-28 08:00:00", "D", " 2/29  08:00", 2, 29, 8},
      {"2026-06-21 12:00:00", "hhd", " 6/22  14:00", 6, 22, 14},
      // 23:30 "H": 00:30 of the 16th; an hour later "H": two hours on from 00:30.
      {"2026-03-15 23:30:00", "h{Wait 3600000}h", " 3/16  02:30", 3, 16, 2.5f},
      // 31 January "D": 1 February; after midnight "D": two days on.
      {"2026-01-31 23:50:00", "d{Wait 1200000}d", " 2/ 3  00:10", 2, 3, static_cast<float>(10 / 60.0)},
      {"2026-12-31 23:50:00", "d{Wait 1200000}h", " 1/ 2  01:10", 1, 2,
       static_cast<float>(static_cast<double>(static_cast<float>(10 / 60.0)) + 1)},
  };
  for (const Case& c : cases) {
    HzntSession s;
    s.options.clock = c.clock;
    s.Run(kChooseEngland + "uc" + c.keys);
    ExpectEstimateScreen(s, ExpectedRows(105, c.when, CoreEstimate(51.5f, 0, c.month, c.day, c.hour, 105)),
                         std::string(c.clock) + " " + c.keys);
  }
}

TEST(HzntEstimate, TheHourOffsetRunsOnTheLiveClock) {
  // First shown at 10:30; the clock passes 11:00 and reaches 11:30 while the
  // screen waits; "H" then shows 12:30. The header clock ran meanwhile.
  HzntSession s;
  s.options.clock = "2026-05-04 10:30:00";
  s.Run(kChooseEngland + "uc{Wait 3600000}h");
  EXPECT_EQ(At(s, 12, 28, 12), " 5/ 4  12:30");
  EXPECT_EQ(At(s, 2, 27, 8), "11:30:00");
  EXPECT_EQ(At(s, 10, 10, 1), "\xC9");  // no grey line over the screen
}

TEST(HzntEstimate, EveryEntryStartsAtThePresentMoment) {
  HzntSession s;
  s.options.clock = "2026-05-04 10:30:00";
  s.Run(kChooseEngland + "uchhd ucH{Esc}uc");
  EXPECT_EQ(At(s, 12, 28, 12), " 5/ 4  10:30");
  HzntSession roam;
  roam.options.clock = "2026-05-04 10:30:00";
  roam.Run(kPointAt51N + kPress + kRelease + "hh" + kPress + kRelease + kPress);
  EXPECT_EQ(At(roam, 12, 28, 12), " 5/ 4  10:30");
}

// ---- The sunspot number ------------------------------------------------------

TEST(HzntSunspot, EntriesAndTheFileWritten) {
  struct Case {
    const char* current;  // file before
    const char* typed;
    const char* file;     // file after
    const char* shown;    // the next "Current SS# = "
  } cases[] = {
      {" 105 \r\n", "105", " 105 \r\n", "105"},
      {" 20 \r\n", "-150", " 105 \r\n", "105"},  // a flux of 150: 104.96
      {" 20 \r\n", "-100", " 47 \r\n", "47"},
      {" 20 \r\n", "-200", " 157 \r\n", "157"},
      {" 20 \r\n", "-250", " 205 \r\n", "205"},
      {" 20 \r\n", "-70", " 7 \r\n", "7"},
      {" 20 \r\n", "-65", " 0 \r\n", "0"},
      {" 20 \r\n", "-60", "-7 \r\n", "-7"},
      {" 20 \r\n", "0", " 0 \r\n", "0"},    // a quiet sun, not a flux of 0
      {" 20 \r\n", "-0", " 0 \r\n", "0"},
      {" 20 \r\n", "0.4", " 0 \r\n", "0"},
      {" 20 \r\n", "12abc", " 12 \r\n", "12"},
      {" 20 \r\n", "105.6", " 106 \r\n", "106"},
      {" 20 \r\n", "-150.5", " 105 \r\n", "105"},
      {" 20 \r\n", "1 0 5", " 105 \r\n", "105"},
      {" 105 \r\n", "", " 105 \r\n", "105"},
      {"-7 \r\n", "", "-7 \r\n", "-7"},
      {"98.5\r\n", "", " 98 \r\n", "98"},     // a hand-edited decimal: to even
      {" 20 \r\n", "32767", " 32767 \r\n", "32767"},
  };
  for (const Case& c : cases) {
    HzntSession s(WithSunspot(c.current));
    s.Run(std::string("us") + c.typed + "{Enter} us");
    EXPECT_EQ(s.dir.Read("hzntss#.DAT"), c.file) << c.typed;
    EXPECT_EQ(At(s, 14, 22, 14 + std::string(c.shown).size() + 1),
              std::string("Current SS# = ") + c.shown + " ")
        << c.typed;
    EXPECT_EQ(At(s, 12, 20, 26), "***  Change Sunspot #  ***");
    EXPECT_EQ(At(s, 16, 22, 37), "Enter SS# (enter as - if Solar Flux) ");
  }
}

TEST(HzntSunspot, TheBoxShowsTheNumberStoredBeforeItCloses) {
  HzntSession s;
  s.Run("us-150{Enter}");
  EXPECT_EQ(At(s, 18, 22, 30), "SS# is now 105.  Press any key");
  EXPECT_EQ(At(s, 12, 20, 26), "***  Change Sunspot #  ***");
  EXPECT_EQ(s.run->device.Beeps(), 0);
  HzntSession closed;
  closed.Run("us-60{Enter} x");  // the blank closes the box, X opens the exit dialog
  EXPECT_EQ(At(closed, 12, 20, 21), "***  Exit to DOS  ***");
}

TEST(HzntSunspot, EntriesThatAreNoNumberAreRefused) {
  for (const char* typed : {"abc", "   ", "-", "+.", "x105"}) {
    HzntSession s(WithSunspot(" 20 \r\n"));
    s.Run(std::string("us") + typed + "{Enter}");
    EXPECT_EQ(At(s, 18, 22, 43), "Not taken: type a number, or - and the flux") << typed;
    EXPECT_EQ(At(s, 19, 22, 28), "SS# stays 20.  Press any key") << typed;
    EXPECT_EQ(s.run->device.Beeps(), 1) << typed;
    EXPECT_EQ(s.dir.Read("hzntss#.DAT"), " 20 \r\n") << typed;
    HzntSession again(WithSunspot(" 20 \r\n"));
    again.Run(std::string("us") + typed + "{Enter} uc");
    EXPECT_EQ(At(again, 11, 26, 28), "MUF/LUF Calculate (SSN=  20)") << typed;
  }
  // A point before the digits is a number: .6 rounds to 1.
  HzntSession point(WithSunspot(" 20 \r\n"));
  point.Run("us.6{Enter} ");
  EXPECT_EQ(point.dir.Read("hzntss#.DAT"), " 1 \r\n");
}

TEST(HzntSunspot, EscapeLeavesTheNumberAndTheFile) {
  HzntSession s(WithSunspot(" 20 \r\n"));
  s.Run("us-150{Esc}uc");
  EXPECT_EQ(s.dir.Read("hzntss#.DAT"), " 20 \r\n");
  EXPECT_EQ(At(s, 11, 26, 28), "MUF/LUF Calculate (SSN=  20)");
  HzntSession back(WithSunspot(" 20 \r\n"));
  back.Run("us-150{Esc}");
  EXPECT_EQ(back.run->Screen(), [] {
    HzntSession plain(WithSunspot(" 20 \r\n"));
    plain.Run("");
    return plain.run->Screen();
  }());
}

TEST(HzntSunspot, TheNewNumberReachesTheEstimate) {
  HzntSession s;
  s.Run("us-60{Enter} uc");
  EXPECT_EQ(At(s, 11, 26, 28), "MUF/LUF Calculate (SSN=  -7)");
}

TEST(HzntSunspot, OutOfRangeKeepsTheNumberAndTheFile) {
  struct Case {
    const char* typed;
    const char* message;
  } cases[] = {
      {"40000", "Not taken: SS# must lie from -32768 to 32767"},
      {"-32769", "Not taken: SS# must lie from -32768 to 32767"},
      {"-3000", "Not taken: the flux converts beyond 32767"},
  };
  for (const Case& c : cases) {
    HzntSession s;
    s.Run(std::string("us") + c.typed + "{Enter}");
    EXPECT_EQ(At(s, 18, 22, std::string(c.message).size()), c.message) << c.typed;
    EXPECT_EQ(At(s, 19, 22, 29), "SS# stays 105.  Press any key") << c.typed;
    EXPECT_EQ(s.run->device.Beeps(), 1) << c.typed;
    EXPECT_EQ(s.dir.Read("hzntss#.DAT"), " 105 \r\n") << c.typed;
    HzntSession again;
    again.Run(std::string("us") + c.typed + "{Enter} us");
    EXPECT_EQ(At(again, 14, 22, 18), "Current SS# = 105 ") << c.typed;
  }
}

TEST(HzntSunspot, EntryStaysInsideTheBox) {
  HzntSession s;
  s.Run("us123456789012345");
  EXPECT_EQ(At(s, 16, 59, 11), "1234567890\xBA");
}

// Files written by this process may hold at most `bytes` bytes while it
// lives; a longer write fails as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    previous_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, previous_);
  }

 private:
  rlimit old_{};
  sighandler_t previous_ = SIG_DFL;
};

TEST(HzntSunspot, AFileThatCannotBeWrittenKeepsTheOldNumberAndFile) {
  HzntSession s;
  {
    FileSizeLimit full(3);
    s.Run("us-150{Enter}");
  }
  EXPECT_EQ(At(s, 18, 22, 34), "Not saved: Disk full (hzntss#.dat)");
  EXPECT_EQ(At(s, 19, 22, 29), "SS# stays 105.  Press any key");
  EXPECT_EQ(s.dir.Read("hzntss#.DAT"), " 105 \r\n");
  HzntSession again;
  {
    FileSizeLimit full(3);
    again.Run("us-150{Enter} uc");
  }
  EXPECT_EQ(At(again, 11, 26, 28), "MUF/LUF Calculate (SSN= 105)");
}

// ---- The 24-hour prediction ---------------------------------------------------

int PixelAt(const HzntSession& s, int x, int y) {
  return s.run->pc.Pixels()[static_cast<std::size_t>(y) * Pc::kWidth + x];
}

// The screen while the 25 estimates run: on the 640 by 200 screen, filled
// with colour 5 inside a colour-15 frame, the title, the wait line and the
// progress line at 100 % when they are done.
TEST(HzntPrediction, TheProgressScreenWhileTheEstimatesRun) {
  test::WorkDir dir;
  test::HzntFixture f;
  f.minElevation = 10;
  test::WriteHzntFixture(f);
  HeadlessDevice device;
  device.FixClock(LocalTime{2026, 3, 15, 11, 40, 0, 0});
  Pc pc(device);
  MainState state;
  StartUp(state, pc);
  Tick(state, pc);
  const PredictionRun run = ComputePrediction(state, pc);
  EXPECT_EQ(pc.Mode(), ScreenMode::kCga200);
  const auto at = [&](int r, int c, std::size_t n) { return test::Cells(pc.RowText(r), c, n); };
  EXPECT_EQ(at(12, 24, 33), "Horizonet 24 hour MUF prediction ");
  EXPECT_EQ(at(14, 20, 39), "Creating 24 Hr MUF Predictions -- WAIT ");
  EXPECT_EQ(at(16, 34, 13), "(100 % DONE) ");
  const auto& pixels = pc.Pixels();
  const auto pixel = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * Pc::kWidth + x]; };
  for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {0, 199}, {639, 199}, {320, 0}, {0, 100}})
    EXPECT_EQ(pixel(x, y), 15) << x << "," << y;
  for (auto [x, y] : {std::pair{1, 1}, {638, 198}, {320, 60}, {5, 150}})
    EXPECT_EQ(pixel(x, y), 5) << x << "," << y;
  EXPECT_EQ(state.minElevation, 3);
  // 11:40 five hours west of UTC is 16:40 UTC: the points are UTC hours from
  // 17:00 to 17:00 of the next day.
  EXPECT_EQ(run.start.hour, 16);
  EXPECT_EQ(run.samples[0].time.hour, 17);
  EXPECT_EQ(run.samples[24].time.hour, 17);
  EXPECT_EQ(run.samples[24].time.day, 16);
}

TEST(HzntPrediction, CurvesOfTheWorkedExample) {
  // At 11:40 on 15 March the first point is for 12:00: MUF 23.12 at row 78,
  // LUF 5.78 at 146, FOT 19.65 at 91.
  HzntSession s(WithSunspot(" 100 \r\n"));
  s.options.clock = "2026-03-15 11:40:00";
  s.Run(kChooseEngland + "up");
  EXPECT_EQ(s.run->pc.Mode(), ScreenMode::kCga200);
  EXPECT_EQ(PixelAt(s, 80, 78), 12);
  EXPECT_EQ(PixelAt(s, 80, 146), 15);
  EXPECT_EQ(PixelAt(s, 80, 91), 14);
  // Every point where the core puts it, the curves in their colours.
  const auto times = PredictionTimes(3, 15, 11, MonthDays(2026));
  const MufQuery path{40, -75, 51.5f, 0, 1, 1, 0, 100, 3};
  for (int k = 1; k <= 25; ++k) {
    const PredictionRows rows = PredictionAt(path, times[k - 1]).rows;
    const int x = PredictionX(k);
    for (int y : {rows.muf, rows.luf, rows.fot}) {
      const int colour = PixelAt(s, x, y);
      EXPECT_TRUE(colour == 12 || colour == 14 || colour == 15) << k << " " << y << " " << colour;
    }
  }
  EXPECT_EQ(At(s, 2, 24, 32), "Horizonet 24 hour MUF prediction");
  // The path's ends beside the title, inside the frame.
  EXPECT_EQ(s.Row(2), " W1XYZ TESTVILLE       Horizonet 24 hour MUF prediction         to ENGLAND (EU) ");
  // The hour labels: 11 + 5 hours west is 16 UTC.
  EXPECT_EQ(s.Row(4).substr(9, 62),
            "16   18   20   22   00   02   04   06   08   10   12   14   16");
  EXPECT_EQ(At(s, 10, 1, 3), "SSN");
  EXPECT_EQ(At(s, 11, 1, 3), "100");
  EXPECT_EQ(At(s, 13, 1, 5), "Short");
  EXPECT_EQ(At(s, 14, 1, 4), "Path");
  EXPECT_EQ(At(s, 16, 1, 6), "# HOPS");
  EXPECT_EQ(At(s, 17, 3, 2), " 2");
  EXPECT_TRUE(MatchesGolden(s.run->pc, "hznt_prediction_graph"));
}

TEST(HzntPrediction, TheTitleRowNamesHomeAndTarget) {
  // ROAM mode: the point under the pointer by its grid square; long names
  // are cut to their 21 characters.
  HzntFixture f;
  f.homeQth = "A VERY LONG QTH NAME OF A TOWN";
  HzntSession s(f);
  s.Run("{Mouse 320 101 0}{Wait 100}up");
  EXPECT_EQ(s.run->pc.Mode(), ScreenMode::kCga200);
  EXPECT_EQ(At(s, 2, 1, 23), " W1XYZ A VERY LONG QTH ");
  // The point at x 320, y 101 of the map: 0 E 51 N, grid JO01.
  EXPECT_EQ(At(s, 2, 66, 15), "to grid JO01AA ");  // column 80 is the frame's
}

TEST(HzntPrediction, HourLabelsAreTheComputersUtcHours) {
  // The home record's offset (here 9 E for every row) no longer counts: the
  // labels start at the whole hour of the computer's UTC.
  struct Case {
    const char* zone;
    const char* clock;
    const char* first;
    const char* last;
  } cases[] = {
      {"EST5", "2026-06-21 19:05:00", "00", "00"},
      {"JST-9", "2026-06-21 03:10:00", "18", "18"},
      {"UTC0", "2026-06-21 12:00:00", "12", "12"},
      {"America/New_York", "2026-06-21 19:05:00", "23", "23"},  // summer time, UTC-4
      {"Asia/Kolkata", "2026-06-21 11:40:00", "06", "06"},      // 06:10 UTC
  };
  for (const Case& c : cases) {
    HzntFixture f;
    f.zoneHours = 9;
    f.zoneLetter = "E";
    HzntSession s(f);
    s.options.clock = c.clock;
    s.options.zone = c.zone;
    s.Run("up");
    EXPECT_EQ(At(s, 4, 10, 2), c.first) << c.zone << " " << c.clock;
    EXPECT_EQ(At(s, 4, 70, 2), c.last) << c.zone << " " << c.clock;
  }
}

// Far and near targets, the poles, low and high sunspot numbers, the year's
// end: the graph is drawn, every point inside the plotting area.
TEST(HzntPrediction, AwkwardPathsAndTimesStayInsideTheGraph) {
  const test::FixturePlace england{"G", "ENGLAND", 51.5f, 0, 14, "EU"};
  struct Case {
    const char* what;
    test::FixturePlace place;  // looked up in PROMPT mode by its name
    const char* sunspot;
    const char* clock;
    const char* roam = nullptr;  // or the ROAM-mode pointer on the map
  } cases[] = {
      // The lookup takes no target within 0.1 degree of home; the ROAM point
      // under x 191, y 117 is home itself (40 N 75 W).
      {"12 km from home", {"W3", "NEARBY", 40.11f, -75, 5, "NA"}, " 105 \r\n", "2026-06-21 12:00:00"},
      {"at home", england, " 105 \r\n", "2026-06-21 12:00:00", "{Mouse 191 117 0}"},
      {"the antipode", {"VK6", "ANTIPODE", -40, 105, 29, "OC"}, " 105 \r\n", "2026-06-21 12:00:00"},
      {"the north pole", {"KC4", "POLE", 90, 0, 40, "NA"}, " 105 \r\n", "2026-06-21 12:00:00"},
      {"the south pole", {"KC4", "POLE", -90, 0, 39, "AN"}, " 105 \r\n", "2026-12-21 12:00:00"},
      {"sunspots -104", england, "-104 \r\n", "2026-06-21 12:00:00"},
      {"sunspots 0", england, " 0 \r\n", "2026-06-21 12:00:00"},
      {"sunspots 300", england, " 300 \r\n", "2026-06-21 12:00:00"},
      {"31 December 23:30", england, " 105 \r\n", "2026-12-31 23:30:00"},
  };
  for (const Case& c : cases) {
    HzntFixture f = WithSunspot(c.sunspot);
    f.places = {c.place};
    HzntSession s(f);
    s.options.clock = c.clock;
    s.Run(c.roam ? std::string(c.roam) + "up" : "mpt{Enter}" + c.place.name + "{Enter}1{Enter} up");
    ASSERT_EQ(s.run->pc.Mode(), ScreenMode::kCga200) << c.what;
    EXPECT_EQ(At(s, 2, 24, 32), "Horizonet 24 hour MUF prediction") << c.what;
    // The graph is for that target: the hop count of its path.
    const float lat = c.roam ? 40 : c.place.lat, lon = c.roam ? -75 : c.place.lon;
    const MufResult last = CoreEstimate(lat, lon, 1, 1, 12, 105);
    EXPECT_EQ(At(s, 17, 3, 2), Number("%2.0f", last.hops)) << c.what;
    // Between the hour labels and the caption, the curves' colours only on
    // rows 39 to 157, and in every column from 80 to 560.
    for (int x = 80; x <= 560; ++x) {
      int inside = 0;
      for (int y = 32; y <= 167; ++y) {
        const int colour = PixelAt(s, x, y);
        if (colour != 12 && colour != 14 && colour != 15) continue;
        EXPECT_TRUE(y >= 39 && y <= 157) << c.what << " " << x << "," << y;
        ++inside;
      }
      EXPECT_GT(inside, 0) << c.what << " " << x;
    }
  }
}

TEST(HzntPrediction, AKeyRebuildsTheMainScreen) {
  HzntSession s;
  s.Run("upx");
  EXPECT_EQ(s.run->pc.Mode(), ScreenMode::kEga350);
  HzntSession fresh;
  fresh.Run("");
  EXPECT_EQ(s.run->pc.Pixels(), fresh.run->pc.Pixels());
  EXPECT_EQ(s.Row(1), fresh.Row(1));
  EXPECT_EQ(s.Row(3), fresh.Row(3));
}

TEST(HzntPrediction, TheGraphWaitsWithoutTheHeaderOrTheGreyLine) {
  HzntSession s;
  s.Run("up");
  const std::vector<std::uint8_t> graph = s.run->pc.Pixels();
  HzntSession later;
  later.Run("up{Wait 400000}");
  EXPECT_EQ(later.run->pc.Mode(), ScreenMode::kCga200);
  EXPECT_EQ(later.run->pc.Pixels(), graph);
}

TEST(HzntPrediction, LowestElevationIsThreeDegreesAfterAPrediction) {
  HzntFixture f;
  f.minElevation = 10;
  const MufResult ten = CoreEstimate(51.5f, 0, 6, 21, 12, 105, 10);
  const MufResult three = CoreEstimate(51.5f, 0, 6, 21, 12, 105, 3);
  ASSERT_NE(ten.muf, three.muf);
  HzntSession before(f);
  before.Run(kChooseEngland + "uc");
  ExpectEstimateScreen(before, ExpectedRows(105, " 6/21  12:00", ten), "before");
  HzntSession after(f);
  after.Run(kChooseEngland + "upxuc");
  ExpectEstimateScreen(after, ExpectedRows(105, " 6/21  12:00", three), "after");
  // The graph itself used 3 degrees: 2 hops of at most 3223 km for 5688 km.
  HzntSession graph(f);
  graph.Run(kChooseEngland + "up");
  EXPECT_EQ(At(graph, 17, 3, 2), " 2");
}

// Keys typed while the estimates run (already waiting when the graph is
// drawn) do not answer the graph's wait.
TEST(HzntPrediction, KeysTypedAheadDoNotSkipTheGraph) {
  test::WorkDir dir;
  test::WriteHzntFixture();
  HeadlessDevice device;
  device.FixClock(LocalTime{2026, 6, 21, 12, 0, 0, 0});
  Pc pc(device);
  MainState state;
  StartUp(state, pc);
  Tick(state, pc);
  device.SetKeys("abcq");
  for (int i = 0; i < 3; ++i) pc.PollInput();  // a, b and c wait
  PredictionGraph(state, pc);
  EXPECT_TRUE(device.ScriptUsedUp());  // the wait took q
  EXPECT_EQ(pc.Inkey(), "");
  EXPECT_EQ(pc.Mode(), ScreenMode::kEga350);
}

}  // namespace
}  // namespace hz
