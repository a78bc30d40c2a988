// hzcalc: the system's computations on the command line, for scripts, loggers
// and tests. Each subcommand takes its arguments, prints one result line (the
// grey line: one point a line; the prediction: one line a point and the hour
// labels) and exits 0; with --json each result is a JSON object on its line
// (json.h). --dir DIR works in another working directory. Positions are signed decimal
// degrees, north and east positive. Malformed or missing arguments give one
// usage line on standard error and exit status 2; a file fault gives 1.
//
// The subcommands are the table at the end of this file: a name, the
// arguments it takes, and a function run with argv[0] the subcommand's name.
// A subcommand may report a misuse by throwing UsageError (the dispatcher then
// prints its usage line) or print its own message and return 2.
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/files.h"
#include "common/pc/device.h"
#include "core/angles.h"
#include "core/clock_text.h"
#include "core/great_circle.h"
#include "core/grid_square.h"
#include "tools/hzcalc/json.h"
#include "tools/hzcalc/print.h"
#include "tools/hzcalc/reindex.h"
#include "tools/hzcalc/sun.h"
#include "tools/hzcalc/rotator.h"
#include "tools/hzcalc/lookup.h"
#include "core/grey_line.h"
#include "core/muf.h"
#include "core/muf_map.h"
#include "core/prediction.h"
#include "core/sunspot.h"
#include "tools/hzcalc/update_atlas.h"

namespace hz {
namespace {

constexpr int kUsageStatus = 2;

// A misuse of a subcommand: what was wrong, for the usage line.
struct UsageError {
  std::string what;
};

// ---- Argument reading --------------------------------------------------------

// A decimal number: optional sign, digits, optional point and exponent; the
// whole argument, finite, within the float range.
double Number(const char* arg, std::string_view name) {
  std::string_view text(arg);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) ||
      std::fabs(v) > 3.4e38)
    throw UsageError{std::string(name) + " is not a number: \"" + arg + "\""};
  return v;
}

double NumberIn(const char* arg, std::string_view name, double low, double high) {
  const double v = Number(arg, name);
  if (v < low || v > high)
    throw UsageError{std::string(name) + " must lie from " + std::to_string(static_cast<int>(low)) +
                     " to " + std::to_string(static_cast<int>(high)) + ": \"" + arg + "\""};
  return v;
}

float Latitude(const char* arg, std::string_view name) {
  return static_cast<float>(NumberIn(arg, name, -90, 90));
}
float Longitude(const char* arg, std::string_view name) {
  return static_cast<float>(NumberIn(arg, name, -180, 180));
}

int Month(const char* arg) {
  const double v = NumberIn(arg, "MONTH", 1, 12);
  if (v != std::floor(v)) throw UsageError{std::string("MONTH must be a whole number: \"") + arg + "\""};
  return static_cast<int>(v);
}

float Day(const char* arg) { return static_cast<float>(NumberIn(arg, "DAY", 1, 31)); }

// Decimal clock hours, 0 up to below 24.
float Hour(const char* arg) {
  const double v = NumberIn(arg, "HOUR", 0, 24);
  if (v >= 24) throw UsageError{std::string("HOUR must lie below 24: \"") + arg + "\""};
  return static_cast<float>(v);
}

void ExpectArgs(int argc, int least, int most) {
  if (argc - 1 < least) throw UsageError{"missing arguments"};
  if (argc - 1 > most) throw UsageError{"too many arguments"};
}

// ---- Subcommands -------------------------------------------------------------

