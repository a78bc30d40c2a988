/*
 * Reads one text at a prompt: InputEntryAt draws the prompt and takes a line, ParseInputEntry
 * accepts or refuses it, and a refusal goes round again until an entry is accepted or Escape is
 * pressed.
 */
#include "printsel/entry.h"

#include <algorithm>

namespace hz {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

InputEntry ParseInputEntry(std::string_view typed) {
  const std::string_view entry = Trim(typed);
  if (!entry.empty() && entry.front() == '"') {
    const std::string_view rest = entry.substr(1);
    const size_t close = rest.find('"');
    // Blanks inside the quotes stay, but with no closing quote those at the end are already
    // trimmed.
    if (close == std::string_view::npos) return {false, std::string(rest)};
    if (!Trim(rest.substr(close + 1)).empty()) return {true, {}};
    return {false, std::string(rest.substr(0, close))};
  }
  // So 12,5 is refused while "12,5" in quotes is taken as 12,5.
  if (entry.find(',') != std::string_view::npos) return {true, {}};
  return {false, std::string(entry)};
}

std::optional<std::string> InputEntryAt(Pc& pc, int row, int col, std::string_view prompt,
                                        int maxLength) {
  const std::string shown = std::string(prompt) + "? ";
  const int entryCol = col + static_cast<int>(shown.size());
  for (;;) {
    pc.PrintAt(row, col, shown);
    bool escaped = false;
    const std::string typed = pc.LineInput({}, maxLength, &escaped);
    if (escaped) return std::nullopt;
    const InputEntry entry = ParseInputEntry(typed);
    if (!entry.refused) return entry.text;
    // Over the whole row inside the frame, so that no earlier word shows on.
    std::string redo = "Redo from start";
    // Pads with blanks or cuts to the row's end; a column beyond it gives length 0 instead of a
    // negative number turned huge by the cast.
    redo.resize(static_cast<size_t>(std::max(0, Pc::kTextCols - col)), ' ');
    pc.PrintAt(row + 1, col, redo);
    pc.PrintAt(row, entryCol, std::string(static_cast<size_t>(maxLength), ' '));
  }
}

}  // namespace hz
