#pragma once
// The mode menu: PROMPT or ROAM mode, and the temporary home location.
#include <optional>

#include "common/pc/pc.h"
#include "core/roam_cursor.h"
#include "main/state.h"

namespace hz {

// The "M" command: switches mode or sets or gives up the temporary home,
// then clears the target lines and redraws the header and the map.
void ModeMenu(MainState& state, Pc& pc);

// Reads a temporary home location in the dialog box (call sign, QTH name,
// longitude and latitude as degrees, minutes and hemisphere); empty or zero
// entries keep the stored home's values. Sets TempHome. A position off the
// globe (latitude beyond 90 or longitude beyond 180 degrees) is refused with a
// message, and the home stays as it was.
void EnterTempHome(MainState& state, Pc& pc);

// Whether a typed position lies on the globe.
bool TempHomePositionValid(float lat, float lon);

// The values that follow from the home position: the home map point (whole
// degrees, rounded down) and the home grid square.
void RecomputeHome(MainState& state);

// The hemisphere letter of a typed hemisphere text: the text's character
// when it is exactly one character long, otherwise "N" (north or east).
char HemisphereLetter(const std::string& text);

// The arrow keys of ROAM mode, by scan code: 77 right, 80 down, 75 left,
// 72 up; nothing for any other scan code (nothing moves).
std::optional<RoamDirection> RoamDirectionOfScanCode(int scanCode);

}  // namespace hz