// gc HOMELAT HOMELON LAT LON: "KM MI NM BEARING", the distances with one
// decimal, the bearing of step D3 with two.
int CalcGreatCircle(int argc, char** argv, std::ostream& out, std::ostream&) {
  ExpectArgs(argc, 4, 4);
  const float homeLat = Latitude(argv[1], "HOMELAT"), homeLon = Longitude(argv[2], "HOMELON");
  const float lat = Latitude(argv[3], "LAT"), lon = Longitude(argv[4], "LON");
  HomeTrigCache cache;
  const PathDistance d = DistanceAndBearing(GreatCircle(cache, homeLat, homeLon, lat, lon));
  if (JsonWanted(out)) {
    PrintJson(out, JsonObject()
                       .Number("km", d.km, 1)
                       .Number("mi", d.miles, 1)
                       .Number("nm", d.nautical, 1)
                       .Number("bearing", d.bearing, 2));
    return 0;
  }
  out << Fixed(d.km, 1) << ' ' << Fixed(d.miles, 1) << ' ' << Fixed(d.nautical, 1) << ' '
      << Fixed(d.bearing, 2) << '\n';
  return 0;
}

// grid LAT LON: the six-character locator, or an empty line outside the grid.
int CalcGrid(int argc, char** argv, std::ostream& out, std::ostream&) {
  ExpectArgs(argc, 2, 2);
  const float lat = static_cast<float>(Number(argv[1], "LAT"));
  const float lon = static_cast<float>(Number(argv[2], "LON"));
  const std::string locator = GridSquare(lat, lon);
  if (JsonWanted(out)) {
    JsonObject result;
    if (locator.empty())
      result.Null("grid");
    else
      result.Text("grid", locator);
    PrintJson(out, result);
    return 0;
  }
  out << locator << '\n';
  return 0;
}

// muf HOMELAT HOMELON LAT LON MONTH DAY HOUR SSN [MINELEV]: "HOPS MUF ECOF".
int CalcMuf(int argc, char** argv, std::ostream& out, std::ostream&) {
  ExpectArgs(argc, 8, 9);
  MufQuery q;
  q.homeLat = Latitude(argv[1], "HOMELAT");
  q.homeLon = Longitude(argv[2], "HOMELON");
  q.targetLat = Latitude(argv[3], "LAT");
  q.targetLon = Longitude(argv[4], "LON");
  q.month = Month(argv[5]);
  q.day = Day(argv[6]);
  q.hour = Hour(argv[7]);
  q.sunspotNumber = static_cast<float>(Number(argv[8], "SSN"));
  q.minElevation = 3;
  if (argc > 9) {
    const double e = NumberIn(argv[9], "MINELEV", 0, 90);
    if (e >= 90) throw UsageError{std::string("MINELEV must lie below 90: \"") + argv[9] + "\""};
    q.minElevation = static_cast<float>(e);
  }
  const MufResult r = MufEstimate(q);
  if (JsonWanted(out)) {
    PrintJson(out, JsonObject().Integer("hops", r.hops).Number("muf", r.muf, 2).Number("ecof", r.ecof, 2));
    return 0;
  }
  out << r.hops << ' ' << Fixed(r.muf, 2) << ' ' << Fixed(r.ecof, 2) << '\n';
  return 0;
}

// muf-map HOMELAT HOMELON MONTH DAY UTCHOUR SSN [STEP]: the MUF map's grid,
// one cell a line, "LAT LON MUF" (the cell's centre; MHz), row by row from
// the south-west corner. The moment is UTC; the lowest elevation angle 3
// degrees, as `muf` takes it without MINELEV.
int CalcMufMap(int argc, char** argv, std::ostream& out, std::ostream&) {
  ExpectArgs(argc, 6, 7);
  MufQuery base;
  base.homeLat = Latitude(argv[1], "HOMELAT");
  base.homeLon = Longitude(argv[2], "HOMELON");
  base.month = Month(argv[3]);
  base.day = Day(argv[4]);
  const float utc = Hour(argv[5]);
  base.sunspotNumber = static_cast<float>(Number(argv[6], "SSN"));
  base.minElevation = 3;
  // The hour is UTC itself, as the main program's MUF map gives it.
  base.hour = utc;
  base.universalTime = true;
  const float step = argc > 7 ? static_cast<float>(NumberIn(argv[7], "STEP", 0.5, 90)) : kMufMapStep;
  const MufMapGrid grid = ComputeMufMap(base, step);
  if (grid.rows == 0) throw UsageError{std::string("STEP must divide 180 into whole cells: \"") + argv[7] + "\""};
  const bool json = JsonWanted(out);
  for (const MufMapCell& cell : grid.cells) {
    if (json) {
      PrintJson(out, JsonObject().Number("lat", cell.lat, 2).Number("lon", cell.lon, 2).Number("muf", cell.muf, 2));
    } else {
      out << Fixed(cell.lat, 2) << ' ' << Fixed(cell.lon, 2) << ' ' << Fixed(cell.muf, 2) << '\n';
    }
  }
  return 0;
}

