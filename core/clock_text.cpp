/*
 * Builds the header's texts and reads numbers back out of them by character position. The parsing
 * functions rely on the fixed columns that DateText and TimeText write for values of normal width,
 * so the two sides must change together. UtcText joins UtcFromLocal's result to the seconds of the
 * local text; one HeaderLine2 overload calls it, the other takes a finished UTC text. No state is
 * kept between calls.
 */
#include "core/clock_text.h"

#include <cstdio>
#include <cstdlib>

#include "core/number_text.h"
#include "core/rounding.h"
#include "core/single.h"

namespace hz {

namespace {

// Characters from..from+count-1 (counted from 1), as far as the text goes.
std::string_view Chars(std::string_view text, size_t from, size_t count) {
  // substr throws when its start lies past the end, so a text that is too short gives an empty
  // field here instead.
  if (from < 1 || from > text.size()) return {};
  return text.substr(from - 1, count);
}

std::string_view LastTwo(std::string_view text) {
  return text.size() <= 2 ? text : text.substr(text.size() - 2);
}

// A clock field as a whole number; a value far outside any clock field is
// not a clock reading and is taken as 0.
int WholeField(std::string_view field) {
  const double v = RoundDown(NumberValue(field));
  // The range is tested before the cast because converting a double that int cannot hold is
  // undefined; NaN fails both comparisons and gives 0 too.
  return (v > -1e6 && v < 1e6) ? static_cast<int>(v) : 0;
}

}  // namespace

std::string DateText(int year, int month, int day) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", month, day, year);
  return buf;
}

std::string TimeText(int hour, int minute, int second) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hour, minute, second);
  return buf;
}

UtcTime UtcFromLocal(std::string_view timeText, const TimeZone& zone) {
  const Single hours = NumberValue(Chars(timeText, 1, 2));
  const Single minutes = NumberValue(Chars(timeText, 4, 2));
  Single offsetHours = zone.hours, offsetMinutes = zone.minutes;
  // 5:30 E at 04:10 gives -1 hours and -20 minutes; the borrow makes that -2 and 40, and the wrap
  // 22:40.
  if (zone.letter == "E") {
    offsetHours = -offsetHours;
    offsetMinutes = -offsetMinutes;
  }
  Single u = hours + offsetHours;
  Single v = minutes + offsetMinutes;
  // Minutes are settled before the hours wrap, since a carry can turn 23 into 24 and a borrow 0
  // into -1.
  if (v >= 60) {
    v = v - 60;
    u = u + 1;
  }
  if (v < 0) {
    v = v + 60;
    u = u - 1;
  }
  if (u > 23) u = u - 24;
  if (u < 0) u = u + 24;
  return UtcTime{TwoDigitText(u.Float()), TwoDigitText(v.Float())};
}

std::string UtcText(std::string_view timeText, const TimeZone& zone) {
  const UtcTime utc = UtcFromLocal(timeText, zone);
  return utc.hour + ":" + utc.minute + ":" + std::string(LastTwo(timeText));
}

std::string HeaderName(std::string_view name) {
  // A name of blanks alone shrinks to nothing and comes back as one blank.
  size_t end = name.size();
  while (end > 0 && name[end - 1] == ' ') --end;
  return std::string(name.substr(0, end)) + " ";
}

std::string HeaderLine1(std::string_view callSign, std::string_view qthName,
                        std::string_view homeGrid) {
  std::string line = "From: ";
  line += callSign;
  line += qthName;
  line += " ";
  line += "  GrSq: ";
  line += homeGrid;
  line.resize(kHeaderLine1Width, ' ');
  return line;
}

std::string HeaderLine2(std::string_view dateText, std::string_view timeText, const TimeZone& zone) {
  std::string line = "Date: ";
  line += dateText;
  line += "   Time: ";
  line += timeText;
  line += "  UTC: ";
  line += UtcText(timeText, zone);
  return line;
}

std::string HeaderLine2(std::string_view dateText, std::string_view timeText,
                        std::string_view utcTimeText) {
  std::string line = "Date: ";
  line += dateText;
  line += "   Time: ";
  line += timeText;
  line += "  UTC: ";
  line += utcTimeText;
  return line;
}

std::string ComputerZoneText(int zoneMinutes, bool summerTime) {
  // Hours and minutes are split from the magnitude because % keeps a minus sign: -210 gives 3,
  // then ":30", then " W".
  const int magnitude = std::abs(zoneMinutes);
  std::string offset = std::to_string(magnitude / 60);
  if (magnitude % 60 != 0) {
    char minutes[8];
    std::snprintf(minutes, sizeof minutes, ":%02d", magnitude % 60);
    offset += minutes;
  }
  if (zoneMinutes != 0) offset += zoneMinutes < 0 ? " W" : " E";
  return "the computer says " + offset + (summerTime ? " (summer time)" : " (standard time)");
}

ClockValues ClockValuesOf(std::string_view dateText, std::string_view timeText) {
  ClockValues out;
  out.year = WholeField(Chars(dateText, 7, 4));
  out.minute = WholeField(Chars(timeText, 4, 2));
  out.monthIndex = WholeField(Chars(dateText, 1, 2)) - 1;
  out.day = NumberValue(Chars(dateText, 4, 2));
  // 20:30:15 gives 20.5.
  const Single h = NumberValue(Chars(timeText, 1, 2)) + NumberValue(Chars(timeText, 4, 2)) / 60.0;
  out.hours = h.Float();
  return out;
}

// The difference is not taken round the hour: 10 to 14 is 4 and not yet due, 58 to 2 counts as 56.
bool GreyLineDue(int minute, int lastGreyMinute) { return std::abs(minute - lastGreyMinute) > 4; }

}  // namespace hz
