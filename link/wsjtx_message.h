#pragma once
// The UDP messages that WSJT-X and JTDX send to companion programs (their
// "UDP Server" setting): pure reading and writing, no socket.
//
// A datagram is a big-endian Qt data stream:
//   quint32 magic 0xadbccbda, quint32 schema (1 to 3), quint32 message type,
//   utf8 id (the sending program's name),
// then the fields of the type. A utf8 field is a quint32 byte count and that
// many bytes (0xffffffff: a null text, read as empty); a bool is one byte; a
// quint32 or qint32 four bytes, a quint64 eight.
//
// Read here:
//   Heartbeat 0: the id only (the rest is not needed);
//   Status 1: dial frequency quint64, mode, DX call, report, Tx mode (utf8),
//     Tx enabled, transmitting, decoding (bool), Rx DF, Tx DF (quint32),
//     DE call, DE grid, DX grid (utf8); the fields a later release appends
//     after the DX grid are passed over;
//   QSO Logged 5: the logged station's call and grid after the date and time
//     the contact ended (a Qt date-time: qint64 Julian day, quint32
//     milliseconds, quint8 kind of time (2: an offset from UTC follows as a
//     qint32)).
// Everything else is ignored: another magic number, a schema outside 1 to 3,
// another message type, a datagram cut short within the fields read, a text
// longer than the datagram, and datagrams over kWsjtxDatagramLimit bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hz {

inline constexpr std::uint32_t kWsjtxMagic = 0xadbccbdaU;
inline constexpr std::size_t kWsjtxDatagramLimit = 16384;
// A call sign or grid longer than this is not one (the fields are read, the
// message is ignored).
inline constexpr std::size_t kWsjtxFieldLimit = 32;

enum class WsjtxType : std::uint32_t { kHeartbeat = 0, kStatus = 1, kQsoLogged = 5 };

struct WsjtxMessage {
  WsjtxType type = WsjtxType::kHeartbeat;
  std::uint32_t schema = 2;
  std::string id;      // "WSJT-X", "JTDX", ...
  std::string dxCall;  // Status and QSO Logged; may be empty
  std::string dxGrid;  // as sent, not checked (see IsLocator)
};

// The message of a datagram, or nullopt when it is to be ignored.
std::optional<WsjtxMessage> ReadWsjtxMessage(std::string_view datagram);

// The datagram of a message as WSJT-X writes it (the tests' sender): a
// Status with every field up to the configuration name, a Heartbeat with
// its schema and version texts, a QSO Logged with its fields up to the grid
// and empty texts after it.
std::string WriteWsjtxMessage(const WsjtxMessage& message);

// A Maidenhead locator of 4 or 6 characters: two field letters A to R, two
// digits, and optionally two subsquare letters A to X (either letter case).
// "RR73", which FT8 sends as a signal report and sign-off, is never taken for
// the square of that name.
bool IsLocator(std::string_view text);

// The centre of a locator's square or subsquare, degrees north and east
// positive; for a text that IsLocator refuses, nullopt.
struct LocatorCentre {
  float lat = 0;
  float lon = 0;
};
std::optional<LocatorCentre> LocatorCentreOf(std::string_view locator);

}  // namespace hz
