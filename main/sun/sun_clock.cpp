/*
 * Converts between the PC clock, UTC seconds and the computer's time zone, using the C library's
 * calendar calls.
 */
#include "main/sun/sun_clock.h"

#include <cmath>
#include <ctime>

namespace hz {

UtcSeconds PcUtcNow(Pc& pc) {
  // The clock's UTC of the instant (the device read it with the local time).
  const LocalTime t = pc.Clock().utc;
  std::tm tm{};
  // struct tm counts years from 1900 and months from 0.
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  const std::time_t s = timegm(&tm);
  return static_cast<double>(s) + t.millisecond / 1000.0;
}

long ComputerZoneOffset(UtcSeconds t) {
  // Rounded down, since a plain cast would move instants before 1970 forward to the next second.
  const auto s = static_cast<std::time_t>(std::floor(t));
  std::tm tm{};
  if (localtime_r(&s, &tm) == nullptr) return 0;
  return tm.tm_gmtoff;
}

std::string ComputerZoneName(UtcSeconds t) {
  const auto s = static_cast<std::time_t>(std::floor(t));
  std::tm tm{};
  if (localtime_r(&s, &tm) == nullptr) return "";
  char name[64];
  // strftime also returns 0 for an empty name, and leaves the buffer unspecified then.
  if (std::strftime(name, sizeof name, "%Z", &tm) == 0) return "";
  return name;
}

}  // namespace hz
