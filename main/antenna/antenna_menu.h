#pragma once
// The "A" command of the main loop: the antenna box. It turns the rotator to
// the current target's short path (S) or long path (L), parks it (P) or
// halts it (H), switches (F)ollow of the WSJT-X link's targets on and off,
// and shows the heading the rotator reports, live while the
// box is open, with the target's two bearings. Any other key goes back to
// the map. The choices are a table (kAntennaChoices in antenna_menu.cpp): a
// new one is a row there.
#include "common/pc/pc.h"
#include "main/state.h"

namespace hz {

void AntennaMenu(MainState& state, Pc& pc);

// With (F)ollow switched on and a rotator set up: turns the beam to the
// short path of the current target (the WSJT-X link calls it for each target
// it brings). The turn is queued; the idle tick sends it.
void FollowWithTheBeam(MainState& state);

// The texts of the box's status rows for what the rotator reported: the
// heading line ("Antenna at 147ø, turning to 332ø") and the message, both
// for rows of `width` characters (the message may take two).
struct AntennaStatus {
  std::string heading;
  std::vector<std::string> message;  // at most two rows
};
AntennaStatus AntennaStatusText(const MainState& state, int width);

}  // namespace hz
