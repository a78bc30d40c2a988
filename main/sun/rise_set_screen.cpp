/*
 * Runs the sun screen until a key other than D is hit. Both ends of the path are read from the
 * program's state once, on entry; the instant, the zone name and the day are worked out again on
 * each pass of the loop, which has RiseSetLinesOf make the texts, draws them, and waits for a key
 * or a new clock minute. The way out rebuilds the main screen, since this one has set its own
 * mode.
 */
#include "main/sun/rise_set_screen.h"

#include <string>

#include "core/target_lines.h"
#include "main/dialog.h"
#include "main/mouse.h"
#include "main/propagation/prediction_graph.h"
#include "main/sun/rise_set_lines.h"
#include "main/sun/sun_clock.h"
#include "main/target_display.h"
#include "main/tick.h"

namespace hz {
namespace {

constexpr int kInnerWidth = 78;  // columns 2 to 79, inside the frame

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

SunEnd HomeEnd(const MainState& state) {
  return SunEnd{Trimmed(Trimmed(state.homeCall) + " " + state.homeQth), state.homeLat, state.homeLon};
}

SunEnd TargetEnd(const MainState& state) {
  const std::string name =
      state.roamMode ? std::string("the map point") : Trimmed(state.target.prefix) + "  " + state.target.name;
  return SunEnd{Trimmed(name), TargetLat(state), TargetLon(state)};
}

// A row inside the frame: the double bar at columns 1 and 80, the text from
// column 3.
void FramedRow(Pc& pc, int row, const std::string& text) {
  std::string inside = " " + text;
  // Pads a short text and cuts a long one, so the right bar stays at column 80.
  inside.resize(kInnerWidth, ' ');
  pc.PrintAt(row, 1, "\xBA" + inside + "\xBA");
}

void DrawScreen(Pc& pc, const RiseSetLines& lines) {
  pc.Color(colour::kYellow, colour::kMagenta);
  const std::string rule(kInnerWidth, static_cast<char>(205));
  pc.PrintAt(3, 1, "\xC9" + rule + "\xBB");
  pc.PrintAt(3, 4, lines.title);
  // The rows are blanked first because the window list may be shorter than on the last pass, and
  // its entries are printed without padding.
  for (int row = 4; row <= 24; ++row) FramedRow(pc, row, "");
  FramedRow(pc, 4, lines.heads);
  for (int end = 0; end < 2; ++end)
    for (int i = 0; i < 3; ++i) FramedRow(pc, 5 + 3 * end + i, lines.ends[end][i]);
  // The answer the operator came for stands out in white.
  pc.Color(colour::kBrightWhite, colour::kMagenta);
  pc.PrintAt(12, 3, lines.greyNow);
  pc.Color(colour::kYellow, colour::kMagenta);
  FramedRow(pc, 13, lines.windowsTitle);
  FramedRow(pc, 14, lines.windowHeads);
  for (std::size_t i = 0; i < lines.windows.size(); ++i)
    pc.PrintAt(WindowRow(i), WindowCol(i), lines.windows[i]);
  FramedRow(pc, 23, lines.note);
  FramedRow(pc, 24, lines.keys);
  pc.PrintAt(25, 1, "\xC8" + rule + "\xBC");
}

}  // namespace

void RiseAndSetScreen(MainState& state, Pc& pc) {
  MouseCall(state, pc, kMouseHide);
  RiseSetQuery q;
  q.home = HomeEnd(state);
  q.target = TargetEnd(state);
  q.zone = ComputerZoneOffset;
  // Set before the first Tick below, which would otherwise redraw the map here when the grey line
  // falls due.
  state.shown = Shown::kSun;
  pc.SetMode(ScreenMode::kEga350);
  pc.Color(colour::kYellow, colour::kMagenta);
  pc.Paint(50, 50, 5, 5);
  pc.Box(0, 0, 639, 349, 14);
  for (;;) {
    Tick(state, pc);
    q.now = PcUtcNow(pc);
    q.zoneName = ComputerZoneName(q.now);
    // Counted from today's local date on each pass, so the day shown moves on when midnight goes
    // by while the screen stands.
    q.day = CivilFromDays(DaysFromCivil(LocalDate(q.now, q.zone)) + q.dayOffset);
    DrawScreen(pc, RiseSetLinesOf(q));
    // The sky's state and the countdowns follow the clock: the screen is
    // drawn again when the minute changes.
    const int minute = state.clockMinute;
    std::string key;
    while (key.empty() && state.clockMinute == minute) {
      key = pc.Inkey();
      Tick(state, pc);
    }
    // No key means that the minute changed: draw again with the same dayOffset.
    if (key.empty()) continue;
    if (!IsKey(key, 'D')) break;
    ++q.dayOffset;
  }
  RebuildMainScreen(state, pc);
}

}  // namespace hz
