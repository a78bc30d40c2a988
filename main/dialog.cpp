#include "main/dialog.h"

#include "main/header.h"

namespace hz {

void MouseCall(MainState& state, Pc& pc) {
  if (!state.mousePresent) return;
  MouseRegs& r = state.mouseRegs;
  switch (r.function) {
    case 0:
      r.buttons = pc.MouseReset();
      break;
    case 1:
      pc.MouseShow();
      break;
    case 2:
      pc.MouseHide();
      break;
    case 3: {
      MouseState m = pc.MouseRead();
      r.buttons = m.buttons;
      r.x = m.x;
      r.y = m.y;
      break;
    }
    case 4:
      pc.MouseSetPosition(r.x, r.y);
      break;
    default:
      break;
  }
}

void RoamMouseCall(MainState& state, Pc& pc) {
  if (state.roamMode) MouseCall(state, pc);
}

void MouseCall(MainState& state, Pc& pc, int function) {
  state.mouseRegs.function = function;
  MouseCall(state, pc);
}

void RoamMouseCall(MainState& state, Pc& pc, int function) {
  state.mouseRegs.function = function;
  RoamMouseCall(state, pc);
}

void DialogBox(MainState& state, Pc& pc) {
  MouseCall(state, pc, 2);
  state.mapHidden = true;
  pc.Color(14, 5);
  const std::string rule(58, static_cast<char>(205));
  pc.PrintAt(10, 10, "\xC9" + rule + "\xBB");
  const std::string inside = "\xBA" + std::string(58, ' ') + "\xBA";
  for (int row = 11; row <= 19; ++row) pc.PrintAt(row, 10, inside);
  pc.PrintAt(20, 10, "\xC8" + rule + "\xBC");
}

std::string WaitMenuKey(MainState& state, Pc& pc) {
  return pc.WaitKey([&] { RefreshHeader(state, pc); });
}

std::string ReadLineAt(MainState& state, Pc& pc, int row, int col) {
  pc.Locate(row, col);
  return ReadLineHere(state, pc);
}

std::string ReadLineHere(MainState& state, Pc& pc) {
  return pc.LineInput([&] { RefreshHeader(state, pc); });
}

void PrintUnlessShown(Pc& pc, int row, int col, const std::string& text) {
  const std::string shown = pc.RowText(row);
  if (shown.compare(static_cast<std::size_t>(col - 1), text.size(), text) == 0) return;
  pc.PrintAt(row, col, text);
}

bool IsKey(const std::string& key, char upper) {
  return key.size() == 1 && (key[0] == upper || key[0] == upper - 'A' + 'a');
}

}  // namespace hz
