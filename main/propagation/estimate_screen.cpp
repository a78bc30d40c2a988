/*
 * Shows the frequency estimate for the path to the target and lets keys step its moment.
 * CurrentEstimateScreen alternates ShowEstimate and StepOnKey over one EstimateOffsets. The keys
 * change only these offsets; the present moment is read from the state again at every redraw, so
 * the running header's clock carries through. The mouse state lives in MainState, so a press can
 * be followed from one screen to the next.
 */
#include "main/propagation/estimate_screen.h"

#include "core/format.h"
#include "main/dialog.h"
#include "main/mouse.h"
#include "main/target_display.h"
#include "main/tick.h"

namespace hz {

// The estimate at the UT of the shown moment (ShownEstimateUtc).
MufQuery EstimateQuery(const MainState& state, float targetLat, float targetLon,
                       const PredictionTime& shownUtc) {
  MufQuery q;
  q.homeLat = state.homeLat;
  q.homeLon = state.homeLon;
  q.targetLat = targetLat;
  q.targetLon = targetLon;
  q.month = shownUtc.month;
  q.day = shownUtc.day;
  q.hour = shownUtc.hour;
  // Marks q.hour as UT, so the moment passed in must come from the UTC clock and not from the
  // local one.
  q.universalTime = true;
  q.sunspotNumber = state.sunspotNumber;
  q.minElevation = state.minElevation;
  return q;
}

namespace {

void ShowEstimate(MainState& state, Pc& pc, float targetLat, float targetLon,
                  const EstimateOffsets& offsets) {
  // Both clocks get the same offsets, so that the local time printed and the UT estimated are the
  // same instant even when their dates differ.
  const PredictionTime shown = ShownEstimateTime(PresentMoment(state), offsets, state.monthDays);
  const PredictionTime shownUtc = ShownEstimateUtc(PresentUtcMoment(state), offsets, state.monthDays);
  const MufResult r = MufEstimate(EstimateQuery(state, targetLat, targetLon, shownUtc));
  const EstimateLines lines = EstimateLinesOf(state.sunspotNumber, shown, r);
  pc.Color(colour::kYellow, colour::kMagenta);
  pc.PrintAt(11, 26, lines.title);
  pc.PrintAt(12, 28, lines.when);
  pc.PrintAt(14, 23, lines.muf);
  pc.PrintAt(15, 23, lines.luf);
  pc.PrintAt(16, 23, lines.fot);
  pc.PrintAt(17, 23, lines.ecof);
  pc.PrintAt(kEstimateKeysRow, kEstimateKeysCol, kEstimateKeys);
}

}  // namespace

// Reports a press without marking it: the caller sets buttonAnswered, or the same held button
// would count again at the next poll. Only a poll that sees the buttons up clears the mark.
bool NewPress(MainState& state, Pc& pc) {
  if (!state.mousePresent) return false;
  MouseCall(state, pc, kMouseRead);
  if (state.mouseRegs.buttons <= 0) {
    state.buttonAnswered = false;
    return false;
  }
  return !state.buttonAnswered;
}

PredictionTime PresentMoment(const MainState& state) {
  // The state counts months from 0 and PredictionTime from 1, so January goes from 0 to 1.
  return PredictionTime{state.monthIndex + 1, state.day, state.hours};
}

PredictionTime PresentUtcMoment(const MainState& state) {
  return PredictionTime{state.utc.monthIndex + 1, state.utc.day, state.utc.hours};
}

EstimateLines EstimateLinesOf(float sunspotNumber, const PredictionTime& shown, const MufResult& r) {
  const double muf = r.muf;
  EstimateLines lines;
  lines.title = FormatTemplate("MUF/LUF Calculate (SSN=####)", {sunspotNumber});
  lines.when = FormatTemplate("##/##  \\    \\ local time",
                              {shown.month, shown.day, EstimateTimeText(shown.hour)});
  lines.muf = FormatTemplate("Maximum usable freq.(Fmuf) = ##.#", {muf});
  // LUF and FOT are fixed shares of the MUF: a MUF of 20.0 gives 5.0 and 17.0. The E cutoff comes
  // from the result itself.
  lines.luf = FormatTemplate("Lowest usable freq. (Fluf) = ##.#", {muf * 0.25});
  lines.fot = FormatTemplate("Optimum Xmit. freq. (Fot)  = ##.#", {muf * 0.85});
  lines.ecof = FormatTemplate("E-Cutoff freq.      (Ecof) = ##.#", {r.ecof});
  return lines;
}

void CurrentEstimateScreen(MainState& state, Pc& pc) {
  EstimateOffsets offsets;
  // Taken once before the loop, so in ROAM mode a pointer that moves while the screen is up does
  // not change the path.
  const float targetLat = TargetLat(state);
  const float targetLon = TargetLon(state);
  DialogBox(state, pc);
  state.shown = Shown::kEstimate;
  do {
    ShowEstimate(state, pc, targetLat, targetLon, offsets);
  } while (StepOnKey(state, pc, offsets));
}

bool StepOnKey(MainState& state, Pc& pc, EstimateOffsets& offsets) {
  std::string key;
  while (key.empty()) {
    if (NewPress(state, pc)) {
      state.buttonAnswered = true;
      return false;
    }
    // An empty string means that no key is waiting. Tick runs after this poll even when a key was
    // found, so the redraw starts from a fresh header time.
    key = pc.Inkey();
    Tick(state, pc);
  }
  if (IsKey(key, 'H')) {
    offsets.hour = offsets.hour + 1;
  } else if (IsKey(key, 'D')) {
    offsets.day = offsets.day + 1;
  } else {
    return false;
  }
  // Done after each step, against the moment Tick has just refreshed, so the offsets are in normal
  // form before the next redraw uses them.
  NormaliseEstimateOffsets(offsets, PresentMoment(state));
  return true;
}

}  // namespace hz
