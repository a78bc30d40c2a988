#pragma once
// The main program's menu frame and the waits every menu shares: the
// DialogBox drawn over the map, and key and line waits that keep the clock
// header running (each poll runs the idle tick).
#include <optional>
#include <string>

#include "common/pc/pc.h"
#include "main/state.h"

namespace hz {

// The frame of every menu and prompt, rows 10 to 20 and columns 10 to 69,
// in double lines; hides the mouse cursor; the screen then shows a dialog.
void DialogBox(MainState& state, Pc& pc);

// Waits for a key, refreshing the header between polls; returns the key.
std::string WaitMenuKey(MainState& state, Pc& pc);

// A line entry at row, col inside the dialog box, refreshing the header
// between polls; it takes no more characters than fit before the box's right
// border (column 69).
std::string ReadLineAt(MainState& state, Pc& pc, int row, int col);
// A line entry at the cursor (after a prompt just printed), the same way, of
// at most maxLength characters.
std::string ReadLineHere(MainState& state, Pc& pc, int maxLength = 255);
// The same entries where Escape gives up the command: nullopt for Escape.
std::optional<std::string> EntryAt(MainState& state, Pc& pc, int row, int col);
std::optional<std::string> EntryHere(MainState& state, Pc& pc, int maxLength = 255);

// Single-key answers accept the upper- and the lower-case letter.
bool IsKey(const std::string& key, char upper);

}  // namespace hz
