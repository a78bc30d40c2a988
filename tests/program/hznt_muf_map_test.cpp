// The MUF map screen of the main program (MUF/LUF menu, "M") on the headless
// device with a fixed clock. Expected colours come from the numeric core's
// point estimate (through hzcalc muf, a separate process) and the band table,
// never from the screen's own drawing; the hour and day steps are checked
// against the map of the later moment itself.
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/muf_map.h"
#include "main/mufmap/muf_map_screen.h"
#include "tests/support/golden.h"
#include "tests/support/hznt_fixture.h"
#include "tests/support/run_tool.h"
#include "tests/support/screen_text.h"

namespace hz {
namespace {

using test::At;
using test::HzntFixture;
using test::HzntSession;
using test::MatchesGolden;

// The map viewport of the main screen, in pixels.
constexpr int kLeft = 10, kRight = 629, kTop = 42, kBottom = 305;

int PixelAt(const HzntSession& s, int x, int y) {
  return s.run->pc.Pixels()[static_cast<std::size_t>(y) * Pc::kWidth + static_cast<std::size_t>(x)];
}

// The pixels of the viewport, row by row.
std::vector<std::uint8_t> MapPixels(const HzntSession& s) {
  const auto& px = s.run->pc.Pixels();
  return {px.begin() + kTop * Pc::kWidth, px.begin() + (kBottom + 1) * Pc::kWidth};
}

// The pixel nearest a position under the map's world window (-180..180 by
// -90..90 over the viewport).
int XOf(double lon) { return kLeft + static_cast<int>(std::lround((lon + 180) * (kRight - kLeft) / 360.0)); }
int YOf(double lat) { return kTop + static_cast<int>(std::lround((90 - lat) * (kBottom - kTop) / 180.0)); }

std::string Decimal(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// The delivered map pictures, with their coasts and borders.
void RealMap(HzntSession& s) {
  s.dir.CopyFromSource("data/hzntm.ov1");
  s.dir.CopyFromSource("data/hzntm.ov2");
}

HzntSession& Open(HzntSession& s, const std::string& clock, const std::string& keys = "um") {
  s.options.clock = clock;
  s.Run(keys);
  return s;
}

TEST(HzntMufMap, TitleLegendAndKeysAroundTheMap) {
  HzntSession s;
  Open(s, "2026-06-21 12:00:00");
  // The fixture's home is 75 W: the model's UTC is the clock plus 5 hours.
  EXPECT_EQ(At(s, 3, 2, 35), "MUF map  6/21  17:00  UTC  SSN= 105");
  EXPECT_EQ(At(s, 2, 2, 33), "Date: 06-21-2026   Time: 12:00:00");
  EXPECT_EQ(s.run->RowUtf8(23),
            " MUF, MHz:   <7     7      10     14     18     21     24     28+");
  EXPECT_EQ(s.run->RowUtf8(24), " (H) an hour on  (D) a day on  any other key: back to the map");
  // Each swatch stands left of its label in the colour the cells are drawn in.
  for (int band = 0; band < kMufBands; ++band) {
    const int x = (11 + band * 7 - 1) * 8 + 8;
    const int y = 22 * 14 + 7;
    EXPECT_EQ(PixelAt(s, x, y), kMufBandColours[static_cast<std::size_t>(band)]) << band;
  }
  std::set<int> colours(kMufBandColours.begin(), kMufBandColours.end());
  EXPECT_EQ(colours.size(), static_cast<std::size_t>(kMufBands)) << "two bands share a colour";
  for (int mark : {4, 14, 15, kMufMapOutline}) EXPECT_EQ(colours.count(mark), 0U) << mark;
}

// 200 cells chosen at random: the pixel at each cell's centre has the colour
// of the band that `hzcalc muf` gives for a target there at the same moment.
TEST(HzntMufMap, EachCellShowsTheBandOfThePointEstimate) {
  HzntSession s;
  RealMap(s);
  Open(s, "2026-03-15 07:00:00");
  std::mt19937 random(2029);
  std::uniform_int_distribution<int> row(0, 71), column(0, 143);
  int marked = 0;
  for (int i = 0; i < 200; ++i) {
    const double lat = -90 + (row(random) + 0.5) * 2.5;
    const double lon = -180 + (column(random) + 0.5) * 2.5;
    const test::ToolRun calc = test::RunTool(HZ_BIN_DIR "/hzcalc", {"muf", "40", "-75", Decimal(lat), Decimal(lon),
                                                                     "3", "15", "7", "105", "3"});
    ASSERT_EQ(calc.status, 0) << calc.err;
    const float muf = std::stof(calc.out.substr(calc.out.find(' ') + 1));
    const int shown = PixelAt(s, XOf(lon), YOf(lat));
    // A coast or border, the grey line, the home marker or the target may
    // cover a centre.
    if (shown == kMufMapOutline || shown == 14 || shown == 4 || shown == 15) {
      ++marked;
      continue;
    }
    EXPECT_EQ(shown, kMufBandColours[static_cast<std::size_t>(MufBand(muf))]) << lat << ' ' << lon << ' ' << muf;
  }
  EXPECT_LT(marked, 20);
}

// "H" is the map of an hour later and "D" that of a day later, exactly.
TEST(HzntMufMap, HourAndDayStepsShowTheLaterMoment) {
  struct Row {
    const char* keys;
    const char* later;  // the clock of the same map without steps
  } rows[] = {
      {"umh", "2026-06-21 13:00:00"},
      {"umhhh", "2026-06-21 15:00:00"},
      {"umd", "2026-06-22 12:00:00"},
      {"umdh", "2026-06-22 13:00:00"},
  };
  for (const Row& r : rows) {
    HzntSession stepped, direct;
    Open(stepped, "2026-06-21 12:00:00", r.keys);
    Open(direct, r.later);
    EXPECT_EQ(At(stepped, 3, 2, 46), At(direct, 3, 2, 46)) << r.keys;
    EXPECT_TRUE(MapPixels(stepped) == MapPixels(direct)) << r.keys;
  }
  HzntSession still, stepped;
  Open(still, "2026-06-21 12:00:00");
  Open(stepped, "2026-06-21 12:00:00", "umh");
  EXPECT_FALSE(MapPixels(still) == MapPixels(stepped));
}

TEST(HzntMufMap, TheClockRunsAndNoGreyLineIsDrawnOverTheMap) {
  HzntSession before, after;
  Open(before, "2026-06-21 12:00:00");
  Open(after, "2026-06-21 12:00:00", "um{Wait 360000}");
  EXPECT_EQ(At(after, 2, 2, 33), "Date: 06-21-2026   Time: 12:06:00");
  EXPECT_TRUE(MapPixels(before) == MapPixels(after));
}

TEST(HzntMufMap, AnyOtherKeyLeavesTheMainScreenAsItWas) {
  HzntSession fresh;
  fresh.Run("");
  for (const char* keys : {"umx", "um{Esc}", "umh1", "um{F1}"}) {
    HzntSession s;
    s.Run(keys);
    const auto& a = s.run->pc.Pixels();
    const auto& b = fresh.run->pc.Pixels();
    std::size_t first = 0;
    while (first < a.size() && a[first] == b[first]) ++first;
    EXPECT_EQ(first, a.size()) << keys << " first differing pixel at x " << first % Pc::kWidth << " y "
                               << first / Pc::kWidth ;
    EXPECT_EQ(s.Row(3), fresh.Row(3)) << keys;
    EXPECT_EQ(s.Row(23), fresh.Row(23)) << keys;
    EXPECT_EQ(s.Row(24), fresh.Row(24)) << keys;
  }
}

// The real map pictures under the cells, for two homes at two hours.
TEST(HzntMufMap, WholeScreens) {
  struct Row {
    const char* name;
    float lat, lon;
    const char* call;
    const char* zone;   // the computer's, where the station is
    const char* clock;  // its local time
  } rows[] = {
      {"hznt_muf_map_philadelphia_day", 39.95F, -75.17F, "N0CALL", "America/New_York", "2026-03-15 09:00:00"},
      {"hznt_muf_map_philadelphia_night", 39.95F, -75.17F, "N0CALL", "America/New_York", "2026-03-15 21:00:00"},
      {"hznt_muf_map_sydney_day", -33.87F, 151.21F, "VK2XYZ", "Australia/Sydney", "2026-03-15 10:00:00"},
      {"hznt_muf_map_sydney_night", -33.87F, 151.21F, "VK2XYZ", "Australia/Sydney", "2026-03-15 22:00:00"},
  };
  for (const Row& r : rows) {
    HzntFixture f;
    f.homeLat = r.lat;
    f.homeLon = r.lon;
    f.homeCall = r.call;
    HzntSession s(f);
    RealMap(s);
    s.options.zone = r.zone;
    Open(s, r.clock, "mptG{Enter}{Enter}1{Enter} um");
    EXPECT_TRUE(MatchesGolden(s.run->pc, r.name)) << r.name;
  }
}

}  // namespace
}  // namespace hz
