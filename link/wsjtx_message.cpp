/*
 * Turns datagrams into WsjtxMessage values and back, and turns locators into coordinates. Reading
 * walks the bytes in order through one Fields object, whose failure flag sticks: after the first
 * field that does not fit, numbers read as 0 and texts as empty, so ReadWsjtxMessage checks Ok
 * once after the header and once after the type's fields. Because texts vary in length, unwanted
 * fields must still be read to reach the wanted ones. WriteWsjtxMessage appends the same layout
 * with fixed sample values around the caller's id, call and grid.
 */
#include "link/wsjtx_message.h"

namespace hz {
namespace {

// A reader over the datagram that remembers when it ran out.
class Fields {
 public:
  explicit Fields(std::string_view bytes) : bytes_(bytes) {}
  bool Ok() const { return ok_; }

  std::uint64_t Unsigned(std::size_t width) {
    if (!Take(width)) return 0;
    std::uint64_t v = 0;
    // Take has already moved at_ past the field, so it starts at at_ - width. The high byte comes
    // first: 00 00 01 02 gives 1 * 256 + 2 = 258.
    for (std::size_t i = 0; i < width; ++i) v = (v << 8) | static_cast<unsigned char>(bytes_[at_ - width + i]);
    return v;
  }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Unsigned(4)); }
  void Skip(std::size_t width) { Take(width); }
  std::string Text() {
    const std::uint32_t n = U32();
    // The null marker must be caught before Take, which would treat it as a length and fail the
    // whole datagram.
    if (!ok_ || n == 0xffffffffU) return {};
    if (!Take(n)) return {};
    return std::string(bytes_.substr(at_ - n, n));
  }