// predict HOMELAT HOMELON LAT LON MONTH DAY HOUR SSN [ZONEHOURS E|W]: the 25
// points of the 24-hour prediction started at HOUR (whole hours) of DAY and
// MONTH with the lowest elevation angle 3, one line each: "K MONTH DAY HOUR
// HOPS MUF LUF FOT YMUF YLUF YFOT", then "H0 LABELS..." with the first label
// hour and the 13 hour labels for the home zone (default 0 hours). HOUR is
// the home clock of the described model: each estimate takes its UT as the
// hour less HOMELON / 15, and the labels are HOUR plus the zone. (The main
// program's graph starts at the whole hour of the computer's UTC and gives
// the model that UT itself; this form gives its points and labels where
// HOMELON / 15 is the zone: HOMELON -75 with 5 W and HOUR the UTC hour less
// 5, and MONTH and DAY of that local hour.)
// February has 29 days when the present year is a leap year, as in the main
// program.
int CalcPredict(int argc, char** argv, std::ostream& out, std::ostream&) {
  if (argc - 1 == 9) throw UsageError{"ZONEHOURS needs its letter E or W"};
  ExpectArgs(argc, 8, 10);
  MufQuery path;
  path.homeLat = Latitude(argv[1], "HOMELAT");
  path.homeLon = Longitude(argv[2], "HOMELON");
  path.targetLat = Latitude(argv[3], "LAT");
  path.targetLon = Longitude(argv[4], "LON");
  const int month = Month(argv[5]);
  const double day = NumberIn(argv[6], "DAY", 1, 31);
  if (day != std::floor(day)) throw UsageError{std::string("DAY must be a whole number: \"") + argv[6] + "\""};
  const double hour = NumberIn(argv[7], "HOUR", 0, 23);
  if (hour != std::floor(hour))
    throw UsageError{std::string("HOUR must be a whole number: \"") + argv[7] + "\""};
  path.sunspotNumber = static_cast<float>(Number(argv[8], "SSN"));
  path.minElevation = kPredictionMinElevation;
  float zoneHours = 0;
  std::string zoneLetter = "W";
  if (argc > 9) {
    zoneHours = static_cast<float>(NumberIn(argv[9], "ZONEHOURS", 0, 23));
    zoneLetter = argv[10];
    if (zoneLetter != "E" && zoneLetter != "W")
      throw UsageError{std::string("the zone letter must be E or W: \"") + argv[10] + "\""};
  }
  const MonthLengths monthDays = MonthDays(SystemLocalTime().year);
  if (day > monthDays[month])
    throw UsageError{std::string("DAY must be a day of month ") + argv[5] + ": \"" + argv[6] + "\""};
  const auto times = PredictionTimes(month, static_cast<float>(day), static_cast<int>(hour), monthDays);
  for (int k = 1; k <= kPredictionPoints; ++k) {
    const PredictionSample p = PredictionAt(path, times[k - 1]);
    if (JsonWanted(out)) {
      PrintJson(out, JsonObject()
                         .Integer("k", k)
                         .Integer("month", p.time.month)
                         .Number("day", p.time.day, 0)
                         .Number("hour", p.time.hour, 0)
                         .Integer("hops", p.estimate.hops)
                         .Number("muf", p.frequencies.muf, 2)
                         .Number("luf", p.frequencies.luf, 2)
                         .Number("fot", p.frequencies.fot, 2)
                         .Integer("ymuf", p.rows.muf)
                         .Integer("yluf", p.rows.luf)
                         .Integer("yfot", p.rows.fot));
      continue;
    }
    out << k << ' ' << p.time.month << ' ' << p.time.day << ' ' << p.time.hour << ' '
        << p.estimate.hops << ' ' << Fixed(p.frequencies.muf, 2) << ' ' << Fixed(p.frequencies.luf, 2)
        << ' ' << Fixed(p.frequencies.fot, 2) << ' ' << p.rows.muf << ' ' << p.rows.luf << ' '
        << p.rows.fot << '\n';
  }
  const int h0 = FirstLabelHour(static_cast<int>(hour), zoneHours, zoneLetter);
  if (JsonWanted(out)) {
    PrintJson(out, JsonObject().Integer("h0", h0).Texts("labels", HourLabels(h0)));
    return 0;
  }
  out << h0;
  for (const std::string& label : HourLabels(h0)) out << ' ' << label;
  out << '\n';
  return 0;
}

