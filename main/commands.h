#pragma once
// The exit command and the master-file menu of the main loop.
#include "common/pc/pc.h"
#include "main/state.h"

namespace hz {

// The "X" command. Returns true when the user chose to leave: every file is
// closed, index.ovf deleted and the screen cleared. Otherwise the header and
// the map are redrawn and false is returned.
bool ExitCommand(MainState& state, Pc& pc);

// The "F" command: starts the home, atlas or cross-reference editor (which
// does not return) or, for any other key, redraws the header and the map.
void MasterFileMenu(MainState& state, Pc& pc);

// Closes every file the program holds open (the atlas data file).
void CloseAllFiles(MainState& state);

}  // namespace hz
