#pragma once
// What the main program keeps of the antenna rotator: the setting of
// hzntrot.cfg (or why it cannot be used), the client of the rotator daemon,
// and the heading ray drawn on the map with the pixels it covers.
#include <memory>
#include <string>

#include "common/pc/pc.h"
#include "link/rotator_client.h"
#include "link/stream.h"

namespace hz {

struct AntennaState {
  bool loaded = false;        // hzntrot.cfg has been read
  std::string settingFault;   // why the setting cannot be used ("" when it can)
  std::unique_ptr<Connector> connector;  // TCP unless a test puts its own
  std::unique_ptr<RotatorClient> client;  // null without a rotator
  bool boxOpen = false;       // the antenna box shows (it polls as the map does)
  std::string note;           // the box's answer to a key that sent nothing ("" for none)
  // (F)ollow: the beam turns to the short path of each target the WSJT-X
  // link brings.
  bool follow = false;
  // The ray on the map: shown for this heading (whole degrees), over the
  // pixels saved at (underX, underY).
  bool rayShown = false;
  int rayDegrees = 0;
  int underX = 0, underY = 0;
  Picture under;
};

}  // namespace hz
