#pragma once
// The clock header: rows 1 and 2 of the main screen.
#include "common/clocktext.h"
#include "common/pc/pc.h"
#include "main/state.h"

namespace hz {

// The home time zone of the local clock.
TimeZone HomeTimeZone(const MainState& state);

// Prints both header lines (home call, QTH and grid square; date, local time
// and UTC), keeps the clock values, and redraws the map when the grey line is
// due: on the first pass, and when five minutes have gone by while no dialog
// box hides the map. The text cursor is left where it was.
void RefreshHeader(MainState& state, Pc& pc);

}  // namespace hz
