// The reader of the WSJT-X / JTDX UDP messages and the link setting. The
// datagrams here are written byte by byte from the documented layout
// (big-endian Qt stream: magic, schema, type, id, then the type's fields),
// not with the program's own writer, so that a layout mistake shared by the
// reader and the writer cannot pass.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/grid_square.h"
#include "link/wsjtx_message.h"
#include "link/wsjtx_setting.h"

namespace hz {
namespace {

// Builds Status, Heartbeat and QSO Logged datagrams by hand, feeds them to the message reader, and
// checks which are accepted and what call and grid come out; further tests cover locators and the
// link setting. Each builder method appends to the one string b and returns the same object, so a
// chain of calls is the datagram's layout, field by field, and its order matters. Header starts a
// message and Status completes one, with or without the optional tail. The writer is compared with
// Status byte for byte, so the two must change together.
struct Bytes {
  std::string b;
  Bytes& U32(std::uint32_t v) {
    // Highest byte first: 2237 is 0x000008bd and goes out as 00 00 08 bd.
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<char>((v >> s) & 0xff));
    return *this;
  }
  Bytes& U64(std::uint64_t v) {
    U32(static_cast<std::uint32_t>(v >> 32));
    return U32(static_cast<std::uint32_t>(v));
  }
  Bytes& Utf8(const std::string& s) {
    // The length counts bytes, not characters. An empty text is a length of 0, which differs on
    // the wire from Null.
    U32(static_cast<std::uint32_t>(s.size()));
    b += s;
    return *this;
  }
  // An all-ones length with no bytes after it is Qt's null string. The reader has to give an empty
  // text for it, not look for 4294967295 bytes.
  Bytes& Null() { return U32(0xffffffffU); }
  Bytes& Bool(bool v) {
    b.push_back(v ? '\1' : '\0');
    return *this;
  }
  Bytes& U8(int v) {
    b.push_back(static_cast<char>(v));
    return *this;
  }
};

Bytes Header(std::uint32_t type, std::uint32_t schema = 2, std::uint32_t magic = 0xadbccbdaU) {
  Bytes x;
  x.U32(magic).U32(schema).U32(type).Utf8("WSJT-X");
  return x;
}

// A Status as WSJT-X 2.6 sends it; `tail` false stops after the DX grid, as
// older releases do.
std::string Status(const std::string& call, const std::string& grid, bool tail = true, std::uint32_t schema = 2) {
  Bytes x = Header(1, schema);
  x.U64(14074000).Utf8("FT8").Utf8(call).Utf8("-12").Utf8("FT8").Bool(true).Bool(false).Bool(true);
  // The station's own call and grid stand directly before the DX grid, so a reader one field out
  // would return FN20.
  x.U32(1200).U32(1500).Utf8("N0CALL").Utf8("FN20");
  // "(null)" is a marker of these tests and never reaches the datagram.
  if (grid == "(null)") {
    x.Null();
  } else {
    x.Utf8(grid);
  }
  if (tail) x.Bool(false).Utf8("").Bool(false).U8(0).U32(0xffffffffU).U32(15).Utf8("Default");
  return x.b;
}

// The reader hands the grid over as sent: RR73 comes through here although the locator test
// refuses it. Schemas 2 and 3 are both accepted.
TEST(WsjtxMessage, StatusGivesTheDxCallAndGrid) {
  struct Row {
    std::string datagram;
    const char* call;
    const char* grid;
  } rows[] = {
      {Status("JA1ABC", "PM95"), "JA1ABC", "PM95"},
      {Status("VK2XYZ", "QF56od"), "VK2XYZ", "QF56od"},
      {Status("DL1ABC", ""), "DL1ABC", ""},
      {Status("DL1ABC", "(null)"), "DL1ABC", ""},
      {Status("K1ABC", "RR73"), "K1ABC", "RR73"},
      {Status("G4ABC", "IO91", false), "G4ABC", "IO91"},
      {Status("G4ABC", "IO91", true, 3), "G4ABC", "IO91"},
      {Status("", ""), "", ""},
  };
  for (const Row& r : rows) {
    const auto m = ReadWsjtxMessage(r.datagram);
    // Fatal on purpose, since the lines below dereference m.
    ASSERT_TRUE(m.has_value()) << r.call;
    EXPECT_EQ(m->type, WsjtxType::kStatus);
    EXPECT_EQ(m->id, "WSJT-X");
    EXPECT_EQ(m->dxCall, r.call);
    EXPECT_EQ(m->dxGrid, r.grid);
  }
}

TEST(WsjtxMessage, HeartbeatAndQsoLoggedAreRead) {
  Bytes hb = Header(0);
  hb.U32(3).Utf8("2.6.1").Utf8("abc123");
  const auto h = ReadWsjtxMessage(hb.b);
  ASSERT_TRUE(h.has_value());
  EXPECT_EQ(h->type, WsjtxType::kHeartbeat);
  for (int zone : {1, 2}) {
    Bytes q = Header(5);
    q.U64(2461408).U32(45000000).U8(zone);
    // Time spec 2 is followed by a four-byte offset from UTC, spec 1 by nothing. A reader that
    // overlooked this would start the call four bytes off.
    if (zone == 2) q.U32(3600);
    q.Utf8("PY2XYZ").Utf8("GG66").U64(14074000).Utf8("FT8").Utf8("-10").Utf8("-12");
    const auto m = ReadWsjtxMessage(q.b);
    ASSERT_TRUE(m.has_value()) << zone;
    EXPECT_EQ(m->type, WsjtxType::kQsoLogged);
    EXPECT_EQ(m->dxCall, "PY2XYZ");
    EXPECT_EQ(m->dxGrid, "GG66");
  }
}

// The first schema numbers outside the accepted ones, 0 and 4, are refused, and so is a
// 40-character call. The last row is a valid Status padded past the size limit, so only its size
// is at fault.
TEST(WsjtxMessage, WhatIsNotAReportIsIgnored) {
  const std::string good = Status("JA1ABC", "PM95");
  Bytes decode = Header(2);
  decode.Bool(true).U32(1000).U32(static_cast<std::uint32_t>(-10)).U64(0).U32(1500).Utf8("~").Utf8("CQ JA1ABC PM95");
  Bytes longText = Header(1);
  // A length one below the null marker, with no bytes behind it: it must be refused as too long,
  // not taken for a null string.
  longText.U64(14074000).Utf8("FT8").U32(0xfffffffeU);
  const std::string rows[] = {
      "",
      "garbage that is not a datagram of the format",
      Status("JA1ABC", "PM95").replace(0, 4, "\xad\xbc\xcb\xdb"),  // another magic number
      Status("JA1ABC", "PM95", true, 0),
      Status("JA1ABC", "PM95", true, 4),
      Status("JA1ABC", "PM95", true, 0xffffffffU),
      decode.b,
      Header(99).b,
      longText.b,
      Status(std::string(40, 'A'), "PM95"),
      good + std::string(kWsjtxDatagramLimit, '\0'),
  };
  for (const std::string& d : rows) EXPECT_FALSE(ReadWsjtxMessage(d).has_value()) << d.size();
}

// Cut anywhere before the DX grid's last byte, a Status is ignored; the
// fields after the grid are optional.
TEST(WsjtxMessage, TruncatedStatusIsIgnoredUntilTheGridIsWhole) {
  const std::string whole = Status("JA1ABC", "PM95");
  // 98 bytes here, against 124 with the tail. A cut at 101 leaves two bytes of a length in the
  // tail, and the message still counts.
  const std::size_t gridEnd = Status("JA1ABC", "PM95", false).size();
  for (std::size_t n = 0; n < whole.size(); ++n) {
    const auto m = ReadWsjtxMessage(whole.substr(0, n));
    if (n < gridEnd) {
      EXPECT_FALSE(m.has_value()) << n;
    } else {
      ASSERT_TRUE(m.has_value()) << n;
      EXPECT_EQ(m->dxGrid, "PM95") << n;
    }
  }
}

// The program's own writer (the tests' sender) writes what the reader and the
// documented layout agree on.
TEST(WsjtxMessage, WriterRoundTrips) {
  for (WsjtxType t : {WsjtxType::kHeartbeat, WsjtxType::kStatus, WsjtxType::kQsoLogged}) {
    WsjtxMessage m;
    m.type = t;
    m.id = "JTDX";
    // A heartbeat carries no call or grid, so both stay empty and must come back empty.
    if (t != WsjtxType::kHeartbeat) {
      m.dxCall = "ZL1ABC";
      m.dxGrid = "RF72";
    }
    const auto back = ReadWsjtxMessage(WriteWsjtxMessage(m));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->type, t);
    EXPECT_EQ(back->id, "JTDX");
    EXPECT_EQ(back->dxCall, m.dxCall);
    EXPECT_EQ(back->dxGrid, m.dxGrid);
  }
  WsjtxMessage s;
  s.type = WsjtxType::kStatus;
  s.id = "WSJT-X";
  s.dxCall = "JA1ABC";
  s.dxGrid = "PM95";
  // Holds only while the writer fills the fields not set here with the very values Status uses,
  // such as 14074000 and N0CALL.
  EXPECT_EQ(WriteWsjtxMessage(s), Status("JA1ABC", "PM95"));
}

