// The main program following WSJT-X: hznt on the headless device with its
// link set up in hzntlink.cfg, and the reports sent to it as WSJT-X sends
// them, over UDP on the loopback address. Each datagram is sent before the
// pass that should see it (loopback delivers it at once), so no test waits.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/pc/headless/headless.h"
#include "core/great_circle.h"
#include "core/number_text.h"
#include "core/target_lines.h"
#include "link/wsjtx_message.h"
#include "main/dialog.h"
#include "main/loop.h"
#include "main/startup.h"
#include "main/state.h"
#include "main/tick.h"
#include "tests/support/hznt_fixture.h"
#include "tests/support/rotctld.h"

namespace hz {
namespace {

// A UDP port nobody uses now.
int FreePort() {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  close(fd);
  return ntohs(a.sin_port);
}

void Send(const std::string& bytes, int port, const char* to = "127.0.0.1") {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  in_addr loop{};
  loop.s_addr = htonl(INADDR_LOOPBACK);
  setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &loop, sizeof loop);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  inet_pton(AF_INET, to, &a.sin_addr);
  EXPECT_EQ(sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a),
            static_cast<ssize_t>(bytes.size()));
  close(fd);
}

std::string Status(const std::string& call, const std::string& grid, const std::string& id = "WSJT-X") {
  WsjtxMessage m;
  m.type = WsjtxType::kStatus;
  m.id = id;
  m.dxCall = call;
  m.dxGrid = grid;
  return WriteWsjtxMessage(m);
}

struct Machine {
  test::WorkDir dir;
  HeadlessDevice device;
  Pc pc{device};
  MainState state;
  int port = FreePort();
  explicit Machine(const std::string& setting = "", const std::string& rotator = "") {
    test::WriteHzntFixture();
    if (!rotator.empty()) dir.Write("hzntrot.cfg", rotator);
    dir.Write("hzntlink.cfg", setting.empty() ? "wsjtx 127.0.0.1:" + std::to_string(port) + "\r\n" : setting);
    device.FixClock(LocalTime{2026, 6, 21, 12, 0, 0, 0});
    StartUp(state, pc);
    Pass();
  }
  void Pass(const std::string& keys = "") {
    device.SetKeys(keys);
    MainPass(state, pc);
  }
  std::string Row(int r) const { return pc.RowText(r); }
  std::string Notice() const { return Row(24).substr(59, 20); }
};

std::string Padded(const std::string& s) { return std::string(20 - s.size(), ' ') + s; }

TEST(HzntWsjtx, AStatusMakesItsDxCallTheTargetAtTheGridsCentre) {
  struct Row {
    const char* call;
    const char* grid;
    const char* prefix;  // the place the lookup found
    float lat, lon;      // the grid's centre, or the atlas position
    const char* notice;
  } rows[] = {
      {"JA1ABC", "PM95", "JA", 35.5F, 139.0F, "from WSJT-X"},
      {"ja1abc", "pm95ug", "JA", 35.27083F, 139.70833F, "from WSJT-X"},
      {"JA1ABC", "", "JA", 35.7F, 139.7F, "from WSJT-X"},
      {"JA1ABC", "RR73", "JA", 35.7F, 139.7F, "from WSJT-X"},
      {"JA1ABC", "73", "JA", 35.7F, 139.7F, "from WSJT-X"},
      {"DL1ABC", "RRR", "DL", 51.0F, 10.0F, "from WSJT-X"},
      {"DL1ABC", "JO62", "DL", 52.5F, 13.0F, "from WSJT-X"},
      // A portable call: the prefix after it names the country, /P does not.
      {"DL1ABC/JA1", "", "JA", 35.7F, 139.7F, "from WSJT-X"},
      {"JA/DL1ABC", "", "JA", 35.7F, 139.7F, "from WSJT-X"},
      {"DL1ABC/P", "", "DL", 51.0F, 10.0F, "from WSJT-X"},
  };
  for (const Row& r : rows) {
    Machine m;
    ASSERT_TRUE(m.state.roamMode);
    Send(Status(r.call, r.grid), m.port);
    m.Pass();
    EXPECT_FALSE(m.state.roamMode) << r.call << " " << r.grid;
    EXPECT_EQ(TrimRight(m.state.target.prefix), r.prefix) << r.call << " " << r.grid;
    EXPECT_FLOAT_EQ(m.state.target.lat, r.lat) << r.call << " " << r.grid;
    EXPECT_FLOAT_EQ(m.state.target.lon, r.lon) << r.call << " " << r.grid;
    // The target lines are the PROMPT mode's for that place.
    EXPECT_EQ(m.Row(23).substr(1, 70),
              PromptToLine(m.state.target.prefix, m.state.target.name, r.lat, r.lon).substr(0, 70));
    EXPECT_EQ(m.Notice(), Padded(r.notice)) << r.call;
  }
}

