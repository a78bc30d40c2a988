#pragma once
// The "G" command of the main loop: the world as seen from home, the
// azimuthal-equidistant map centred on the home (or temporary home)
// location. The header clock keeps running and the night side follows the
// present UTC (redrawn when the minute changes); in ROAM mode the target
// lines show bearing and distance of the point under the pointer. Any key
// returns to the map.
#include "common/pc/pc.h"
#include "main/globe/globe_view.h"
#include "main/state.h"

namespace hz {

void GlobeScreen(MainState& state, Pc& pc);

// The point under the sun at the computer's UTC of the last header refresh
// (the grey line's sun), and that UTC as "2026-06-21 17:00 UTC".
GeoPosition PresentSun(const MainState& state);
std::string PresentUtcText(const MainState& state);

// What the globe shows for the program's present state and clock.
GlobeContent GlobeContentOf(const MainState& state, Pc& pc);

}  // namespace hz
