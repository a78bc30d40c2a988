#pragma once
// The mouse driver calls of the main program, through the registers kept in
// the program's state.
#include "common/pc/pc.h"
#include "main/state.h"

namespace hz {

// The mouse driver call with the function (a MouseFunction) and values left
// in state.mouseRegs; made only when a mouse is present.
void MouseCall(MainState& state, Pc& pc);
// The same call, made only in ROAM mode.
void RoamMouseCall(MainState& state, Pc& pc);
// Sets the function register and makes the call.
void MouseCall(MainState& state, Pc& pc, MouseFunction function);
void RoamMouseCall(MainState& state, Pc& pc, MouseFunction function);

}  // namespace hz
