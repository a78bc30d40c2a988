#pragma once
// The 24-hour MUF prediction: 25 hourly estimates for the path from home to
// the target, computed while a progress line counts up, drawn as three curves
// (MUF, LUF, FOT) over the background picture on the 640 by 200 screen; a key
// returns to the main screen.
#include "common/pc/pc.h"
#include "core/prediction.h"
#include "main/state.h"

namespace hz {

inline constexpr const char* kPredictionBackground = "hzntmf24.ov1";

// Sets MinElevation to 3 for the rest of the run, shows the progress screen
// while the estimates run, draws the graph and waits for a key (keys typed
// while the estimates ran are dropped first), then rebuilds the 640 by 350
// main screen (banner and map frame; the caller redraws the map).
void PredictionGraph(MainState& state, Pc& pc);

}  // namespace hz
