/*
 * Turns one query into the finished text rows of the sun screen; the instant, the day and the zone
 * come in with the query, so nothing here reads a clock. RiseSetLinesOf fills the rows of both
 * ends first, then searches the grey-line windows, and at the end cuts lines to the frame. Event
 * times stay UTC seconds until they are printed, and are rounded to the minute before they are
 * split into parts.
 */
#include "main/sun/rise_set_lines.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace hz {

namespace {

constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr int kTimeColumn = 9;    // from the text's start (screen column 12)
constexpr int kColumnWidth = 10;  // sunrise, sunset, dawn, dusk
// Follows from the layout: kTimeColumn plus four columns of kColumnWidth, 9 + 4 * 10 = 49. A
// change to either has to be carried over here and into the heads line.
constexpr int kNowColumn = 49;    // screen column 52
constexpr int kWindowColumn = 38; // the second column of windows
constexpr int kWindowRows = kWindowSlots / 2;
constexpr std::size_t kNameWidth = 40;
constexpr std::size_t kLineWidth = 76;  // inside the frame, columns 3 to 78

std::string Two(long v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02ld", v);
  return buf;
}

std::string PadTo(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string Cut(std::string text, std::size_t width) {
  if (text.size() > width) text.resize(width);
  return text;
}

// "mm-dd-yyyy", as the header writes the date.
std::string DateText(const CivilDate& d) {
  return Two(d.month) + "-" + Two(d.day) + "-" + std::to_string(d.year);
}

std::string WeekdayText(const CivilDate& d) { return kWeekdays[WeekdayOf(DaysFromCivil(d))]; }

// "39.95øN  75.17øW".
std::string PositionText(double lat, double lon) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%5.2f\xF8%c %6.2f\xF8%c", std::fabs(lat), lat < 0 ? 'S' : 'N', std::fabs(lon),
                lon < 0 ? 'W' : 'E');
  return buf;
}

// The four columns of one clock (UTC or local) for one end's day: a time,
// "none", or the note written across the pair of columns it stands for.
std::string EventColumns(const SunDay& sd, const RiseSetQuery& q, bool local) {
  const auto at = [&](const std::optional<UtcSeconds>& t) {
    // The offset is asked for at the event's own instant, so that sunrise and sunset can differ in
    // it on a day when the clocks change.
    return ClockText(*t, local ? q.zone(*t) : 0, q.day);
  };
  const auto pair = [&](const std::optional<UtcSeconds>& first, const std::optional<UtcSeconds>& second,
                        SunNote note) {
    if (note != SunNote::kTimes) return PadTo(SunNoteText(note), 2 * kColumnWidth);
    return PadTo(first ? at(first) : "none", kColumnWidth) + PadTo(second ? at(second) : "none", kColumnWidth);
  };
  return pair(sd.rise, sd.set, sd.riseSet) + pair(sd.dawn, sd.dusk, sd.twilight);
}

// The word for a change of the sky: night to twilight is dawn, twilight to
// day sunrise, day to twilight sunset, twilight to night dusk.
const char* ChangeWord(SkyState from, SkyState to) {
  if (to == SkyState::kDay) return "sunrise";
  if (to == SkyState::kNight) return "dusk";
  return from == SkyState::kNight ? "dawn" : "sunset";
}

void EndLines(const SunEnd& end, const RiseSetQuery& q, const char* label, std::string (&rows)[3]) {
  const SunDay sd = SunDayAt(end.lat, end.lon, q.day);
  // The label's 8 characters and at most 40 of the name make 48, one short of kNowColumn, so the
  // position starts at that column with a blank before it.
  rows[0] = PadTo(std::string(label) + Cut(end.name, kNameWidth), kNowColumn) + PositionText(end.lat, end.lon);
  const SkyState now = SkyStateAt(end.lat, end.lon, q.now);
  rows[1] = PadTo("  UTC", kTimeColumn) + EventColumns(sd, q, false) + SkyStateText(now) + " now";
  std::string next;
  if (const auto change = NextSkyChange(end.lat, end.lon, q.now)) {
    next = std::string(ChangeWord(now, change->to)) + " in " + UntilText(change->time, q.now);
  } else {
    next = "no change in 190 days";
  }
  rows[2] = PadTo("  local", kTimeColumn) + EventColumns(sd, q, true) + next;
}

