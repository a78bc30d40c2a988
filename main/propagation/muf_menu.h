#pragma once
// The MUF/LUF menu of the "U" command: the current estimate, the 24-hour
// prediction graph, or a change of the sunspot number.
#include "common/pc/pc.h"
#include "main/state.h"

namespace hz {

// The menu in a dialog box; "C", "P" or "S" (either case) opens its screen,
// any other key nothing. In PROMPT mode before a target is chosen, "C" and
// "P" say so in the box instead and wait for a key. Ends with the header and
// the map redrawn.
void MufMenu(MainState& state, Pc& pc);

}  // namespace hz
