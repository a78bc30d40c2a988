/*
 * Runs the map centred on home until a key is pressed. GlobeScreen loads the land once and draws
 * everything, then loops: it prints the target lines, reads a key, runs the idle tick, and redraws
 * in full when the UTC minute or the antenna's whole degree has changed. GlobeContentOf gathers
 * home, sun, target and heading from the state for each full draw. In ROAM mode PrintGlobeLines
 * writes the pointer's position into the state, where the next full draw finds it as the target.
 */
#include "main/globe/globe_screen.h"

#include <cmath>
#include <numbers>
#include <cstdio>

#include "common/pc/errors.h"
#include "core/clock_text.h"
#include "core/rotor_aim.h"
#include "core/grey_line.h"
#include "core/great_circle.h"
#include "core/number_text.h"
#include "core/target_lines.h"
#include "main/globe/globe_view.h"
#include "main/header.h"
#include "main/antenna/antenna_state.h"
#include "main/mouse.h"
#include "main/target_display.h"
#include "main/tick.h"

namespace hz {
namespace {

// The panels beside the circle, inside the map's frame and clear of the
// bearing labels W and E.
constexpr int kPanelLeft = 3;
// The left panel takes columns 3 to 16, the right one columns 64 to 78.
constexpr int kPanelLeftWidth = 14;
constexpr int kPanelRight = 64;
constexpr int kPanelRightWidth = 15;

// The UTC of the last header refresh: hours (with the minutes as a
// fraction) and the minute.
struct UtcNow {
  double hours = 0;
  int minute = 0;
};
UtcNow PresentUtc(const MainState& state) { return UtcNow{state.utc.hours, state.utc.minute}; }

// Cuts as well as fills: a text longer than `width` loses its end.
std::string Pad(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

// A bearing of 359.7 rounds to 360 and is shown as 0. Only one turn is taken off, so the bearing
// must already lie within 0 to 360.
std::string Degrees(double bearing) {
  int whole = static_cast<int>(std::lround(bearing));
  if (whole >= 360) whole -= 360;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%3d\xF8", whole);
  return buf;
}

std::string Distance(double km, const char* unit) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%6ld %s", std::lround(km), unit);
  return buf;
}

void PanelLine(Pc& pc, int row, int col, int ink, const std::string& text) {
  pc.Color(ink, colour::kMagenta);
  // The starting column decides which panel the text belongs to. Padding up to that panel's edge
  // lets a shorter text wipe out a longer one.
  const int end = col >= kPanelRight ? kPanelRight + kPanelRightWidth : kPanelLeft + kPanelLeftWidth;
  PrintUnlessShown(pc, row, col, Pad(text, static_cast<std::size_t>(end - col)));
}

void DrawPanels(const MainState& state, Pc& pc, const GlobeContent& content, const UtcNow& utc,
                const std::string& problem) {
  PanelLine(pc, 4, kPanelLeft, colour::kBrightWhite, "Azimuthal map");
  PanelLine(pc, 5, kPanelLeft, colour::kYellow, "Great circles");
  PanelLine(pc, 6, kPanelLeft, colour::kYellow, "from home are");
  PanelLine(pc, 7, kPanelLeft, colour::kYellow, "straight lines");
  PanelLine(pc, 9, kPanelLeft, colour::kYellow, "Rings 2500 km");
  PanelLine(pc, 10, kPanelLeft, colour::kYellow, "      1554 mi");
  PanelLine(pc, 11, kPanelLeft, colour::kYellow, "Rim: antipode");
  // Character DB is a full block in code page 437, so the ink fills the cell: one cell of land
  // colour, then one of sea colour.
  pc.Color(kGlobeLandDay, colour::kMagenta);
  pc.PrintAt(13, kPanelLeft, "\xDB");
  pc.Color(kGlobeSeaDay, colour::kMagenta);
  pc.PrintAt(13, kPanelLeft + 1, "\xDB");
  PanelLine(pc, 13, kPanelLeft + 3, colour::kYellow, "Day");
  pc.Color(kGlobeLandNight, colour::kMagenta);
  pc.PrintAt(14, kPanelLeft, "\xDB");
  pc.Color(kGlobeSeaNight, colour::kMagenta);
  pc.PrintAt(14, kPanelLeft + 1, "\xDB");
  PanelLine(pc, 14, kPanelLeft + 3, colour::kYellow, "Night");
  char when[24];
  // The cast drops the fraction of the hour: 17.75 with minute 45 gives 17:45.
  std::snprintf(when, sizeof when, "at UTC %02d:%02d", static_cast<int>(utc.hours), utc.minute);
  PanelLine(pc, 15, kPanelLeft, colour::kYellow, when);
  if (!problem.empty()) {
    // Without the outlines the map still shows the sea, the night side, the
    // rings and the paths; the panel says why there is no land.
    PanelLine(pc, 17, kPanelLeft, colour::kLightRed, "No land shown:");
    // At most three rows of 14 characters, so the message is cut after 42. One of 30 characters
    // takes rows of 14, 14 and 2.
    for (int k = 0; k < 3 && k * kPanelLeftWidth < static_cast<int>(problem.size()); ++k)
      PanelLine(pc, 18 + k, kPanelLeft, colour::kLightRed, problem.substr(static_cast<std::size_t>(k * kPanelLeftWidth), kPanelLeftWidth));
  }

  if (content.target) {
    // A cache of its own, because `state` is const here and its homeTrig cannot be written to.
    HomeTrigCache cache;
    const PathDistance d = DistanceAndBearing(GreatCircle(
        cache, state.homeLat, state.homeLon, static_cast<float>(content.target->lat),
        static_cast<float>(content.target->lon)));
    const double bearing = ShownBearing(d.bearing);
    // The rim is the antipode, half way round the earth, so the short and the long path together
    // make twice the rim distance.
    const double longKm = 2 * kAzimuthalRimKm - d.km;
    PanelLine(pc, 5, kPanelRight, colour::kBrightWhite, "Short path");
    PanelLine(pc, 6, kPanelRight, colour::kBrightWhite, Degrees(bearing) + Distance(d.km, "km"));
    PanelLine(pc, 7, kPanelRight, colour::kBrightWhite, "    " + Distance(d.miles, "mi"));
    PanelLine(pc, 9, kPanelRight, colour::kYellow, "Long path");
    // The long path leaves the opposite way: 300 + 180 = 480, which fmod brings back to 120.
    PanelLine(pc, 10, kPanelRight, colour::kYellow, Degrees(std::fmod(bearing + 180, 360)) + Distance(longKm, "km"));
    PanelLine(pc, 11, kPanelRight, colour::kYellow, "    " + Distance(longKm / KmPerStatuteMile, "mi"));
  } else {
    PanelLine(pc, 5, kPanelRight, colour::kYellow, "No target yet");
  }
  if (content.antennaHeading) PanelLine(pc, 13, kPanelRight, colour::kLightMagenta, "Antenna " + Degrees(*content.antennaHeading));
  PanelLine(pc, 20, kPanelRight, colour::kYellow, "Any key returns");
}

void DrawAll(MainState& state, Pc& pc, const LandOutline& land, const UtcNow& utc, const std::string& problem) {
  // One content serves both calls, so the drawn path and the figures beside it belong to the same
  // target. The panels come last because their cells lie inside the picture that DrawGlobe puts on
  // the screen.
  const GlobeContent content = GlobeContentOf(state, pc);
  DrawGlobe(pc, content, land);
  DrawPanels(state, pc, content, utc, problem);
}

// The antenna's heading in whole degrees as the globe shows it, -1 for none.
int HeadingDegrees(const MainState& state) {
  // -1 is no compass degree, so a heading that appears or is lost also counts as a change in
  // GlobeScreen's loop.
  if (!state.antenna.client || !state.antenna.client->Report().headingKnown) return -1;
  return ShownDegrees(state.antenna.client->Report().heading);
}

// The target lines of the globe: PROMPT mode, the chosen target; ROAM mode,
// the point under the pointer while it is over the map.
void PrintGlobeLines(MainState& state, Pc& pc) {
  pc.Color(colour::kYellow, colour::kMagenta);
  if (state.roamMode) {
    MouseCall(state, pc, kMouseRead);
    const MouseRegs& r = state.mouseRegs;
    // Off the map, the last roam point and the lines already printed stay as they are.
    if (!r.inside) return;
    const AzimuthalPoint p = FromFrame(GlobeScreenFrame(), r.x, r.y);
    GeoPosition g;
    // When the pointer's place has no position on the earth, the last roam point is kept too.
    if (!Unproject(MakeAzimuthalHome(state.homeLat, state.homeLon), p.x, p.y, g)) return;
    // Only the text lines follow the pointer at once. The path on the globe moves to this point at
    // the next full redraw.
    state.roamLat = static_cast<float>(g.lat);
    state.roamLon = static_cast<float>(g.lon);
    PrintUnlessShown(pc, 23, 2, RoamToLine(state.roamLat, state.roamLon));
    const PathDistance d =
        DistanceAndBearing(GreatCircle(state.homeTrig, state.homeLat, state.homeLon, state.roamLat, state.roamLon));
    PrintUnlessShown(pc, 24, 2, RoamRangeLine(d));
    return;
  }
  if (!TargetChosen(state.target.prefix)) return;
  PrintToLine(state, pc);
  const PathDistance d = DistanceAndBearing(
      GreatCircle(state.homeTrig, state.homeLat, state.homeLon, state.target.lat, state.target.lon));
  PrintUnlessShown(pc, 24, 2, PromptRangeLine(state.target.cqZone, d));
}

}  // namespace

GeoPosition PresentSun(const MainState& state) {
  // The sun of the grey line, at the computer's UTC.
  const SunPoint sun = SunPointAtUtc(state.utc.year, state.utc.monthIndex, state.utc.day, state.utc.hours);
  // The sun's angles come in radians and GeoPosition takes degrees: a declination of 0.409 becomes
  // about 23.4.
  return GeoPosition{sun.declination * 180 / std::numbers::pi, sun.longitude * 180 / std::numbers::pi};
}

std::string PresentUtcText(const MainState& state) {
  char buf[48];
  // monthIndex counts from 0, so 5 is printed as 06.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d UTC", state.utc.year, state.utc.monthIndex + 1,
                static_cast<int>(state.utc.day), static_cast<int>(state.utc.hours), state.utc.minute);
  return buf;
}

