#pragma once
// The main loop: one pass refreshes the header, shows the command line,
// follows the mouse in ROAM mode, reads one key without waiting, runs the
// command it names and prints the target lines.
#include <string>

#include "common/pc/pc.h"
#include "main/state.h"

namespace hz {

// The command line of row 3 for the mode.
std::string CommandLineText(bool roamMode);

// The mode marker at the right end of row 3, inside the frame: "  ROAM" or
// "PROMPT", six characters ending at column 79 (ModeMarkerColumn).
std::string ModeMarkerText(bool roamMode);
inline constexpr int kModeMarkerColumn = 74;

// Row 3 of the main screen: the commands, and the mode marker at the right
// end (PROMPT or ROAM), the row between them blank.
void PrintCommandRow(Pc& pc, bool roamMode);

// One pass of the loop. Returns false when the user has left the program.
bool MainPass(MainState& state, Pc& pc);

// Runs passes until the user leaves; returns the program's exit status.
int MainLoop(MainState& state, Pc& pc);

}  // namespace hz
