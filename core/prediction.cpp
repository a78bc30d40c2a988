/*
 * Steps a clock through 25 hourly times, estimates the MUF at each and turns it into pixel rows
 * for a graph. PredictionTimes needs the table from MonthDays for the year in question; each of
 * its times then goes with the path query to PredictionAt. FirstLabelHour supplies the start for
 * HourLabels. Nothing is kept between calls.
 */
#include "core/prediction.h"

#include <cmath>
#include <cstdio>

#include "core/rounding.h"
#include "core/single.h"

namespace hz {

namespace {

// A month outside 1 to 12 must not index the table, so it counts as 31 days.
int MonthLength(const MonthLengths& monthDays, int month) {
  if (month < 1 || month > 12) return 31;
  return monthDays[month];
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

MonthLengths MonthDays(int year) {
  MonthLengths days{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (IsLeapYear(year)) days[2] = 29;
  return days;
}

std::array<PredictionTime, kPredictionPoints> PredictionTimes(int month, float day, int hour,
                                                              const MonthLengths& monthDays) {
  std::array<PredictionTime, kPredictionPoints> times;
  int m = month;
  Single d = day;
  int h = hour;
  for (PredictionTime& t : times) {
    // The step comes before the store, so the starting hour itself is left out. One subtraction of
    // 24 suffices only for a start of 0 to 23: January 31 at 23 gives February 1 at 0.
    h = h + 1;
    if (h >= 24) {
      h = h - 24;
      d = d + 1;
      if (d > MonthLength(monthDays, m)) {
        d = 1;
        m = m + 1;
        if (m > 12) m = m - 12;
      }
    }
    t = PredictionTime{m, d.Float(), static_cast<float>(h)};
  }
  return times;
}

int PredictionX(int k) { return 80 + 20 * (k - 1); }

int FrequencyPixel(float mhz) {
  // Without this exit a NaN would fail the y >= 39 test below and land on the top row.
  if (std::isnan(mhz)) return 157;
  const double whole = std::floor(static_cast<double>(mhz));
  const double f = mhz - whole;
  int adjustment = 4;
  if (f < 0.13)
    adjustment = 0;
  else if (f < 0.38)
    adjustment = 1;
  else if (f < 0.53)
    adjustment = 2;
  else if (f < 0.78)
    adjustment = 3;
  // For 14.2 MHz this is 170 - 56 - 1 = 113.
  double y = 170 - 4 * whole - adjustment;
  if (!(y >= 39)) y = 39;  // also for an infinite frequency
  if (y > 157) y = 157;
  return static_cast<int>(y);
}

PredictionFrequencies PredictionFrequenciesOf(float muf) {
  const Single fot = muf * 0.85;
  Single luf = muf * 0.25;
  // The cap takes hold above a MUF of 48 MHz.
  if (luf > 12) luf = 12;
  return PredictionFrequencies{muf, luf.Float(), fot.Float()};
}

PredictionRows PredictionPoint(float muf) {
  const PredictionFrequencies f = PredictionFrequenciesOf(muf);
  return PredictionRows{FrequencyPixel(f.muf), FrequencyPixel(f.luf), FrequencyPixel(f.fot)};
}

PredictionSample PredictionAt(const MufQuery& path, const PredictionTime& time) {
  MufQuery query = path;
  query.month = time.month;
  query.day = time.day;
  query.hour = time.hour;
  PredictionSample sample;
  sample.time = time;
  sample.estimate = MufEstimate(query);
  sample.frequencies = PredictionFrequenciesOf(sample.estimate.muf);
  sample.rows = PredictionPoint(sample.estimate.muf);
  return sample;
}

int FirstLabelHour(int clockHours, float offsetHours, std::string_view offsetLetter) {
  double h0 = offsetLetter == "W" ? clockHours + static_cast<double>(offsetHours)
                                  : clockHours - static_cast<double>(offsetHours);
  h0 = RoundHalfEven(h0);
  if (h0 > 23) h0 -= 24;
  if (h0 < 0) h0 += 24;
  // An offset of a day or more is no time zone; keep the labels hours of a day.
  if (!(h0 >= 0 && h0 <= 23)) {
    // An hour still at -30 becomes -6 here and then 18; a NaN ends as 0.
    h0 = std::fmod(h0, 24.0);
    if (!(h0 >= 0)) h0 = h0 < 0 ? h0 + 24 : 0;
  }
  return static_cast<int>(h0);
}

std::array<std::string, 13> HourLabels(int firstHour) {
  std::array<std::string, 13> labels;
  for (int i = 0; i < 13; ++i) {
    int hour = firstHour + 2 * i;
    // Enough for a first hour up to 23, whose last label is 47 - 24 = 23.
    if (hour > 23) hour -= 24;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", hour);
    labels[i] = buf;
  }
  return labels;
}

int HourLabelColumn(int i) { return 10 + 5 * i; }

}  // namespace hz
