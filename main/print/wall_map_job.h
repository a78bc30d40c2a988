#pragma once
// The print menu's "W": the wall map (print/wall_map.h) of the current home,
// on A4, A3 or Letter (asked; the locale's paper when Enter is pressed), with
// or without the grey line of the present UTC (asked), handed as a PDF to the
// pdf or spooler destination. The raw, device and file destinations take
// printer bytes only: the dialog says that the wall map prints as PDF only.
#include "common/pc/pc.h"

namespace hz {

struct MainState;

void WallMapJob(MainState& state, Pc& pc);

}  // namespace hz
