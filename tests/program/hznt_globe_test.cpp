// The "G" command on the headless device: the azimuthal map centred on home
// for two homes (golden images), the panels, any key back to the map, the
// clock and the night side while it shows, the pointer's bearing and
// distance in ROAM mode, and a missing outline file.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "main/antenna/antenna_link.h"
#include "main/globe/globe_view.h"
#include "tests/support/golden.h"
#include "tests/support/hznt_fixture.h"
#include "tests/support/rotctld.h"
#include "tests/support/screen_text.h"

namespace hz {
namespace {

using test::At;
using test::HzntFixture;
using test::HzntSession;
using test::MatchesGolden;
using test::RowOf;

HzntFixture Philadelphia() {
  HzntFixture f;
  f.homeCall = "W3PHL";
  f.homeQth = "PHILADELPHIA";
  f.homeLat = 39.95f;
  f.homeLon = -75.17f;
  return f;
}

HzntFixture Sydney() {
  HzntFixture f;
  f.homeCall = "VK2SYD";
  f.homeQth = "SYDNEY";
  f.homeLat = -33.87f;
  f.homeLon = 151.21f;
  f.zoneHours = 10;
  f.zoneLetter = "E";
  return f;
}

struct GlobeSession : HzntSession {
  explicit GlobeSession(const HzntFixture& f, bool mouse = false, bool land = true) : HzntSession(f) {
    if (land) dir.CopyFromSource("data/hzntland.dat");
    options.mouse = mouse;
  }
};

// The map area's pixels.
std::vector<std::uint8_t> MapPixels(const HzntSession& s) {
  std::vector<std::uint8_t> out;
  const auto& px = s.run->pc.Pixels();
  for (int y = 42; y <= 305; ++y)
    for (int x = 10; x <= 629; ++x) out.push_back(px[static_cast<std::size_t>(y) * Pc::kWidth + x]);
  return out;
}

// The pixels of the circle's bounding box, clear of the panels.
std::vector<std::uint8_t> DiscPixels(const HzntSession& s) {
  std::vector<std::uint8_t> out;
  const auto& px = s.run->pc.Pixels();
  for (int y = 64; y <= 284; ++y)
    for (int x = 169; x <= 471; ++x) out.push_back(px[static_cast<std::size_t>(y) * Pc::kWidth + x]);
  return out;
}

int CountColour(const std::vector<std::uint8_t>& px, int colour) {
  int n = 0;
  for (std::uint8_t p : px) n += p == colour;
  return n;
}

TEST(HzntGlobe, ShowsTheWorldFromPhiladelphiaAndFromSydney) {
  struct Case {
    HzntFixture home;
    const char* keys;
    const char* golden;
    const char* shortPath;
    const char* longPath;
  };
  const Case cases[] = {
      {Philadelphia(), "tVK{Enter}{Enter}1{Enter} G", "hznt_globe_philadelphia", "293\xF8 16817 km",
       "113\xF8 23169 km"},
      {Sydney(), "tG{Enter}{Enter}1{Enter} G", "hznt_globe_sydney", "319\xF8 16968 km", "139\xF8 23018 km"},
  };
  for (const Case& c : cases) {
    GlobeSession s(c.home);
    s.Run(c.keys);
    EXPECT_EQ(s.run->result.end, RunEnd::kKeysUsedUp);
    EXPECT_EQ(At(s, 4, 3, 13), "Azimuthal map");
    EXPECT_EQ(At(s, 9, 3, 13), "Rings 2500 km");
    EXPECT_EQ(At(s, 5, 64, 10), "Short path");
    EXPECT_EQ(At(s, 6, 64, 13), c.shortPath) << c.golden;
    EXPECT_EQ(At(s, 10, 64, 13), c.longPath) << c.golden;
    EXPECT_EQ(At(s, 20, 64, 15), "Any key returns");
    // The target lines stay under the map.
    EXPECT_EQ(s.Row(23).substr(0, 4), " To:");
    EXPECT_TRUE(MatchesGolden(s.run->pc, c.golden)) << c.golden;
  }
}

TEST(HzntGlobe, AnyKeyReturnsToTheMapAsAFreshStartDrawsIt) {
  for (const char* key : {"x", "{Esc}", "G", "{F1}", "{Left}"}) {
    GlobeSession s(Philadelphia());
    s.Run(std::string("G") + key);
    GlobeSession fresh(Philadelphia());
    fresh.Run("");
    EXPECT_TRUE(MapPixels(s) == MapPixels(fresh)) << key;
    EXPECT_EQ(s.Row(3), fresh.Row(3)) << key;
    EXPECT_EQ(s.Row(12).find("Exit"), std::string::npos) << "the key is not passed on: " << key;
  }
}

TEST(HzntGlobe, TheClockRunsTheShadeFollowsTheMinuteAndNoGreyLineIsDrawnOverIt) {
  GlobeSession s(Philadelphia());
  s.Run("G{Wait 2000}");
  EXPECT_EQ(At(s, 2, 27, 8), "12:00:02");
  const std::vector<std::uint8_t> atNoon = MapPixels(s);
  EXPECT_EQ(CountColour(atNoon, 14) > 0, true);  // the yellow labels
  // An hour on, with the globe shown all the time: the night side has moved,
  // and the screen is what G shows at that time (no grey line of the tick).
  GlobeSession later(Philadelphia());
  later.Run("G{Wait 3600000}");
  EXPECT_EQ(At(later, 2, 27, 8), "13:00:00");
  GlobeSession fresh(Philadelphia());
  fresh.options.clock = "2026-06-21 13:00:00";
  fresh.Run("G");
  EXPECT_TRUE(MapPixels(later) == MapPixels(fresh));
  EXPECT_FALSE(MapPixels(later) == atNoon);
}

TEST(HzntGlobe, RoamPointerShowsBearingAndDistanceOfThePointUnderIt) {
  // Due north of home at half the rim's radius (55 of 110 pixels): about
  // 10000 km, over the pole, near 50 N 105 E.
  GlobeSession s(Philadelphia(), true);
  s.Run("G{Mouse 320 119 0}{Wait 100}");
  const std::string to = s.Row(23), range = s.Row(24);
  EXPECT_NEAR(std::stoi(to.substr(5, 3)), 105, 1) << to;
  EXPECT_EQ(to.substr(12, 1), "E") << to;
  EXPECT_NEAR(std::stoi(to.substr(15, 3)), 50, 2) << to;
  EXPECT_EQ(to.substr(22, 1), "N") << to;
  EXPECT_NE(range.find("Bearing=   0\xF8"), std::string::npos) << range;
  const int km = std::stoi(range.substr(15, 5));
  EXPECT_NEAR(km, 9987, 181) << range;  // a pixel is 181 km up and down
  // Due west at a quarter of the radius (38 of 151 pixels): about 5000 km at 270.
  GlobeSession w(Philadelphia(), true);
  w.Run("G{Mouse 282 174 0}{Wait 100}");
  EXPECT_NE(w.Row(24).find("Bearing= 270\xF8"), std::string::npos) << w.Row(24);
  EXPECT_NEAR(std::stoi(w.Row(24).substr(15, 5)), 5032, 132) << w.Row(24);
}

TEST(HzntGlobe, WithoutTheOutlineFileSaysSoAndStillShowsTheMap) {
  GlobeSession s(Philadelphia(), false, false);
  s.Run("G");
  EXPECT_EQ(s.run->result.end, RunEnd::kKeysUsedUp);
  EXPECT_EQ(At(s, 17, 3, 14), "No land shown:");
  EXPECT_EQ(At(s, 18, 3, 14), "File not found");
  EXPECT_EQ(CountColour(DiscPixels(s), kGlobeLandDay), 0);
  EXPECT_GT(CountColour(DiscPixels(s), kGlobeSeaDay), 1000);
}

TEST(HzntGlobe, TheRotatorsHeadingIsARayFromHomeAndALineOfThePanel) {
  // A rotor that is where it was sent at once: turned to JA's short path
  // (332 degrees from 40 N 75 W), then the globe.
  test::FakeRotctld rotor(test::FakeBehaviour::kRotor);
  GlobeSession s(HzntFixture{});
  s.options.clock = "";  // the daemon answers in real time
  s.dir.Write("hzntrot.cfg", "rotctld 127.0.0.1 " + std::to_string(rotor.Port()) + "\r\n");
  const std::string turned = "mptJA1ABC{Enter}{Enter}1{Enter} aS{Wait 1500}{Esc}G{Wait 2500}";
  s.Run(turned);
  EXPECT_EQ(At(s, 13, 64, 12), "Antenna 332\xF8");
  std::vector<std::uint8_t> disc = DiscPixels(s);
  EXPECT_GT(CountColour(disc, kRayColour), 40);
  // Without a rotator: no line, no ray.
  GlobeSession none(HzntFixture{});
  none.Run("mptJA1ABC{Enter}{Enter}1{Enter} G");
  EXPECT_EQ(At(none, 13, 64, 12), std::string(12, ' '));
  EXPECT_EQ(CountColour(DiscPixels(none), kRayColour), 0);
}

}  // namespace
}  // namespace hz