 private:
  bool Take(std::size_t n) {
    // at_ never exceeds the size, so the subtraction cannot wrap, where adding n to at_ could.
    // With 20 bytes and at_ 16, n = 5 exceeds the 4 left and fails.
    if (!ok_ || n > bytes_.size() - at_) {
      ok_ = false;
      return false;
    }
    at_ += n;
    return true;
  }
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

void ReadStatus(Fields& f, WsjtxMessage& m) {
  f.Skip(8);             // dial frequency
  f.Text();              // mode
  m.dxCall = f.Text();
  f.Text();              // report
  f.Text();              // Tx mode
  f.Skip(3);             // Tx enabled, transmitting, decoding
  f.Skip(8);             // Rx DF, Tx DF
  f.Text();              // DE call
  f.Text();              // DE grid
  m.dxGrid = f.Text();
}

void ReadQsoLogged(Fields& f, WsjtxMessage& m) {
  f.Skip(8 + 4);  // the date-time the contact ended: Julian day, milliseconds
  const auto zone = static_cast<std::uint8_t>(f.Unsigned(1));  // local, UTC, offset, named zone
  // Only kind 2 carries these four bytes; a wrong choice here would shift the call and grid.
  if (zone == 2) f.Skip(4);  // its offset from UTC
  m.dxCall = f.Text();
  m.dxGrid = f.Text();
}

void PutUnsigned(std::string& out, std::uint64_t v, int width) {
  for (int i = width - 1; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void PutText(std::string& out, std::string_view text) {
  PutUnsigned(out, text.size(), 4);
  out.append(text);
}

bool Between(char c, char low, char high) { return c >= low && c <= high; }

char Upper(char c) { return Between(c, 'a', 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::optional<WsjtxMessage> ReadWsjtxMessage(std::string_view datagram) {
  if (datagram.size() > kWsjtxDatagramLimit) return std::nullopt;
  Fields f(datagram);
  if (f.U32() != kWsjtxMagic) return std::nullopt;
  WsjtxMessage m;
  m.schema = f.U32();
  const std::uint32_t type = f.U32();
  m.id = f.Text();
  // The header is judged before the type, so a short datagram, whose type reads as 0, is not taken
  // for a Heartbeat.
  if (!f.Ok() || m.schema < 1 || m.schema > 3) return std::nullopt;
  switch (type) {
    case static_cast<std::uint32_t>(WsjtxType::kHeartbeat):
      m.type = WsjtxType::kHeartbeat;
      break;
    case static_cast<std::uint32_t>(WsjtxType::kStatus):
      m.type = WsjtxType::kStatus;
      ReadStatus(f, m);
      break;
    case static_cast<std::uint32_t>(WsjtxType::kQsoLogged):
      m.type = WsjtxType::kQsoLogged;
      ReadQsoLogged(f, m);
      break;
    default:
      return std::nullopt;
  }
  if (!f.Ok() || m.dxCall.size() > kWsjtxFieldLimit || m.dxGrid.size() > kWsjtxFieldLimit) return std::nullopt;
  return m;
}

std::string WriteWsjtxMessage(const WsjtxMessage& m) {
  std::string out;
  PutUnsigned(out, kWsjtxMagic, 4);
  PutUnsigned(out, m.schema, 4);
  PutUnsigned(out, static_cast<std::uint32_t>(m.type), 4);
  PutText(out, m.id);
  switch (m.type) {
    case WsjtxType::kHeartbeat:
      PutUnsigned(out, 3, 4);  // the highest schema it speaks
      PutText(out, "2.7.0");
      PutText(out, "");
      break;
    case WsjtxType::kStatus:
      PutUnsigned(out, 14074000, 8);
      PutText(out, "FT8");
      PutText(out, m.dxCall);
      PutText(out, "-12");
      PutText(out, "FT8");
      // The list form keeps the zero byte, at which a plain string literal would end.
      out.append({'\1', '\0', '\1'});  // Tx enabled, not transmitting, decoding
      PutUnsigned(out, 1200, 4);
      PutUnsigned(out, 1500, 4);
      PutText(out, "N0CALL");
      PutText(out, "FN20");
      PutText(out, m.dxGrid);
      out.push_back('\0');  // Tx watchdog
      PutText(out, "");     // sub-mode
      out.push_back('\0');  // fast mode
      out.push_back('\0');  // special operation mode
      PutUnsigned(out, 0xffffffffU, 4);  // frequency tolerance
      PutUnsigned(out, 15, 4);           // T/R period, seconds
      PutText(out, "Default");
      break;
    case WsjtxType::kQsoLogged:
      PutUnsigned(out, 2461408, 8);  // 2027-01-02
      // Milliseconds since midnight: 12 * 3600000 = 43200000, noon.
      PutUnsigned(out, 43200000, 4);
      out.push_back('\1');  // UTC
      PutText(out, m.dxCall);
      PutText(out, m.dxGrid);
      for (int i = 0; i < 4; ++i) PutText(out, "");
      break;
  }
  return out;
}

bool IsLocator(std::string_view t) {
  if (t.size() != 4 && t.size() != 6) return false;
  if (!Between(Upper(t[0]), 'A', 'R') || !Between(Upper(t[1]), 'A', 'R')) return false;
  if (!Between(t[2], '0', '9') || !Between(t[3], '0', '9')) return false;
  if (t.size() == 6 && (!Between(Upper(t[4]), 'A', 'X') || !Between(Upper(t[5]), 'A', 'X'))) return false;
  // Only the four-character form is refused, in either letter case; RR73AA still passes.
  return !(t.size() == 4 && Upper(t[0]) == 'R' && Upper(t[1]) == 'R' && t[2] == '7' && t[3] == '3');
}

std::optional<LocatorCentre> LocatorCentreOf(std::string_view t) {
  if (!IsLocator(t)) return std::nullopt;
  // Fields are 20 by 10 degrees, squares 2 by 1. FN20: longitude -180 + 5 * 20 + 2 * 2 = -76,
  // latitude -90 + 13 * 10 + 0 = 40; the half square added below gives -75 and 40.5.
  double lon = -180 + (Upper(t[0]) - 'A') * 20.0 + (t[2] - '0') * 2.0;
  double lat = -90 + (Upper(t[1]) - 'A') * 10.0 + (t[3] - '0') * 1.0;
  if (t.size() == 6) {
    lon += (Upper(t[4]) - 'A') * (2.0 / 24) + 1.0 / 24;
    lat += (Upper(t[5]) - 'A') * (1.0 / 24) + 0.5 / 24;
  } else {
    lon += 1.0;
    lat += 0.5;
  }
  return LocatorCentre{static_cast<float>(lat), static_cast<float>(lon)};
}

}  // namespace hz