// Field letters run from A to R and subsquare letters from A to X, in either case. RR73 has the
// form of a locator but is a sign-off in FT8 messages, so it is refused; RR73aa is taken.
TEST(Locator, OnlyRealFourAndSixCharacterLocators) {
  struct Row {
    const char* text;
    bool locator;
  } rows[] = {
      {"FN20", true},  {"fn20", true},   {"FN20ma", true},  {"AA00", true},   {"RR99", true},
      {"RR73", false}, {"rr73", false},  {"73", false},     {"RRR", false},   {"RR73aa", true},
      {"SS00", false}, {"FN2", false},   {"FN20M", false},  {"FN20MY", false}, {"F120", false},
      {"", false},     {"FN20ma1", false}, {"-12", false},  {"R+05", false},
  };
  for (const Row& r : rows) EXPECT_EQ(IsLocator(r.text), r.locator) << r.text;
}

// The centre of a square or subsquare: the grid square of that point (the
// program's own, independently written calculation) is the locator again.
TEST(Locator, CentreLiesInTheSquareItNames) {
  // A square is 2 degrees of longitude by 1 of latitude. FN20: F gives -80, the digit 2 adds 4 and
  // half a square 1, so -75; N gives 40, the digit 0 nothing and half a square 0.5, so 40.5.
  struct Row {
    const char* text;
    float lat, lon;
  } rows[] = {
      {"FN20", 40.5F, -75.0F}, {"JO62", 52.5F, 13.0F}, {"PM95", 35.5F, 139.0F},
      {"QF56", -33.5F, 151.0F}, {"AA00", -89.5F, -179.0F}, {"RR99", 89.5F, 179.0F},
  };
  for (const Row& r : rows) {
    const auto c = LocatorCentreOf(r.text);
    ASSERT_TRUE(c.has_value()) << r.text;
    EXPECT_FLOAT_EQ(c->lat, r.lat) << r.text;
    EXPECT_FLOAT_EQ(c->lon, r.lon) << r.text;
  }
  for (const char* six : {"FN20ma", "JO62qm", "QF56od", "PM95ug", "GG66rp", "KP20le"}) {
    const auto c = LocatorCentreOf(six);
    ASSERT_TRUE(c.has_value()) << six;
    std::string upper = six;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(GridSquare(c->lat, c->lon), upper) << six;
  }
  // By arithmetic alone it would be a point at 83.5, 175.
  EXPECT_FALSE(LocatorCentreOf("RR73").has_value());
}