// The part before the kind takes 25 characters, as in "Mon 05 12:30-13:10  0:40 ", which leaves
// the kind 13 of the 38 up to the second column.
std::string WindowText(const GreyLineWindow& w) {
  const UtcParts start = UtcPartsOf(std::round(w.start / 60) * 60);
  const UtcParts end = UtcPartsOf(std::round(w.end / 60) * 60);
  const long minutes = std::lround((w.end - w.start) / 60);
  char length[48];
  std::snprintf(length, sizeof length, "%2ld:%02ld", minutes / 60, minutes % 60);
  return WeekdayText(start.date) + " " + Two(start.date.day) + " " + Two(start.hour) + ":" + Two(start.minute) + "-" + Two(end.hour) + ":" + Two(end.minute) + " " +
         length + " " + WindowKindText(w);
}

std::string GreyNowText(const std::vector<GreyLineWindow>& windows, UtcSeconds now) {
  for (const GreyLineWindow& w : windows) {
    // The list is taken to be in order of time: the first window that has not ended decides the
    // answer.
    if (w.end <= now) continue;
    const UtcParts end = UtcPartsOf(std::round(w.end / 60) * 60);
    if (w.start <= now)
      return "Grey line now: both ends in twilight until " + Two(end.hour) + ":" + Two(end.minute) +
             " UTC (" + UntilText(w.end, now) + " left)";
    const UtcParts start = UtcPartsOf(std::round(w.start / 60) * 60);
    return "Next grey-line window in " + UntilText(w.start, now) + ": " + Two(start.hour) + ":" +
           Two(start.minute) + " UTC, " + DurationText(w.end - w.start) + " long, " + WindowKindText(w);
  }
  return "No grey-line window in the next " + std::to_string(kWindowDays) + " days";
}

}  // namespace

std::string ClockText(UtcSeconds t, long offset, const CivilDate& day) {
  // The shift comes before the rounding and the date is taken after both: 23:59:40 on `day`
  // itself, unshifted, reads "00:00+1".
  const UtcParts p = UtcPartsOf(std::round((t + static_cast<double>(offset)) / 60) * 60);
  std::string text = Two(p.hour) + ":" + Two(p.minute);
  const std::int64_t days = DaysFromCivil(p.date) - DaysFromCivil(day);
  if (days > 0) text += "+" + std::to_string(days);
  if (days < 0) text += "-" + std::to_string(-days);
  return text;
}

std::string UntilText(UtcSeconds event, UtcSeconds now) {
  // The event is rounded but the present is cut down to its minute: at 10:15:50 an event at
  // 10:20:40 counts from 10:15 to 10:21 and gives "6m".
  return DurationText(std::round(event / 60) * 60 - std::floor(now / 60) * 60);
}

std::string DurationText(double seconds) {
  // The form is chosen by the rounded minutes, so "60m" cannot appear: 3599 seconds round to 60
  // minutes and print as "1h 00m". A negative span counts as zero.
  const long minutes = std::lround(std::max(0.0, seconds) / 60);
  if (minutes < 60) return std::to_string(minutes) + "m";
  if (minutes < 24 * 60) return std::to_string(minutes / 60) + "h " + Two(minutes % 60) + "m";
  const long hours = std::lround(std::max(0.0, seconds) / 3600);
  return std::to_string(hours / 24) + "d " + Two(hours % 24) + "h";
}

UtcSeconds LocalMidnight(const CivilDate& day, const ZoneOffset& zone) {
  const UtcSeconds wall = UtcSecondsOf(day);
  UtcSeconds t = wall - static_cast<double>(zone(wall));
  // The first guess took the offset at the date's midnight in UTC, which may lie across a clock
  // change from the local one, so the offset is read again at the instant found.
  for (int i = 0; i < 2; ++i) t = wall - static_cast<double>(zone(t));
  return t;
}

