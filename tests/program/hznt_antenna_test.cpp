// The antenna box (A) and the heading ray of the main program on the
// headless device, with the rotator daemon on the loopback address: Hamlib's
// rotctld with its Dummy rotor for the turns (JA1ABC's short path, the long
// path, park and halt, each until the daemon reports the heading settled),
// and a fake daemon in the test for the faults. The clock is the computer's,
// since the daemons turn and time out in real time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "main/antenna/antenna_link.h"
#include "tests/support/hznt_fixture.h"
#include "tests/support/rotctld.h"
#include "tests/support/screen_text.h"

namespace hz {
namespace {

using test::At;
using test::HzntSession;
using test::kDeg;

// PROMPT mode, JA1ABC looked up (JAPAN of the fixture atlas, 332 degrees
// from the fixture's home at 40 N 75 W), the result's wait taken by a blank.
const std::string kChooseJapan = "mptJA1ABC{Enter}{Enter}1{Enter} ";

std::string Config(int port) { return "rotctld 127.0.0.1 " + std::to_string(port) + "\r\n"; }

struct AntennaSession : HzntSession {
  explicit AntennaSession(const std::string& config) {
    options.clock = "";
    dir.Write("hzntrot.cfg", config);
  }
  // Rows 18 and 19 of the box, blanks at the ends dropped, as one text.
  std::string Status() const {
    std::string s = Trim(At(*this, 18, 12, 56));
    const std::string second = Trim(At(*this, 19, 12, 56));
    if (!second.empty()) s += (s.empty() ? "" : " ") + second;
    return s;
  }
  static std::string Trim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  // The map's pixels in the ray's colour.
  long RayPixels() const {
    const auto& px = run->pc.Pixels();
    long n = 0;
    for (int y = 42; y <= 305; ++y)
      for (int x = 10; x <= 629; ++x) n += px[static_cast<std::size_t>(y * 640 + x)] == kRayColour;
    return n;
  }
};

TEST(HzntAntenna, TheBoxWithoutARotatorSaysHowToSetOneUp) {
  AntennaSession s("none\r\n");
  s.Run(kChooseJapan + "a");
  EXPECT_EQ(At(s, 3, 2, 56), "(M)ode  m(U)f (P)rint (F)ile  e(X)it  (T)arget (A)ntenna");
  EXPECT_EQ(At(s, 11, 20, 25), "***  Antenna rotator  ***");
  EXPECT_EQ(At(s, 12, 12, 18), "To: JA  JAPAN (AS)");
  EXPECT_EQ(At(s, 13, 22, 18), "(S)hort path  332" + kDeg);
  EXPECT_EQ(At(s, 14, 22, 18), "(L)ong path   152" + kDeg);
  EXPECT_EQ(At(s, 15, 22, 6), "(P)ark");
  EXPECT_EQ(At(s, 16, 22, 6), "(H)alt");
  EXPECT_EQ(s.Status(), "No rotator set up: write rotctld HOST PORT in hzntrot.cfg");
  s.Run(kChooseJapan + "aS");
  EXPECT_EQ(s.run->device.Beeps(), 1);
  // Any other key: the map again, no ray on it.
  s.Run(kChooseJapan + "aS{Esc}");
  EXPECT_EQ(At(s, 11, 20, 25), std::string(25, ' '));
  EXPECT_EQ(s.RayPixels(), 0);
}

TEST(HzntAntenna, NoTargetYetAsTheMufMenuSaysIt) {
  AntennaSession s("none\r\n");
  s.Run("mpaL");
  EXPECT_EQ(At(s, 12, 12, 39), "No target yet: choose one with (T)arget");
  EXPECT_EQ(At(s, 14, 22, 12), "(L)ong path ");
  EXPECT_EQ(s.Status(), "No target yet: choose one with (T)arget");
  EXPECT_EQ(s.run->device.Beeps(), 1);
}

TEST(HzntAntenna, AFaultySettingIsSaidInTheBox) {
  AntennaSession s("rotctld rotor.example.com 4533\r\n");
  s.Run(kChooseJapan + "a");
  EXPECT_EQ(s.Status(),
            "hzntrot.cfg: the host \"rotor.example.com\" is not an address (write one such as 127.0.0.1, or "
            "localhost)");
}

// Each fault gives its message in the box, naming HOST:PORT and what came
// back; the next order connects again.
TEST(HzntAntenna, FaultsGiveAMessageInTheBox) {
  using test::FakeBehaviour;
  struct Case {
    const char* name;
    int behaviour;  // -1: nothing listens
    const char* keys;
    const char* says;
  };
  const Case cases[] = {
      {"refused", -1, "aS", "refused the connection"},
      {"silent", static_cast<int>(FakeBehaviour::kSilent), "aS{Wait 3500}", "did not answer"},
      {"error", static_cast<int>(FakeBehaviour::kErrorCode), "aS", "answered dump_caps with RPRT -1 (invalid parameter)"},
      {"garbage", static_cast<int>(FakeBehaviour::kGarbage), "aS", "sent what is not a reply: \"HTTP/1.0 400 Bad Request|"},
      {"drop", static_cast<int>(FakeBehaviour::kDropMidTurn), "aS{Wait 2500}", "closed the connection (turning to 332" "\xF8" ")"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<test::FakeRotctld> fake;
    int port = test::FreeLoopbackPort();
    if (c.behaviour >= 0) {
      fake = std::make_unique<test::FakeRotctld>(static_cast<FakeBehaviour>(c.behaviour));
      port = fake->Port();
    }
    AntennaSession s(Config(port));
    s.Run(kChooseJapan + c.keys);
    const std::string start = std::string("rotctld at 127.0.0.1:") + std::to_string(port) + " " + c.says;
    EXPECT_EQ(s.Status().substr(0, start.size()), start) << c.name << ": " << s.Status();
    // Back on the map: no heading, no ray.
    s.Run(kChooseJapan + c.keys + "{Esc}");
    EXPECT_EQ(s.RayPixels(), 0) << c.name;
    if (fake) {
      const int before = fake->Connections();
      s.Run(kChooseJapan + "aH");
      EXPECT_GT(fake->Connections(), before) << c.name;
    }
  }
}

TEST(HzntAntenna, TurnsTheDummyRotorShortLongParkAndHalt) {
  test::DummyRotctld daemon;
  if (!test::HamlibInstalled()) GTEST_SKIP() << "rotctld is not installed (package libhamlib-utils)";
  ASSERT_TRUE(daemon.Listening());
  AntennaSession s(Config(daemon.Port()));

  // Short path: 332 degrees, by the Dummy's range -180..450 the short way to -28.
  s.Run(kChooseJapan + "aS{Wait 1500}");
  EXPECT_NE(s.Status().find(", turning to 332" + kDeg), std::string::npos) << s.Status();
  std::optional<float> az = daemon.WaitForBearing(332, 20000);
  ASSERT_TRUE(az);
  EXPECT_NEAR(*az, -28, 1);
  s.Run(kChooseJapan + "a");
  EXPECT_EQ(s.Status(), "Antenna at 332" + kDeg);
  // On the map: the heading's ray from home.
  s.Run(kChooseJapan + "{Wait 1500}");
  const long shortRay = s.RayPixels();
  EXPECT_GT(shortRay, 60);

  // Long path: 152 degrees, half a turn.
  s.Run(kChooseJapan + "aL{Wait 1500}");
  EXPECT_NE(s.Status().find(", turning to 152" + kDeg), std::string::npos) << s.Status();
  az = daemon.WaitForBearing(152, 60000);
  ASSERT_TRUE(az);
  EXPECT_NEAR(*az, 152, 1);

  // Park: the daemon's own park command (the Dummy parks at 0).
  s.Run(kChooseJapan + "aP{Wait 1500}");
  EXPECT_NE(s.Status().find(", parking"), std::string::npos) << s.Status();
  az = daemon.WaitForBearing(0, 60000);
  ASSERT_TRUE(az);
  EXPECT_NEAR(*az, 0, 1);

  // Halt while the long path turn is reported: the rotor stops short of it.
  s.Run(kChooseJapan + "aL{Wait 2500}H");
  EXPECT_EQ(s.Status().substr(s.Status().size() - 9), "Halt sent") << s.Status();
  az = daemon.WaitUntilStill(10000);
  ASSERT_TRUE(az);
  EXPECT_GT(*az, 3);
  EXPECT_LT(*az, 100);
}

}  // namespace
}  // namespace hz
