#pragma once
// `hzcalc rotator get|set AZ|park|stop`: the antenna rotator of the working
// directory's hzntrot.cfg, as the main program's antenna box turns it.
//   get     the heading: the rotor's azimuth (one decimal, as the rotor
//           counts) and the compass bearing it shows (whole degrees)
//   set AZ  turns to the compass bearing AZ (0 to 360) by the range rule;
//           prints the azimuth sent and its bearing, or, when the move is
//           under 2 degrees, that nothing was sent (status 0)
//   park    parks (the setting's park azimuth, or the daemon's park)
//   stop    halts
// With --json one object: {"rotctld", "azimuth", "bearing"} for get,
// {"rotctld", "sent", "azimuth", "bearing", "message"} for the others.
// Status 0 done; 1 no rotator set up, a faulty hzntrot.cfg, a bearing out
// of the rotor's range or a fault of the daemon (the message on standard
// error names HOST:PORT and what came back); 2 a misuse. Nothing waits on
// the daemon longer than 2 seconds a step.
#include <iosfwd>

namespace hz {

int CalcRotator(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace hz
