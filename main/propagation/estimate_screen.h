#pragma once
// The current estimate screen: the MUF, LUF, FOT and E-layer cutoff of the
// path from home to the target at the present moment, in a dialog box; "H"
// steps the time an hour on and "D" a day on, any other key or a mouse button
// leaves.
#include <string>

#include "common/pc/pc.h"
#include "core/estimate_time.h"
#include "core/muf.h"
#include "main/state.h"

namespace hz {

// How the screen was opened. A mouse button opens it in ROAM mode, and that
// press is usually still held at the first poll: the screen then takes a
// button as the answer only after it has once been seen released.
enum class EstimateOpening { kFromMenu, kByButton };

// Shows the screen for the current target (the chosen target in PROMPT mode,
// the map point under the cursor in ROAM mode) and waits; the header keeps
// running between polls. Left by a button, it returns only once the button is
// released again, so that the press does not reach the map. The caller
// redraws the map.
void CurrentEstimateScreen(MainState& state, Pc& pc, EstimateOpening opening);

// The present moment as the last header refresh read it.
PredictionTime PresentMoment(const MainState& state);

// The screen's lines for a shown moment and its estimate: rows 11, 12 and 14
// to 17 (rows 13 and 18 stay blank; row 19 is the prompt).
struct EstimateLines {
  std::string title;      // row 11, column 26
  std::string when;       // row 12, column 28
  std::string muf;        // rows 14 to 17, column 23
  std::string luf;
  std::string fot;
  std::string ecof;
};
EstimateLines EstimateLinesOf(float sunspotNumber, const PredictionTime& shown, const MufResult& r);

}  // namespace hz
