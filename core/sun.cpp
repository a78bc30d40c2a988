/*
 * Computes the sun's elevation from a UTC time and a place, and derives day events, sky states and
 * grey-line windows from it. SunPosition feeds SunElevation, which SunCrossings samples and
 * refines into a list of crossing times. SunDayAt, NextSkyChange and TwilightSpans work from those
 * lists, and GreyLineWindows intersects the spans of two places. The callers rely on the lists
 * being in time order and on the half-open interval, which lets adjacent searches meet without
 * reporting a time twice. No state is kept between calls.
 */
#include "core/sun.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hz {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRad = kPi / 180;
constexpr double kSampleStep = 300;  // seconds between the samples of a crossing search

// fmod keeps the sign of its argument, so a negative remainder is lifted by a turn: -30 becomes
// 330.
double Wrap360(double degrees) {
  const double w = std::fmod(degrees, 360);
  return w < 0 ? w + 360 : w;
}

// The longitude as -180 up to 180.
double Wrap180(double lon) {
  // Shifting by 180 before and after puts the seam at the date line: 190 becomes 10, then -170.
  // Exactly 180 comes out as -180.
  const double w = Wrap360(lon + 180) - 180;
  return w;
}

// Integer division in C++ cuts towards zero, so the quotient is lowered by one when the signs
// differ and a remainder is left. Second -1 divided by 86400 thus gives day -1, not day 0, which
// keeps dates before 1970 right. b must not be 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

// ---- Calendar ---------------------------------------------------------------

// The civil-from-days algorithms of H. Hinnant ("chrono-Compatible Low-Level
// Date Algorithms"): eras of 400 years, March-based years.
std::int64_t DaysFromCivil(const CivilDate& date) {
  // January and February count as the last months of the year before, so that a leap day falls at
  // the very end of a year and shifts no later month.
  const std::int64_t y = static_cast<std::int64_t>(date.year) - (date.month <= 2 ? 1 : 0);
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  const std::int64_t m = date.month;
  // Counted from March, the month lengths repeat as 31, 30, 31, 30, 31, which is 153 days in five
  // months. The integer division spreads them: January is month 10, and (1530 + 2) / 5 = 306 days
  // come before it.
  const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + date.day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and 719468 moves day 0 from 1 March of year 0 to 1970-01-01. For that
  // date era 4 gives 584388 and doe is 135080, which add up to 719468, so the result is 0.
  return era * 146097 + doe - 719468;
}

// Undoes DaysFromCivil step by step, with the same March-based years and the same offset, so the
// two must be changed together.
CivilDate CivilFromDays(std::int64_t days) {
  const std::int64_t z = days + 719468;
  const std::int64_t era = FloorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365. The last term matters only on the final day of
  // an era: for doe 146096 it leaves 145999, so year 399; without it the result would be 400, a
  // year too many.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  return CivilDate{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

bool IsCivilDate(int year, int month, int day) {
  // The month is checked first because it indexes the table of lengths below.
  if (month < 1 || month > 12 || day < 1) return false;
  static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int length = kLengths[month - 1];
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && leap) length = 29;
  return day <= length;
}

int WeekdayOf(std::int64_t days) {
  // 1970-01-01 was a Thursday.
  const std::int64_t w = (days + 4) % 7;
  // The remainder is negative for days before -4, so a week is added: day -5 gives -1, then 6, a
  // Saturday.
  return static_cast<int>(w < 0 ? w + 7 : w);
}

UtcParts UtcPartsOf(UtcSeconds t) {
  // Rounding comes before the split so that a carry runs through every field: 23:59:59.6 becomes
  // 00:00:00 of the next day, never a second of 60.
  const auto whole = static_cast<std::int64_t>(std::floor(t + 0.5));
  const std::int64_t days = FloorDiv(whole, 86400);
  const std::int64_t secs = whole - days * 86400;
  UtcParts p;
  p.date = CivilFromDays(days);
  p.hour = static_cast<int>(secs / 3600);
  p.minute = static_cast<int>(secs / 60 % 60);
  p.second = static_cast<int>(secs % 60);
  return p;
}

