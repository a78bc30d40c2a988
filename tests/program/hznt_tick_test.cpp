// The main program's idle tick: the header where the screen shows one, and
// the map with its grey line only while the map is what shows.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/pc/headless/headless.h"
#include "main/startup.h"
#include "main/state.h"
#include "main/tick.h"
#include "tests/support/hznt_fixture.h"

namespace hz {
namespace {

struct Machine {
  test::WorkDir dir;
  HeadlessDevice device;
  Pc pc{device};
  MainState state;
  Machine() {
    test::WriteHzntFixture();
    device.FixClock(LocalTime{2026, 6, 21, 12, 0, 0, 0});
    StartUp(state, pc);
    Tick(state, pc);  // the first pass draws the map
  }
  void ClockAt(int hour, int minute) { device.FixClock(LocalTime{2026, 6, 21, hour, minute, 0, 0}); }
};

std::vector<std::uint8_t> Frame(Pc& pc) { return pc.Pixels(); }

TEST(HzntTick, RedrawsTheMapOnlyWhileTheMapShows) {
  struct Case {
    Shown shown;
    bool mapRedrawn;
    bool headerRefreshed;
  };
  for (const Case c : {Case{Shown::kMap, true, true}, Case{Shown::kDialog, false, true},
                       Case{Shown::kEstimate, false, true}, Case{Shown::kGraph, false, false}}) {
    Machine m;
    const std::string header = m.pc.RowText(2);
    // Cover the map as another screen would.
    m.pc.ResetViewport();
    m.pc.ResetWindow();
    m.pc.FillBox(100, 100, 200, 200, 13);
    const auto covered = Frame(m.pc);
    m.state.shown = c.shown;
    m.ClockAt(12, 6);  // past the five-minute mark
    Tick(m.state, m.pc);
    const auto after = Frame(m.pc);
    const bool boxKept = after[150 * Pc::kWidth + 150] == 13;
    EXPECT_EQ(!boxKept, c.mapRedrawn) << static_cast<int>(c.shown);
    EXPECT_EQ(m.pc.RowText(2) != header, c.headerRefreshed) << static_cast<int>(c.shown);
    if (!c.mapRedrawn) {
      EXPECT_EQ(m.state.lastGreyMinute, 0);
    }
  }
}

TEST(HzntTick, TheMapWaitsForTheFiveMinuteMark) {
  Machine m;
  m.pc.ResetViewport();
    m.pc.ResetWindow();
    m.pc.FillBox(100, 100, 200, 200, 13);
  m.ClockAt(12, 4);
  Tick(m.state, m.pc);
  EXPECT_EQ(m.pc.Pixels()[150 * Pc::kWidth + 150], 13);
  m.ClockAt(12, 5);
  Tick(m.state, m.pc);
  EXPECT_NE(m.pc.Pixels()[150 * Pc::kWidth + 150], 13);
  EXPECT_EQ(m.state.lastGreyMinute, 5);
}

}  // namespace
}  // namespace hz
