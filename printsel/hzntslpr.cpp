#include "printsel/hzntslpr.h"

#include <algorithm>
#include <string>

#include "common/pc/errors.h"
#include "common/files.h"
#include "core/format.h"
#include "core/number_text.h"
#include "print/printer_config.h"
#include "core/rounding.h"
#include "common/screen_image.h"
#include "printsel/entry.h"

namespace hz {

namespace {

constexpr const char* kPrompt = "Select printer #: ";
// The entry runs from column 26 to column 78, inside the frame.
constexpr int kEntryLength = 53;
constexpr const char* kListTemplate = "### \\                                          \\";

// The byte offset into text screen memory of a segment:offset address on the
// colour (0xB800) or the monochrome (0xB000) page; both are the same cells.
long TextOffsetOf(int segment, int offset) {
  const long address = static_cast<long>(segment) * 16 + offset;
  const long page = address >= 0xB8000 ? 0xB8000 : 0xB0000;
  return address - page;
}

[[noreturn]] void ReturnToMain(Pc& pc) {
  pc.Cls();
  pc.StartProgram("hznt.exe");
}

// A problem that keeps the printer choice as it was: two lines of explanation
// in the prompt area, a key, then back to the main program.
[[noreturn]] void GiveUp(Pc& pc, const std::string& what, const std::string& hint) {
  const std::string blank(78, ' ');
  for (int row = kPromptRow; row <= kPromptRow + 2; ++row) pc.PrintAt(row, 2, blank);
  pc.PrintAt(kPromptRow, kPromptCol, what);
  pc.PrintAt(kPromptRow + 1, kPromptCol, hint);
  pc.PrintAt(kPromptRow + 2, kPromptCol, "Hit any key to return to the main program.");
  pc.FlushKeys();
  pc.WaitKey();
  ReturnToMain(pc);
}

void ReadDefinitions(Pc& pc, PrinterSelect& s) {
  const std::string unchanged = "The printer choice stays as it was.";
  PrinterListRead read;
  try {
    std::unique_ptr<ItemReader> reader = OpenItems(kPrinterDefinitionsFile);
    read = ReadPrinterList(*reader, s.printerList);
  } catch (const FileError& e) {
    if (e.code == kFileNotFound)
      GiveUp(pc, "There is no printer list (hzntprtr.def) in this directory.", unchanged);
    GiveUp(pc, std::string("The printer list hzntprtr.def cannot be read: ") + e.Message() + ".",
           unchanged);
  }
  if (read == PrinterListRead::kTooMany)
    GiveUp(pc,
           "hzntprtr.def lists more than " + std::to_string(kMaxPrinters) +
               " printers; remove some of them.",
           unchanged);
}

int PrinterCount(const PrinterSelect& s) { return static_cast<int>(s.printerList.size()); }

// Copies the chosen printer's block into "hzntprtr.cfg" and starts the main
// program.
[[noreturn]] void ChoosePrinter(Pc& pc, const PrinterSelect& s, int number) {
  const PrinterEntry& printer = s.printerList[static_cast<size_t>(number - 1)];
  if (static_cast<int>(printer.lines.size()) < kBlockLines)
    GiveUp(pc,
           "The definition of printer " + std::to_string(number) +
               " in hzntprtr.def ends before its ninth line.",
           "The printer choice stays as it was.");
  RewriteFile(kPrinterConfigFile, PrinterConfigText(printer));
  ReturnToMain(pc);
}

// The lines of a text, each without its CR LF (or LF).
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    from = end + 1;
  }
  return lines;
}

}  // namespace

int ChosenPrinterNumber(const std::vector<PrinterEntry>& list) {
  std::vector<std::string> chosen;
  try {
    chosen = LinesOf(ReadWholeFile(kPrinterConfigFile));
  } catch (const FileError&) {
    return 0;
  }
  if (chosen.size() > static_cast<size_t>(kBlockLines)) chosen.resize(kBlockLines);
  for (size_t n = 0; n < list.size(); ++n)
    if (list[n].lines == chosen) return static_cast<int>(n) + 1;
  return 0;
}

std::string NoSuchPrinterText(std::string_view entry, int printerCount) {
  constexpr size_t kShownEntry = 12;
  std::string shown(entry.substr(0, kShownEntry));
  if (entry.size() > kShownEntry) shown += "...";
  if (printerCount == 0) return "No printer " + shown + ": the list is empty; X returns.";
  return "No printer " + shown + ": type a number from 1 to " + std::to_string(printerCount) +
         ", or X.";
}

void LoadSelectScreen(Pc& pc) {
  pc.Cls();
  const ScreenImage image = LoadScreenImage(kPrinterSelectScreen);
  const long at = TextOffsetOf(image.segment, image.offset);
  if (at < 0 || at >= Pc::kTextBytes) throw FileError{kBadFileMode, kPrinterSelectScreen};
  pc.LoadTextMemory(static_cast<size_t>(at), image.data.data(), image.data.size());
  pc.Color(colour::kYellow, colour::kMagenta);
}

void ShowPage(Pc& pc, PrinterSelect& s) {
  const int count = PrinterCount(s);
  for (;;) {
    if (s.lastConsidered > count) s.lastConsidered = 0;
    s.lastConsidered = std::max(s.lastConsidered + 1, 1);
    if (s.lastConsidered > count) {
      s.pastListEnd = true;
      return;
    }
    ++s.rowCount;
    const PrinterEntry& printer = s.printerList[static_cast<size_t>(s.lastConsidered - 1)];
    const int row = s.rowCount + kFirstListRow - 1;
    pc.PrintAt(row, kListCol, FormatTemplate(kListTemplate, {s.lastConsidered, printer.name}));
    if (s.lastConsidered == s.chosenNow) pc.PrintAt(row, kChosenMarkCol, kChosenMark);
    if (s.rowCount >= kPageRows) {
      s.pastListEnd = false;
      return;
    }
  }
}

void PageBack(PrinterSelect& s) {
  const int last = s.pastListEnd ? PrinterCount(s) : s.lastConsidered;
  s.lastConsidered = last - kPageRows - s.rowCount;
}

int RunPrinterSelect(Pc& pc) {
  PrinterSelect s;
  pc.SetCursor(false);
  LoadSelectScreen(pc);
  ReadDefinitions(pc, s);
  s.chosenNow = ChosenPrinterNumber(s.printerList);
  std::string notice;  // shown under the prompt for an entry that was not taken
  for (;;) {
    ShowPage(pc, s);
    if (!notice.empty()) pc.PrintAt(kPromptRow + 1, kPromptCol, notice);
    notice.clear();
    const std::optional<std::string> typed =
        InputEntryAt(pc, kPromptRow, kPromptCol, kPrompt, kEntryLength);
    // Escape, like X, returns with the printer choice as it was.
    if (!typed) ReturnToMain(pc);
    const std::string& entry = *typed;
    if (!entry.empty() && (entry[0] == 'X' || entry[0] == 'x')) ReturnToMain(pc);
    if (entry == "P" || entry == "p") {
      PageBack(s);
    } else if (!entry.empty()) {
      const float n = NumberValue(entry);
      if (n >= 1.0f && n <= static_cast<float>(PrinterCount(s)))
        ChoosePrinter(pc, s, static_cast<int>(RoundHalfEven(n)));
      notice = NoSuchPrinterText(entry, PrinterCount(s));
    }
    // An empty entry, the page before, or a number that names no printer: the
    // screen afresh and on with the paging.
    s.rowCount = 0;
    LoadSelectScreen(pc);
  }
}

}  // namespace hz
