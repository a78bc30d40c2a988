#pragma once
// What the main program keeps of the WSJT-X link (hzntlink.cfg): the socket,
// the last DX call reported, the report still to be followed, and what the
// target lines say of the link.
#include <memory>
#include <optional>
#include <string>

#include "link/datagram.h"
#include "link/wsjtx_message.h"
#include "link/wsjtx_setting.h"

namespace hz {

struct WsjtxLinkState {
  LinkSetting setting;
  std::unique_ptr<DatagramSource> source;  // null while the link is off
  // Why the link is off although it is set up (a damaged hzntlink.cfg, a port
  // in use); told once in a box on the map, then cleared.
  std::string fault;
  std::string lastCall;                  // the DX call of the last Status followed
  std::optional<WsjtxMessage> pending;   // a new DX call waiting for the map
  bool targetFromLink = false;           // the current target came from the link
  std::string notice;                    // shown at the end of the range line
};

}  // namespace hz