TEST(HzntWsjtx, JtdxIsNamedAsTheSender) {
  Machine m;
  Send(Status("G4ABC", "IO91", "JTDX"), m.port);
  m.Pass();
  EXPECT_EQ(TrimRight(m.state.target.prefix), "G");
  EXPECT_EQ(m.Notice(), Padded("from JTDX"));
}

TEST(HzntWsjtx, OnlyANewDxCallMovesTheTarget) {
  Machine m;
  Send(Status("JA1ABC", "PM95"), m.port);
  m.Pass();
  ASSERT_EQ(TrimRight(m.state.target.prefix), "JA");
  // The operator chooses another target; WSJT-X goes on reporting the same call.
  m.state.target.prefix = "G";
  m.state.target.lat = 51.5F;
  m.state.target.lon = 0;
  for (int i = 0; i < 3; ++i) Send(Status("JA1ABC", "PM95"), m.port);
  m.Pass();
  EXPECT_EQ(m.state.target.prefix, "G");
  // Several reports before one pass: the last one counts.
  Send(Status("G4ABC", "IO91"), m.port);
  Send(Status("DL1ABC", "JO62"), m.port);
  m.Pass();
  EXPECT_EQ(TrimRight(m.state.target.prefix), "DL");
  EXPECT_FLOAT_EQ(m.state.target.lat, 52.5F);
  // An empty DX call, then the same call again: followed again.
  Send(Status("", ""), m.port);
  m.Pass();
  EXPECT_EQ(TrimRight(m.state.target.prefix), "DL");
  m.state.target.prefix = "G";
  Send(Status("DL1ABC", "JO62"), m.port);
  m.Pass();
  EXPECT_EQ(TrimRight(m.state.target.prefix), "DL");
}

TEST(HzntWsjtx, ACallThatCannotBePlacedLeavesTheTargetAndSaysSo) {
  Machine m;
  Send(Status("G4ABC", "IO91"), m.port);
  m.Pass();
  const CurrentTarget before = m.state.target;
  for (const char* call : {"QQ9ZZZ", "W3ABC"}) {  // no such prefix; the home location itself
    Send(Status(call, ""), m.port);
    m.Pass();
    EXPECT_EQ(m.state.target.prefix, before.prefix) << call;
    EXPECT_EQ(m.state.target.lat, before.lat) << call;
  }
  EXPECT_EQ(m.Notice(), Padded("W3ABC is home"));
  Send(Status("QQ9ZZZ", ""), m.port);
  m.Pass();
  EXPECT_EQ(m.Notice(), Padded("QQ9ZZZ not found"));
}

TEST(HzntWsjtx, WhatIsNotANewDxCallChangesNothing) {
  Machine m;
  m.Pass();
  const auto before = m.pc.Pixels();
  const std::string rows = m.Row(3) + m.Row(23) + m.Row(24);
  WsjtxMessage hb;
  hb.type = WsjtxType::kHeartbeat;
  hb.id = "WSJT-X";
  WsjtxMessage logged;
  logged.type = WsjtxType::kQsoLogged;
  logged.id = "WSJT-X";
  logged.dxCall = "JA1ABC";
  logged.dxGrid = "PM95";
  std::string otherMagic = Status("JA1ABC", "PM95");
  otherMagic[3] = '\x00';
  std::string schema9 = Status("JA1ABC", "PM95");
  schema9[7] = '\x09';
  for (const std::string& d : {WriteWsjtxMessage(hb), WriteWsjtxMessage(logged), otherMagic, schema9,
                               Status("JA1ABC", "PM95").substr(0, 60), std::string("RR73"),
                               Status("JA1ABC", "PM95") + std::string(20000, 'x'),
                               Status("JA1\x01" "ABC", "PM95")})
    Send(d, m.port);
  m.Pass();
  EXPECT_TRUE(m.state.roamMode);
  EXPECT_EQ(m.pc.Pixels(), before);
  EXPECT_EQ(m.Row(3) + m.Row(23) + m.Row(24), rows);
}

// A report that comes while a box is open waits until the map shows again.
TEST(HzntWsjtx, AnOpenBoxIsNotDisturbed) {
  Machine m;
  DialogBox(m.state, m.pc);
  m.pc.PrintAt(12, 20, "***  MUF/LUF Calculate  ***");
  const auto box = m.pc.Pixels();
  Send(Status("JA1ABC", "PM95"), m.port);
  Tick(m.state, m.pc);
  EXPECT_EQ(m.pc.Pixels(), box);
  EXPECT_TRUE(m.state.roamMode);
  ASSERT_TRUE(m.state.wsjtx.pending.has_value());
  m.state.shown = Shown::kMap;
  m.Pass();
  EXPECT_EQ(TrimRight(m.state.target.prefix), "JA");
}

