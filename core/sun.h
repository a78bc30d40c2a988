#pragma once
// The sun's place in the sky, and what follows from it for a station: sunrise
// and sunset, civil dawn and dusk, whether it is day, night or twilight, and
// the grey-line windows in which two stations are both in twilight.
//
// The model is the NOAA solar calculator's (after Meeus, Astronomical
// Algorithms, chapter 25, the low-accuracy solar coordinates): mean longitude
// and anomaly, equation of centre, apparent longitude with the nutation and
// aberration terms, the obliquity corrected for nutation, the equation of time.
// Accuracy, as NOAA states it and as the tests check against an astronomical
// reference: the declination and the equation of time to about 0.01 degree
// (a few seconds of time) for the years 1800 to 2100; sunrise, sunset, dawn
// and dusk within a minute between the polar circles, and within a minute
// beyond them except on the days the sun only grazes the horizon, where the
// time of a crossing is ill-defined (there it can be several minutes off, and
// a graze of under a minute can be missed). Time is taken as UT (the 70
// seconds between UT and terrestrial time move the sun by 0.001 degree).
//
// The elevation is geometric (no refraction). The thresholds carry the
// refraction: sunrise and sunset are the sun's centre at -0.833 degrees (34
// minutes of arc of refraction and the 16 of the sun's half diameter), civil
// dawn and dusk at -6 degrees.
//
// The map's grey line keeps its own, simpler formula (core/grey_line.h); this
// model is for the times of the sun at one place.
//
// Times are seconds since 1970-01-01 00:00 UTC, as doubles (fractions of a
// second kept). Latitudes and longitudes in degrees, north and east positive;
// latitudes -90 to 90, longitudes any (taken modulo 360).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hz {

using UtcSeconds = double;

inline constexpr double kRiseSetElevation = -0.833;  // degrees, the sun's centre
inline constexpr double kCivilTwilightElevation = -6;
inline constexpr double kSecondsPerDay = 86400;

// ---- Calendar ---------------------------------------------------------------

struct CivilDate {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
};

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and
// back. Any year from -100000 to 100000.
std::int64_t DaysFromCivil(const CivilDate& date);
CivilDate CivilFromDays(std::int64_t days);
// Whether year, month and day name a real date (29 February only in a leap
// year).
bool IsCivilDate(int year, int month, int day);
// 0 Sunday to 6 Saturday.
int WeekdayOf(std::int64_t days);

// A UTC time broken into the calendar date and the time of day.
struct UtcParts {
  CivilDate date;
  int hour = 0, minute = 0, second = 0;
};
// Rounded to the nearest whole second (a half up).
UtcParts UtcPartsOf(UtcSeconds t);
UtcSeconds UtcSecondsOf(const CivilDate& date, int hour = 0, int minute = 0, int second = 0);

// ---- Position -------------------------------------------------------------

struct SolarPosition {
  double declination = 0;     // degrees
  double equationOfTime = 0;  // minutes: apparent minus mean solar time
};

SolarPosition SunPosition(UtcSeconds t);

// The sun's geometric elevation above the horizon, degrees (-90 to 90).
double SunElevation(double lat, double lon, UtcSeconds t);

// ---- Crossings of an elevation -----------------------------------------------

struct SunCrossing {
  UtcSeconds time = 0;
  bool rising = false;  // the sun climbs through the elevation
};

// Every time in [from, to) at which the sun's elevation passes through
// `elevation`, in time order, each within a second. Found by sampling every
// five minutes and halving the interval of each change of side; where the
// sun turns near the elevation between two samples (a graze), the turning
// point is found first so that a brief excursion over it is not missed.
std::vector<SunCrossing> SunCrossings(double lat, double lon, UtcSeconds from, UtcSeconds to,
                                      double elevation);

// ---- One day at one place -------------------------------------------------

// What a day without a crossing of an elevation says instead of a time.
enum class SunNote {
  kTimes,             // the crossings were found (one of a pair may be missing: kNone)
  kPolarDay,          // the sun stays above the horizon all day
  kPolarNight,        // the sun stays below the horizon (rise/set) or below -6 (dawn/dusk)
  kTwilightAllNight,  // dawn/dusk: the sun sets but never reaches -6 (a white night)
  kTwilightAllDay,    // dawn/dusk: the sun stays between -6 and the horizon all day
};

// The day of a date at a place: the 24 hours from its midnight by the sun
// (local mean time, UTC + longitude / 15 hours), so that its dawn, sunrise,
// sunset and dusk follow each other as the day has them. A missing time
// is one the day does not have (the sun rose the day before and does not set,
// as on the first day of a polar day), or one the note explains.
struct SunDay {
  UtcSeconds start = 0;  // the local mean midnight that begins the day, UTC
  std::optional<UtcSeconds> dawn, rise, set, dusk;
  SunNote riseSet = SunNote::kTimes;
  SunNote twilight = SunNote::kTimes;
};

UtcSeconds SolarDayStart(double lon, const CivilDate& date);
SunDay SunDayAt(double lat, double lon, const CivilDate& date);

// The words of a note, as the screen and hzcalc write them: "polar day",
// "polar night", "twilight all night", "twilight all day"; "none" for an
// event the day does not have.
std::string SunNoteText(SunNote note);

// ---- Day, night and twilight now ---------------------------------------------

enum class SkyState { kDay, kTwilight, kNight };

// Day above -0.833 degrees, night below -6, twilight between (both ends
// counted as twilight).
SkyState SkyStateOf(double elevation);
SkyState SkyStateAt(double lat, double lon, UtcSeconds t);
const char* SkyStateText(SkyState state);  // "day", "twilight", "night"

// The next time after t at which the state changes, and the state it changes
// to; none within `within` seconds (a polar day or night longer than that).
struct SkyChange {
  UtcSeconds time = 0;
  SkyState to = SkyState::kDay;
};
std::optional<SkyChange> NextSkyChange(double lat, double lon, UtcSeconds t,
                                       double within = 190 * kSecondsPerDay);

// ---- Grey-line windows ------------------------------------------------------

// A stretch of civil twilight at one place: the sun between -6 degrees and
// the horizon (-0.833). Dawn when the sun climbs through it, dusk when it
// sinks.
struct TwilightSpan {
  UtcSeconds start = 0;
  UtcSeconds end = 0;
  bool dawn = false;
};

// The twilight spans that overlap [from, to), each whole (its start may lie
// before from and its end after to). A span that lasts beyond the search
// margin of a day on either side is cut there.
std::vector<TwilightSpan> TwilightSpans(double lat, double lon, UtcSeconds from, UtcSeconds to);

// A time in which both ends are in twilight at once.
struct GreyLineWindow {
  UtcSeconds start = 0;
  UtcSeconds end = 0;
  bool homeDawn = false;
  bool targetDawn = false;
};

// The windows that overlap [from, to), in time order, whole.
std::vector<GreyLineWindow> GreyLineWindows(double homeLat, double homeLon, double targetLat,
                                            double targetLon, UtcSeconds from, UtcSeconds to);

// "dawn-dawn", "dusk-dusk", "dawn-dusk" (home at dawn, target at dusk),
// "dusk-dawn".
std::string WindowKindText(const GreyLineWindow& window);

}  // namespace hz
