#pragma once
// The arithmetic of the 24-hour MUF prediction: the month lengths, the 25
// hourly steps of the date and time, the mapping of a frequency to a pixel
// row of the graph, and the hour labels over it. The graph itself is drawn by
// the prediction screen.
#include <array>
#include <string>
#include <string_view>

#include "core/muf.h"

namespace hz {

// Gregorian leap year: divisible by 4 and not by 100, or divisible by 400.
bool IsLeapYear(int year);

// MonthDays: the lengths of months 1 to 12 (element 0 unused), February 29
// days in a leap year.
using MonthLengths = std::array<int, 13>;
MonthLengths MonthDays(int year);

// The date and home clock hour of one estimate.
struct PredictionTime {
  int month = 1;   // 1 to 12
  float day = 1;   // day of the month
  float hour = 0;  // whole hours, 0 to 23
};

inline constexpr int kPredictionPoints = 25;

// The 25 estimate times after month, day and the whole hours of the clock
// (minutes dropped): each one hour later; at 24 the hour goes to 0 and the day
// on, past the month's length to day 1 of the next month, past December to
// January. A clock of 11:40 gives 12:00, 13:00, ... and 12:00 of the next day.
std::array<PredictionTime, kPredictionPoints> PredictionTimes(int month, float day, int hour,
                                                              const MonthLengths& monthDays);

// Pixel column of point k (1 to 25): 80 + 20 * (k - 1).
int PredictionX(int k);

// Pixel row of a frequency in MHz: 170 - 4 * (whole MHz, rounded down), less a
// quarter step from the fraction f (below 0.13: 0; below 0.38: 1; below 0.53:
// 2; below 0.78: 3; else 4), limited to 39 to 157.
int FrequencyPixel(float mhz);

// The three frequencies of one point from the estimate's MUF, in MHz: fot =
// 0.85 * muf, luf = 0.25 * muf but at most 12 MHz.
struct PredictionFrequencies {
  float muf = 0;
  float luf = 0;
  float fot = 0;
};
PredictionFrequencies PredictionFrequenciesOf(float muf);

// The three rows of one point from the estimate's MUF (the pixel rows of
// PredictionFrequenciesOf).
struct PredictionRows {
  int muf = 0;
  int luf = 0;
  int fot = 0;
};
PredictionRows PredictionPoint(float muf);

// One point of the prediction: its time, the estimate, the frequencies and the
// pixel rows of its three curves.
struct PredictionSample {
  PredictionTime time;
  MufResult estimate;
  PredictionFrequencies frequencies;
  PredictionRows rows;
};

// The lowest elevation angle every prediction sets, for its own estimates and
// for the rest of the run.
inline constexpr float kPredictionMinElevation = 3;

// The estimate at one of the prediction's times for the path of the query (its
// month, day and hour are replaced by the time's; its lowest elevation angle
// is used as given).
PredictionSample PredictionAt(const MufQuery& path, const PredictionTime& time);

// The hour of the first label, H0: the whole hours of the present clock plus
// the home record's UTC offset hours when its offset letter is "W", minus them
// otherwise, rounded to the nearest whole number (a half to the even one) and
// brought into 0 to 23. (A valid zone needs at most one correction by 24.)
int FirstLabelHour(int clockHours, float offsetHours, std::string_view offsetLetter);

// The 13 labels over the graph: H0 + 2 * i (i = 0 to 12) less 24 when above
// 23, as two digits with a leading zero. Label i is written at row 4, column
// HourLabelColumn(i) = 10 + 5 * i.
std::array<std::string, 13> HourLabels(int firstHour);
int HourLabelColumn(int i);

}  // namespace hz
