#pragma once
// The mouse driver calls of the main program, through the registers kept in
// the program's state.
#include "common/pc/pc.h"
#include "main/state.h"

namespace hz {

// The mouse driver call with the function and values left in
// state.mouseRegs; made only when a mouse is present. Function 0 resets
// (buttons = number of buttons), 1 shows the cursor, 2 hides it, 3 reads
// position and buttons into the registers, 4 moves the cursor to x, y.
void MouseCall(MainState& state, Pc& pc);
// The same call, made only in ROAM mode.
void RoamMouseCall(MainState& state, Pc& pc);
// Sets the function register and makes the call.
void MouseCall(MainState& state, Pc& pc, int function);
void RoamMouseCall(MainState& state, Pc& pc, int function);

}  // namespace hz
