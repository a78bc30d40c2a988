#pragma once
// The texts of the rise-and-set screen: for home and the target, the day's
// sunrise, sunset, dawn and dusk in UTC and in local time, the state of the
// sky now and the time to its next change, and the grey-line windows of the
// week in which both ends are in twilight. Nothing here draws; the screen
// (rise_set_screen.h) prints the lines at their rows.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/sun.h"

namespace hz {

// The local zone's offset from UTC at an instant, seconds east (the
// computer's zone; tests pass a fixed one).
using ZoneOffset = std::function<long(UtcSeconds)>;

// One end of the path.
struct SunEnd {
  std::string name;  // "N0CALL PHILADELPHIA PA", "JA  TOKYO (AS)", ...
  double lat = 0;
  double lon = 0;
};

// The screen's request: both ends, the present instant, the day shown (a
// date of the local calendar) and whether it is today.
struct RiseSetQuery {
  SunEnd home;
  SunEnd target;
  UtcSeconds now = 0;
  CivilDate day;
  int dayOffset = 0;  // days after today
  ZoneOffset zone;
  std::string zoneName;  // "EST", "CEST": the local zone now, for the note
};

inline constexpr int kWindowDays = 7;
inline constexpr int kWindowSlots = 16;  // two columns of eight rows

struct RiseSetLines {
  std::string title;         // row 3, inside the frame's top rule
  std::string heads;         // row 4
  std::string ends[2][3];    // home rows 5-7, target rows 8-10: name, UTC, local
  std::string greyNow;       // row 12
  std::string windowsTitle;  // row 13
  std::string windowHeads;   // row 14
  std::vector<std::string> windows;  // rows 15-22, two columns; at most kWindowSlots
  std::string note;          // row 23
  std::string keys;          // row 24
};

RiseSetLines RiseSetLinesOf(const RiseSetQuery& q);

// Where window line `index` stands: rows 15 to 22, the first eight in the
// left column (from screen column 3), the next eight in the right one.
int WindowRow(std::size_t index);
int WindowCol(std::size_t index);

// "hh:mm" of an instant shifted by `offset` seconds, to the nearest minute,
// with "-1" or "+1" after it when its date is the day before or after `day`
// (and "-2", "+2" beyond).
std::string ClockText(UtcSeconds t, long offset, const CivilDate& day);

// The time to a change: "12m", "3h 12m", "5d 03h".
std::string DurationText(double seconds);

// The time from the present clock minute to an event's minute as the screen
// shows it (its time rounded to the minute): the countdown agrees with the
// header's clock and the times listed, and stays the same for the whole
// minute the screen stands (it is drawn again when the minute changes).
std::string UntilText(UtcSeconds event, UtcSeconds now);

// The midnight that begins a local date, UTC (the zone's offset at that
// midnight; a zone that skips midnight takes the first instant after it).
UtcSeconds LocalMidnight(const CivilDate& day, const ZoneOffset& zone);
// The local date of an instant.
CivilDate LocalDate(UtcSeconds t, const ZoneOffset& zone);

}  // namespace hz