TEST(LinkSetting, ReadsNoneAndWsjtxWithItsAddress) {
  struct Row {
    const char* text;
    bool enabled;
    const char* address;
    int port;
    bool multicast;
  } rows[] = {
      {"none\r\n", false, "127.0.0.1", 2237, false},
      {"", false, "127.0.0.1", 2237, false},
      {"wsjtx\r\n", true, "127.0.0.1", 2237, false},
      {"WSJTX 2238\r\n", true, "127.0.0.1", 2238, false},
      {"wsjtx 0.0.0.0:2237\r\n", true, "0.0.0.0", 2237, false},
      {"wsjtx 239.255.0.1:2237\r\n", true, "239.255.0.1", 2237, true},
      {"wsjtx 224.0.0.73:22370\r\n", true, "224.0.0.73", 22370, true},
  };
  for (const Row& r : rows) {
    const LinkSetting s = ParseLinkSetting(r.text);
    EXPECT_EQ(s.enabled, r.enabled) << r.text;
    EXPECT_EQ(s.address, r.address) << r.text;
    EXPECT_EQ(s.port, r.port) << r.text;
    EXPECT_EQ(s.multicast, r.multicast) << r.text;
  }
}

// Ports 0 and 65536 lie just outside the range; a host name, a surplus word and a second setting
// line are faults too.
TEST(LinkSetting, FaultsNameTheFileAndTheItem) {
  for (const char* text : {"wsjtx 0\r\n", "wsjtx 65536\r\n", "wsjtx port\r\n", "wsjtx 1.2.3:2237\r\n",
                           "wsjtx localhost:2237\r\n", "wsjtx 2237 2238\r\n", "none 2237\r\n", "rotctld\r\n",
                           "none\r\nwsjtx\r\n", "wsjtx :2237\r\n"}) {
    try {
      ParseLinkSetting(text);
      // Not fatal, so the remaining texts are still tried.
      ADD_FAILURE() << "taken: " << text;
    } catch (const LinkSettingFault& e) {
      // With start position 0, rfind can match only at the beginning, which makes this a prefix
      // test.
      EXPECT_EQ(e.message.rfind("hzntlink.cfg: ", 0), 0U) << e.message;
    }
  }
}

}  // namespace
}  // namespace hz
