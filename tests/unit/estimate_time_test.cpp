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
    NormaliseEstimateOffsets(offsets, present);
  }
  return ShownEstimateTime(present, offsets, MonthDays(year));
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
  NormaliseEstimateOffsets(offsets, {5, 4, 11.5f});
  EXPECT_EQ(EstimateTimeText(ShownEstimateTime({5, 4, 11.5f}, offsets, MonthDays(2026)).hour), "12:30");
}

// The clock passes midnight while the screen waits with offsets set: the next
// step still shows a real date and time, the offsets counted on from the new
// present moment (a day and hours on, over month and year ends as before).
TEST(EstimateOffsets, TheShownMomentStaysADateWhenTheClockPassesMidnight) {
  struct Case {
    const char* what;
    PredictionTime before;  // the present moment of the first keys
    const char* keysBefore;
    PredictionTime after;  // the present moment of the last keys
    const char* keysAfter;
    int month;
    float day;
    const char* time;
  } cases[] = {
      // 23:30 "H" shows 00:30 of the 16th; at 00:30 "H" is two hours on.
      {"hours", {3, 15, 23.5f}, "H", {3, 16, 0.5f}, "H", 3, 16, "02:30"},
      {"hours at the month's end", {3, 31, 23.5f}, "H", {4, 1, 0.5f}, "H", 4, 1, "02:30"},
      {"hours at the year's end", {12, 31, 23.5f}, "H", {1, 1, 0.5f}, "H", 1, 1, "02:30"},
      // 31 January "D" shows 1 February; after midnight "D" is two days on.
      {"days at the month's end", {1, 31, 23.75f}, "D", {2, 1, 0.25f}, "D", 2, 3, "00:15"},
      {"days at the year's end", {12, 31, 23.75f}, "D", {1, 1, 0.25f}, "D", 1, 3, "00:15"},
      {"a day, then hours", {4, 30, 23.5f}, "D", {5, 1, 0.5f}, "H", 5, 2, "01:30"},
  };
  for (const Case& c : cases) {
    EstimateOffsets offsets;
    const auto step = [&](const char* keys, const PredictionTime& present) {
      for (const char* k = keys; *k; ++k) {
        if (*k == 'H') offsets.hour = offsets.hour + 1;
        if (*k == 'D') offsets.day = offsets.day + 1;
        NormaliseEstimateOffsets(offsets, present);
      }
    };
    step(c.keysBefore, c.before);
    step(c.keysAfter, c.after);
    const PredictionTime shown = ShownEstimateTime(c.after, offsets, MonthDays(2026));
    EXPECT_EQ(shown.month, c.month) << c.what;
    EXPECT_EQ(shown.day, c.day) << c.what;
    EXPECT_EQ(EstimateTimeText(shown.hour), c.time) << c.what;
  }
}

TEST(EstimateOffsets, TheUtcOfTheShownMomentMovesWithTheLocalOne) {
  // Offsets normalised against the local clock, applied to the UTC of the
  // same present moment.
  struct Case {
    const char* what;
    PredictionTime local, utc;
    const char* keys;
    PredictionTime shownUtc;
  } cases[] = {
      {"New York 21:00, H H H: UTC passes midnight", {12, 31, 21}, {1, 1, 2}, "HHH", {1, 1, 5}},
      {"New York 21:00 on 31 December, D", {12, 31, 21}, {1, 1, 2}, "D", {1, 2, 2}},
      {"Kolkata 04:10, H: UTC of the day before", {1, 1, 4 + 10 / 60.0f}, {12, 31, 22 + 40 / 60.0f}, "H",
       {12, 31, 23 + 40 / 60.0f}},
      {"Kolkata 04:10, H H: UTC passes midnight", {1, 1, 4 + 10 / 60.0f}, {12, 31, 22 + 40 / 60.0f}, "HH",
       {1, 1, 40 / 60.0f}},
      {"Kolkata 23:30, H: local passes midnight, UTC does not", {6, 21, 23.5f}, {6, 21, 18}, "H",
       {6, 21, 19}},
  };
  for (const Case& c : cases) {
    EstimateOffsets offsets;
    for (const char* k = c.keys; *k; ++k) {
      if (*k == 'H') offsets.hour = offsets.hour + 1;
      if (*k == 'D') offsets.day = offsets.day + 1;
      NormaliseEstimateOffsets(offsets, c.local);
    }
    const PredictionTime shown = ShownEstimateUtc(c.utc, offsets, MonthDays(2026));
    EXPECT_EQ(shown.month, c.shownUtc.month) << c.what;
    EXPECT_EQ(shown.day, c.shownUtc.day) << c.what;
    EXPECT_NEAR(shown.hour, c.shownUtc.hour, 1e-5) << c.what;  // well inside a second
  }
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
