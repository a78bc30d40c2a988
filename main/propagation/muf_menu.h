#pragma once
// The MUF/LUF menu of the "U" command: the current estimate, the 24-hour
// prediction graph, or a change of the sunspot number.
#include "common/pc/pc.h"
#include "main/state.h"

namespace hz {

// The menu in a dialog box; "C", "P" or "S" (either case) opens its screen,
// any other key nothing. Ends with the header and the map redrawn.
void MufMenu(MainState& state, Pc& pc);

}  // namespace hz
