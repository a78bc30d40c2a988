#include "core/estimate_time.h"

#include <cmath>

#include "core/rounding.h"
#include "core/single.h"

namespace hz {
namespace {

int MonthLength(const MonthLengths& monthDays, int month) {
  if (month < 1 || month > 12 || monthDays[month] < 1) return 31;
  return monthDays[month];
}

std::string TwoDigits(double v) {
  if (!std::isfinite(v) || std::fabs(v) > 1e9) v = 0;  // no time of day; keep the text short
  const long long n = static_cast<long long>(v);
  const std::string digits = std::to_string(n);
  return n >= 0 && n < 10 ? "0" + digits : digits;
}

}  // namespace

PredictionTime ShownEstimateTime(const PredictionTime& present, const EstimateOffsets& offsets,
                                 const MonthLengths& monthDays) {
  PredictionTime shown;
  shown.hour = Single(present.hour + static_cast<double>(offsets.hour)).Float();
  int month = present.month;
  Single day = present.day + static_cast<double>(offsets.day);
  // One month a step: the offset grows by a day a key, so the walk is short.
  // A day that is no finite number stays as it is.
  while (std::isfinite(day.Float()) && day > MonthLength(monthDays, month)) {
    day = day - MonthLength(monthDays, month);
    month = month >= 12 ? 1 : month + 1;
  }
  while (std::isfinite(day.Float()) && day < 1) {
    month = month <= 1 ? 12 : month - 1;
    day = day + MonthLength(monthDays, month);
  }
  shown.month = month;
  shown.day = day.Float();
  return shown;
}

PredictionTime ShownEstimateUtc(const PredictionTime& presentUtc, const EstimateOffsets& offsets,
                                const MonthLengths& monthDays) {
  EstimateOffsets utcOffsets = offsets;
  // The offsets are whole hours and days in practice: a few turns at most.
  for (int turn = 0; turn < 4; ++turn) {
    const double hour = presentUtc.hour + static_cast<double>(utcOffsets.hour);
    if (hour >= 24) {
      utcOffsets.hour = Single(utcOffsets.hour - 24.0).Float();
      utcOffsets.day = Single(utcOffsets.day + 1.0).Float();
    } else if (hour < 0) {
      utcOffsets.hour = Single(utcOffsets.hour + 24.0).Float();
      utcOffsets.day = Single(utcOffsets.day - 1.0).Float();
    } else {
      break;
    }
  }
  return ShownEstimateTime(presentUtc, utcOffsets, monthDays);
}

void NormaliseEstimateOffsets(EstimateOffsets& offsets, const PredictionTime& present) {
  if (present.hour + static_cast<double>(offsets.hour) >= 24) {
    offsets.hour = Single(offsets.hour - 24.0).Float();
    offsets.day = Single(offsets.day + 1.0).Float();
  } else if (present.hour + static_cast<double>(offsets.hour) < 0) {
    offsets.hour = Single(offsets.hour + 24.0).Float();
    offsets.day = Single(offsets.day - 1.0).Float();
  }
}

std::string EstimateTimeText(float hour) {
  const double whole = Truncate(hour);
  const double minutes = RoundHalfEven((hour - whole) * 60);
  return TwoDigits(whole) + ":" + TwoDigits(minutes);
}

}  // namespace hz
