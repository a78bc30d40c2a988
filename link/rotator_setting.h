#pragma once
// The rotator setting: the working directory's file "hzntrot.cfg", read by
// the item rules (one setting an item, so one a line):
//   none                      no rotator (the delivered file)
//   rotctld HOST PORT [PARK]  Hamlib's rotctld at HOST (an address such as
//                             127.0.0.1, or localhost) and TCP PORT; PARK is
//                             the azimuth (P)ark turns to, and without it the
//                             daemon's own park command is sent
//   range MIN MAX             the azimuths the rotor can turn to (degrees,
//                             MIN below MAX, from -360 to 720); without it
//                             the range the daemon tells (dump_caps) is used
// Words are separated by blanks; the keywords take any letter case. A
// missing file, or one without items, means "none". Every fault is a
// RotatorSettingFault whose message names the file and the item.
#include <optional>
#include <string>
#include <string_view>

#include "core/rotor_aim.h"

namespace hz {

inline constexpr const char* kRotatorSettingFile = "hzntrot.cfg";

struct RotatorSetting {
  bool enabled = false;  // false for "none"
  std::string host;
  int port = 0;
  std::optional<float> park;
  std::optional<RotorRange> range;
  bool operator==(const RotatorSetting&) const = default;
};

struct RotatorSettingFault {
  std::string message;
};

// Parses the file's content.
RotatorSetting ParseRotatorSetting(std::string_view content);
// Reads hzntrot.cfg of the working directory ("none" when it is missing).
RotatorSetting ReadRotatorSetting();
// The file's content for a setting, CR LF lines, as ParseRotatorSetting reads
// it back.
std::string RotatorSettingText(const RotatorSetting& setting);

}  // namespace hz
