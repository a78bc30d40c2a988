// The rotctld client over a real TCP connection on the loopback address:
// against a fake daemon for the faults (refused, silent, an error code,
// garbage, a drop in the middle of a turn) and for what it sends, and
// against Hamlib's rotctld with the Dummy rotor for a whole turn.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "link/rotator_client.h"
#include "tests/support/rotctld.h"

namespace hz {
namespace {

using test::FakeBehaviour;
using test::FakeRotctld;

RotatorSetting Setting(int port) {
  RotatorSetting s;
  s.enabled = true;
  s.host = "127.0.0.1";
  s.port = port;
  return s;
}

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Pumps as the idle tick does until nothing is left to do; the client's own
// deadlines end every wait, so the bound here only catches a client that
// never gives up.
void PumpUntilDone(RotatorClient& c) {
  const long long until = NowMs() + 10000;
  while (c.Busy() && NowMs() < until) c.Pump(30);
  ASSERT_FALSE(c.Busy()) << "the client still waits after 10 s";
}

TEST(RotatorClient, EachFaultNamesTheDaemonAndWhatCameBack) {
  struct Case {
    const char* name;
    int behaviour;  // -1: nothing listens
    const char* says;
  };
  const Case cases[] = {
      {"refused", -1, "refused the connection"},
      {"silent", static_cast<int>(FakeBehaviour::kSilent), "did not answer dump_caps within 2 seconds"},
      {"error code", static_cast<int>(FakeBehaviour::kErrorCode), "answered dump_caps with RPRT -1 (invalid parameter)"},
      {"garbage", static_cast<int>(FakeBehaviour::kGarbage), "sent what is not a reply: \"HTTP/1.0 400 Bad Request|"},
  };
  TcpConnector tcp;
  for (const Case& k : cases) {
    std::unique_ptr<FakeRotctld> fake;
    int port = test::FreeLoopbackPort();
    if (k.behaviour >= 0) {
      fake = std::make_unique<FakeRotctld>(static_cast<FakeBehaviour>(k.behaviour));
      port = fake->Port();
    }
    RotatorClient c(Setting(port), tcp);
    c.Turn(332);
    PumpUntilDone(c);
    const RotatorReport& r = c.Report();
    EXPECT_TRUE(r.fault) << k.name;
    const std::string start = "rotctld at 127.0.0.1:" + std::to_string(port) + " " + k.says;
    EXPECT_EQ(r.message.substr(0, start.size()), start) << k.name;
    EXPECT_FALSE(r.headingKnown) << k.name;
    // The next order connects again.
    if (fake) {
      const int before = fake->Connections();
      c.Halt();
      PumpUntilDone(c);
      EXPECT_EQ(fake->Connections(), before + 1) << k.name;
    }
  }
}

TEST(RotatorClient, ADropInTheMiddleOfATurnIsSaidWithTheTurn) {
  FakeRotctld fake(FakeBehaviour::kDropMidTurn);
  TcpConnector tcp;
  RotatorClient c(Setting(fake.Port()), tcp);
  c.Turn(200);
  PumpUntilDone(c);
  EXPECT_EQ(c.Report().motion, RotatorReport::kTurning);
  EXPECT_EQ(c.Report().turningTo, 200);
  c.AskHeading();
  PumpUntilDone(c);
  EXPECT_TRUE(c.Report().fault);
  EXPECT_EQ(c.Report().message,
            "rotctld at 127.0.0.1:" + std::to_string(fake.Port()) + " closed the connection (turning to 200\xF8)");
  EXPECT_EQ(c.Report().motion, RotatorReport::kStill);
  EXPECT_FALSE(c.PollDue()) << "polls rest for a while after a fault";
}

TEST(RotatorClient, SendsTheRangeRulesAzimuthAndHaltsAtOnce) {
  FakeRotctld fake(FakeBehaviour::kRotor);  // 0..360, at 10 degrees
  TcpConnector tcp;
  RotatorClient c(Setting(fake.Port()), tcp);
  c.Turn(350);
  PumpUntilDone(c);
  c.Turn(351);  // 1 degree from where the rotor now is: not sent
  PumpUntilDone(c);
  EXPECT_EQ(c.Report().message, "Antenna already at 351\xF8: a move under 2\xF8 is not sent");
  EXPECT_FALSE(c.Report().fault);
  // A halt goes out even while a request waits for its reply.
  c.AskHeading();
  c.Pump(0);
  c.Halt();
  PumpUntilDone(c);
  EXPECT_EQ(c.Report().message, "Halt sent");
  EXPECT_EQ(fake.Requests(),
            "+\\dump_caps\n+\\get_pos\n+\\set_pos 350.0 0.0\n+\\get_pos\n+\\get_pos\n+\\stop\n");
  EXPECT_EQ(fake.Connections(), 1);

  // A range of the setting is used as it stands, and a bearing outside it said.
  RotatorSetting narrow = Setting(fake.Port());
  narrow.range = RotorRange{0, 180};
  narrow.park = 90;
  RotatorClient d(narrow, tcp);
  d.Turn(270);
  PumpUntilDone(d);
  EXPECT_EQ(d.Report().message, "270\xF8 is outside the rotor's range 0\xF8 to 180\xF8: not sent");
  d.Park();
  PumpUntilDone(d);
  EXPECT_EQ(d.Report().turningTo, 90);
  EXPECT_TRUE(fake.Requests().ends_with("+\\stop\n+\\get_pos\n+\\set_pos 90.0 0.0\n")) << fake.Requests();
}

TEST(RotatorClient, TurnsHamlibsDummyRotorTheShorterWay) {
  test::DummyRotctld daemon;
  if (!test::HamlibInstalled()) GTEST_SKIP() << "rotctld is not installed (package libhamlib-utils)";
  ASSERT_TRUE(daemon.Listening());
  TcpConnector tcp;
  RotatorClient c(Setting(daemon.Port()), tcp);
  c.Turn(350);  // the Dummy's range is -180..450: from 0 the short way is -10
  PumpUntilDone(c);
  EXPECT_FALSE(c.Report().fault) << c.Report().message;
  EXPECT_EQ(c.Report().turningTo, -10);
  const std::optional<float> az = daemon.WaitForBearing(350, 20000);
  ASSERT_TRUE(az);
  EXPECT_NEAR(*az, -10, 1);
}

}  // namespace
}  // namespace hz
