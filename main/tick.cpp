/*
 * Does the periodic work of the waiting loops: header, map, link and antenna, in that order.
 */
#include "main/tick.h"

#include "core/clock_text.h"
#include "main/antenna/antenna_link.h"
#include "main/header.h"
#include "main/map.h"
#include "main/wsjtx/wsjtx_follow.h"

namespace hz {

void Tick(MainState& state, Pc& pc) {
  // The graph stops the whole tick, including the link and the antenna.
  if (state.shown == Shown::kGraph) return;
  RefreshHeader(state, pc);
  if (state.firstPass) {
    state.firstPass = false;
    RedrawMap(state, pc);
  } else if (state.shown == Shown::kMap && GreyLineDue(state.clockMinute, state.lastGreyMinute)) {
    RedrawMap(state, pc);
  }
  PollWsjtxLink(state);
  AntennaTick(state, pc);
}

}  // namespace hz
