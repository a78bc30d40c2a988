/*
 * Splits the printer definitions into nine-line blocks and joins a chosen block back into
 * configuration text.
 */
#include "print/printer_list.h"

namespace hz {

PrinterListRead ReadPrinterList(ItemReader& reader, std::vector<PrinterEntry>& list) {
  list.clear();
  int lineNumber = 0;
  while (!reader.AtEndOfFile()) {
    PrinterEntry entry;
    entry.name = reader.ReadLine();
    entry.lineNumber = ++lineNumber;
    const bool listed = !entry.name.empty();
    if (listed) entry.lines.push_back(entry.name);
    // An unlisted block is read to its end too, or the next block would start at the wrong line.
    for (int i = 1; i < kBlockLines && !reader.AtEndOfFile(); ++i) {
      std::string line = reader.ReadLine();
      ++lineNumber;
      if (listed) entry.lines.push_back(std::move(line));
    }
    if (!listed) continue;
    // Tested before adding, so exactly 120 listed printers still give kOk.
    if (static_cast<int>(list.size()) == kMaxPrinters) return PrinterListRead::kTooMany;
    list.push_back(std::move(entry));
  }
  return PrinterListRead::kOk;
}

std::string PrinterConfigText(const PrinterEntry& printer) {
  std::string out;
  for (const std::string& line : printer.lines) AppendLine(out, line);
  return out;
}

}  // namespace hz