// The time fields are added without a range check, so an hour of 24 gives midnight of the next
// day.
UtcSeconds UtcSecondsOf(const CivilDate& date, int hour, int minute, int second) {
  return static_cast<double>(DaysFromCivil(date)) * kSecondsPerDay + hour * 3600.0 + minute * 60.0 +
         second;
}

// ---- Position -------------------------------------------------------------

SolarPosition SunPosition(UtcSeconds t) {
  // 2440587.5 is the Julian date of 1970-01-01 00:00 UTC. Julian days begin at noon, hence the
  // half.
  const double jd = t / kSecondsPerDay + 2440587.5;
  const double T = (jd - 2451545.0) / 36525.0;  // Julian centuries from J2000.0
  const double L0 = Wrap360(280.46646 + T * (36000.76983 + T * 0.0003032));  // mean longitude
  const double M = 357.52911 + T * (35999.05029 - 0.0001537 * T);            // mean anomaly
  const double e = 0.016708634 - T * (0.000042037 + 0.0000001267 * T);      // orbit eccentricity
  const double Mr = M * kRad;
  const double C = std::sin(Mr) * (1.914602 - T * (0.004817 + 0.000014 * T)) +
                   std::sin(2 * Mr) * (0.019993 - 0.000101 * T) + std::sin(3 * Mr) * 0.000289;
  const double trueLongitude = L0 + C;
  const double omega = (125.04 - 1934.136 * T) * kRad;  // the moon's ascending node
  const double apparentLongitude = trueLongitude - 0.00569 - 0.00478 * std::sin(omega);
  const double meanObliquity =
      23 + (26 + (21.448 - T * (46.815 + T * (0.00059 - T * 0.001813))) / 60) / 60;
  const double obliquity = (meanObliquity + 0.00256 * std::cos(omega)) * kRad;

  SolarPosition p;
  p.declination = std::asin(std::sin(obliquity) * std::sin(apparentLongitude * kRad)) / kRad;
  const double y = std::tan(obliquity / 2) * std::tan(obliquity / 2);
  const double L0r = L0 * kRad;
  const double eot = y * std::sin(2 * L0r) - 2 * e * std::sin(Mr) +
                     4 * e * y * std::sin(Mr) * std::cos(2 * L0r) - 0.5 * y * y * std::sin(4 * L0r) -
                     1.25 * e * e * std::sin(2 * Mr);
  // eot is in radians. Dividing by kRad gives degrees, and the sun takes 4 minutes for each degree
  // (1440 / 360).
  p.equationOfTime = 4 * eot / kRad;
  return p;
}

double SunElevation(double lat, double lon, UtcSeconds t) {
  const SolarPosition p = SunPosition(t);
  // floor rather than a cast keeps the minutes of the day from 0 up for times before 1970 too.
  const double dayMinutes = (t - std::floor(t / kSecondsPerDay) * kSecondsPerDay) / 60;
  const double trueSolarMinutes = dayMinutes + p.equationOfTime + 4 * Wrap180(lon);
  // True solar noon is minute 720, and 720 / 4 - 180 = 0, so the hour angle is negative in the
  // morning. A total outside 0 to 1440 needs no wrapping, since only its cosine is used.
  const double hourAngle = (trueSolarMinutes / 4 - 180) * kRad;
  const double phi = lat * kRad, delta = p.declination * kRad;
  double cz = std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(hourAngle);
  // Rounding can carry the sum just past 1 with the sun overhead, and acos would then return NaN.
  cz = std::clamp(cz, -1.0, 1.0);
  return 90 - std::acos(cz) / kRad;
}

// ---- Crossings of an elevation -----------------------------------------------

