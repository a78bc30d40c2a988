// `hzcalc rotator` as a whole process, in a working directory whose
// hzntrot.cfg points at Hamlib's rotctld with the Dummy rotor on the loopback
// address (or at a port nothing listens on): the orders, their statuses and
// their JSON.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/rotctld.h"
#include "tests/support/run_tool.h"
#include "tests/support/workdir.h"

namespace hz {
namespace {

using test::RunTool;
using test::ToolRun;

// Each order runs the built binary as a process of its own, so what carries over from one to the
// next is the rotctld's state and the hzntrot.cfg in the WorkDir. Rotator supplies the
// subcommand's name, and the tests compare status, output and error text. One test walks a real
// daemon through a whole session, where the order of the steps matters; the other rewrites the
// configuration for each failure.
const std::string kHzcalc = std::string(HZ_BIN_DIR) + "/hzcalc";

ToolRun Rotator(std::vector<std::string> args) {
  args.insert(args.begin(), "rotator");
  return RunTool(kHzcalc, args);
}

TEST(HzcalcRotator, TurnsReadsParksAndStopsTheDummyRotor) {
  test::DummyRotctld daemon;
  // Skipping ends the test here, so a machine without rotctld does not reach the assertion on the
  // port.
  if (!test::HamlibInstalled()) GTEST_SKIP() << "rotctld is not installed (package libhamlib-utils)";
  ASSERT_TRUE(daemon.Listening());
  test::WorkDir dir;
  dir.Write("hzntrot.cfg", "rotctld 127.0.0.1 " + std::to_string(daemon.Port()) + "\r\n");
  const std::string where = "127.0.0.1:" + std::to_string(daemon.Port());

  // 332 and -28 are the same direction (332 - 360), and from 0 the way to -28 is 28 degrees
  // instead of 332. The output gives the rotor's angle first, then the bearing.
  ToolRun r = Rotator({"set", "332"});  // from 0 by the Dummy's -180..450 to -28
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "-28.0 332\n");
  // The next order reads the position, so the rotor must have arrived first; otherwise get could
  // report an angle on the way.
  ASSERT_TRUE(daemon.WaitForBearing(332, 20000));
  r = Rotator({"get"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NEAR(std::strtod(r.out.c_str(), nullptr), -28, 1) << r.out;
  r = Rotator({"get", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Just the first digit of the azimuth is compared, because the reading may be a fraction off
  // -28.
  EXPECT_TRUE(r.out.starts_with("{\"rotctld\":\"" + where + "\",\"azimuth\":-2")) << r.out;
  EXPECT_TRUE(r.out.ends_with(",\"bearing\":332}\n")) << r.out;
  r = Rotator({"--json", "set", "333"});  // a move under 2 degrees: not sent, and no failure
  ASSERT_EQ(r.status, 0) << r.err;
  // Azimuth and bearing are null because nothing was sent; the message tells why, and the status
  // stays 0.
  EXPECT_EQ(r.out, "{\"rotctld\":\"" + where +
                       "\",\"sent\":false,\"azimuth\":null,\"bearing\":null,\"message\":\"Antenna already at 333\u00B0: "
                       "a move under 2\u00B0 is not sent\"}\n");
  r = Rotator({"park"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "parking\n");
  r = Rotator({"stop"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Halt sent\n");
  // The printed line reports the order alone; this checks that the rotor does come to rest.
  EXPECT_TRUE(daemon.WaitUntilStill(5000));
}

TEST(HzcalcRotator, StatusOneForNoRotatorAFaultOrARangeItCannotTurnTo) {
  test::WorkDir dir;
  dir.Write("hzntrot.cfg", "none\r\n");
  ToolRun r = Rotator({"get"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "hzcalc rotator: no rotator set up: write rotctld HOST PORT in hzntrot.cfg\n");
  const int port = test::FreeLoopbackPort();
  dir.Write("hzntrot.cfg", "rotctld 127.0.0.1 " + std::to_string(port) + "\r\n");
  r = Rotator({"stop"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "hzcalc rotator: rotctld at 127.0.0.1:" + std::to_string(port) + " refused the connection\n");
  // The fake rotor itself could turn to 270. The refusal has to come from the configuration's own
  // line, range 0 180.
  test::FakeRotctld fake(test::FakeBehaviour::kRotor);  // 0..360
  dir.Write("hzntrot.cfg", "rotctld 127.0.0.1 " + std::to_string(fake.Port()) + "\r\nrange 0 180\r\n");
  r = Rotator({"set", "270"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "hzcalc rotator: 270\u00B0 is outside the rotor's range 0\u00B0 to 180\u00B0: not sent\n");
  dir.Write("hzntrot.cfg", "rotctld 127.0.0.1\r\n");
  r = Rotator({"get"});
  EXPECT_EQ(r.status, 1);
  // The 29 characters are the program, the subcommand and the file name with their colons; the
  // reason after them is left open.
  EXPECT_EQ(r.err.substr(0, 29), "hzcalc rotator: hzntrot.cfg: ");
  // The configuration still lacks its port, which gave status 1 just above. Status 2 here shows
  // that the arguments are judged before the file's fault counts.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{}, {"set"}, {"set", "400"}, {"set", "north"}, {"get", "1"}, {"turn"}}) {
    r = Rotator(bad);
    EXPECT_EQ(r.status, 2) << (bad.empty() ? "" : bad[0]);
  }
}

}  // namespace
}  // namespace hz
