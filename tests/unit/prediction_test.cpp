#include "core/prediction.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/muf.h"

namespace hz {
namespace {

TEST(MonthDays, LeapYearsOfTheGregorianCalendar) {
  for (int year : {2000, 2024, 1996, 2400}) {
    EXPECT_TRUE(IsLeapYear(year)) << year;
    EXPECT_EQ(MonthDays(year)[2], 29) << year;
  }
  for (int year : {1900, 2100, 2023, 2025}) {
    EXPECT_FALSE(IsLeapYear(year)) << year;
    EXPECT_EQ(MonthDays(year)[2], 28) << year;
  }
  const MonthLengths days = MonthDays(2023);
  const int expected[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(days[m], expected[m - 1]) << m;
}

TEST(PredictionTimes, StartAnHourAfterTheWholeHourOfTheClock) {
  // A clock of 11:40 (whole hours 11): 12:00, 13:00, ... 12:00 of the next day.
  const auto times = PredictionTimes(3, 15, 11, MonthDays(2023));
  EXPECT_EQ(times[0].hour, 12);
  EXPECT_EQ(times[0].day, 15);
  EXPECT_EQ(times[11].hour, 23);
  EXPECT_EQ(times[12].hour, 0);
  EXPECT_EQ(times[12].day, 16);
  EXPECT_EQ(times[24].hour, 12);
  EXPECT_EQ(times[24].day, 16);
  EXPECT_EQ(times[24].month, 3);
}

TEST(PredictionTimes, StepOverMonthAndYearEnds) {
  struct Case {
    int month;
    float day;
    int hour, year;
    int month1;
    float day1;
  };
  // Rows: the calendar (month ends, leap years by the Gregorian rule).
  const Case cases[] = {
      {12, 31, 23, 2023, 1, 1},  // 23:30 on 31 December: 0:00 on 1 January
      {2, 28, 23, 2023, 3, 1},
      {2, 28, 23, 2024, 2, 29},
      {2, 29, 23, 2024, 3, 1},
      {4, 30, 23, 2023, 5, 1},
      {1, 31, 22, 2023, 1, 31},  // 23:00 the same day
  };
  for (const Case& c : cases) {
    const auto times = PredictionTimes(c.month, c.day, c.hour, MonthDays(c.year));
    EXPECT_EQ(times[0].month, c.month1) << c.month << "/" << c.day;
    EXPECT_EQ(times[0].day, c.day1) << c.month << "/" << c.day;
  }
}

TEST(PredictionX, TwentyPixelsAnHour) {
  EXPECT_EQ(PredictionX(1), 80);
  EXPECT_EQ(PredictionX(25), 560);
}

TEST(FrequencyPixel, FourPixelsPerMegahertzWithQuarterSteps) {
  struct Case {
    float mhz;
    int y;
  };
  const Case cases[] = {
      {10, 130},    {10.12f, 130}, {10.25f, 129}, {10.5f, 128}, {10.75f, 127}, {10.9f, 126},
      {32.75f, 39}, {33, 39},      {60, 39},      {3.25f, 157}, {3.0f, 157},   {2.9f, 157},
      {0, 157},     {-1, 157},     {1e30f, 39},   {-1e30f, 157},
      {INFINITY, 39}, {NAN, 157},
  };
  for (const Case& c : cases) EXPECT_EQ(FrequencyPixel(c.mhz), c.y) << c.mhz;
}

// At each threshold of the fraction (0.13, 0.38, 0.53, 0.78) the step grows by
// one: the float just below the threshold and the one at or above it.
TEST(FrequencyPixel, QuarterStepThresholds) {
  for (double t : {0.13, 0.38, 0.53, 0.78}) {
    for (int whole : {5, 10, 20}) {
      float at = static_cast<float>(whole + t);
      while (at - static_cast<float>(whole) < t) at = std::nextafter(at, 100.0f);
      float below = std::nextafter(at, 0.0f);
      while (below - static_cast<float>(whole) >= t) below = std::nextafter(below, 0.0f);
      EXPECT_EQ(FrequencyPixel(below) - FrequencyPixel(at), 1) << whole << " + " << t;
    }
  }
  // The float of 10.53 lies below 10.53, so it still takes the step of 2;
  // the float of 5.78 lies above 5.78 and takes 4.
  EXPECT_EQ(FrequencyPixel(10.53f), 170 - 40 - 2);
  EXPECT_EQ(FrequencyPixel(5.78f), 170 - 20 - 4);
}

TEST(PredictionPoint, RowsOfMufLufAndFot) {
  // The 12:00 point of the Atlantic example (MUF 23.12): 78, 146 and 91.
  const MufResult r = MufEstimate(MufQuery{40, -75, 51.5f, 0, 3, 15, 12, 100, 3});
  const PredictionRows rows = PredictionPoint(r.muf);
  EXPECT_EQ(rows.muf, 78);
  EXPECT_EQ(rows.luf, 146);
  EXPECT_EQ(rows.fot, 91);
  // MUF 60: luf limited to 12 MHz (122); fot 51 and muf limited to 39.
  const PredictionRows high = PredictionPoint(60);
  EXPECT_EQ(high.muf, 39);
  EXPECT_EQ(high.luf, 122);
  EXPECT_EQ(high.fot, 39);
  EXPECT_EQ(PredictionPoint(2.9f).muf, 157);
}

TEST(HourLabels, FirstLabelFromTheClockAndTheZone) {
  struct Case {
    int clock;
    float offset;
    const char* letter;
    int h0;
  };
  const Case cases[] = {
      {19, 5, "W", 0},      // 24 is shown as 00
      {3, 9, "E", 18},      // -6 + 24
      {12, 0, "W", 12},
      {23, 0, "E", 23},
      {19, 5.5f, "W", 0},   // 24.5 rounds to 24 (even), then 0
      {18, 4.5f, "W", 22},  // 22.5 rounds to 22
      {18, 5.5f, "W", 0},   // 23.5 rounds to 24, then 0
      {3, 9, "", 18},       // any letter but W subtracts
      {10, 30, "W", 16},    // no zone: still an hour of the day
      {10, 30, "E", 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FirstLabelHour(c.clock, c.offset, c.letter), c.h0) << c.clock << " " << c.offset << c.letter;
}

TEST(HourLabels, EveryTwoHoursWithLeadingZero) {
  const auto labels = HourLabels(18);
  const char* expected[] = {"18", "20", "22", "00", "02", "04", "06", "08", "10", "12", "14", "16", "18"};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(labels[i], expected[i]) << i;
  EXPECT_EQ(HourLabels(0)[0], "00");
  EXPECT_EQ(HourLabels(0)[12], "00");
  EXPECT_EQ(HourLabelColumn(0), 10);
  EXPECT_EQ(HourLabelColumn(12), 70);
}

}  // namespace
}  // namespace hz
