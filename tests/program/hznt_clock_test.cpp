// The main program on the computer's clock: the header's UTC, the grey line
// and the propagation estimates follow the computer's UTC, whatever its time
// zone, the home record's offset, the home longitude or a temporary home. The
// zones are set as a computer's would be (TZ); the clock is fixed to a local
// time of that zone.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/muf.h"
#include "main/propagation/estimate_screen.h"
#include "tests/support/hznt_fixture.h"
#include "tests/support/screen_text.h"

namespace hz {
namespace {

using test::At;
using test::HzntFixture;
using test::HzntSession;

// ENGLAND of the fixture atlas, chosen in PROMPT mode; the result's wait takes
// the blank.
const std::string kChooseEngland = "mptG{Enter}{Enter}1{Enter} ";

HzntFixture WithOffset(float hours, float minutes, const char* letter) {
  HzntFixture f;
  f.zoneHours = hours;
  f.zoneMinutes = minutes;
  f.zoneLetter = letter;
  return f;
}

TEST(HzntClock, HeaderShowsTheLocalTimeAndTheComputersUtc) {
  struct Case {
    const char* zone;
    const char* clock;  // local time of the zone
    HzntFixture home;
    const char* line2;
  } cases[] = {
      {"America/New_York", "2027-01-15 12:00:00", WithOffset(5, 0, "W"),
       "Date: 01-15-2027   Time: 12:00:00  UTC: 17:00:00"},
      // Summer time: the same offset of 5 W in the record, UTC-4 on the clock.
      {"America/New_York", "2026-07-15 12:00:00", WithOffset(5, 0, "W"),
       "Date: 07-15-2026   Time: 12:00:00  UTC: 16:00:00"},
      {"Asia/Kolkata", "2026-07-15 12:00:00", WithOffset(5, 0, "W"),
       "Date: 07-15-2026   Time: 12:00:00  UTC: 06:30:00"},
      // Lord Howe Island: 10:30 ahead in winter, 11 in summer (half an hour).
      {"Australia/Lord_Howe", "2026-07-15 12:00:00", WithOffset(0, 0, "E"),
       "Date: 07-15-2026   Time: 12:00:00  UTC: 01:30:00"},
      {"Australia/Lord_Howe", "2027-01-15 12:00:00", WithOffset(0, 0, "E"),
       "Date: 01-15-2027   Time: 12:00:00  UTC: 01:00:00"},
      // A clock kept in UTC: the record's 5 W does not move it.
      {"UTC", "2026-07-15 12:00:00", WithOffset(5, 0, "W"),
       "Date: 07-15-2026   Time: 12:00:00  UTC: 12:00:00"},
      // Each clock passes midnight on its own: the local date stays that of
      // the local clock while the UTC is already in the next day.
      {"America/New_York", "2026-12-31 21:30:15", WithOffset(5, 0, "W"),
       "Date: 12-31-2026   Time: 21:30:15  UTC: 02:30:15"},
      {"Asia/Kolkata", "2027-01-01 04:10:00", WithOffset(5, 30, "E"),
       "Date: 01-01-2027   Time: 04:10:00  UTC: 22:40:00"},
  };
  for (const Case& c : cases) {
    HzntSession s(c.home);
    s.options.zone = c.zone;
    s.options.clock = c.clock;
    s.Run("");
    EXPECT_EQ(At(s, 2, 2, 48), c.line2) << c.zone << " " << c.clock;
  }
}

// The pixels of the grey line (colour 14) inside the map view.
std::vector<int> GreyLinePixels(const HzntSession& s) {
  std::vector<int> at;
  const std::vector<std::uint8_t>& pixels = s.run->pc.Pixels();
  for (int y = 42; y <= 305; ++y)
    for (int x = 10; x <= 629; ++x)
      if (pixels[static_cast<std::size_t>(y) * Pc::kWidth + x] == 14) at.push_back(y * Pc::kWidth + x);
  return at;
}

TEST(HzntClock, GreyLineIsTheSameForOneInstantWhateverTheZoneAndTheHome) {
  // 21 June 2026 16:00 UTC on clocks of three zones, with two homes and a
  // temporary home.
  HzntFixture tokyo;
  tokyo.homeLat = 35.7f;
  tokyo.homeLon = 139.7f;
  tokyo.zoneHours = 9;
  tokyo.zoneLetter = "E";
  const std::string temporaryHome = "mtK2ABC{Enter}AWAY{Enter}16{Enter}0{Enter}W{Enter}28{Enter}0{Enter}N{Enter}";
  struct Case {
    const char* what;
    const char* zone;
    const char* clock;
    HzntFixture home;
    std::string keys;
  } cases[] = {
      {"New York, home 75 W", "America/New_York", "2026-06-21 12:00:00", HzntFixture(), ""},
      {"Kolkata, home 75 W", "Asia/Kolkata", "2026-06-21 21:30:00", HzntFixture(), ""},
      {"UTC, home 75 W", "UTC", "2026-06-21 16:00:00", HzntFixture(), ""},
      {"UTC, home 139.7 E", "UTC", "2026-06-21 16:00:00", tokyo, ""},
      {"New York, temporary home 16 W", "America/New_York", "2026-06-21 12:00:00", HzntFixture(),
       temporaryHome},
  };
  std::vector<int> first;
  for (const Case& c : cases) {
    HzntSession s(c.home);
    s.options.mouse = false;
    s.options.zone = c.zone;
    s.options.clock = c.clock;
    s.Run(c.keys);
    const std::vector<int> line = GreyLinePixels(s);
    ASSERT_GT(line.size(), 500u) << c.what;
    if (first.empty()) {
      first = line;
    } else {
      EXPECT_TRUE(line == first) << c.what;
    }
  }
  // An hour later the line has moved.
  HzntSession later;
  later.options.zone = "UTC";
  later.options.clock = "2026-06-21 17:00:00";
  later.Run("");
  EXPECT_FALSE(GreyLinePixels(later) == first);
}

TEST(HzntClock, EstimatesAreTheSameForOneInstantInTwoZones) {
  // 21 June 2026 16:00 UTC: 12:00 in New York (summer time), 21:30 in
  // Kolkata; the home record's offset differs too.
  struct Zone {
    const char* zone;
    const char* clock;
    HzntFixture home;
  } zones[] = {
      {"America/New_York", "2026-06-21 12:00:00", WithOffset(5, 0, "W")},
      {"Asia/Kolkata", "2026-06-21 21:30:00", WithOffset(5, 30, "E")},
  };
  // The current estimate, after H, and after H H D (the local clock passes
  // midnight in Kolkata, the UTC does not).
  for (const std::string steps : {"", "h", "hhd"}) {
    std::vector<std::string> shown;
    for (const Zone& z : zones) {
      HzntSession s(z.home);
      s.options.zone = z.zone;
      s.options.clock = z.clock;
      s.Run(kChooseEngland + "uc" + steps);
      std::string rows;
      for (int r = 14; r <= 17; ++r) rows += At(s, r, 23, 33) + "\n";
      shown.push_back(rows);
    }
    EXPECT_EQ(shown[0], shown[1]) << "uc" << steps;
  }
  // And they are the model's for 16:00 UT: the described home clock of 11:00
  // at 75 W (the fixture's sunspot number 105, lowest elevation angle 3).
  const MufQuery atUt{40, -75, 51.5f, 0, 6, 21, 11, 105, 3};
  const EstimateLines expected = EstimateLinesOf(105, PredictionTime{6, 21, 12}, MufEstimate(atUt));
  HzntSession newYork(zones[0].home);
  newYork.options.zone = zones[0].zone;
  newYork.options.clock = zones[0].clock;
  newYork.Run(kChooseEngland + "uc");
  EXPECT_EQ(At(newYork, 14, 23, 33), expected.muf);
  EXPECT_EQ(At(newYork, 17, 23, 33), expected.ecof);
  // The local time is what the screen says it shows.
  HzntSession kolkata(zones[1].home);
  kolkata.options.zone = zones[1].zone;
  kolkata.options.clock = zones[1].clock;
  kolkata.Run(kChooseEngland + "uchhh");
  EXPECT_EQ(At(kolkata, 12, 28, 24), " 6/22  00:30  local time");

  // The 24-hour graph: the same picture, curves and UTC hour labels.
  std::vector<std::vector<std::uint8_t>> graphs;
  for (const Zone& z : zones) {
    HzntSession s(z.home);
    s.options.zone = z.zone;
    s.options.clock = z.clock;
    s.Run(kChooseEngland + "up");
    ASSERT_EQ(s.run->pc.Mode(), ScreenMode::kCga200) << z.zone;
    EXPECT_EQ(At(s, 4, 10, 2), "16") << z.zone;
    graphs.push_back(s.run->pc.Pixels());
  }
  EXPECT_TRUE(graphs[0] == graphs[1]);
}

}  // namespace
}  // namespace hz
