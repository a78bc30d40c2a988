/*
 * Draws the menu frame and collects the answers typed into it. Each key or line wait passes a
 * callback that runs Tick between polls. The line entries all end in BoxedLine, which takes its
 * limit from the cursor column, so the cursor must stand at the entry's start before it is called.
 */
#include "main/dialog.h"

#include <algorithm>

#include "main/mouse.h"
#include "main/tick.h"

namespace hz {

void DialogBox(MainState& state, Pc& pc) {
  MouseCall(state, pc, kMouseHide);
  state.shown = Shown::kDialog;
  pc.Color(colour::kYellow, colour::kMagenta);
  // 58 rule characters and two corners make the 60 columns from 10 to 69.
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

namespace {

// The echo stops at the box's inner edge: a character beyond is refused
// with a beep, so what is kept is what the box shows.
std::string BoxedLine(MainState& state, Pc& pc, int maxLength, bool* escaped) {
  constexpr int kInnerRight = 68;
  // Counts column 68 itself: a cursor at column 40 leaves 68 - 40 + 1 = 29 characters. Beyond the
  // edge the room is 0, not negative.
  const int room = std::max(0, kInnerRight - pc.CursorCol() + 1);
  return pc.LineInput([&] { Tick(state, pc); }, std::min(maxLength, room), escaped);
}

}  // namespace

std::string ReadLineHere(MainState& state, Pc& pc, int maxLength) {
  return BoxedLine(state, pc, maxLength, nullptr);
}

std::optional<std::string> EntryHere(MainState& state, Pc& pc, int maxLength) {
  bool escaped = false;
  std::string text = BoxedLine(state, pc, maxLength, &escaped);
  // An empty line without Escape is still returned as text, so callers can tell the two apart.
  if (escaped) return std::nullopt;
  return text;
}

std::optional<std::string> EntryAt(MainState& state, Pc& pc, int row, int col) {
  pc.Locate(row, col);
  return EntryHere(state, pc);
}

bool IsKey(const std::string& key, char upper) {
  // `upper` must be a capital letter A to Z. The size test turns down an empty key and strings of
  // several characters.
  return key.size() == 1 && (key[0] == upper || key[0] == upper - 'A' + 'a');
}

}  // namespace hz