// flux VALUE: the FluxToSunspot value with two decimals, then the whole
// number the change screen stores when VALUE is typed.
int CalcFlux(int argc, char** argv, std::ostream& out, std::ostream&) {
  ExpectArgs(argc, 1, 1);
  const double value = Number(argv[1], "VALUE");
  const SunspotEntry stored = SunspotFromEntry(argv[1], 0);
  if (!stored.accepted)
    throw UsageError{std::string("the change screen refuses \"") + argv[1] +
                     "\" (a whole number from -32768 to 32767, a flux up to about 2140)"};
  const double sunspots = FluxToSunspot(static_cast<float>(value));
  if (JsonWanted(out)) {
    PrintJson(out, JsonObject().Number("ssn", sunspots, 2).Integer("stored", stored.number));
    return 0;
  }
  out << Fixed(sunspots, 2) << ' ' << stored.number << '\n';
  return 0;
}

// greyline MONTH DAY HOUR HOMELON: the grey-line points "LON LAT", two
// decimals, in drawing order; where the curve is split at the map edge the
// pieces end and begin at longitude +-185. HOUR is the home clock as the
// described map takes it: the sun time of HOMELON, an hour ahead from April
// to October.
// greyline utc YEAR MONTH DAY UTCHOUR: the same points for a UTC instant, as
// the main program draws the line now (the date is the UTC date; no home
// and no zone).
int CalcGreyLine(int argc, char** argv, std::ostream& out, std::ostream&) {
  GreyLine g;
  if (argc > 1 && std::string_view(argv[1]) == "utc") {
    ExpectArgs(argc, 5, 5);
    const double year = NumberIn(argv[2], "YEAR", 1, 9999);
    if (year != std::floor(year)) throw UsageError{std::string("YEAR must be a whole number: \"") + argv[2] + "\""};
    const int month = Month(argv[3]);
    const float day = Day(argv[4]);
    const float hour = Hour(argv[5]);
    if (static_cast<double>(day) > MonthDays(static_cast<int>(year))[static_cast<size_t>(month)])
      throw UsageError{std::string("DAY must be a day of month ") + argv[3] + ": \"" + argv[4] + "\""};
    g = ComputeGreyLineUtc(static_cast<int>(year), month - 1, day, hour);
  } else {
    ExpectArgs(argc, 4, 4);
    const int month = Month(argv[1]);
    const float day = Day(argv[2]);
    const float hour = Hour(argv[3]);
    const float homeLon = Longitude(argv[4], "HOMELON");
    g = ComputeGreyLine(month - 1, day, hour, homeLon);
  }
  for (const auto& piece : g.pieces)
    for (const MapPoint& p : piece) {
      if (JsonWanted(out))
        PrintJson(out, JsonObject().Number("lon", p.lon, 2).Number("lat", p.lat, 2));
      else
        out << Fixed(p.lon, 2) << ' ' << Fixed(p.lat, 2) << '\n';
    }
  return 0;
}

