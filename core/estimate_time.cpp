#include "core/estimate_time.h"

#include <cmath>

#include "core/rounding.h"
#include "core/single.h"

namespace hz {
namespace {

int MonthLength(const MonthLengths& monthDays, int month) {
  if (month < 1 || month > 12) return 31;
  return monthDays[month];
}

std::string TwoDigits(double v) {
  if (!std::isfinite(v) || std::fabs(v) > 1e9) v = 0;  // no time of day; keep the text short
  const long long n = static_cast<long long>(v);
  const std::string digits = std::to_string(n);
  return n >= 0 && n < 10 ? "0" + digits : digits;
}

}  // namespace

PredictionTime ShownEstimateTime(const PredictionTime& present, const EstimateOffsets& offsets) {
  PredictionTime shown;
  shown.month = present.month + offsets.month;
  shown.day = Single(present.day + static_cast<double>(offsets.day)).Float();
  shown.hour = Single(present.hour + static_cast<double>(offsets.hour)).Float();
  return shown;
}

void NormaliseEstimateOffsets(EstimateOffsets& offsets, const PredictionTime& present,
                              const MonthLengths& monthDays) {
  if (present.hour + static_cast<double>(offsets.hour) >= 24) {
    offsets.hour = Single(offsets.hour - 24.0).Float();
    offsets.day = Single(offsets.day + 1.0).Float();
  }
  const int shownMonth = present.month + offsets.month;
  if (present.day + static_cast<double>(offsets.day) > MonthLength(monthDays, shownMonth)) {
    offsets.day = Single(1.0 - present.day).Float();
    offsets.month = offsets.month + 1;
    if (present.month + offsets.month > 12) offsets.month = 1 - present.month;
  }
}

std::string EstimateTimeText(float hour) {
  const double whole = Truncate(hour);
  const double minutes = RoundHalfEven((hour - whole) * 60);
  return TwoDigits(whole) + ":" + TwoDigits(minutes);
}

}  // namespace hz
