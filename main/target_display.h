#pragma once
// The two target lines under the map: row 23, where the target is and its
// grid square; row 24, distance and bearing from home.
#include "common/pc/pc.h"
#include "main/state.h"

namespace hz {

// The target the lines and the map show: the chosen target in PROMPT mode,
// the map point under the cursor in ROAM mode.
float TargetLat(const MainState& state);
float TargetLon(const MainState& state);

// The "To:" line at row 23 (PROMPT mode: only when a target is chosen).
void PrintToLine(MainState& state, Pc& pc);

// The range and bearing line at row 24, from GreatCircle; refreshes the
// header and, in PROMPT mode, draws the line from home to the target.
void PrintRangeLine(MainState& state, Pc& pc);

}  // namespace hz
