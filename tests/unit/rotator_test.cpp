// The rotator's pure parts: the range rule, the rotctld reply reader, the
// setting of hzntrot.cfg and the heading ray, whose end points are checked
// against Hamlib's own great-circle azimuth (rotctl's qrb command).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/bearing_ray.h"
#include "core/rotor_aim.h"
#include "link/rotator_setting.h"
#include "link/rotctld_protocol.h"
#include "tests/support/rotctld.h"
#include "tests/support/run_tool.h"

namespace hz {
namespace {

// ---- The range rule ------------------------------------------------------------

TEST(AimRotor, ShorterWayInsideTheRangeUnreachableSaidSmallMovesKept) {
  // The bearing is a compass direction, while heading and azimuth are on the rotor's own scale,
  // which may run below 0 or beyond 360.
  struct Case {
    float bearing, heading, min, max;
    RotorAim::Kind kind;
    float azimuth;
  };
  // A bearing stands for every azimuth a whole number of turns away from it, and the nearest one
  // inside the range wins. For 332 from 0 in -180..450 the choices are -28 and 332, so the rotor
  // moves 28 degrees to -28. For 200 in -180..180 only -160 lies inside. When nothing fits, the
  // azimuth holds the bearing itself; when the move is too small, it still holds the position that
  // would have been chosen.
  const Case cases[] = {
      {20, 350, 0, 450, RotorAim::kTurn, 380},     // on past north: 30 degrees instead of 330
      {20, 100, 0, 450, RotorAim::kTurn, 20},
      {90, 400, 0, 450, RotorAim::kTurn, 450},     // the range's very end
      {95, 400, 0, 450, RotorAim::kTurn, 95},      // 455 is beyond it
      {332, 0, -180, 450, RotorAim::kTurn, -28},   // Hamlib's Dummy rotor
      {332, 300, -180, 450, RotorAim::kTurn, 332},
      {200, 0, -180, 180, RotorAim::kTurn, -160},
      {180, 10, -180, 180, RotorAim::kTurn, 180},  // south reached both ways
      {180, -10, -180, 180, RotorAim::kTurn, -180},
      {180, 0, -180, 180, RotorAim::kTurn, -180},  // a tie: the lower
      {270, 90, 0, 180, RotorAim::kUnreachable, 270},
      {0, 359, 0, 360, RotorAim::kTooSmall, 360},  // 360 is 1 degree away
      {100, 99, 0, 360, RotorAim::kTooSmall, 100},
      {100, 98, 0, 360, RotorAim::kTurn, 100},     // exactly 2 degrees is sent
      {360, 10, 0, 360, RotorAim::kTurn, 0},
      {-90, 0, 0, 360, RotorAim::kTurn, 270},
      {720.5f, 0, 0, 360, RotorAim::kTooSmall, 0.5f},
  };
  for (const Case& c : cases) {
    const RotorAim a = AimRotor(c.bearing, c.heading, RotorRange{c.min, c.max});
    const std::string what = std::to_string(c.bearing) + " from " + std::to_string(c.heading) + " in " +
                             std::to_string(c.min) + ".." + std::to_string(c.max);
    EXPECT_EQ(a.kind, c.kind) << what;
    EXPECT_NEAR(a.azimuth, c.azimuth, 1e-3) << what;
  }
}

TEST(AimRotor, HeadingsShowAsWholeCompassDegrees) {
  EXPECT_EQ(ShownDegrees(-28), 332);
  EXPECT_EQ(ShownDegrees(380), 20);
  // Rounding can reach 360, which has to show as 0: 359.6 rounds to 360 and wraps.
  EXPECT_EQ(ShownDegrees(359.6f), 0);
  EXPECT_EQ(ShownDegrees(146.5f), 146);  // a half to the even neighbour
  EXPECT_EQ(ShownDegrees(-180), 180);
}

// ---- The reply reader ------------------------------------------------------------

TEST(RotctldReply, FramesRepliesAndTellsGarbage) {
  struct Case {
    const char* bytes;
    const char* command;
    ReplyScan::State state;
    int code;
  };
  // The table keeps only a pointer into this string, so it needs a name and must outlive the loop.
  // The line is refused for its length, though it is otherwise just an unfinished reply.
  const std::string tooLong = "get_pos:\nAzimuth: " + std::string(2000, '1') + "\n";
  // A complete reply echoes the command, gives its values and ends with an RPRT line; a bare RPRT
  // line is accepted too. Text that can still grow into this is incomplete, so "get_p" waits for
  // more while "HTT" is garbage at once. The echo of another command is garbage, and so are
  // control bytes and bytes beyond ASCII.
  const Case cases[] = {
      {"get_pos:\nAzimuth: 147.00\nElevation: 0.00\nRPRT 0\n", "get_pos", ReplyScan::kComplete, 0},
      {"get_pos:\r\nAzimuth: 147.00\r\nRPRT 0\r\n", "get_pos", ReplyScan::kComplete, 0},
      {"get_pos:\nAzimuth: 147.00\n", "get_pos", ReplyScan::kIncomplete, 0},
      {"get_p", "get_pos", ReplyScan::kIncomplete, 0},
      {"", "get_pos", ReplyScan::kIncomplete, 0},
      {"RPRT -1\n", "set_pos", ReplyScan::kComplete, -1},
      {"set_pos: 90 0\nRPRT -1\n", "set_pos", ReplyScan::kComplete, -1},
      {"set_pos: 90 0\nRPRT 0\n", "get_pos", ReplyScan::kGarbage, 0},
      {"HTTP/1.0 400 Bad Request\r\n", "get_pos", ReplyScan::kGarbage, 0},
      {"HTT", "get_pos", ReplyScan::kGarbage, 0},
      {"get_pos:\nAzimuth: \x01\n", "get_pos", ReplyScan::kGarbage, 0},
      {"get_pos:\nAzimuth: \xB0\nRPRT 0\n", "get_pos", ReplyScan::kGarbage, 0},
      {"get_pos:\nRPRT x\n", "get_pos", ReplyScan::kGarbage, 0},
      {"get_pos:\nRPRT\n", "get_pos", ReplyScan::kGarbage, 0},
      {tooLong.c_str(), "get_pos", ReplyScan::kGarbage, 0},
  };
  for (const Case& c : cases) {
    const ReplyScan s = ScanReply(c.bytes, c.command);
    // The excerpt stands in the failure message because the raw bytes may be unprintable.
    EXPECT_EQ(s.state, c.state) << ReplyExcerpt(c.bytes);
    if (s.state == ReplyScan::kComplete) {
      EXPECT_EQ(s.reply.code, c.code) << ReplyExcerpt(c.bytes);
    }
    if (s.state == ReplyScan::kGarbage) {
      // Garbage must come with a description, which the user's message can be built from.
      EXPECT_FALSE(s.what.empty());
    }
  }
  // A reply the daemon never closes: garbage once it passes the limit.
  std::string endless = "dump_caps:\n";
  while (endless.size() <= kReplyLimit) endless += "Key: value\n";
  // Each line is well formed, so only the total size can end this. Without the limit a reader
  // would go on collecting for as long as the daemon sends.
  EXPECT_EQ(ScanReply(endless, "dump_caps").state, ReplyScan::kGarbage);
}

TEST(RotctldReply, TakesOneReplyAndLeavesTheNext) {
  const std::string two = "stop:\nRPRT 0\nget_pos:\nAzimuth: 12.5\nElevation: 0\nRPRT 0\n";
  const ReplyScan first = ScanReply(two, "stop");
  ASSERT_EQ(first.state, ReplyScan::kComplete);
  // "stop:" with its line end is 6 bytes and "RPRT 0" with its own is 7. The next scan has to
  // start exactly there, as one read may bring in two replies.
  EXPECT_EQ(first.used, 13u);
  const ReplyScan second = ScanReply(std::string_view(two).substr(first.used), "get_pos");
  ASSERT_EQ(second.state, ReplyScan::kComplete);
  EXPECT_EQ(ReplyAzimuth(second.reply), 12.5f);
}

TEST(RotctldReply, ValuesAzimuthAndTheRotorsRange) {
  // The lines of Hamlib 4.5's dump_caps that matter, with its tabs.
  const ReplyScan caps = ScanReply(
      "dump_caps:\nCaps dump for model:\t1\nModel name:\t\tDummy\nMin Azimuth:\t\t-180.00\nMax Azimuth:\t\t450.00\n"
      "Min Elevation:\t\t0.00\n\nOverall backend warnings: 0\nRPRT 0\n",
      "dump_caps");
  ASSERT_EQ(caps.state, ReplyScan::kComplete);
  // The range is optional, so it is checked before the values are dereferenced.
  ASSERT_TRUE(ReplyRange(caps.reply));
  EXPECT_EQ(ReplyRange(caps.reply)->min, -180);
  EXPECT_EQ(ReplyRange(caps.reply)->max, 450);
  // A range needs both ends as numbers and in ascending order. These lack the maximum, have 10
  // above 5, and give a letter for the minimum.
  for (const char* bad : {"dump_caps:\nMin Azimuth:\t0\nRPRT 0\n", "dump_caps:\nMin Azimuth: 10\nMax Azimuth: 5\nRPRT 0\n",
                          "dump_caps:\nMin Azimuth: x\nMax Azimuth: 5\nRPRT 0\n"})
    EXPECT_FALSE(ReplyRange(ScanReply(bad, "dump_caps").reply)) << bad;
  // The whole text has to be a plain number. The C library's strtod would accept nan, inf and 1e9,
  // and would stop quietly at the comma or the x.
  for (const char* bad : {"nan", "inf", "1e9", "12,5", "", "12.5x"}) EXPECT_FALSE(ReplyNumber(bad)) << bad;
  EXPECT_EQ(ReplyNumber(" -28.00 "), -28.0f);
  EXPECT_EQ(HamlibErrorText(-1), "invalid parameter");
  // A code without a known text gives an empty string and no error.
  EXPECT_EQ(HamlibErrorText(-99), "");
  // A CR LF inside becomes one bar and the last line end is dropped. Quotes and control bytes turn
  // into question marks, so the excerpt can stand between quotes in a message.
  EXPECT_EQ(ReplyExcerpt("HTTP/1.0 400\r\nX: \"y\"\x01\n"), "HTTP/1.0 400|X: ?y??");
}

TEST(RotctldRequest, ExtendedFormLines) {
  EXPECT_EQ(GetPositionRequest(), "+\\get_pos\n");
  EXPECT_EQ(SetPositionRequest(-28), "+\\set_pos -28.0 0.0\n");
  // The azimuth is sent with one decimal, so 379.96 rounds up to 380.0. The elevation is fixed at
  // 0.0.
  EXPECT_EQ(SetPositionRequest(379.96f), "+\\set_pos 380.0 0.0\n");
  EXPECT_EQ(StopRequest(), "+\\stop\n");
  EXPECT_EQ(ParkRequest(), "+\\park\n");
  // The name without prefix and arguments is what ScanReply expects as the echo, so requests and
  // replies are matched through this function.
  EXPECT_EQ(CommandOfRequest(CapsRequest()), "dump_caps");
  EXPECT_EQ(CommandOfRequest(SetPositionRequest(1)), "set_pos");
}

// ---- hzntrot.cfg ----------------------------------------------------------------

TEST(RotatorSetting, ReadsTheLinesAndNamesTheFileInEveryFault) {
  struct Good {
    const char* content;
    bool enabled;
    const char* host;
    int port;
    float park;  // -1000: none
    float min, max;  // min == max: no range
  };
  // Keywords are read in either case, the two lines may come in either order, and blank lines are
  // skipped. An empty file means the same as "none": no rotator.
  const Good good[] = {
      {"", false, "", 0, -1000, 0, 0},
      {"none\r\n", false, "", 0, -1000, 0, 0},
      {"rotctld 127.0.0.1 4533\r\n", true, "127.0.0.1", 4533, -1000, 0, 0},
      {"  ROTCTLD localhost 4533 180\r\n\r\nRange 0 450\r\n", true, "localhost", 4533, 180, 0, 450},
      {"range -180 180\r\nrotctld ::1 4535\r\n", true, "::1", 4535, -1000, -180, 180},
  };
  for (const Good& g : good) {
    const RotatorSetting s = ParseRotatorSetting(g.content);
    EXPECT_EQ(s.enabled, g.enabled) << g.content;
    EXPECT_EQ(s.host, g.host) << g.content;
    EXPECT_EQ(s.port, g.port) << g.content;
    EXPECT_EQ(s.park.has_value(), g.park != -1000) << g.content;
    if (s.park) {
      EXPECT_EQ(*s.park, g.park) << g.content;
    }
    EXPECT_EQ(s.range.has_value(), g.min != g.max) << g.content;
    if (s.range) {
      EXPECT_EQ(*s.range, (RotorRange{g.min, g.max})) << g.content;
    }
    // Writing a setting and reading it back must give an equal one, including the park position
    // and range where they are present.
    EXPECT_EQ(ParseRotatorSetting(RotatorSettingText(s)), s) << g.content;
  }
  // The refused texts include a host name where localhost and numeric addresses are accepted, a
  // port above 65535, a range that runs backwards, a second range line, and "none" beside other
  // settings.
  for (const char* bad : {"rotctld 127.0.0.1\r\n", "rotctld rotor.example.com 4533\r\n", "rotctld 127.0.0.1 99999\r\n",
                          "rotctld 127.0.0.1 45x\r\n", "rotctld 127.0.0.1 4533 north\r\n", "range 450 0\r\n",
                          "range 0 900\r\n", "range 0\r\n", "rotator 127.0.0.1 4533\r\n",
                          "none\r\nrotctld 127.0.0.1 4533\r\n", "none please\r\n", "range 0 360\r\nrange 0 450\r\n"}) {
    try {
      ParseRotatorSetting(bad);
      // This records the failure without leaving the test, so the remaining texts are still tried.
      ADD_FAILURE() << "accepted: " << bad;
    } catch (const RotatorSettingFault& f) {
      // rfind with start 0 can match only at the beginning, so this checks that the message opens
      // with the file name.
      EXPECT_EQ(f.message.rfind("hzntrot.cfg: ", 0), 0u) << f.message;
    }
  }
  EXPECT_EQ(RotatorSettingText(RotatorSetting{}), "none\r\n");
}

// ---- The heading ray ---------------------------------------------------------------

TEST(BearingRay, EndsOnTheBearingAsHamlibComputesIt) {
  if (!test::HamlibInstalled()) GTEST_SKIP() << "rotctl is not installed (package libhamlib-utils)";
  struct Case {
    float lat, lon, bearing;
  };
  // The ray from 0, 170 towards 90 crosses the date line: 30 degrees further on is 200, which must
  // come out as -160.
  const Case cases[] = {{40, -75, 332}, {40, -75, 152}, {0, 170, 90}, {-33.9f, 18.4f, 45}, {60, 10, 0}, {10, -20, 250}};
  for (const Case& c : cases) {
    const std::vector<MapPoint> ray = BearingRay(c.lat, c.lon, c.bearing, 30, 3);
    // 30 degrees in steps of 3 make ten pieces, hence eleven points with the start included.
    ASSERT_EQ(ray.size(), 11u);
    EXPECT_EQ(ray.front().lat, c.lat);
    for (const MapPoint& p : ray) EXPECT_TRUE(p.lon >= -180 && p.lon <= 180) << p.lon;
    // qrb: distance (km) and the azimuth from the first point to the second.
    const MapPoint end = ray.back();
    // The tool takes longitude before latitude, the reverse of BearingRay's arguments.
    const test::ToolRun r = test::RunTool(
        "/usr/bin/rotctl", {"-m", "1", "B", std::to_string(c.lon), std::to_string(c.lat), std::to_string(end.lon),
                            std::to_string(end.lat)});
    ASSERT_EQ(r.status, 0) << r.err;
    char* next = nullptr;
    // The output holds two numbers in a row. strtod leaves next just behind the distance, and the
    // second call reads the azimuth from there.
    const double km = std::strtod(r.out.c_str(), &next);
    const double az = std::strtod(next, nullptr);
    EXPECT_NEAR(km, 30 * 111.2, 40) << c.bearing;  // Hamlib's earth radius differs a little
    double d = std::fabs(az - c.bearing);
    // Directions on either side of north are close together: for bearing 0 and azimuth 359.98 the
    // difference 359.98 becomes 0.02.
    if (d > 180) d = 360 - d;
    EXPECT_LT(d, 0.05) << c.lat << " " << c.lon << " " << c.bearing << ": " << az;
  }
}

}  // namespace
}  // namespace hz
