#pragma once
// hzntslpr, the printer selection program: lists the printers of
// "hzntprtr.def" fifteen to a page, copies the chosen printer's block into
// "hzntprtr.cfg" and starts the main program again.
#include <string>
#include <string_view>
#include <vector>

#include "common/pc/pc.h"
#include "print/printer_list.h"

namespace hz {

constexpr const char* kPrinterSelectScreen = "hzntslpr.ov1";
constexpr int kPageRows = 15;
constexpr int kFirstListRow = 6;  // row of the first printer on a page
constexpr int kListCol = 19;
constexpr int kPromptRow = 22;
constexpr int kPromptCol = 6;

// The program's state.
struct PrinterSelect {
  std::vector<PrinterEntry> printerList;  // printer n is printerList[n - 1]
  int lastConsidered = 0;  // number of the last printer considered for the screen
  int rowCount = 0;        // rows shown on the current page, 0 to 15
  bool pastListEnd = false;  // the prompt was reached after the last printer
  int chosenNow = 0;  // the printer hzntprtr.cfg holds now, 0 when none of the list
};

// Where the list marks the printer chosen now, after its name.
constexpr int kChosenMarkCol = 68;
constexpr const char* kChosenMark = "<- in use";

// The number of the printer whose block hzntprtr.cfg holds line for line, or 0
// (no such file, or a block that is none of the list's).
int ChosenPrinterNumber(const std::vector<PrinterEntry>& list);

// The word for an entry that names no printer, on the row under the prompt.
std::string NoSuchPrinterText(std::string_view entry, int printerCount);


// Clears the screen and loads "hzntslpr.ov1" at the place its header records,
// then sets yellow on magenta.
void LoadSelectScreen(Pc& pc);

// Writes the next printers onto the screen, up to a full page, from the one
// after the last considered (the first after the end of the list).
void ShowPage(Pc& pc, PrinterSelect& s);

// The page before: the last considered number goes back by a page and the rows
// shown, counting from the printer count at the end of the list.
void PageBack(PrinterSelect& s);

int RunPrinterSelect(Pc& pc);

}  // namespace hz
