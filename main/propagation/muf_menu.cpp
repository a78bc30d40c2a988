#include "main/propagation/muf_menu.h"

#include "core/target_lines.h"
#include "main/dialog.h"
#include "main/map.h"
#include "main/mufmap/muf_map_screen.h"
#include "main/propagation/estimate_screen.h"
#include "main/propagation/prediction_graph.h"
#include "main/propagation/sunspot_screen.h"
#include "main/sun/rise_set_screen.h"
#include "main/tick.h"

namespace hz {
namespace {

// The estimate and the prediction are for a path: in PROMPT mode a target
// must have been chosen (in ROAM mode the point under the pointer is one).
bool HasTarget(const MainState& state) { return state.roamMode || TargetChosen(state.target.prefix); }

void AskForTarget(MainState& state, Pc& pc) {
  pc.Color(colour::kYellow, colour::kMagenta);
  pc.PrintAt(19, 22, "No target yet: choose one with (T)arget");
  pc.Beep();
  WaitMenuKey(state, pc);
}

}  // namespace

void MufMenu(MainState& state, Pc& pc) {
  DialogBox(state, pc);
  pc.PrintAt(12, 20, "***  MUF/LUF Calculate  ***");
  pc.PrintAt(14, 22, "(C)urrent; ");
  pc.PrintAt(15, 22, "24 hour (P)rediction");
  pc.PrintAt(16, 22, "change (S)unspot #");
  pc.PrintAt(17, 22, "(R)ise and set");
  pc.PrintAt(18, 22, "(M)UF map");
  const std::string key = WaitMenuKey(state, pc);
  if ((IsKey(key, 'C') || IsKey(key, 'P') || IsKey(key, 'R')) && !HasTarget(state)) {
    AskForTarget(state, pc);
  } else if (IsKey(key, 'C')) {
    CurrentEstimateScreen(state, pc);
  } else if (IsKey(key, 'P')) {
    PredictionGraph(state, pc);
  } else if (IsKey(key, 'S')) {
    ChangeSunspotScreen(state, pc);
  } else if (IsKey(key, 'M')) {
    MufMapScreen(state, pc);
  } else if (IsKey(key, 'R')) {
    RiseAndSetScreen(state, pc);
  }
  Tick(state, pc);
  RedrawMap(state, pc);
}

}  // namespace hz
