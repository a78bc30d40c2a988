#pragma once
// The text protocol of Hamlib's rotator daemon rotctld, as this program
// speaks it: pure reading and writing, no socket.
//
// Every request is one line in the daemon's extended response form (a "+"
// before the long command name), so that every reply has the same frame:
//   the command echoed with its values       "set_pos: 332.0 0.0"
//   any values as "Key: value" lines         "Azimuth: 147.00"
//   the end of the reply with its code       "RPRT 0"
// A code of 0 is success; a negative code is Hamlib's error number (-1
// invalid parameter, -5 timed out, -6 I/O error, ...). Lines end with LF (a CR
// before it is dropped). A daemon that answers a request it could not read
// may send the "RPRT n" line alone; that is a whole reply too.
//
// What is not such a reply is garbage: a first line that does not echo the
// command, a byte outside printable ASCII and tab, a line longer than
// kReplyLineLimit, a reply longer than kReplyLimit without its "RPRT" line,
// or a "RPRT" line whose code is not a whole number.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/rotor_aim.h"

namespace hz {

inline constexpr std::size_t kReplyLineLimit = 1024;
inline constexpr std::size_t kReplyLimit = 65536;

// The requests, each a whole line ending in LF. Azimuths are written with one
// decimal; elevation is always 0.
std::string GetPositionRequest();  // "+\get_pos"
std::string SetPositionRequest(float azimuth);  // "+\set_pos AZ 0.0"
std::string StopRequest();         // "+\stop"
std::string ParkRequest();         // "+\park"
std::string CapsRequest();         // "+\dump_caps"

// The long name of a request's command ("get_pos" for GetPositionRequest()).
std::string CommandOfRequest(std::string_view request);

struct RotctldReply {
  std::string echo;   // the first line ("set_pos: 332.0 0.0"); empty for a lone RPRT line
  std::vector<std::string> lines;  // the lines between the echo and the RPRT line
  int code = 0;       // the RPRT code
};

struct ReplyScan {
  enum State { kIncomplete, kComplete, kGarbage } state = kIncomplete;
  std::size_t used = 0;  // bytes of the input the complete reply took
  RotctldReply reply;
  std::string what;      // for garbage: what was wrong, with an excerpt of what came
};

// Looks for one whole reply to `command` (a long name, "get_pos") at the
// start of `bytes`.
ReplyScan ScanReply(std::string_view bytes, std::string_view command);

// The value of a "Key: value" line of the reply (key matched without regard
// to case, blanks and tabs around the value dropped), or nullopt.
std::optional<std::string> ReplyValue(const RotctldReply& reply, std::string_view key);

// A decimal number as the daemon writes one ("147.00", "-28.5", "1e2"):
// finite, within +-100000; nullopt for anything else.
std::optional<float> ReplyNumber(std::string_view text);

// The azimuth of a get_pos reply; nullopt when it has none that is a number.
std::optional<float> ReplyAzimuth(const RotctldReply& reply);

// The rotor's range of a dump_caps reply ("Min Azimuth:" and "Max Azimuth:");
// nullopt when either is missing or not a number, or min is not below max.
std::optional<RotorRange> ReplyRange(const RotctldReply& reply);

// Hamlib's words for an error code ("invalid parameter" for -1), or "" for an
// unknown code.
std::string_view HamlibErrorText(int code);

// Up to `most` characters of what came, for a message: printable ASCII kept,
// a line end shown as "|", any other byte as "?".
std::string ReplyExcerpt(std::string_view bytes, std::size_t most = 40);

}  // namespace hz
