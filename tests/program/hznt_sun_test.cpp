// The rise-and-set screen of the MUF/LUF menu on the headless device with a
// fixed clock in a fixed zone (TZ): both ends' days in UTC and local time,
// the sky now and its next change, the grey-line windows, D and any other key,
// the header running over it with no grey line drawn, the polar words, and
// the menu without a target. Expected times come from the numeric core
// (core/sun.h, itself checked against PyEphem in sun_test), never from the
// screen's own texts.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "core/sun.h"
#include "main/hznt.h"
#include "tests/support/golden.h"
#include "tests/support/hznt_fixture.h"
#include "tests/support/run_tool.h"
#include "tests/support/screen_text.h"
#include "tests/support/workdir.h"

namespace hz {
namespace {

using test::At;
using test::HzntFixture;
using test::HzntSession;
using test::MatchesGolden;

// JAPAN of the fixture atlas in PROMPT mode (the result's wait takes the
// blank), then the menu's R.
const std::string kJapanRiseSet = "mptJA{Enter}{Enter}1{Enter} ur";
constexpr const char* kClock = "2027-01-03 16:30:00";  // local, New York: 21:30 UTC

// The zone of the computer for the whole test, as a real machine's TZ.
class HzntSun : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    saved_ = tz ? tz : "";
    hadTz_ = tz != nullptr;
    setenv("TZ", "America/New_York", 1);
    tzset();
  }
  void TearDown() override {
    if (hadTz_) setenv("TZ", saved_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  HzntSession& Run(HzntSession& s, const std::string& keys, const char* clock = kClock) {
    s.options.clock = clock;
    s.Run(keys);
    return s;
  }

 private:
  std::string saved_;
  bool hadTz_ = false;
};

// "hh:mm" of a time shifted by hours, to the nearest minute.
std::string Hm(UtcSeconds t, double hours = 0) {
  const UtcParts p = UtcPartsOf(std::round((t + hours * 3600) / 60) * 60);
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", p.hour, p.minute);
  return buf;
}

std::vector<std::uint32_t> Shown(const HzntSession& s) {
  std::vector<std::uint32_t> rgb;
  s.run->pc.Render(rgb, true);
  return rgb;
}

// `text` at row, col.
::testing::AssertionResult Shows(const HzntSession& s, int row, int col, const std::string& text) {
  const std::string there = At(s, row, col, text.size());
  if (there == text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "row " << row << " col " << col << ": \"" << there << "\", not \"" << text
                                       << "\"";
}

TEST_F(HzntSun, ShowsBothEndsDaysInUtcAndLocalTime) {
  HzntSession s;
  Run(s, kJapanRiseSet);
  EXPECT_TRUE(Shows(s, 3, 1, "\xC9\xCD\xCD"));
  EXPECT_TRUE(Shows(s, 3, 4, " Rise and set   Sun 01-03-2027 (today) "));
  EXPECT_TRUE(Shows(s, 4, 12, "Sunrise   Sunset    Dawn      Dusk      Now "));
  // The header keeps running above the screen.
  EXPECT_TRUE(Shows(s, 2, 2, "Date: 01-03-2027   Time: 16:30:00  UTC: 21:30:00"));

  const SunDay home = SunDayAt(40, -75, CivilDate{2027, 1, 3});
  EXPECT_TRUE(Shows(s, 5, 3, "Home    W1XYZ TESTV"));
  EXPECT_TRUE(Shows(s, 5, 52, "40.00\xF8N  75.00\xF8W"));
  EXPECT_TRUE(Shows(s, 6, 3, "  UTC"));
  for (const auto& [col, t] : {std::pair{12, home.rise}, {22, home.set}, {32, home.dawn}, {42, home.dusk}}) {
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(At(s, 6, col, 6), Hm(*t) + " ") << col;
    EXPECT_EQ(At(s, 7, col, 6), Hm(*t, -5) + " ") << col;  // EST
  }
  // 16:30 local: the sun is up in Philadelphia, about to set.
  EXPECT_TRUE(Shows(s, 6, 52, "day now"));
  const std::string setIn = "sunset in " + std::to_string(std::lround((*home.set - UtcSecondsOf({2027, 1, 3}, 21, 30)) / 60)) + "m";
  EXPECT_EQ(At(s, 7, 52, setIn.size()), setIn);

  // Tokyo's day of 3 January begins the day before in UTC and in New York.
  const SunDay tokyo = SunDayAt(35.7, 139.7, CivilDate{2027, 1, 3});
  EXPECT_TRUE(Shows(s, 8, 3, "Target  JA  JAPAN (AS)"));
  EXPECT_EQ(At(s, 9, 12, 8), Hm(*tokyo.rise) + "-1 ");
  EXPECT_EQ(At(s, 9, 22, 6), Hm(*tokyo.set) + " ");
  EXPECT_EQ(At(s, 10, 12, 8), Hm(*tokyo.rise, -5) + "-1 ");
  EXPECT_EQ(At(s, 10, 22, 6), Hm(*tokyo.set, -5) + " ");
  EXPECT_TRUE(Shows(s, 9, 52, "twilight now"));
}

TEST_F(HzntSun, ListsTheWeeksGreyLineWindows) {
  HzntSession s;
  Run(s, kJapanRiseSet);
  const UtcSeconds now = UtcSecondsOf({2027, 1, 3}, 21, 30);
  const auto windows = GreyLineWindows(40, -75, 35.7, 139.7, now, UtcSecondsOf({2027, 1, 11}, 5));
  ASSERT_FALSE(windows.empty());
  const std::string next = "Next grey-line window in " + std::to_string(std::lround((windows[0].start - now) / 60)) +
                           "m: " + Hm(windows[0].start) + " UTC";
  EXPECT_EQ(At(s, 12, 3, next.size()), next);
  EXPECT_TRUE(Shows(s, 13, 3, "Grey-line windows (UTC), both ends in twilight, 7 days from now:"));
  for (std::size_t i = 0; i < windows.size() && i < 8; ++i) {
    const GreyLineWindow& w = windows[i];
    const std::string line = Hm(w.start) + "-" + Hm(w.end);
    EXPECT_EQ(At(s, 15 + static_cast<int>(i), 10, 11), line) << i;
    EXPECT_EQ(At(s, 15 + static_cast<int>(i), 28, 9), WindowKindText(w)) << i;
  }
  EXPECT_TRUE(Shows(s, 15, 3, "Sun 03"));
  // In a window: the line says so and how long it lasts.
  const UtcParts in = UtcPartsOf(windows[0].start + 30);
  char clock[32];
  std::snprintf(clock, sizeof clock, "2027-01-03 %02d:%02d:%02d", in.hour - 5, in.minute, in.second);
  HzntSession during;
  Run(during, kJapanRiseSet, clock);
  const std::string open = "Grey line now: both ends in twilight until " + Hm(windows[0].end) + " UTC";
  EXPECT_EQ(At(during, 12, 3, open.size()), open);
}

TEST_F(HzntSun, DStepsTheDayAndAnyOtherKeyGoesBack) {
  HzntSession s;
  Run(s, kJapanRiseSet + "dd");
  EXPECT_TRUE(Shows(s, 3, 4, " Rise and set   Tue 01-05-2027 (today +2) "));
  const SunDay home = SunDayAt(40, -75, CivilDate{2027, 1, 5});
  EXPECT_EQ(At(s, 6, 12, 5), Hm(*home.rise));
  EXPECT_TRUE(Shows(s, 13, 58, "from Tue 01-05-2027:"));
  EXPECT_TRUE(Shows(s, 15, 3, "Tue 05"));

  HzntSession map;
  Run(map, "mptJA{Enter}{Enter}1{Enter} ux");
  for (const char* key : {"x", "{Esc}", "{Enter}", "1"}) {
    HzntSession back;
    Run(back, kJapanRiseSet + "d" + key);
    // As the operator sees it: the main screen's rebuild fills with the
    // background colour where start-up left colour 0, which shows the same.
    EXPECT_EQ(Shown(back), Shown(map)) << key;
  }
}

// Six minutes on the screen: the header and the countdowns follow the clock;
// the grey line, due after five minutes, is not drawn over the screen.
TEST_F(HzntSun, TheClockRunsAndNoGreyLineIsDrawnOverIt) {
  HzntSession before, after;
  Run(before, kJapanRiseSet);
  Run(after, kJapanRiseSet + "{Wait 360000}");
  EXPECT_TRUE(Shows(after, 2, 2, "Date: 01-03-2027   Time: 16:36:00  UTC: 21:36:00"));
  const SunDay home = SunDayAt(40, -75, CivilDate{2027, 1, 3});
  const std::string setIn =
      "sunset in " + std::to_string(std::lround((*home.set - UtcSecondsOf({2027, 1, 3}, 21, 36)) / 60)) + "m";
  EXPECT_EQ(At(after, 7, 52, setIn.size()), setIn);
  // Below the header, the screen is what it was but for the changed texts.
  const auto& a = before.run->pc.Pixels();
  const auto& b = after.run->pc.Pixels();
  for (int y = 2 * 14; y < 350; ++y) {
    const int row = y / 14 + 1;
    if (row == 7 || row == 10 || row == 12) continue;  // the countdowns
    for (int x = 0; x < Pc::kWidth; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * Pc::kWidth + static_cast<std::size_t>(x);
      ASSERT_EQ(a[i], b[i]) << "pixel " << x << "," << y;
    }
  }
}

TEST_F(HzntSun, PolarDayAndNightInWords) {
  HzntFixture f;
  f.homeLat = 78.25f;  // Longyearbyen
  f.homeLon = 15.5f;
  HzntSession summer(f), winter(f);
  Run(summer, kJapanRiseSet, "2027-06-21 12:00:00");
  EXPECT_TRUE(Shows(summer, 6, 12, "polar day           "));
  EXPECT_TRUE(Shows(summer, 6, 32, "polar day           "));
  EXPECT_TRUE(Shows(summer, 7, 12, "polar day"));
  EXPECT_TRUE(Shows(summer, 6, 52, "day now"));
  Run(winter, kJapanRiseSet, "2027-12-21 12:00:00");
  EXPECT_TRUE(Shows(winter, 6, 12, "polar night"));
  EXPECT_TRUE(Shows(winter, 6, 32, "polar night"));
  EXPECT_TRUE(Shows(winter, 6, 52, "night now"));
  // No twilight at Longyearbyen at midwinter: no window all week.
  EXPECT_TRUE(Shows(winter, 12, 3, "No grey-line window in the next 7 days"));
  EXPECT_TRUE(Shows(winter, 15, 3, "none: the two ends are never in twilight together"));
}

TEST_F(HzntSun, WithoutATargetTheMenuSaysSo) {
  HzntSession s;
  Run(s, "mpur");
  EXPECT_TRUE(Shows(s, 12, 20, "***  MUF/LUF Calculate  ***"));
  EXPECT_TRUE(Shows(s, 17, 22, "(R)ise and set"));
  EXPECT_TRUE(Shows(s, 19, 22, "No target yet: choose one with (T)arget"));
  EXPECT_EQ(s.run->device.Beeps(), 1);
  EXPECT_NE(At(s, 3, 4, 13), " Rise and set");
}

TEST_F(HzntSun, ScreenLooksAsAccepted) {
  HzntSession s;
  Run(s, kJapanRiseSet);
  EXPECT_TRUE(MatchesGolden(s.run->pc, "hznt_rise_and_set"));
}

// The same screen through the scripted runner as a whole process, in the
// zone the environment gives it.
TEST_F(HzntSun, ThroughHzplay) {
  test::WorkDir work;
  test::WriteHzntFixture();
  const test::ToolRun run = test::RunTool(std::string(HZ_BIN_DIR) + "/hzplay",
                                          {"--clock", kClock, "--keys", kJapanRiseSet, "--dump", "out", "hznt"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string screen = test::ReadTestFile("out/screen.txt");
  EXPECT_NE(screen.find("Rise and set   Sun 01-03-2027 (today)"), std::string::npos) << screen;
  EXPECT_NE(screen.find("UTC: 21:30:00"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Next grey-line window in "), std::string::npos) << screen;
}

}  // namespace
}  // namespace hz
