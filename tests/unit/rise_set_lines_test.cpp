// The texts of the rise-and-set screen that do arithmetic of their own: the
// clock times with the day before or after marked, the countdowns, and the
// local midnights of a zone that changes to summer time.
#include <string>

#include <gtest/gtest.h>

#include "main/sun/rise_set_lines.h"

namespace hz {
namespace {

TEST(RiseSetLines, ClockTimesMarkTheDayBeforeAndAfter) {
  struct Case {
    UtcSeconds t;
    long offset;
    CivilDate day;
    const char* text;
  };
  const CivilDate jan3{2027, 1, 3};
  const Case cases[] = {
      {UtcSecondsOf({2027, 1, 3}, 12, 22, 29), 0, jan3, "12:22"},
      {UtcSecondsOf({2027, 1, 3}, 12, 22, 30), 0, jan3, "12:23"},  // to the nearest minute
      {UtcSecondsOf({2027, 1, 2}, 21, 51), 0, jan3, "21:51-1"},
      {UtcSecondsOf({2027, 1, 2}, 21, 51), -5 * 3600, jan3, "16:51-1"},
      {UtcSecondsOf({2027, 1, 3}, 23, 30), 9 * 3600, jan3, "08:30+1"},
      {UtcSecondsOf({2027, 1, 3}, 23, 59, 40), 0, jan3, "00:00+1"},  // rounds into the next day
      {UtcSecondsOf({2027, 1, 1}, 23, 0), 0, jan3, "23:00-2"},
      {UtcSecondsOf({2026, 12, 31}, 22, 0), 0, {2027, 1, 1}, "22:00-1"},  // over the year's end
  };
  for (const Case& c : cases) EXPECT_EQ(ClockText(c.t, c.offset, c.day), c.text) << c.text;
}

TEST(RiseSetLines, CountdownsInMinutesHoursAndDays) {
  struct Case {
    double seconds;
    const char* text;
  };
  const Case cases[] = {
      {-5, "0m"},           {29, "0m"},         {31, "1m"},
      {42 * 60, "42m"},     {3599, "1h 00m"},   {3 * 3600 + 12 * 60, "3h 12m"},
      {86399, "1d 00h"},    {5 * 86400 + 3 * 3600, "5d 03h"}, {78 * 86400, "78d 00h"},
  };
  for (const Case& c : cases) EXPECT_EQ(DurationText(c.seconds), c.text) << c.seconds;
}

// A countdown runs from the clock's minute to the event's minute as listed,
// so it is the same at every second of the minute the screen stands for
// (the window's screen and one drawn a few seconds later agree).
TEST(RiseSetLines, CountdownsKeepToTheClocksMinute) {
  const UtcSeconds noon = UtcSecondsOf({2027, 1, 3}, 12);
  const UtcSeconds event = noon + 10 * 60 + 40;  // 12:10:40, listed as 12:11
  for (int second : {0, 1, 29, 31, 59}) EXPECT_EQ(UntilText(event, noon + second), "11m") << second;
  EXPECT_EQ(UntilText(event, noon + 60), "10m");
  EXPECT_EQ(UntilText(event, noon + 11 * 60 + 5), "0m");
  EXPECT_EQ(UntilText(noon + 3 * 3600 + 20, noon + 45), "3h 00m");
}

TEST(RiseSetLines, LocalMidnightsFollowTheZonesSummerTime) {
  // New York: summer time from 2027-03-14 07:00 UTC (02:00 EST).
  const UtcSeconds change = UtcSecondsOf({2027, 3, 14}, 7);
  const ZoneOffset newYork = [&](UtcSeconds t) { return t < change ? -5L * 3600 : -4L * 3600; };
  EXPECT_EQ(LocalMidnight({2027, 3, 14}, newYork), UtcSecondsOf({2027, 3, 14}, 5));
  EXPECT_EQ(LocalMidnight({2027, 3, 15}, newYork), UtcSecondsOf({2027, 3, 15}, 4));
  const auto date = [&](UtcSeconds t) {
    const CivilDate d = LocalDate(t, newYork);
    return std::to_string(d.month) + "-" + std::to_string(d.day);
  };
  EXPECT_EQ(date(UtcSecondsOf({2027, 3, 15}, 3, 59)), "3-14");
  EXPECT_EQ(date(UtcSecondsOf({2027, 3, 15}, 4, 0)), "3-15");
  EXPECT_EQ(date(UtcSecondsOf({2027, 3, 14}, 4, 59)), "3-13");
}

}  // namespace
}  // namespace hz