namespace {

// One evaluated moment. Throughout the search a negative f is the lower side and zero counts as
// the upper side, so a sample exactly on the elevation is never on both sides.
struct Sample {
  UtcSeconds t;
  double f;  // elevation minus the elevation searched for
};

// The crossing between two samples on either side, halved down to well under
// a second.
SunCrossing Bisect(double lat, double lon, double elevation, Sample a, Sample b) {
  // a and b must lie on opposite sides. Replacing the end that shares its side with the middle
  // keeps this true, so the direction can be read once from a.
  const bool rising = a.f < 0;
  // 300 seconds fall below 0.01 after 15 halvings and 600 seconds after 16, so the limit of 20 is
  // only a stop.
  for (int i = 0; i < 20 && b.t - a.t > 0.01; ++i) {
    const UtcSeconds mid = (a.t + b.t) / 2;
    const double f = SunElevation(lat, lon, mid) - elevation;
    if ((f < 0) == (a.f < 0)) a = Sample{mid, f};
    else b = Sample{mid, f};
  }
  return SunCrossing{(a.t + b.t) / 2, rising};
}

// The turning point of the elevation in [a, b] (a maximum when `maximum`),
// by golden-section search.
Sample TurningPoint(double lat, double lon, double elevation, UtcSeconds a, UtcSeconds b,
                    bool maximum) {
  // g is about 0.618 and g * g = 1 - g, so after each cut one inner point of the old interval is
  // an inner point of the new one. Each pass then needs one new elevation instead of two. The
  // interval must hold a single turning point.
  const double g = (std::sqrt(5.0) - 1) / 2;
  const auto value = [&](UtcSeconds t) {
    const double f = SunElevation(lat, lon, t) - elevation;
    // Negating the value lets the same search for a maximum find a minimum.
    return maximum ? f : -f;
  };
  UtcSeconds x1 = b - g * (b - a), x2 = a + g * (b - a);
  double v1 = value(x1), v2 = value(x2);
  while (b - a > 0.5) {
    if (v1 < v2) {
      a = x1;
      x1 = x2;
      v1 = v2;
      x2 = a + g * (b - a);
      v2 = value(x2);
    } else {
      b = x2;
      x2 = x1;
      v2 = v1;
      x1 = b - g * (b - a);
      v1 = value(x1);
    }
  }
  const UtcSeconds t = (a + b) / 2;
  // Evaluated afresh because v1 and v2 may be negated, while the caller compares the true sign of
  // f.
  return Sample{t, SunElevation(lat, lon, t) - elevation};
}

}  // namespace

std::vector<SunCrossing> SunCrossings(double lat, double lon, UtcSeconds from, UtcSeconds to,
                                      double elevation) {
  std::vector<SunCrossing> out;
  // Written as a negation so that a NaN bound also gives an empty list.
  if (!(to > from)) return out;
  const auto sample = [&](UtcSeconds t) { return Sample{t, SunElevation(lat, lon, t) - elevation}; };
  // The graze search starts one step before from, so a crossing it finds may lie outside the
  // interval and is dropped here.
  const auto keep = [&](const SunCrossing& c) {
    if (c.time >= from && c.time < to) out.push_back(c);
  };
  Sample before = sample(from - kSampleStep);  // for a turning point at the first sample
  Sample a = sample(from);
  while (a.t < to) {
    // The last step is cut short so that sampling ends exactly at to.
    const Sample b = sample(std::min(a.t + kSampleStep, to));
    if ((a.f < 0) != (b.f < 0)) {
      keep(Bisect(lat, lon, elevation, a, b));
    } else if ((before.f < 0) == (a.f < 0) && (a.f - before.f) * (b.f - a.f) < 0 &&
               std::fabs(a.f) < 2) {
      // The sun turns near the elevation around sample a, with the three
      // samples on one side: look at the turning point itself.
      const bool maximum = a.f > before.f;
      // The slope changes sign at a, so the turn lies between before and b. The 2 degree limit
      // loses nothing: the sun moves at most about 1.25 degrees in 300 seconds, so from farther
      // away it cannot reach the elevation and come back.
      const Sample turn = TurningPoint(lat, lon, elevation, before.t, b.t, maximum);
      // A turn on the other side means two crossings that the samples missed. With f at -0.02
      // around a and +0.01 at the turn, the sun rises through the elevation before the turn and
      // sinks through it after.
      if ((turn.f < 0) != (a.f < 0)) {
        keep(Bisect(lat, lon, elevation, before, turn));
        keep(Bisect(lat, lon, elevation, turn, b));
      }
    }
    before = a;
    a = b;
    if (b.t >= to) break;
  }
  std::sort(out.begin(), out.end(),
            [](const SunCrossing& x, const SunCrossing& y) { return x.time < y.time; });
  return out;
}

// ---- One day at one place -------------------------------------------------

