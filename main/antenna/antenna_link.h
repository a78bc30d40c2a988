#pragma once
// The rotator in the main program's idle tick: hzntrot.cfg read once at the
// first tick (and again when the antenna box opens), the daemon polled for
// the heading about once a second while the map or the antenna box shows,
// and the antenna's heading drawn on the map as a short ray from home in its
// own colour, redrawn when the heading changes. Without a rotator nothing is
// done at all; a daemon that does not answer never holds the tick up for
// more than kTickBudgetMs.
#include "common/pc/pc.h"
#include "main/state.h"

namespace hz {

inline constexpr int kTickBudgetMs = 30;  // network time one tick may take
inline constexpr int kRayColour = colour::kLightMagenta;
inline constexpr float kRayArc = 30;      // degrees of great circle the ray covers

// Reads hzntrot.cfg and makes the client for it (keeps the client when the
// setting is the same).
void LoadRotatorSetting(MainState& state);

// Called by the idle tick.
void AntennaTick(MainState& state, Pc& pc);

// Draws the ray for the present heading on a freshly drawn map (RedrawMap
// calls it last), or nothing when no heading is known.
void DrawAntennaRay(MainState& state, Pc& pc);

}  // namespace hz
