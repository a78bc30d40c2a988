#pragma once
// The clock header's arithmetic: the date and time texts, the two header
// lines as texts, and the clock values that the grey line and the propagation
// estimates read. The header's UTC is the computer's own (the device reads the
// local time and the UTC of one instant); UTC from the local time and the
// home record's offset is the described arithmetic, kept for `hzcalc utc`.
// Pure functions; RefreshHeader prints the lines and keeps the values.
#include <string>
#include <string_view>

namespace hz {

// "mm-dd-yyyy" and "hh:mm:ss" (24-hour) of the system clock.
std::string DateText(int year, int month, int day);
std::string TimeText(int hour, int minute, int second);

// The home time zone: whole hours and minutes (not negative) and the letter,
// "E" for a zone east of Greenwich (local time ahead of UTC).
struct TimeZone {
  float hours = 0;
  float minutes = 0;
  std::string letter;
};

// UTC hour and minute texts, two characters each, from the local time text:
// the zone is subtracted for the letter "E" and added for any other letter;
// minutes carry or borrow one hour, hours wrap once into 0 to 23.
//   5 W, 20:30:15 -> 01:30;  5:30 E, 04:10:00 -> 22:40;  3:45 W, 10:20:05 -> 14:05.
struct UtcTime {
  std::string hour;
  std::string minute;
};
UtcTime UtcFromLocal(std::string_view timeText, const TimeZone& zone);

// The UTC text of the header: hour ":" minute ":" the seconds of the local
// time text (its last two characters).
std::string UtcText(std::string_view timeText, const TimeZone& zone);

// A name as the header keeps it: trailing blanks removed, one blank added.
std::string HeaderName(std::string_view name);

// Line 1: "From: " call sign, QTH name (each as HeaderName keeps it), " ",
// "  GrSq: ", the home grid square; padded with blanks to 49 characters. A
// longer line is cut to 49 characters, so it never runs into the title banner
// beside it (call sign and QTH name of more than 26 characters together).
inline constexpr int kHeaderLine1Width = 49;
std::string HeaderLine1(std::string_view callSign, std::string_view qthName,
                        std::string_view homeGrid);

// Line 2: "Date: " date "   Time: " time "  UTC: " hh ":" mm ":" ss, the UTC
// from the local time and the zone (the described arithmetic).
std::string HeaderLine2(std::string_view dateText, std::string_view timeText, const TimeZone& zone);
// Line 2 as the header shows it: the local date and time and the computer's
// UTC of the same instant ("hh:mm:ss").
std::string HeaderLine2(std::string_view dateText, std::string_view timeText,
                        std::string_view utcTimeText);

// What the computer's time zone gives now, as the home editor shows it
// beside the offset: "the computer says 4 W (summer time)", "... 5:30 E
// (standard time)", "... 0 (standard time)". zoneMinutes is local time minus
// UTC, east of Greenwich positive.
std::string ComputerZoneText(int zoneMinutes, bool summerTime);

// The clock values each refresh leaves for the grey line and the estimates.
struct ClockValues {
  int year = 0;     // of the date text
  int minute = 0;   // minute of the clock, 0 to 59
  int monthIndex = 0;       // month - 1, 0 to 11
  float day = 0;    // day of the month
  float hours = 0;  // local hours + minutes / 60 (seconds not included)
};
// From the date and time texts; a missing field reads as 0.
ClockValues ClockValuesOf(std::string_view dateText, std::string_view timeText);

// The grey line is due when the minute of the clock differs from the minute it
// was last drawn by more than 4, in either direction (58 to 2 is due).
bool GreyLineDue(int minute, int lastGreyMinute);

}  // namespace hz