UtcSeconds SolarDayStart(double lon, const CivilDate& date) {
  // 180 east and 180 west are one meridian, but their days are 24 hours
  // apart: the longitude is taken as given when it is one of them.
  const double meridian = std::fabs(lon) <= 180 ? lon : Wrap180(lon);
  // The sun's day begins earlier in UTC the farther east the place is: at longitude 90 it starts
  // 21600 seconds before, at 18:00 UTC of the previous date.
  return UtcSecondsOf(date) - meridian / 15 * 3600;
}

SunDay SunDayAt(double lat, double lon, const CivilDate& date) {
  SunDay day;
  day.start = SolarDayStart(lon, date);
  const UtcSeconds end = day.start + kSecondsPerDay;
  // The list is in time order, so the first match is the earliest; an event that is absent stays
  // empty.
  const auto firstOf = [](const std::vector<SunCrossing>& crossings, bool rising) {
    std::optional<UtcSeconds> t;
    for (const SunCrossing& c : crossings)
      if (c.rising == rising) return std::optional<UtcSeconds>(c.time);
    return t;
  };
  const auto horizon = SunCrossings(lat, lon, day.start, end, kRiseSetElevation);
  const auto civil = SunCrossings(lat, lon, day.start, end, kCivilTwilightElevation);
  day.rise = firstOf(horizon, true);
  day.set = firstOf(horizon, false);
  day.dawn = firstOf(civil, true);
  day.dusk = firstOf(civil, false);
  // Without a crossing the sun stays on one side all day: its elevation at
  // any moment of the day tells which.
  const double elevation = SunElevation(lat, lon, day.start + kSecondsPerDay / 2);
  if (horizon.empty()) day.riseSet = elevation > kRiseSetElevation ? SunNote::kPolarDay : SunNote::kPolarNight;
  // riseSet must be settled before this point, because it tells apart the cases above -6. If the
  // sun stays near -3 all day, riseSet is kPolarNight and twilight becomes kTwilightAllDay.
  if (civil.empty()) {
    if (elevation < kCivilTwilightElevation) day.twilight = SunNote::kPolarNight;
    else if (day.riseSet == SunNote::kPolarDay) day.twilight = SunNote::kPolarDay;
    else if (day.riseSet == SunNote::kPolarNight) day.twilight = SunNote::kTwilightAllDay;
    else day.twilight = SunNote::kTwilightAllNight;
  }
  return day;
}

std::string SunNoteText(SunNote note) {
  switch (note) {
    case SunNote::kPolarDay: return "polar day";
    case SunNote::kPolarNight: return "polar night";
    case SunNote::kTwilightAllNight: return "twilight all night";
    case SunNote::kTwilightAllDay: return "twilight all day";
    case SunNote::kTimes: break;
  }
  return "none";
}

// ---- Day, night and twilight now ---------------------------------------------

SkyState SkyStateOf(double elevation) {
  if (elevation > kRiseSetElevation) return SkyState::kDay;
  if (elevation < kCivilTwilightElevation) return SkyState::kNight;
  return SkyState::kTwilight;
}

SkyState SkyStateAt(double lat, double lon, UtcSeconds t) { return SkyStateOf(SunElevation(lat, lon, t)); }

const char* SkyStateText(SkyState state) {
  switch (state) {
    case SkyState::kDay: return "day";
    case SkyState::kTwilight: return "twilight";
    case SkyState::kNight: break;
  }
  return "night";
}

std::optional<SkyChange> NextSkyChange(double lat, double lon, UtcSeconds t, double within) {
  const UtcSeconds limit = t + within;
  // Searching one day at a time lets the loop stop at the first day with a change instead of
  // sampling the whole span. With within at 0 or less nothing is searched and the result is empty.
  for (UtcSeconds from = t; from < limit; from += kSecondsPerDay) {
    const UtcSeconds to = std::min(from + kSecondsPerDay, limit);
    std::optional<SkyChange> first;
    for (const double elevation : {kRiseSetElevation, kCivilTwilightElevation}) {
      for (const SunCrossing& c : SunCrossings(lat, lon, from, to, elevation)) {
        // SunCrossings includes its start, so a change exactly at t is skipped here; the result
        // lies strictly after t.
        if (c.time <= t) continue;
        if (!first || c.time < first->time) {
          SkyChange change;
          change.time = c.time;
          // The exact comparison of doubles holds because elevation is a copy of the same
          // constant.
          if (elevation == kRiseSetElevation) change.to = c.rising ? SkyState::kDay : SkyState::kTwilight;
          else change.to = c.rising ? SkyState::kTwilight : SkyState::kNight;
          first = change;
        }
        // Later crossings of this elevation cannot be earlier, so only the first one after t is
        // compared with the other elevation's.
        break;
      }
    }
    if (first) return first;
  }
  return std::nullopt;
}

