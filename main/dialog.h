#pragma once
// The main program's menu frame and the waits every menu shares: the
// DialogBox drawn over the map, the mouse driver calls, and key and line
// waits that keep the clock header running.
#include <string>

#include "common/pc/pc.h"
#include "main/state.h"

namespace hz {

// The mouse driver call with the function and values left in
// state.mouseRegs; made only when a mouse is present. Function 0 resets
// (buttons = number of buttons), 1 shows the cursor, 2 hides it, 3 reads
// position and buttons into the registers, 4 moves the cursor to x, y.
void MouseCall(MainState& state, Pc& pc);
// The same call, made only in ROAM mode.
void RoamMouseCall(MainState& state, Pc& pc);
// Sets the function register and makes the call.
void MouseCall(MainState& state, Pc& pc, int function);
void RoamMouseCall(MainState& state, Pc& pc, int function);

// The frame of every menu and prompt, rows 10 to 20 and columns 10 to 69,
// in double lines; hides the mouse cursor and sets MapHidden.
void DialogBox(MainState& state, Pc& pc);

// Waits for a key, refreshing the header between polls; returns the key.
std::string WaitMenuKey(MainState& state, Pc& pc);

// A line entry at row, col, refreshing the header between polls.
std::string ReadLineAt(MainState& state, Pc& pc, int row, int col);
// A line entry at the cursor (after a prompt just printed).
std::string ReadLineHere(MainState& state, Pc& pc);

// Prints the text at row, col unless the screen shows exactly it there
// already. The header and the target lines are printed on every pass of the
// loop; rewriting the same characters would only cost time.
void PrintUnlessShown(Pc& pc, int row, int col, const std::string& text);

// Single-key answers accept the upper- and the lower-case letter.
bool IsKey(const std::string& key, char upper);

}  // namespace hz