GlobeContent GlobeContentOf(const MainState& state, Pc& pc) {
  GlobeContent c;
  c.homeLat = state.homeLat;
  c.homeLon = state.homeLon;
  c.sun = PresentSun(state);
  // ROAM mode goes before a chosen target and always supplies one, be it the point left from an
  // earlier pointer reading.
  if (state.roamMode) {
    c.target = GlobeTarget{state.roamLat, state.roamLon};
  } else if (TargetChosen(state.target.prefix)) {
    c.target = GlobeTarget{state.target.lat, state.target.lon};
  }
  // The rotator's heading as rotctld last reported it (the idle tick asks
  // about once a second while the globe shows, as it does for the map).
  if (state.antenna.client && state.antenna.client->Report().headingKnown)
    c.antennaHeading = CompassBearing(state.antenna.client->Report().heading);
  return c;
}

void GlobeScreen(MainState& state, Pc& pc) {
  LandOutline land;
  std::string problem;
  // A file error does not end the command: the rings stay empty, and the error's text goes to the
  // left panel at each full draw.
  try {
    land = LoadLandOutline();
  } catch (const FileError& e) {
    land.rings.clear();
    problem = e.Describe();
  }
  state.shown = Shown::kGlobe;
  MouseCall(state, pc, state.roamMode ? kMouseShow : kMouseHide);
  // These two remember what the screen shows, so the loop can tell when it is out of date.
  UtcNow drawn = PresentUtc(state);
  int drawnHeading = HeadingDegrees(state);
  DrawAll(state, pc, land, drawn, problem);
  for (;;) {
    PrintGlobeLines(state, pc);
    const std::string key = pc.Inkey();
    // Runs after the key is read and before the comparison below, so the clock and heading
    // compared are those this tick left. It also runs on the pass that ends the loop.
    Tick(state, pc);
    if (!key.empty()) break;
    const UtcNow now = PresentUtc(state);
    const int heading = HeadingDegrees(state);
    // The minute alone is enough for the clock, as 17:59 to 18:00 changes it too. Passes without a
    // change skip the costly shading of the whole disc.
    if (now.minute != drawn.minute || heading != drawnHeading) {
      drawn = now;
      drawnHeading = heading;
      DrawAll(state, pc, land, drawn, problem);
    }
  }
  // The pointer is hidden in both modes, but the map is not redrawn here and state.shown is still
  // kGlobe on return.
  MouseCall(state, pc, kMouseHide);
}

}  // namespace hz
