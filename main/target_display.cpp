/*
 * Prints the two lines under the map from either the map point or the chosen target, as roamMode
 * decides. TargetLat and TargetLon make that choice for the distance, so the callers need not ask
 * for the mode. Outside ROAM mode nothing is printed about a target until one is chosen.
 */
#include "main/target_display.h"

#include "core/great_circle.h"
#include "main/dialog.h"
#include "main/tick.h"
#include "main/wsjtx/wsjtx_follow.h"
#include "main/header.h"
#include "main/map.h"
#include "core/target_lines.h"

namespace hz {

float TargetLat(const MainState& state) {
  return state.roamMode ? state.roamLat : state.target.lat;
}

float TargetLon(const MainState& state) {
  return state.roamMode ? state.roamLon : state.target.lon;
}

void PrintToLine(MainState& state, Pc& pc) {
  pc.Color(colour::kYellow, colour::kMagenta);
  if (state.roamMode) {
    PrintUnlessShown(pc, 23, 2, RoamToLine(state.roamLat, state.roamLon));
  } else if (TargetChosen(state.target.prefix)) {
    PrintUnlessShown(pc, 23, 2,
                     PromptToLine(state.target.prefix, state.target.name, state.target.lat,
                                  state.target.lon));
  }
}

void PrintRangeLine(MainState& state, Pc& pc) {
  const PathVector v =
      GreatCircle(state.homeTrig, state.homeLat, state.homeLon, TargetLat(state), TargetLon(state));
  const PathDistance path = DistanceAndBearing(v);
  Tick(state, pc);
  pc.Color(colour::kYellow, colour::kMagenta);
  if (state.roamMode) {
    PrintUnlessShown(pc, 24, 2, RoamRangeLine(path));
  } else if (TargetChosen(state.target.prefix)) {
    DrawTargetLine(state, pc);
    PrintUnlessShown(pc, 24, 2, PromptRangeLine(state.target.cqZone, path));
  }
  // Printed in both modes, target or not: the text is 20 characters wide, with blanks that wipe an
  // older notice.
  PrintUnlessShown(pc, 24, 60, WsjtxNoticeText(state));
}

}  // namespace hz
