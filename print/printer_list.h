#pragma once
// The printer definitions "hzntprtr.def": blocks of nine lines each, counted
// from the top of the file with no other separator. Line 1 of a block is the
// printer's name; lines 2 to 9 are the eight control items of the printer
// configuration (print/printer_config.h) in the escape form. Lines are taken
// whole, blanks and commas included. A block whose first line is empty is not
// listed but still occupies nine lines.
#include <string>
#include <vector>

#include "common/items.h"

namespace hz {

constexpr const char* kPrinterDefinitionsFile = "hzntprtr.def";
constexpr int kMaxPrinters = 120;
constexpr int kBlockLines = 9;

struct PrinterEntry {
  std::string name;                // the whole first line of its block
  int lineNumber = 0;              // of that first line in the file, from 1
  std::vector<std::string> lines;  // the block as read: nine lines, fewer at the end of the file
};

enum class PrinterListRead { kOk, kTooMany };

// Reads the definitions from the start to the end into list (emptied first),
// the printers numbered from 1 in file order. Stops with kTooMany as soon as a
// listed printer beyond kMaxPrinters turns up; list then holds the first
// kMaxPrinters.
PrinterListRead ReadPrinterList(ItemReader& reader, std::vector<PrinterEntry>& list);

// The bytes of "hzntprtr.cfg" for a printer: its nine lines, each unchanged and
// ended with CR LF. The entry must hold nine lines.
std::string PrinterConfigText(const PrinterEntry& printer);

}  // namespace hz
