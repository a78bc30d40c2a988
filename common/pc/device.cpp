/*
 * Finds the directory of the running program and reads the system clock as local time and UTC.
 * Both times come from one reading of the clock, so they describe the same instant.
 */
#include "common/pc/device.h"

#include <unistd.h>

#include <chrono>
#include <ctime>

namespace hz {

std::string ExecutableDirectory() {
  char buf[4096];
  // readlink adds no terminating NUL, so the path is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string path(buf, static_cast<std::size_t>(n));
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

namespace {

LocalTime TimeOf(const std::tm& tm, int millisecond) {
  LocalTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.millisecond = millisecond;
  return t;
}

}  // namespace

ClockReading ClockReadingAt(long long epochSeconds, int millisecond) {
  const std::time_t s = static_cast<std::time_t>(epochSeconds);
  std::tm local{}, utc{};
  localtime_r(&s, &local);
  gmtime_r(&s, &utc);
  ClockReading r;
  r.local = TimeOf(local, millisecond);
  r.utc = TimeOf(utc, millisecond);
  // tm_gmtoff is in seconds east of UTC, so 19800 gives 330 minutes.
  r.zoneMinutes = static_cast<int>(local.tm_gmtoff / 60);
  r.summerTime = local.tm_isdst > 0;
  return r;
}

ClockReading SystemClock() {
  const auto now = std::chrono::system_clock::now();
  const long long ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  // Rounds down before 1970 as well, keeping the milliseconds in 0 to 999: -1 ms gives second -1
  // and 999 ms.
  const long long seconds = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
  return ClockReadingAt(seconds, static_cast<int>(ms - seconds * 1000));
}

LocalTime SystemLocalTime() { return SystemClock().local; }

}  // namespace hz
