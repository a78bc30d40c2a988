#include "core/estimate_time.h"

#include <gtest/gtest.h>

namespace hz {
namespace {

// The shown moment after the keys, each "H" or "D" normalised as the screen
// does, from a present moment that does not move.
PredictionTime AfterKeys(PredictionTime present, const char* keys, int year) {
  EstimateOffsets offsets;
  for (const char* k = keys; *k; ++k) {
    if (*k == 'H') offsets.hour = offsets.hour + 1;
    if (*k == 'D') offsets.day = offsets.day + 1;
    NormaliseEstimateOffsets(offsets, present, MonthDays(year));
  }
  return ShownEstimateTime(present, offsets);
}

TEST(EstimateOffsets, HourAndDayStepsOverDayMonthAndYearEnds) {
  const float tenPast23 = 23 + 10 / 60.0f;
  struct Case {
    const char* what;
    PredictionTime present;
    const char* keys;
    int year;
    int month;
    float day;
    const char* time;
  } cases[] = {
      {"an hour on", {3, 15, 12}, "H", 2026, 3, 15, "13:00"},
      {"H at 23:10", {3, 15, tenPast23}, "H", 2026, 3, 16, "00:10"},
      {"H at 23:10 on the last day", {3, 31, tenPast23}, "H", 2026, 4, 1, "00:10"},
      {"H at 23:10 on 31 December", {12, 31, tenPast23}, "H", 2026, 1, 1, "00:10"},
      {"D on 31 December", {12, 31, 9.5f}, "D", 2026, 1, 1, "09:30"},
      {"D on 28 February", {2, 28, 9.5f}, "D", 2026, 3, 1, "09:30"},
      {"D on 28 February of a leap year", {2, 28, 9.5f}, "D", 2024, 2, 29, "09:30"},
      {"D on 30 April", {4, 30, 8}, "D", 2026, 5, 1, "08:00"},
      {"a day of hours", {6, 21, 8}, "HHHHHHHHHHHHHHHHHHHHHHHH", 2026, 6, 22, "08:00"},
      {"hours and days", {12, 30, 22.25f}, "HHDD", 2026, 1, 2, "00:15"},
  };
  for (const Case& c : cases) {
    const PredictionTime shown = AfterKeys(c.present, c.keys, c.year);
    EXPECT_EQ(shown.month, c.month) << c.what;
    EXPECT_EQ(shown.day, c.day) << c.what;
    EXPECT_EQ(EstimateTimeText(shown.hour), c.time) << c.what;
  }
}

TEST(EstimateOffsets, TheHourOffsetAppliesToTheLiveClock) {
  // Shown first at 10:30; the clock reaches 11:30 before "H": 12:30.
  EstimateOffsets offsets;
  offsets.hour = 1;
  NormaliseEstimateOffsets(offsets, {5, 4, 11.5f}, MonthDays(2026));
  EXPECT_EQ(EstimateTimeText(ShownEstimateTime({5, 4, 11.5f}, offsets).hour), "12:30");
}

TEST(EstimateTimeText, HoursAndRoundedMinutesWithLeadingZeros) {
  struct Case {
    float hour;
    const char* text;
  } cases[] = {
      {0, "00:00"},          {10 / 60.0f, "00:10"},     {9 + 59 / 60.0f, "09:59"},
      {12, "12:00"},         {23.5f, "23:30"},          {23 + 59 / 60.0f, "23:59"},
  };
  for (const Case& c : cases) EXPECT_EQ(EstimateTimeText(c.hour), c.text) << c.hour;
}

}  // namespace
}  // namespace hz
