#include "main/loop.h"
#include "common/pc/keys.h"

#include "main/antenna/antenna_menu.h"
#include "main/commands.h"
#include "main/dialog.h"
#include "main/globe/globe_screen.h"
#include "main/mouse.h"
#include "main/tick.h"
#include "main/header.h"
#include "main/map.h"
#include "main/mode.h"
#include "main/propagation/estimate_screen.h"
#include "main/propagation/muf_menu.h"
#include "core/roam_cursor.h"
#include "main/print/print_menu.h"
#include "main/target_display.h"
#include "main/target_entry.h"
#include "main/wsjtx/wsjtx_follow.h"

namespace hz {
namespace {

// What the rest of a ROAM-mode pass does after the mouse was read.
enum class RoamStep { kReadKey, kTargetLines, kNextPass };

// ROAM mode's mouse handling. A button shows the current estimate for the
// point the previous pass took from the cursor, then the map again, and the
// next pass begins; a press already answered (the one that closed the
// estimate) is passed over until it is released. A pointer wrapped
// vertically sends the pass straight to the target lines. The wraps belong to
// the map in the window: while the pointer is elsewhere on the desktop it is
// left alone, and the target stays at the cursor's place.
RoamStep FollowMouse(MainState& state, Pc& pc) {
  RoamMouseCall(state, pc, kMouseShow);
  RoamMouseCall(state, pc, kMouseRead);
  MouseRegs& r = state.mouseRegs;
  if (r.buttons > 0 && !state.buttonAnswered) {
    state.buttonAnswered = true;
    CurrentEstimateScreen(state, pc);
    Tick(state, pc);
    RedrawMap(state, pc);
    return RoamStep::kNextPass;
  }
  if (r.buttons <= 0) state.buttonAnswered = false;
  if (r.inside && WrapRoamX(r.x)) {
    RoamMouseCall(state, pc, kMouseMoveTo);
    RoamMouseCall(state, pc, kMouseRead);
  }
  if (r.inside && WrapRoamY(r.y)) {
    RoamMouseCall(state, pc, kMouseMoveTo);
    return RoamStep::kTargetLines;
  }
  RoamPoint p = RoamTarget(r.x, r.y);
  state.roamLat = p.lat;
  state.roamLon = p.lon;
  state.cursorX = static_cast<float>(r.x);
  state.cursorY = static_cast<float>(r.y);
  return RoamStep::kReadKey;
}

enum class Dispatch { kGoOn, kNextPass, kLeave };

// T asks for a target in either mode: in ROAM mode it switches to PROMPT mode
// first, as the introduction promises, and back again when the lookup is
// given up with Escape.
void EnterTargetFromAnyMode(MainState& state, Pc& pc) {
  const bool wasRoaming = state.roamMode;
  if (wasRoaming) {
    state.roamMode = false;
    PrintCommandRow(pc, false);
    // The lines of the point under the pointer go, as the mode menu clears them.
    pc.PrintAt(23, 2, std::string(77, ' '));
    pc.PrintAt(24, 2, std::string(77, ' '));
  }
  if (!EnterTarget(state, pc) && wasRoaming) state.roamMode = true;
}

Dispatch RunCommand(MainState& state, Pc& pc, const std::string& key) {
  if (IsKey(key, 'X')) {
    if (ExitCommand(state, pc)) return Dispatch::kLeave;
  }
  if (IsKey(key, 'M')) ModeMenu(state, pc);
  if (IsKey(key, 'P')) PrintMenu(state, pc);
  if (IsKey(key, 'T')) EnterTargetFromAnyMode(state, pc);
  if (IsKey(key, 'U')) MufMenu(state, pc);
  if (IsKey(key, 'F')) MasterFileMenu(state, pc);
  if (IsKey(key, 'A')) AntennaMenu(state, pc);
  if (IsKey(key, 'G')) {
    GlobeScreen(state, pc);
    Tick(state, pc);
    RedrawMap(state, pc);
  }
  if (state.roamMode && key::ScanCodeOf(key) >= 0) {
    if (auto direction = RoamDirectionOfScanCode(key::ScanCodeOf(key))) {
      MoveRoamCursor(*direction, state.cursorX, state.cursorY);
      state.mouseRegs.x = RoamPixel(state.cursorX);
      state.mouseRegs.y = RoamPixel(state.cursorY);
      RoamMouseCall(state, pc, kMouseMoveTo);
      PrintToLine(state, pc);
      return Dispatch::kNextPass;
    }
  }
  return Dispatch::kGoOn;
}

}  // namespace

std::string CommandLineText(bool roamMode) {
  return std::string("(M)ode  m(U)f (P)rint (F)ile  e(X)it  ") +
         (roamMode ? "        " : "(T)arget") + " (A)ntenna (G)lobe";
}

std::string ModeMarkerText(bool roamMode) { return roamMode ? "  ROAM" : "PROMPT"; }

void PrintCommandRow(Pc& pc, bool roamMode) {
  // One text from column 2 to the marker's end: the blanks between the
  // commands and the marker cover the title box's lower edge as the texts do.
  std::string row = CommandLineText(roamMode);
  row.resize(static_cast<std::size_t>(kModeMarkerColumn - 2), ' ');
  pc.Color(colour::kYellow, colour::kMagenta);
  pc.PrintAt(3, 2, row + ModeMarkerText(roamMode));
}

bool MainPass(MainState& state, Pc& pc) {
  Tick(state, pc);
  FollowWsjtxLink(state, pc);
  if (!state.mousePresent) state.roamMode = false;
  PrintCommandRow(pc, state.roamMode);
  state.mouseRegs.function = state.roamMode ? kMouseShow : kMouseHide;
  if (!state.roamMode) MouseCall(state, pc);
  RoamMouseCall(state, pc);

  RoamStep step = RoamStep::kReadKey;
  if (state.roamMode) step = FollowMouse(state, pc);
  if (step == RoamStep::kNextPass) return true;
  if (step == RoamStep::kReadKey) {
    const std::string key = pc.Inkey();
    Tick(state, pc);
    if (!key.empty()) {
      switch (RunCommand(state, pc, key)) {
        case Dispatch::kLeave: return false;
        case Dispatch::kNextPass: return true;
        case Dispatch::kGoOn: break;
      }
    }
  }
  RoamMouseCall(state, pc, kMouseShow);
  PrintToLine(state, pc);
  PrintRangeLine(state, pc);
  return true;
}

int MainLoop(MainState& state, Pc& pc) {
  while (MainPass(state, pc)) {
  }
  return 0;
}

}  // namespace hz
