#pragma once
// The "Change Sunspot #" screen: shows the current sunspot number and takes a
// new one, or a 10.7 cm solar flux typed with a leading minus sign, and
// writes it to hzntss#.DAT at once.
#include "common/pc/pc.h"
#include "main/state.h"

namespace hz {

// The name the change screen writes the file under (matched without regard
// to case, so an existing hzntss#.DAT keeps its spelling).
inline constexpr const char* kSunspotFileWritten = "hzntss#.dat";

// Reads the entry; an empty one keeps the present number (rounded to a whole
// number). The number is stored in the file and then in the state. An entry
// outside -32768 to 32767, or a flux that converts beyond it, and a file that
// cannot be written get a message in the dialog box and a key; the number and
// the file stay as they were. The caller redraws the map.
void ChangeSunspotScreen(MainState& state, Pc& pc);

}  // namespace hz