TEST(HzntWsjtx, AMulticastGroupIsJoined) {
  const int port = FreePort();
  Machine m("wsjtx 239.255.0.73:" + std::to_string(port) + "\r\n");
  ASSERT_TRUE(m.state.wsjtx.fault.empty()) << m.state.wsjtx.fault;
  Send(Status("G4ABC", "IO91"), port, "239.255.0.73");
  m.Pass();
  EXPECT_EQ(TrimRight(m.state.target.prefix), "G") << m.Notice();
}

// (F)ollow in the antenna box: each target the link brings turns the beam
// to its short path (Hamlib's Dummy rotor on the loopback address).
TEST(HzntWsjtx, FollowTurnsTheBeamToEachNewTarget) {
  if (!test::HamlibInstalled()) GTEST_SKIP() << "rotctld is not installed (package libhamlib-utils)";
  test::DummyRotctld daemon;
  ASSERT_TRUE(daemon.Listening());
  Machine m("", "rotctld 127.0.0.1 " + std::to_string(daemon.Port()) + "\r\n");
  m.Pass("aF ");
  ASSERT_TRUE(m.state.antenna.follow);
  Send(Status("DL1ABC", "JO62"), m.port);
  m.Pass();
  ASSERT_EQ(TrimRight(m.state.target.prefix), "DL");
  HomeTrigCache cache;
  const float bearing = DistanceAndBearing(GreatCircle(cache, 40, -75, 52.5F, 13.0F)).bearing;
  for (int i = 0; i < 20; ++i) m.Pass();  // the ticks send the turn
  const std::optional<float> az = daemon.WaitForBearing(bearing, 30000);
  ASSERT_TRUE(az.has_value());
  EXPECT_NEAR(*az, bearing, 1);
  // Switched off again: a new target leaves the beam where it is.
  m.Pass("aF ");
  EXPECT_FALSE(m.state.antenna.follow);
  Send(Status("JA1ABC", "PM95"), m.port);
  for (int i = 0; i < 20; ++i) m.Pass();
  ASSERT_EQ(TrimRight(m.state.target.prefix), "JA");
  const std::optional<float> still = daemon.WaitUntilStill(10000);
  ASSERT_TRUE(still.has_value());
  EXPECT_NEAR(*still, bearing, 1);
}

// Without a link to follow, (F) beeps and says how to set one up.
TEST(HzntWsjtx, FollowNeedsALink) {
  if (!test::HamlibInstalled()) GTEST_SKIP() << "rotctld is not installed (package libhamlib-utils)";
  test::DummyRotctld daemon;
  ASSERT_TRUE(daemon.Listening());
  Machine m("none\r\n", "rotctld 127.0.0.1 " + std::to_string(daemon.Port()) + "\r\n");
  try {
    m.Pass("aF");
  } catch (...) {
  }
  EXPECT_FALSE(m.state.antenna.follow);
  EXPECT_EQ(TrimRight(m.Row(19).substr(11, 56)), "No WSJT-X link: write wsjtx PORT in hzntlink.cfg");
  EXPECT_EQ(m.Row(17).substr(21, 20), "(F)ollow WSJT-X: off");
}

// A damaged setting or a port in use is told in a box on the map once; the
// program goes on without the link.
TEST(HzntWsjtx, ASetUpFaultIsToldOnceAndTheProgramGoesOn) {
  const int busy = FreePort();
  const int holder = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(busy));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  struct Row {
    std::string setting;
    const char* words;
  } rows[] = {
      {"wsjtx 99999\r\n", "hzntlink.cfg: \"99999\" in \"wsjtx 99999\" is not a UDP port"},
      {"wsjtx 127.0.0.1:" + std::to_string(busy) + "\r\n", "is in use by another program"},
  };
  for (const Row& r : rows) {
    test::WorkDir dir;
    test::WriteHzntFixture();
    dir.Write("hzntlink.cfg", r.setting);
    HeadlessDevice device;
    Pc pc{device};
    MainState state;
    device.FixClock(LocalTime{2026, 6, 21, 12, 0, 0, 0});
    StartUp(state, pc);
    device.SetKeys("");
    try {
      MainPass(state, pc);  // the box waits for a key: the script has none
    } catch (...) {
    }
    EXPECT_EQ(pc.RowText(12).substr(19, 21), "***  WSJT-X link  ***") << r.setting;
    std::string box;
    for (int row = 14; row <= 17; ++row) box += TrimRight(pc.RowText(row).substr(12, 55)) + " ";
    EXPECT_NE(box.find(r.words), std::string::npos) << box;
    EXPECT_EQ(pc.RowText(18).substr(12, 45), "The link is off until hzntlink.cfg is mended.");
    device.SetKeys(" ");
    MainPass(state, pc);
    EXPECT_TRUE(state.wsjtx.fault.empty());
    EXPECT_EQ(pc.RowText(12).substr(19, 21), std::string(21, ' '));
  }
  close(holder);
}

}  // namespace
}  // namespace hz
