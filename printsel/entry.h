#pragma once
// The entry at the printer prompt, read the way an INPUT statement of the PC's
// BASIC reads one text: the prompt is followed by "? ", the typed text is
// trimmed, a text in double quotes is taken without them, and an entry holding
// a comma outside quotes is refused with "Redo from start" and asked again.
#include <optional>
#include <string>
#include <string_view>

#include "common/pc/pc.h"

namespace hz {

struct InputEntry {
  bool refused = false;  // "Redo from start"
  std::string text;
};

// The entry a typed line gives: leading and trailing blanks removed; when it
// starts with a double quote, the text up to the next double quote (or to the
// end when there is none), and the entry is refused when anything but blanks
// follows the closing quote; otherwise refused when it holds a comma.
InputEntry ParseInputEntry(std::string_view typed);

// Writes prompt + "? " at the row and column and reads a line of at most
// maxLength characters until an entry is accepted. A refused entry puts
// "Redo from start" at the same column of the next row, blanks the typed text
// and asks again. Escape gives the entry up: nullopt.
std::optional<std::string> InputEntryAt(Pc& pc, int row, int col, std::string_view prompt,
                                        int maxLength);

}  // namespace hz
