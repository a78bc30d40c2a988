/*
 * Turns two field texts into an entry, places it in the line table and makes the file text from
 * that table. EntryOf brings code and target to equal length, and AddEntry relies on this to keep
 * "from" and "to" lines in step. The code's length and whether it equals its target choose the
 * group of lines.
 */
#include "editors/xref/xref_entry.h"

#include <algorithm>

namespace hz {

namespace {

constexpr std::string_view kMsgCommaOrQuote =
    " A code cannot hold a comma or a double quote. Please re-enter. ";
constexpr std::string_view kMsgBang = " A code cannot begin with '!'. Please re-enter. ";

struct Group {
  std::vector<int> lines;  // the "from" lines for a pair
  bool pair = false;
};

// For a pair, only the "from" lines are listed; the "to" line is the next one. The default case
// needs no pair, because EntryOf makes a longer code its own target.
Group GroupOf(const XrefEntry& entry) {
  const bool plain = entry.code == entry.target;
  switch (entry.code.size()) {
    case 2: return plain ? Group{{18, 19, 20, 21}, false} : Group{{10, 12, 14, 16}, true};
    case 3: return plain ? Group{{22, 23, 24, 25}, false} : Group{{26, 28, 30, 32}, true};
    default: return Group{{34, 35, 36, 37}, false};
  }
}

// Trailing blanks and control characters (bytes up to 32) cut, one character
// kept.
std::string CutEnd(std::string_view text) {
  size_t n = text.size();
  while (n > 1 && static_cast<unsigned char>(text[n - 1]) <= 32) --n;
  return std::string(text.substr(0, n));
}

// The length is tested before the code is added: a line of 118 characters takes one more
// 2-character code and is full at 120.
bool TakesEntry(const std::string& line) {
  return (!line.empty() && line[0] == '!') || static_cast<int>(line.size()) < kXrefFullLine;
}

std::string& Line(XrefTable& t, int k) { return t.lines[static_cast<size_t>(k - 1)]; }

}  // namespace

XrefTable ReadXrefTable(ItemReader& in) {
  XrefTable t;
  while (!in.NoMoreItems()) t.lines.push_back(in.ReadItem());
  // Counted before the padding, because XrefFileText must tell lines that were read from lines
  // that were added as room.
  t.linesRead = static_cast<int>(t.lines.size());
  if (t.lines.size() < static_cast<size_t>(kXrefTableLines)) t.lines.resize(kXrefTableLines);
  return t;
}

std::optional<XrefEntry> EntryOf(std::string_view codeField, std::string_view targetField) {
  if (codeField.empty() || codeField[0] == ' ') return std::nullopt;
  XrefEntry e;
  e.code = CutEnd(codeField);
  e.target = targetField.empty() || targetField[0] == ' ' ? e.code : CutEnd(targetField);
  if (e.code.size() < 2) e.code.resize(2, ' ');
  if (e.code.size() > 3) e.target = e.code;
  // Padding both alike keeps a plain code plain: "K" with an empty target gives "K " and "K ",
  // which GroupOf finds equal. A target "4Z5" for code "4X" becomes "4Z".
  e.target.resize(e.code.size(), ' ');
  return e;
}

std::optional<XrefRefusal> EntryRefusal(std::string_view codeField, std::string_view targetField) {
  const std::string_view fields[] = {codeField, targetField};
  for (int n = 1; n <= 2; ++n) {
    const std::string_view text = fields[n - 1];
    if (text.find_first_of(",\"") != std::string_view::npos)
      return XrefRefusal{n, std::string(kMsgCommaOrQuote)};
    // Only the start matters: codes are appended whole, so a "!" further inside one cannot become
    // the first character of a line.
    if (!text.empty() && text[0] == '!') return XrefRefusal{n, std::string(kMsgBang)};
  }
  return std::nullopt;
}

bool AddEntry(XrefTable& table, const XrefEntry& entry) {
  // The table grows before any reference to a line is taken, since a resize may move the strings.
  if (table.lines.size() < static_cast<size_t>(kXrefTableLines)) table.lines.resize(kXrefTableLines);
  const Group group = GroupOf(entry);
  for (int k : group.lines) {
    std::string& from = Line(table, k);
    if (!TakesEntry(from)) continue;
    if (!from.empty() && from[0] == '!') {
      from.clear();
      if (group.pair) Line(table, k + 1).clear();
    }
    if (group.pair) {
      std::string& to = Line(table, k + 1);
      // The target goes to the same place on the "to" line as the code on the
      // "from" line, also when the "to" line lost its trailing blanks.
      if (to.size() < from.size()) to.resize(from.size(), ' ');
      to += entry.target;
    }
    Line(table, k) += entry.code;
    return true;
  }
  return false;
}

std::string XrefFileText(const XrefTable& table) {
  std::string out;
  int lastHeld = 0;  // the last of the 45 lines that holds anything
  for (int k = 1; k <= kXrefLinesWritten && k <= static_cast<int>(table.lines.size()); ++k)
    if (!table.lines[static_cast<size_t>(k - 1)].empty()) lastHeld = k;
  for (int k = 1; k <= kXrefLinesWritten; ++k) {
    const std::string line =
        k <= static_cast<int>(table.lines.size()) ? table.lines[static_cast<size_t>(k - 1)] : std::string();
    if (k <= table.linesRead || !line.empty())
      AppendLine(out, ItemText(line));
    else
      AppendLine(out, k < lastHeld || k <= kXrefLinesMainReads ? "!" : "");
  }
  return out;
}

}  // namespace hz
