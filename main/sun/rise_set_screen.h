#pragma once
// The "R" choice of the MUF/LUF menu: the sun at both ends of the path. For
// home and the target (the chosen one, or the map point in ROAM mode) the
// day's sunrise, sunset, civil dawn and dusk in UTC and in local time, the
// state of the sky now with the time to its next change, and the grey-line
// windows of the week. "D" steps the day shown on by one; any other key
// goes back. The screen is its own 640 by 350 picture under the clock header
// (the idle tick keeps the header running and draws no map over it); leaving
// rebuilds the main screen for the menu to redraw the map.
#include "common/pc/pc.h"
#include "main/state.h"

namespace hz {

void RiseAndSetScreen(MainState& state, Pc& pc);

}  // namespace hz
