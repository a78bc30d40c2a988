/*
 * Builds the target's text lines by filling fixed templates through FormatTemplate. The To lines
 * split each coordinate into degrees, minutes and letter; the range lines print figures already
 * worked out in a PathDistance. Values meet fields by position, so a template and its argument
 * list must change together.
 */
#include "core/target_lines.h"

#include "core/angles.h"
#include "core/format.h"
#include "core/grid_square.h"

namespace hz {

namespace {

// "ø" in these templates is the degree sign, byte 248.
constexpr std::string_view kRoamTo = "To: ###\xF8##'\\\\ ###\xF8##'\\\\ G.S. \\    \\";
// The backslashes that enclose a text field count towards its width, so the first field here holds
// 9 characters. The hex escape ends at the # because that is not a hex digit.
constexpr std::string_view kPromptTo =
    "To: \\       \\ \\                            \\ ###\xF8##'\\\\ ###\xF8##'\\\\ G.S. \\    \\";
constexpr std::string_view kRoamRange = "Range #####sm #####km #####nm  Bearing=####\xF8";
constexpr std::string_view kPromptRange = "CQ Zone \\ \\  Range #####mi #####km #####nm  Bearing=####\xF8";

std::string Letter(char c) { return std::string(1, c); }

}  // namespace

bool TargetChosen(std::string_view prefix) {
  // Without the cast, bytes from 128 up would be negative where char is signed and would fail the
  // test.
  return !prefix.empty() && static_cast<unsigned char>(prefix[0]) > 32;
}

std::string RoamToLine(float lat, float lon) {
  const DegreesMinutes x = LongitudeDisplay(lon);
  const DegreesMinutes y = LatitudeDisplay(lat);
  // Longitude goes first, as in the template, although the parameters run lat, lon.
  return FormatTemplate(kRoamTo, {x.degrees, x.minutes, Letter(x.hemisphere), y.degrees, y.minutes,
                                  Letter(y.hemisphere), TargetGridSquare(lat, lon)});
}

std::string PromptToLine(std::string_view prefix, std::string_view name, float lat, float lon) {
  const DegreesMinutes x = LongitudeDisplay(lon);
  const DegreesMinutes y = LatitudeDisplay(lat);
  return FormatTemplate(kPromptTo, {prefix, name, x.degrees, x.minutes, Letter(x.hemisphere), y.degrees,
                                    y.minutes, Letter(y.hemisphere), TargetGridSquare(lat, lon)});
}

std::string RoamRangeLine(const PathDistance& path) {
  return FormatTemplate(kRoamRange, {path.miles, path.km, path.nautical, ShownBearing(path.bearing)});
}

std::string PromptRangeLine(std::string_view cqZone, const PathDistance& path) {
  return FormatTemplate(kPromptRange,
                        {cqZone, path.miles, path.km, path.nautical, ShownBearing(path.bearing)});
}

}  // namespace hz
