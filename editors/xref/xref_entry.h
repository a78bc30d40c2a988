#pragma once
// The cross-reference editor's line table and what an entry does to it.
//
// The table holds the lines of hzntATL.XRF as read (line k is lines[k - 1]),
// with room for at least 100. The user lines the editor adds to are 10 to 37:
//   plain 2-character codes   18, 19, 20, 21
//   plain 3-character codes   22, 23, 24, 25
//   plain 4-character codes   34, 35, 36, 37
//   2-character translations  "from" and "to" lines 10/11, 12/13, 14/15, 16/17
//   3-character translations  26/27, 28/29, 30/31, 32/33
// A line takes an entry when it begins with "!" (it holds no codes; it is
// emptied first, and for a pair its "to" line too) or is shorter than 120
// characters. The code is appended to the first line of its group that takes
// it, and for a translation the target to the "to" line, at the same place.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/items.h"

namespace hz {

constexpr int kXrefTableLines = 100;  // room in the table
constexpr int kXrefLinesWritten = 45;
constexpr int kXrefLinesMainReads = 37;  // the lines the main program reads at start-up
constexpr int kXrefFullLine = 120;    // a line this long takes no more codes

struct XrefTable {
  std::vector<std::string> lines;  // at least kXrefTableLines entries
  int linesRead = 0;               // the lines the file held
};

// Reads the file to its end, one item into each line from line 1 (leading
// blanks dropped, empty lines passed over). Every line of a longer file is
// kept.
XrefTable ReadXrefTable(ItemReader& in);

struct XrefEntry {
  std::string code;
  std::string target;
};

// The entry the two field texts give, or nothing when the code is empty or
// begins with a blank: the trailing blanks and control characters cut from
// code and target (one character kept); an empty target or one beginning with
// a blank is the code; the code padded to 2 characters; a code of 4 is its own
// target; the target padded and cut to the code's length.
std::optional<XrefEntry> EntryOf(std::string_view codeField, std::string_view targetField);

// The message for field texts that would break the file's item rules when it
// is read again (a comma or a double quote anywhere, a "!" at the start, which
// marks a line without codes), or nothing.
struct XrefRefusal {
  int field = 1;  // 1 the code, 2 the target
  std::string message;
};
std::optional<XrefRefusal> EntryRefusal(std::string_view codeField, std::string_view targetField);

// Adds the entry to the first line of its group that takes it; false (nothing
// changed) when every line of the group is full.
bool AddEntry(XrefTable& table, const XrefEntry& entry);

// The file text: lines 1 to 45, each with CR LF. A line as read is written so
// that it reads back as it is. A line beyond those read that holds nothing is
// "!" up to line 37, which the main program reads, and where a line after it
// holds codes (an empty line would be passed over and move every later line
// up); otherwise it is empty.
std::string XrefFileText(const XrefTable& table);

}  // namespace hz
