#pragma once
// The current estimate screen: the MUF, LUF, FOT and E-layer cutoff of the
// path from home to the target at the present moment, in a dialog box; "H"
// steps the time an hour on and "D" a day on, any other key or a mouse button
// leaves. The screen shows the moment on the local clock; the estimate takes
// its UT from the computer's UTC of the same moment.
#include <string>

#include "common/pc/pc.h"
#include "core/estimate_time.h"
#include "core/muf.h"
#include "main/state.h"

namespace hz {

// Shows the screen for the current target (the chosen target in PROMPT mode,
// the map point under the cursor in ROAM mode) and waits; the header keeps
// running between polls. A key other than "H" and "D", or a new press of a
// mouse button, leaves at once; the caller redraws the map. A press counts
// only when it has not been answered yet (MainState::buttonAnswered): the
// ROAM-mode press that opened the screen, usually still held at the first
// poll, closes it only after it has been released, and the press that
// closes it is marked answered, so that held on it does not open the screen
// again on the map.
void CurrentEstimateScreen(MainState& state, Pc& pc);

// The estimate's query from home to (targetLat, targetLon) at a moment of
// UTC (its month, day and UT hours: PresentUtcMoment, ShownEstimateUtc),
// with the sunspot number and lowest elevation angle of the run.
MufQuery EstimateQuery(const MainState& state, float targetLat, float targetLon,
                       const PredictionTime& utc);

// A mouse press that has not been answered yet (a button seen up makes the
// next press count); false without a mouse.
bool NewPress(MainState& state, Pc& pc);

// The box's last row names the keys: "H" and "D" step the time, any other
// key leaves. Centred in the box (columns 11 to 68).
inline constexpr const char* kEstimateKeys = "(H)our on  (D)ay on  any other key to continue";
inline constexpr int kEstimateKeysRow = 19;
inline constexpr int kEstimateKeysCol = 17;

// The wait of a screen that steps its moment as the estimate screen does:
// the header runs on until a key or a new mouse press comes; "H" steps the
// offsets an hour on, "D" a day on (true: draw again), anything else leaves
// (false; a press is marked answered).
bool StepOnKey(MainState& state, Pc& pc, EstimateOffsets& offsets);

// The present moment as the last header refresh read it: on the local clock
// (what the screen shows) and in UTC (what the estimate takes).
PredictionTime PresentMoment(const MainState& state);
PredictionTime PresentUtcMoment(const MainState& state);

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