// ---- Grey-line windows ------------------------------------------------------

std::vector<TwilightSpan> TwilightSpans(double lat, double lon, UtcSeconds from, UtcSeconds to) {
  // The extra day on each side lets a span that is already open at from, or still open at to, be
  // found with its real ends.
  const UtcSeconds first = from - kSecondsPerDay, last = to + kSecondsPerDay;
  struct Change {
    UtcSeconds time;
    bool horizon;  // through the horizon (-0.833), else through -6
    bool rising;
  };
  std::vector<Change> changes;
  for (const SunCrossing& c : SunCrossings(lat, lon, first, last, kRiseSetElevation))
    changes.push_back(Change{c.time, true, c.rising});
  for (const SunCrossing& c : SunCrossings(lat, lon, first, last, kCivilTwilightElevation))
    changes.push_back(Change{c.time, false, c.rising});
  // The two lists must be merged in time order, since the loop below follows the sky state from
  // one change to the next.
  std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.time < b.time; });

  std::vector<TwilightSpan> spans;
  bool inTwilight = SkyStateAt(lat, lon, first) == SkyState::kTwilight;
  TwilightSpan open;
  if (inTwilight) {
    open.start = first;
    // No crossing tells the direction of a span already open at first, so the elevation a minute
    // later does.
    open.dawn = SunElevation(lat, lon, first + 60) > SunElevation(lat, lon, first);
  }
  for (const Change& c : changes) {
    // Into twilight: up through -6 (dawn) or down through the horizon (dusk).
    const bool entering = c.horizon ? !c.rising : c.rising;
    // Testing inTwilight as well ignores a change that does not fit the current state, so spans
    // never nest. In a white night the sun enters and leaves through the horizon, which gives one
    // span, marked as dusk by the way it began.
    if (entering && !inTwilight) {
      open.start = c.time;
      open.dawn = c.rising;
      inTwilight = true;
    } else if (!entering && inTwilight) {
      open.end = c.time;
      spans.push_back(open);
      inTwilight = false;
    }
  }
  if (inTwilight) {
    open.end = last;
    spans.push_back(open);
  }
  std::vector<TwilightSpan> out;
  // Both tests are strict: a span that ends exactly at from, or starts exactly at to, is left out.
  for (const TwilightSpan& s : spans)
    if (s.end > from && s.start < to) out.push_back(s);
  return out;
}

std::vector<GreyLineWindow> GreyLineWindows(double homeLat, double homeLon, double targetLat,
                                            double targetLon, UtcSeconds from, UtcSeconds to) {
  const auto home = TwilightSpans(homeLat, homeLon, from, to);
  const auto target = TwilightSpans(targetLat, targetLon, from, to);
  std::vector<GreyLineWindow> out;
  // Each pair of spans is cut to its common part, from the later start to the earlier end. Home
  // 05:00 to 05:40 and target 05:20 to 06:10 give 05:20 to 05:40; a pair that merely touches gives
  // no window.
  for (const TwilightSpan& h : home) {
    for (const TwilightSpan& t : target) {
      GreyLineWindow w;
      w.start = std::max(h.start, t.start);
      w.end = std::min(h.end, t.end);
      w.homeDawn = h.dawn;
      w.targetDawn = t.dawn;
      if (w.end > w.start && w.end > from && w.start < to) out.push_back(w);
    }
  }
  std::sort(out.begin(), out.end(),
            [](const GreyLineWindow& a, const GreyLineWindow& b) { return a.start < b.start; });
  return out;
}

std::string WindowKindText(const GreyLineWindow& window) {
  return std::string(window.homeDawn ? "dawn" : "dusk") + "-" + (window.targetDawn ? "dawn" : "dusk");
}

}  // namespace hz