// utc HH:MM:SS HOURS MINUTES E|W: the UTC text of the header.
int CalcUtc(int argc, char** argv, std::ostream& out, std::ostream&) {
  ExpectArgs(argc, 4, 4);
  const std::string_view time(argv[1]);
  const auto digits = [&](size_t at, int most) {
    if (!std::isdigit(static_cast<unsigned char>(time[at])) ||
        !std::isdigit(static_cast<unsigned char>(time[at + 1])))
      return false;
    return (time[at] - '0') * 10 + (time[at + 1] - '0') <= most;
  };
  if (time.size() != 8 || time[2] != ':' || time[5] != ':' || !digits(0, 23) || !digits(3, 59) ||
      !digits(6, 59))
    throw UsageError{std::string("not a time HH:MM:SS: \"") + argv[1] + "\""};
  TimeZone zone;
  zone.hours = static_cast<float>(NumberIn(argv[2], "HOURS", 0, 23));
  zone.minutes = static_cast<float>(NumberIn(argv[3], "MINUTES", 0, 59));
  zone.letter = argv[4];
  if (zone.letter != "E" && zone.letter != "W")
    throw UsageError{std::string("the zone letter must be E or W: \"") + argv[4] + "\""};
  if (JsonWanted(out)) {
    PrintJson(out, JsonObject().Text("utc", UtcText(time, zone)));
    return 0;
  }
  out << UtcText(time, zone) << '\n';
  return 0;
}

// wallmap LAT LON OUT.pdf [A4|A3|LETTER] [GREY]: the wall map centred on the
// position, drawn by hzcalc-pdf from the working directory's files.
int CalcWallMap(int argc, char** argv, std::ostream& out, std::ostream& err) {
  ExpectArgs(argc, 3, 5);
  Latitude(argv[1], "LAT");
  Longitude(argv[2], "LON");
  std::vector<std::string> args{"wallmap", argv[1], argv[2], argv[3]};
  for (int k = 4; k < argc; ++k) {
    std::string word = argv[k];
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (word != "A4" && word != "A3" && word != "LETTER" && word != "GREY")
      throw UsageError{std::string("the paper is A4, A3 or LETTER: \"") + argv[k] + "\""};
    args.push_back(word);
  }
  return RunPdfRenderer(args, "wallmap", out, err);
}

// ---- The table and the dispatcher ---------------------------------------------

struct Command {
  std::string_view name;
  std::string_view args;  // as the usage line shows them
  int (*run)(int argc, char** argv, std::ostream& out, std::ostream& err);
  bool json = false;  // prints its results as JSON objects when asked (json.h)
};

constexpr Command kCommands[] = {
    {"gc", "HOMELAT HOMELON LAT LON", CalcGreatCircle, true},
    {"grid", "LAT LON", CalcGrid, true},
    {"muf", "HOMELAT HOMELON LAT LON MONTH DAY HOUR SSN [MINELEV]", CalcMuf, true},
    {"predict", "HOMELAT HOMELON LAT LON MONTH DAY HOUR SSN [ZONEHOURS E|W]", CalcPredict, true},
    {"muf-map", "HOMELAT HOMELON MONTH DAY UTCHOUR SSN [STEP]", CalcMufMap, true},
    {"flux", "VALUE", CalcFlux, true},
    {"greyline", "MONTH DAY HOUR HOMELON | greyline utc YEAR MONTH DAY UTCHOUR", CalcGreyLine, true},
    {"utc", "HH:MM:SS HOURS MINUTES E|W", CalcUtc, true},
    {"lookup", "PREFIX [QTH]", CalcLookup, true},
    {"reindex", "", CalcReindex},
    {"update-atlas", "CTY.DAT", CalcUpdateAtlas},
    {"chart", "[D|Q]", CalcChart},
    {"pdf", "FILE.prn OUT.pdf", CalcPdf},
    {"sun", "LAT LON YYYY-MM-DD", CalcSun, true},
    {"windows", "HLAT HLON TLAT TLON YYYY-MM-DD [DAYS]", CalcWindows, true},
    {"wallmap", "LAT LON OUT.pdf [A4|A3|LETTER] [GREY]", CalcWallMap},
    {"rotator", "get|set AZ|park|stop", CalcRotator, true},
};

