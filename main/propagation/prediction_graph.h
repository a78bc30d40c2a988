#pragma once
// The 24-hour MUF prediction: 25 hourly estimates for the path from home to
// the target, computed while a progress line counts up, drawn as three curves
// (MUF, LUF, FOT) over the background picture on the 640 by 200 screen; a key
// returns to the main screen.
#include <array>
#include <cstddef>
#include <string>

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

// The 640 by 350 main screen after a screen of its own: cleared, the outline,
// the title banner and the map frame; the next tick's first pass and the
// caller's redraw bring the map back.
void RebuildMainScreen(MainState& state, Pc& pc);

// The two ends of the path as the title row names them beside the title
// (columns 24 to 55): the home call sign and QTH from column 2, and "to " and
// the target's place name (in ROAM mode "to grid " and the grid square of the
// point) ending at column 79; each cut to kPathEndWidth characters.
inline constexpr std::size_t kPathEndWidth = 21;
struct PathEnds {
  std::string home;
  std::string target;
};
PathEnds PredictionPathEnds(const MainState& state);

// The first half of the prediction: the progress screen on the 640 by 200
// screen, MinElevation 3, and the 25 estimates from the present whole hour
// of the computer's UTC (their hours are UT), the progress line counting up
// to "(100 % DONE)".
struct PredictionRun {
  LocalTime start;  // the computer's UTC when the prediction started
  std::array<PredictionSample, kPredictionPoints> samples;
};
PredictionRun ComputePrediction(MainState& state, Pc& pc);

}  // namespace hz
