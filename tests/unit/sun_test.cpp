// The sun model against an astronomical reference that no one here wrote:
// PyEphem (python3-ephem), run by this test through tests/unit/sun_reference.py,
// for 60 places and dates (both polar circles, the equator, the date line,
// the equinoxes and solstices) and the grey-line windows of three paths.
// Every time within a minute of the reference.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/sun.h"
#include "tests/support/run_tool.h"

namespace hz {
namespace {

constexpr double kTolerance = 60;  // seconds

CivilDate ParseDate(const std::string& text) {
  CivilDate d;
  EXPECT_EQ(std::sscanf(text.c_str(), "%d-%d-%d", &d.year, &d.month, &d.day), 3) << text;
  return d;
}

std::vector<std::string> ReferenceLines() {
  const test::ToolRun run = test::RunTool("/usr/bin/python3", {HZ_SOURCE_DIR "/tests/unit/sun_reference.py"});
  EXPECT_EQ(run.status, 0) << "the reference did not run (python3-ephem installed?):\n" << run.err;
  std::vector<std::string> lines;
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

const std::vector<std::string>& Reference() {
  static const std::vector<std::string> lines = ReferenceLines();
  return lines;
}

// One event of the day against the reference's word or time.
void ExpectEvent(const std::string& where, const char* name, const std::string& ref,
                 const std::optional<UtcSeconds>& mine, SunNote note, bool horizon, double& worst) {
  SCOPED_TRACE(where + " " + name + " reference " + ref);
  if (ref == "none") {
    EXPECT_FALSE(mine.has_value());
    EXPECT_EQ(note, SunNote::kTimes);
  } else if (ref == "always-up") {
    EXPECT_FALSE(mine.has_value());
    if (horizon) {
      EXPECT_EQ(note, SunNote::kPolarDay);
    } else {
      EXPECT_TRUE(note == SunNote::kPolarDay || note == SunNote::kTwilightAllNight ||
                  note == SunNote::kTwilightAllDay) << SunNoteText(note);
    }
  } else if (ref == "never-up") {
    EXPECT_FALSE(mine.has_value());
    EXPECT_EQ(note, SunNote::kPolarNight);
  } else {
    ASSERT_TRUE(mine.has_value()) << SunNoteText(note);
    const double diff = std::fabs(*mine - std::stod(ref));
    worst = std::max(worst, diff);
    EXPECT_LE(diff, kTolerance);
  }
}

TEST(SunReference, DawnRiseSetDuskWithinAMinuteOfEphem) {
  double worst = 0;
  int days = 0;
  for (const std::string& line : Reference()) {
    std::istringstream in(line);
    std::string kind, name, date, rise, set, dawn, dusk;
    double lat = 0, lon = 0;
    in >> kind;
    if (kind != "day") continue;
    in >> name >> lat >> lon >> date >> rise >> set >> dawn >> dusk;
    ++days;
    const SunDay day = SunDayAt(lat, lon, ParseDate(date));
    const std::string where = name + " " + date;
    ExpectEvent(where, "rise", rise, day.rise, day.riseSet, true, worst);
    ExpectEvent(where, "set", set, day.set, day.riseSet, true, worst);
    ExpectEvent(where, "dawn", dawn, day.dawn, day.twilight, false, worst);
    ExpectEvent(where, "dusk", dusk, day.dusk, day.twilight, false, worst);
  }
  EXPECT_GT(days, 0) << "the reference gave no days";
  std::printf("sun: %d days, largest difference from ephem %.1f s\n", days, worst);
}

// Windows of the reference and the model are paired by their start; a
// window of under two minutes may be missing on one side (its ends are
// within the tolerance of each other, so whether it exists at all is).
TEST(SunReference, GreyLineWindowsOfThreePathsMatchEphem) {
  struct Window {
    double start, end;
    std::string kind;
  };
  struct Path {
    std::string name;
    double homeLat, homeLon, targetLat, targetLon;
    std::string date;
    int days;
    std::vector<Window> windows;
  };
  std::vector<Path> paths;
  for (const std::string& line : Reference()) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    if (kind != "path" && kind != "window") continue;
    Path p;
    in >> p.name >> p.homeLat >> p.homeLon >> p.targetLat >> p.targetLon >> p.date >> p.days;
    if (kind == "path") {
      paths.push_back(p);
      continue;
    }
    Window w;
    std::string home, target;
    in >> w.start >> w.end >> home >> target;
    w.kind = home + "-" + target;
    ASSERT_FALSE(paths.empty());
    paths.back().windows.push_back(w);
  }
  ASSERT_EQ(paths.size(), 3u);
  double worst = 0;
  for (const Path& p : paths) {
    SCOPED_TRACE(p.name);
    EXPECT_FALSE(p.windows.empty()) << "a path chosen for its windows has none in the reference";
    const UtcSeconds from = UtcSecondsOf(ParseDate(p.date));
    const auto mine = GreyLineWindows(p.homeLat, p.homeLon, p.targetLat, p.targetLon, from,
                                      from + p.days * kSecondsPerDay);
    std::vector<bool> matched(mine.size(), false);
    for (const Window& ref : p.windows) {
      bool found = false;
      for (size_t i = 0; i < mine.size(); ++i) {
        if (std::fabs(mine[i].start - ref.start) > kTolerance) continue;
        found = matched[i] = true;
        EXPECT_LE(std::fabs(mine[i].end - ref.end), kTolerance) << "window at " << ref.start;
        EXPECT_EQ(WindowKindText(mine[i]), ref.kind) << "window at " << ref.start;
        worst = std::max({worst, std::fabs(mine[i].start - ref.start), std::fabs(mine[i].end - ref.end)});
      }
      if (!found) {
        EXPECT_LT(ref.end - ref.start, 120) << "the model has no window at " << ref.start;
      }
    }
    for (size_t i = 0; i < mine.size(); ++i) {
      if (!matched[i]) {
        EXPECT_LT(mine[i].end - mine[i].start, 120) << "a window ephem has not at " << mine[i].start;
      }
    }
  }
  std::printf("windows: largest difference from ephem %.1f s\n", worst);
}

// ---- The calendar and the words, without the reference -------------------------

TEST(SunCalendar, DaysAndDatesBothWays) {
  struct Case {
    CivilDate date;
    long long days;
    int weekday;
  };
  const Case cases[] = {
      {{1970, 1, 1}, 0, 4},        {{1969, 12, 31}, -1, 3},     {{2000, 3, 1}, 11017, 3},
      {{2028, 2, 29}, 21243, 2},   {{2100, 3, 1}, 47541, 1},    {{1800, 1, 1}, -62091, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DaysFromCivil(c.date), c.days) << c.date.year << "-" << c.date.month << "-" << c.date.day;
    const CivilDate back = CivilFromDays(c.days);
    EXPECT_EQ(back.year, c.date.year);
    EXPECT_EQ(back.month, c.date.month);
    EXPECT_EQ(back.day, c.date.day);
    EXPECT_EQ(WeekdayOf(c.days), c.weekday);
  }
  EXPECT_TRUE(IsCivilDate(2028, 2, 29));
  EXPECT_FALSE(IsCivilDate(2027, 2, 29));
  EXPECT_FALSE(IsCivilDate(2100, 2, 29));
  EXPECT_TRUE(IsCivilDate(2000, 2, 29));
  EXPECT_FALSE(IsCivilDate(2027, 4, 31));
  EXPECT_FALSE(IsCivilDate(2027, 13, 1));
}

TEST(SunSky, StateAndNextChangeFollowTheDay) {
  // Philadelphia, 3 January 2027: dawn 11:52, rise 12:23, set 21:48, dusk
  // 22:18 UTC (the reference's day above).
  const double lat = 39.95, lon = -75.17;
  const UtcSeconds midnight = UtcSecondsOf(CivilDate{2027, 1, 3});
  const SunDay day = SunDayAt(lat, lon, CivilDate{2027, 1, 3});
  ASSERT_TRUE(day.dawn && day.rise && day.set && day.dusk);
  struct Case {
    UtcSeconds at;
    SkyState now;
    UtcSeconds next;
    SkyState to;
  };
  const Case cases[] = {
      {midnight + 3600, SkyState::kNight, *day.dawn, SkyState::kTwilight},
      {*day.dawn + 60, SkyState::kTwilight, *day.rise, SkyState::kDay},
      {*day.rise + 60, SkyState::kDay, *day.set, SkyState::kTwilight},
      {*day.set + 60, SkyState::kTwilight, *day.dusk, SkyState::kNight},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SkyStateAt(lat, lon, c.at), c.now);
    const auto change = NextSkyChange(lat, lon, c.at);
    ASSERT_TRUE(change.has_value());
    EXPECT_NEAR(change->time, c.next, 1);
    EXPECT_EQ(change->to, c.to);
  }
  // Longyearbyen at midsummer: no change for weeks, but one before autumn.
  const UtcSeconds june = UtcSecondsOf(CivilDate{2027, 6, 21}, 12);
  EXPECT_EQ(SkyStateAt(78.22, 15.65, june), SkyState::kDay);
  const auto autumn = NextSkyChange(78.22, 15.65, june);
  ASSERT_TRUE(autumn.has_value());
  EXPECT_GT(autumn->time - june, 50 * kSecondsPerDay);
  EXPECT_EQ(autumn->to, SkyState::kTwilight);
  EXPECT_FALSE(NextSkyChange(78.22, 15.65, june, 20 * kSecondsPerDay).has_value());
}

TEST(SunSky, NotesInWords) {
  EXPECT_EQ(SunNoteText(SunNote::kPolarDay), "polar day");
  EXPECT_EQ(SunNoteText(SunNote::kPolarNight), "polar night");
  EXPECT_EQ(SunNoteText(SunNote::kTimes), "none");
  // Reykjavik at midsummer: the sun sets but it stays light all night.
  const SunDay white = SunDayAt(64.15, -21.94, CivilDate{2027, 6, 21});
  EXPECT_TRUE(white.rise && white.set);
  EXPECT_EQ(white.twilight, SunNote::kTwilightAllNight);
  // Longyearbyen early in February: no sunrise, but twilight around noon.
  const SunDay dim = SunDayAt(78.22, 15.65, CivilDate{2027, 2, 5});
  EXPECT_EQ(dim.riseSet, SunNote::kPolarNight);
  EXPECT_TRUE(dim.dawn && dim.dusk);
  // A degree from the pole ten days before the equinox: twilight all day.
  const SunDay grey = SunDayAt(89, 0, CivilDate{2027, 3, 10});
  EXPECT_EQ(grey.riseSet, SunNote::kPolarNight);
  EXPECT_EQ(grey.twilight, SunNote::kTwilightAllDay);
}

}  // namespace
}  // namespace hz