std::string CommandNames() {
  std::string names;
  for (const Command& c : kCommands) {
    if (!names.empty()) names += '|';
    names += c.name;
  }
  return names;
}

constexpr std::string_view kUsage = "usage: hzcalc [--dir DIR] [--json] COMMAND ARGUMENTS...";

void PrintShortUsage(std::ostream& err) { err << kUsage << " (hzcalc --help lists the commands)\n"; }

// hzcalc --help: every command with its arguments, the options, the statuses.
void PrintHelp(std::ostream& out) {
  out << kUsage << "\n\ncommands:\n";
  for (const Command& c : kCommands) {
    out << "  hzcalc " << c.name;
    if (!c.args.empty()) out << ' ' << c.args;
    out << '\n';
  }
  out << "\noptions:\n"
         "  --dir DIR   (before the command) use the working directory DIR instead of\n"
         "              the current one\n"
         "  --json      each result as one JSON object on a line, for";
  for (const Command& c : kCommands)
    if (c.json) out << ' ' << c.name;
  out << "\n"
         "  -h, --help  this list\n"
         "\nexit status: 0 done, 1 a file fault or a lookup that finds nothing, 2 a misuse\n"
         "See hzcalc(1) for what each command prints.\n";
}

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h" || arg == "help"; }

int RunCommand(const Command& c, int argc, char** argv, bool json) {
  if (argc > 1 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::cout << "usage: hzcalc " << c.name;
    if (!c.args.empty()) std::cout << ' ' << c.args;
    std::cout << '\n';
    return 0;
  }
  try {
    if (json && !c.json) throw UsageError{"--json is not one of its options"};
    SetJsonWanted(std::cout, json);
    return c.run(argc, argv, std::cout, std::cerr);
  } catch (const UsageError& e) {
    std::cerr << "hzcalc " << c.name << ": " << e.what << "; usage: hzcalc " << c.name;
    if (!c.args.empty()) std::cerr << ' ' << c.args;
    std::cerr << '\n';
    return kUsageStatus;
  }
}

int Dispatch(int argc, char** argv) {
  // The options before the command.
  bool json = false;
  int at = 1;
  for (; at < argc; ++at) {
    const std::string_view arg = argv[at];
    if (IsHelp(arg)) {
      PrintHelp(std::cout);
      return 0;
    }
    if (arg == "--json") {
      json = true;
    } else if (arg == "--dir") {
      if (at + 1 >= argc) {
        std::cerr << "hzcalc: --dir needs the working directory; " << kUsage << '\n';
        return kUsageStatus;
      }
      const char* dir = argv[++at];
      if (chdir(dir) != 0) {
        std::cerr << "hzcalc: cannot use the working directory \"" << dir << "\": " << std::strerror(errno)
                  << '\n';
        return 1;
      }
    } else if (arg.starts_with("--")) {
      std::cerr << "hzcalc: unknown option \"" << arg << "\"; " << kUsage << '\n';
      return kUsageStatus;
    } else {
      break;
    }
  }
  if (at >= argc) {
    PrintShortUsage(std::cerr);
    return kUsageStatus;
  }
  // --json may also follow the command or its arguments.
  std::vector<char*> args;
  for (int i = at; i < argc; ++i) {
    if (i > at && std::string_view(argv[i]) == "--json")
      json = true;
    else
      args.push_back(argv[i]);
  }
  args.push_back(nullptr);
  for (const Command& c : kCommands)
    if (c.name == args[0]) return RunCommand(c, static_cast<int>(args.size()) - 1, args.data(), json);
  std::cerr << "hzcalc: unknown command \"" << argv[at] << "\"; usage: hzcalc " << CommandNames()
            << " ARGUMENTS... (hzcalc --help lists them)\n";
  return kUsageStatus;
}

}  // namespace
}  // namespace hz

int main(int argc, char** argv) {
  // A write beyond a file-size limit fails and is reported as a full disk.
  hz::IgnoreFileSizeLimitSignal();
  return hz::Dispatch(argc, argv);
}
