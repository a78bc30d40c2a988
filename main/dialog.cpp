#include "main/dialog.h"

#include "main/mouse.h"
#include "main/tick.h"

namespace hz {

void DialogBox(MainState& state, Pc& pc) {
  MouseCall(state, pc, 2);
  state.shown = Shown::kDialog;
  pc.Color(14, 5);
  const std::string rule(58, static_cast<char>(205));
  pc.PrintAt(10, 10, "\xC9" + rule + "\xBB");
  const std::string inside = "\xBA" + std::string(58, ' ') + "\xBA";
  for (int row = 11; row <= 19; ++row) pc.PrintAt(row, 10, inside);
  pc.PrintAt(20, 10, "\xC8" + rule + "\xBC");
}

std::string WaitMenuKey(MainState& state, Pc& pc) {
  return pc.WaitKey([&] { Tick(state, pc); });
}

std::string ReadLineAt(MainState& state, Pc& pc, int row, int col) {
  pc.Locate(row, col);
  return ReadLineHere(state, pc);
}

std::string ReadLineHere(MainState& state, Pc& pc, int maxLength) {
  return pc.LineInput([&] { Tick(state, pc); }, maxLength);
}

bool IsKey(const std::string& key, char upper) {
  return key.size() == 1 && (key[0] == upper || key[0] == upper - 'A' + 'a');
}

}  // namespace hz
