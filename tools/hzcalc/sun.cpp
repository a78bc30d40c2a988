#include "tools/hzcalc/sun.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/sun.h"
#include "tools/hzcalc/json.h"

namespace hz {
namespace {

constexpr std::string_view kSunUsage = "usage: hzcalc sun LAT LON YYYY-MM-DD";
constexpr std::string_view kWindowsUsage = "usage: hzcalc windows HLAT HLON TLAT TLON YYYY-MM-DD [DAYS]";
constexpr int kMostDays = 366;

// A misuse: what was wrong, for the usage line.
struct Misuse {
  std::string what;
};

// The arguments after the subcommand's name.
std::vector<std::string> Arguments(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }

double Degrees(const std::string& arg, std::string_view name, double limit) {
  std::string_view text(arg);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
    throw Misuse{std::string(name) + " is not a number: \"" + arg + "\""};
  if (std::fabs(v) > limit)
    throw Misuse{std::string(name) + " must lie from -" + std::to_string(static_cast<int>(limit)) + " to " +
                 std::to_string(static_cast<int>(limit)) + ": \"" + arg + "\""};
  return v;
}

// YYYY-MM-DD, a real date of the years 1800 to 2100 (the model's range).
CivilDate Date(const std::string& arg) {
  int y = 0, m = 0, d = 0;
  const auto digits = [&](size_t at, size_t n, int& v) {
    const char* first = arg.data() + at;
    const auto [end, ec] = std::from_chars(first, first + n, v);
    return ec == std::errc() && end == first + n;
  };
  if (arg.size() != 10 || arg[4] != '-' || arg[7] != '-' || !digits(0, 4, y) || !digits(5, 2, m) ||
      !digits(8, 2, d) || !IsCivilDate(y, m, d))
    throw Misuse{"not a date YYYY-MM-DD: \"" + arg + "\""};
  if (y < 1800 || y > 2100) throw Misuse{"the date must lie in the years 1800 to 2100: \"" + arg + "\""};
  return CivilDate{y, m, d};
}

int Days(const std::string& arg) {
  int v = 0;
  const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), v);
  if (arg.empty() || ec != std::errc() || end != arg.data() + arg.size() || v < 1 || v > kMostDays)
    throw Misuse{"DAYS must be a whole number from 1 to " + std::to_string(kMostDays) + ": \"" + arg + "\""};
  return v;
}

std::string Two(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

std::string DateText(const CivilDate& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

// "YYYY-MM-DD HH:MM", to the nearest minute.
std::string MinuteText(UtcSeconds t) {
  const UtcParts p = UtcPartsOf(std::round(t / 60) * 60);
  return DateText(p.date) + ' ' + Two(p.hour) + ':' + Two(p.minute);
}

// "YYYY-MM-DDTHH:MM:SSZ", to the nearest second.
std::string IsoText(UtcSeconds t) {
  const UtcParts p = UtcPartsOf(t);
  return DateText(p.date) + 'T' + Two(p.hour) + ':' + Two(p.minute) + ':' + Two(p.second) + 'Z';
}

// "H:MM", to the nearest minute.
std::string LengthText(double seconds) {
  const auto minutes = static_cast<long long>(std::llround(seconds / 60));
  return std::to_string(minutes / 60) + ':' + Two(static_cast<int>(minutes % 60));
}

int Misused(std::ostream& err, std::string_view command, const Misuse& m, std::string_view usage) {
  err << "hzcalc " << command << ": " << m.what << "; " << usage << '\n';
  return 2;
}

}  // namespace

// sun LAT LON YYYY-MM-DD: the day of the date at the place, from its
// midnight by the sun; four lines "rise", "set", "dawn", "dusk", each with
// the UTC date and time to the minute or the words that stand for it.
int CalcSun(int argc, char** argv, std::ostream& out, std::ostream& err) {
  const std::vector<std::string> args = Arguments(argc, argv);
  double lat = 0, lon = 0;
  CivilDate date;
  try {
    if (args.size() < 3) throw Misuse{"missing arguments"};
    if (args.size() > 3) throw Misuse{"too many arguments"};
    lat = Degrees(args[0], "LAT", 90);
    lon = Degrees(args[1], "LON", 180);
    date = Date(args[2]);
  } catch (const Misuse& m) {
    return Misused(err, "sun", m, kSunUsage);
  }
  const SunDay day = SunDayAt(lat, lon, date);
  const struct {
    const char* name;
    const std::optional<UtcSeconds>& time;
    SunNote note;
  } events[] = {{"rise", day.rise, day.riseSet},
                {"set", day.set, day.riseSet},
                {"dawn", day.dawn, day.twilight},
                {"dusk", day.dusk, day.twilight}};
  if (JsonWanted(out)) {
    JsonObject result;
    result.Text("date", DateText(date)).Number("lat", lat, 4).Number("lon", lon, 4);
    for (const auto& e : events) result.Text(e.name, e.time ? IsoText(*e.time) : SunNoteText(e.note));
    PrintJson(out, result);
    return 0;
  }
  for (const auto& e : events) out << e.name << ' ' << (e.time ? MinuteText(*e.time) : SunNoteText(e.note)) << '\n';
  return 0;
}

// windows HLAT HLON TLAT TLON YYYY-MM-DD [DAYS]: the grey-line windows that
// overlap the DAYS (default 7) UTC days from the date, one line each:
// "START END LENGTH KIND" (UTC date and time to the minute, the length as
// H:MM, the kind "dawn-dusk" with home first).
int CalcWindows(int argc, char** argv, std::ostream& out, std::ostream& err) {
  const std::vector<std::string> args = Arguments(argc, argv);
  double homeLat = 0, homeLon = 0, targetLat = 0, targetLon = 0;
  CivilDate date;
  int days = 7;
  try {
    if (args.size() < 5) throw Misuse{"missing arguments"};
    if (args.size() > 6) throw Misuse{"too many arguments"};
    homeLat = Degrees(args[0], "HLAT", 90);
    homeLon = Degrees(args[1], "HLON", 180);
    targetLat = Degrees(args[2], "TLAT", 90);
    targetLon = Degrees(args[3], "TLON", 180);
    date = Date(args[4]);
    if (args.size() == 6) days = Days(args[5]);
  } catch (const Misuse& m) {
    return Misused(err, "windows", m, kWindowsUsage);
  }
  const UtcSeconds from = UtcSecondsOf(date);
  const UtcSeconds to = from + days * kSecondsPerDay;
  for (const GreyLineWindow& w : GreyLineWindows(homeLat, homeLon, targetLat, targetLon, from, to)) {
    if (JsonWanted(out)) {
      PrintJson(out, JsonObject()
                         .Text("start", IsoText(w.start))
                         .Text("end", IsoText(w.end))
                         .Number("minutes", (w.end - w.start) / 60, 1)
                         .Text("home", w.homeDawn ? "dawn" : "dusk")
                         .Text("target", w.targetDawn ? "dawn" : "dusk"));
    } else {
      out << MinuteText(w.start) << ' ' << MinuteText(w.end) << ' ' << LengthText(w.end - w.start) << ' '
          << WindowKindText(w) << '\n';
    }
  }
  return 0;
}

}  // namespace hz
