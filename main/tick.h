#pragma once
// The main program's idle tick, run by the loop on every pass and by every
// wait for a key or a line: it refreshes the clock header where the screen
// shows one, and redraws the map with its grey line on the first pass and
// when five minutes have gone by, but only while the map is what shows; and
// it keeps the antenna rotator's heading current (main/antenna/antenna_link.h).
#include "common/pc/pc.h"
#include "main/state.h"

namespace hz {

void Tick(MainState& state, Pc& pc);

}  // namespace hz
