/*
 * Turns the function number in the shared mouse registers into a call on Pc; a read copies the
 * buttons, position and inside flag back into them. A move takes its position from the same
 * registers, so x and y must be set first.
 */
#include "main/mouse.h"

namespace hz {

void MouseCall(MainState& state, Pc& pc) {
  if (!state.mousePresent) return;
  MouseRegs& r = state.mouseRegs;
  switch (r.function) {
    case kMouseReset:
      r.buttons = pc.MouseReset();
      break;
    case kMouseShow:
      pc.MouseShow();
      break;
    case kMouseHide:
      pc.MouseHide();
      break;
    case kMouseRead: {
      MouseState m = pc.MouseRead();
      r.buttons = m.buttons;
      r.x = m.x;
      r.y = m.y;
      r.inside = m.inside;
      break;
    }
    case kMouseMoveTo:
      pc.MouseSetPosition(r.x, r.y);
      break;
    default:
      break;
  }
}

void RoamMouseCall(MainState& state, Pc& pc) {
  if (state.roamMode) MouseCall(state, pc);
}

void MouseCall(MainState& state, Pc& pc, MouseFunction function) {
  state.mouseRegs.function = function;
  MouseCall(state, pc);
}

void RoamMouseCall(MainState& state, Pc& pc, MouseFunction function) {
  // Written in PROMPT mode too, although no call follows there.
  state.mouseRegs.function = function;
  RoamMouseCall(state, pc);
}

}  // namespace hz