CivilDate LocalDate(UtcSeconds t, const ZoneOffset& zone) {
  return UtcPartsOf(std::floor(t + static_cast<double>(zone(t)))).date;
}

RiseSetLines RiseSetLinesOf(const RiseSetQuery& q) {
  RiseSetLines out;
  out.title = " Rise and set   " + WeekdayText(q.day) + " " + DateText(q.day) +
              (q.dayOffset == 0 ? std::string(" (today) ") : " (today +" + std::to_string(q.dayOffset) + ") ");
  out.heads = PadTo("", kTimeColumn) + "Sunrise   Sunset    Dawn      Dusk      Now";
  EndLines(q.home, q, "Home    ", out.ends[0]);
  EndLines(q.target, q, "Target  ", out.ends[1]);

  const UtcSeconds dayStart = LocalMidnight(q.day, q.zone);
  // The week is counted in calendar days, so it ends at a local midnight even when a clock change
  // makes it longer or shorter than 7 * 24 hours.
  const CivilDate lastDay = CivilFromDays(DaysFromCivil(q.day) + kWindowDays);
  const UtcSeconds from = q.dayOffset == 0 ? q.now : dayStart;
  const auto windows =
      GreyLineWindows(q.home.lat, q.home.lon, q.target.lat, q.target.lon, from, LocalMidnight(lastDay, q.zone));
  // greyNow speaks of the present whatever day is shown, so a later day needs a second search from
  // now; for today the list already starts there.
  const auto nowWindows =
      q.dayOffset == 0 ? windows
                       : GreyLineWindows(q.home.lat, q.home.lon, q.target.lat, q.target.lon, q.now,
                                         q.now + kWindowDays * kSecondsPerDay);
  out.greyNow = GreyNowText(nowWindows, q.now);
  out.windowsTitle = "Grey-line windows (UTC), both ends in twilight, " + std::to_string(kWindowDays) +
                     " days from " + (q.dayOffset == 0 ? std::string("now") : WeekdayText(q.day) + " " + DateText(q.day)) +
                     ":";
  const std::string head = "Day    Start-End    Len  Home-Target";
  out.windowHeads = PadTo(head, kWindowColumn) + head;
  if (windows.empty()) out.windows.push_back("none: the two ends are never in twilight together");
  for (std::size_t i = 0; i < windows.size(); ++i) {
    // The last slot gives way to a count when there are too many: of 20 windows 15 are listed,
    // then "... and 5 more". Exactly 16 are listed in full.
    if (windows.size() > kWindowSlots && i == kWindowSlots - 1) {
      out.windows.push_back("... and " + std::to_string(windows.size() - i) + " more");
      break;
    }
    out.windows.push_back(WindowText(windows[i]));
  }
  out.note = "Dawn, dusk: sun 6\xF8 down.  -1/+1: day before/after.  local: the PC clock";
  if (!q.zoneName.empty()) out.note += ", " + q.zoneName;
  out.keys = "(D) next day        any other key: back to the map";
  // DrawScreen prints greyNow without FramedRow, so this cut is what keeps a long one off the
  // right bar.
  for (std::string* line : {&out.heads, &out.greyNow, &out.windowsTitle, &out.note, &out.keys})
    *line = Cut(*line, kLineWidth);
  for (auto& end : out.ends)
    for (std::string& line : end) line = Cut(line, kLineWidth);
  return out;
}

int WindowRow(std::size_t index) { return 15 + static_cast<int>(index) % kWindowRows; }
// The integer division has to come before the product: index 9 gives 9 / 8 = 1 and column 3 + 38 =
// 41, and WindowRow puts it at row 16.
int WindowCol(std::size_t index) { return 3 + static_cast<int>(index) / kWindowRows * kWindowColumn; }

}  // namespace hz
