#pragma once
// The print menu of the main program ("P"), and what every print job shares:
// PrintJobSetup reads the chosen printer (hzntprtr.cfg) afresh, asks for draft
// or quality mode when the printer has a quality mode, and sends the set-up
// strings; FinishPrintJob hands the job over and tells in the dialog box where
// it went. A job that cannot start (no usable hzntprtr.cfg, a destination
// setting that cannot be used) sends nothing: its dialog box names the
// problem and waits for a key.
#include <string>

#include "common/pc/pc.h"

namespace hz {

struct MainState;

// "P": the print menu. "A" prints the bearing chart, "D" the documentation,
// "C" starts the printer selection program hzntslpr (which does not return);
// then the header and the map are redrawn.
void PrintMenu(MainState& state, Pc& pc);

// A print job: its PrintKind, the name the printer port gets for it, and the
// title its dialog boxes show at row 12.
struct PrintJobKind {
  char printKind;         // 'C' the bearing chart, 'N' the documentation
  const char* portTitle;  // "bearing-chart", "manual"
  int titleCol;
  const char* dialogTitle;
};

// Starts the job on the printer port. Returns false when nothing was sent:
// the reason has been shown and a key read.
bool PrintJobSetup(MainState& state, Pc& pc, const PrintJobKind& job);

// Ends the open job and hands it over; shows where it went (the PDF's name,
// the print system's answer) or why it failed, and waits for a key.
void FinishPrintJob(MainState& state, Pc& pc, const PrintJobKind& job);

// A message in a fresh dialog box under its title, then a key.
void ShowPrintMessage(MainState& state, Pc& pc, int titleCol, const std::string& title,
                      const std::string& message);

// "Printer  " and the printer's name, trailing blanks removed, centred on
// row 17 about column `centre` (column centre - length div 2).
void PrintPrinterLine(Pc& pc, const std::string& printerName, int centre);

}  // namespace hz
