#pragma once
// The moment the current estimate screen shows: the present date and clock
// hour plus the offsets that "H" (an hour on) and "D" (a day on) build up,
// and the time text of its second line.
#include <string>

#include "core/prediction.h"

namespace hz {

// Added to the present date and clock hour; both 0 whenever the screen is
// entered or left. The day offset is a number of days on the calendar (a
// step past a month's end goes to the next month's first days), the hour
// offset hours on the clock, kept so that the shown hour stays a time of day.
// Both count from whatever the present moment is when the screen is drawn,
// so they stay right when the clock passes midnight or a month's end while
// the screen waits.
struct EstimateOffsets {
  float day = 0;
  float hour = 0;
};

// The present moment (month 1 to 12, day of the month, local clock hours with
// the minutes as a fraction) plus the offsets: the hour is the present hour
// plus the hour offset, the date the present date plus the day offset, over
// month ends by the month lengths and after December to January.
PredictionTime ShownEstimateTime(const PredictionTime& present, const EstimateOffsets& offsets,
                                 const MonthLengths& monthDays);

// The UTC of the shown moment: the present UTC (month, day, hours) plus the
// same offsets. They were normalised against the local clock, so the UTC
// hour may pass 24 or fall below 0: it is brought into the day and the date
// moved with it. The estimates take their UT from this.
PredictionTime ShownEstimateUtc(const PredictionTime& presentUtc, const EstimateOffsets& offsets,
                                const MonthLengths& monthDays);

// After an "H" or a "D": an hour of 24 or more goes over to the next day (and
// one below 0, left by a clock that passed midnight, to the day before).
void NormaliseEstimateOffsets(EstimateOffsets& offsets, const PredictionTime& present);

// The time text "hh:mm": the whole hours and the fraction x 60 rounded to
// the nearest whole minute (a half to the even one), each with a leading zero
// below 10. 0.1666667 gives "00:10", 23.5 gives "23:30".
std::string EstimateTimeText(float hour);

}  // namespace hz
