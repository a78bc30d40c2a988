#pragma once
// The two target lines under the map, as texts: the "To:" line (row 23) with
// the target's position and grid square, and the range and bearing line
// (row 24). The main loop prints them; nothing here draws.
#include <string>
#include <string_view>

#include "core/great_circle.h"

namespace hz {

// PROMPT mode has a target when the first character of its prefix is above a
// blank; otherwise neither line is printed and no line is drawn to it.
bool TargetChosen(std::string_view prefix);

// ROAM mode: "To: ###ø##'\\ ###ø##'\\ G.S. \    \" with longitude degrees,
// minutes and letter, latitude degrees, minutes and letter, and the first
// four characters of the grid square.
std::string RoamToLine(float lat, float lon);

// PROMPT mode: the prefix in 9 characters and the target name in 30, then the
// same as in ROAM mode.
std::string PromptToLine(std::string_view prefix, std::string_view name, float lat, float lon);

// ROAM mode: "Range #####sm #####km #####nm  Bearing=####ø", each value rounded
// to a whole number; a bearing whose whole part is 360 is shown as 0.
std::string RoamRangeLine(const PathDistance& path);

// PROMPT mode: "CQ Zone \ \  Range #####mi #####km #####nm  Bearing=####ø" with
// the CQ zone text in 3 characters.
std::string PromptRangeLine(std::string_view cqZone, const PathDistance& path);

}  // namespace hz
