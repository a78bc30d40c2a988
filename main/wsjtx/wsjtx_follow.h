#pragma once
// The main program's side of the WSJT-X link: the socket is opened at
// start-up from hzntlink.cfg, read without waiting at every tick, and a
// Status message that names a new DX call makes that call the current target
// the next time the main loop stands on the map, as if it had been typed at
// the target prompt: the lookup picks the first place it lists, a real
// locator in the message gives the position (its centre), and ROAM mode
// gives way to PROMPT mode. A box or menu that is open is never disturbed.
#include "common/pc/pc.h"
#include "main/state.h"

namespace hz {

// Reads hzntlink.cfg and opens the socket; a fault is kept to be told on the
// map (the program goes on without the link).
void OpenWsjtxLink(MainState& state);

// Takes every datagram that has arrived, without waiting; a Status with a DX
// call other than the last one becomes the pending report.
void PollWsjtxLink(MainState& state);

// On the map (the start of a main-loop pass): tells a set-up fault once, and
// follows the pending report.
void FollowWsjtxLink(MainState& state, Pc& pc);

// The text at the end of the range line (row 24 from column 60, 20
// characters, ending at column 79): "from WSJT-X" while the target is the
// link's, or what the link last had to say; blanks otherwise.
std::string WsjtxNoticeText(const MainState& state);

}  // namespace hz
