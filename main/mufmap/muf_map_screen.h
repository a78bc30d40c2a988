#pragma once
// The MUF map (MUF/LUF menu, "M"): the main map's picture with every 2.5 by
// 2.5 degree cell coloured by the band the MUF from home to the cell's centre
// opens, for the present moment and sunspot number; a legend of the band
// colours, the home and the target marked and the grey line of the moment.
// "H" steps the moment an hour on and "D" a day on, as on the current
// estimate screen; any other key or a new mouse press goes back to the map.
#include <array>
#include <string>

#include "common/pc/pc.h"
#include "core/estimate_time.h"
#include "core/muf_map.h"
#include "main/state.h"

namespace hz {

// The colour of each band (kMufBandLabels), blue through green to red; none
// is the grey line's yellow, the home marker's red, the outlines' grey or
// the target's white.
inline constexpr std::array<int, kMufBands> kMufBandColours = {1, 9, 3, 2, 10, 6, 12, 13};
// Coasts and borders over the cells.
inline constexpr int kMufMapOutline = 8;

// The title of row 3 for a shown moment: "MUF map 03/15 12:00 UTC  SSN=105".
std::string MufMapTitle(const PredictionTime& shownUtc, float sunspotNumber);

// Draws the map for the present moment plus the offsets (no waiting).
void DrawMufMap(MainState& state, Pc& pc, const EstimateOffsets& offsets);

// The screen: draws, waits, steps; the caller redraws the main map.
void MufMapScreen(MainState& state, Pc& pc);

}  // namespace hz
