#pragma once
// The enter-target command of PROMPT mode: a prefix or call sign and a place
// text are read in the dialog box, the matching atlas locations listed, and
// the one chosen becomes the current target.
#include "common/pc/pc.h"
#include "main/state.h"

namespace hz {

// Returns false when the entry was given up with Escape (nothing changed).
bool EnterTarget(MainState& state, Pc& pc);

}  // namespace hz
