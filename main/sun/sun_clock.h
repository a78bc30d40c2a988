#pragma once
// The instant of the PC's clock for the sky: the clock gives the computer's
// local date and time, and the computer's time zone (TZ, as the system sets
// it) turns that into UTC and back.
#include <string>

#include "common/pc/pc.h"
#include "core/sun.h"

namespace hz {

// The PC clock's present instant, UTC.
UtcSeconds PcUtcNow(Pc& pc);

// The computer's zone offset from UTC at an instant, seconds east (summer
// time included where the zone keeps it).
long ComputerZoneOffset(UtcSeconds t);
// Its abbreviation at the instant ("EST", "CEST"; empty when it has none).
std::string ComputerZoneName(UtcSeconds t);

}  // namespace hz
