#pragma once
// The moment the current estimate screen shows: the present date and clock
// hour plus the offsets that "H" (an hour on) and "D" (a day on) build up,
// and the time text of its second line.
#include <string>

#include "core/prediction.h"

namespace hz {

// Added to the present month, day and clock hour; all 0 whenever the screen
// is entered or left.
struct EstimateOffsets {
  int month = 0;
  float day = 0;
  float hour = 0;
};

// The present moment (month 1 to 12, day of the month, local clock hours with
// the minutes as a fraction) plus the offsets.
PredictionTime ShownEstimateTime(const PredictionTime& present, const EstimateOffsets& offsets);

// After an "H" or a "D": an hour of 24 or more goes over to the next day, and
// a day past the length of the shown month to day 1 of the next month (after
// December, January).
void NormaliseEstimateOffsets(EstimateOffsets& offsets, const PredictionTime& present,
                              const MonthLengths& monthDays);

// The time text "hh:mm": the whole hours and the fraction x 60 rounded to
// the nearest whole minute (a half to the even one), each with a leading zero
// below 10. 0.1666667 gives "00:10", 23.5 gives "23:30".
std::string EstimateTimeText(float hour);

}  // namespace hz
