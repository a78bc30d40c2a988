#pragma once
// The clock header: rows 1 and 2 of the main screen.
#include "core/clock_text.h"
#include "common/pc/pc.h"
#include "main/state.h"

namespace hz {

// The call sign and QTH name as the header's first line shows them: when the
// two (without trailing blanks) have more than 26 characters together, the
// QTH name is cut first and then the call sign, so that the line keeps its 49
// columns with the grid square at the end.
struct HeaderNames {
  std::string call;
  std::string qth;
};
HeaderNames FitHeaderNames(const std::string& call, const std::string& qth);

// Prints both header lines (home call, QTH and grid square; date, local time
// and the computer's UTC of the same instant) and keeps the clock values,
// local and UTC. The text cursor is left where it was.
// The idle tick (tick.h) calls it and then redraws the map when it is due.
void RefreshHeader(MainState& state, Pc& pc);

// Prints the text at row, col unless the screen shows exactly it there
// already. The header and the target lines are printed on every pass of the
// loop; rewriting the same characters would only cost time.
void PrintUnlessShown(Pc& pc, int row, int col, const std::string& text);


}  // namespace hz
