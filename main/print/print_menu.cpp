/*
 * Runs the print menu and holds the steps and boxes that the print jobs share. A job calls
 * PrintJobSetup, writes its own bytes to the port and ends with FinishPrintJob; a false return
 * from the set-up means there is nothing to finish. Set-up leaves the chosen printer in
 * state.printer, where the job later finds its endOfJob string. Problems are turned into text and
 * shown by ShowPrintMessage, which wraps them to fit the box.
 */
#include "main/print/print_menu.h"

#include <algorithm>
#include <vector>

#include "common/pc/errors.h"
#include "main/commands.h"
#include "main/dialog.h"
#include "main/tick.h"
#include "main/map.h"
#include "main/print/bearing_chart.h"
#include "main/print/documentation.h"
#include "main/print/wall_map_job.h"
#include "main/state.h"
#include "print/printer_config.h"

namespace hz {
namespace {

constexpr int kMessageCol = 13;
constexpr int kMessageWidth = 54;  // inside the frame, a blank and more on each side
constexpr int kMessageRows = 4;    // rows 14 to 17

// The message in lines of at most kMessageWidth characters, broken at blanks
// (a word longer than a line, such as a path, is broken where it must be).
std::vector<std::string> Wrap(const std::string& message) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  // Each pass takes one word. Blanks at the end of the message give an empty word, which skips the
  // inner loop and adds no line.
  while (i < message.size()) {
    while (i < message.size() && message[i] == ' ') ++i;
    std::size_t end = message.find(' ', i);
    if (end == std::string::npos) end = message.size();
    std::string word = message.substr(i, end - i);
    i = end;
    // The word is tried again until it is placed: a line too full for it is stored first, then the
    // word meets an empty line. A word of 120 characters becomes two lines of 54 and starts a
    // third with 12, which the next word may join.
    while (!word.empty()) {
      // The room left on the line for a blank and the word; none when the
      // line is full (a line of exactly kMessageWidth leaves no room, not a
      // wrapped-around unsigned count).
      const std::size_t width = kMessageWidth;
      // A line of 50 leaves 54 - 50 - 1 = 3 characters; a line of 53 leaves none, since the blank
      // alone would fill it.
      const std::size_t room = line.empty() ? width : (line.size() + 1 >= width ? 0 : width - line.size() - 1);
      if (word.size() <= room) {
        line += (line.empty() ? "" : " ") + word;
        word.clear();
      } else if (line.empty()) {
        lines.push_back(word.substr(0, kMessageWidth));
        word.erase(0, kMessageWidth);
      } else {
        lines.push_back(line);
        line.clear();
      }
    }
  }
  // The last line is still unstored here. An empty or all-blank message returns no lines at all.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

void ShowPrintMessage(MainState& state, Pc& pc, int titleCol, const std::string& title,
                      const std::string& message) {
  DialogBox(state, pc);
  pc.Color(colour::kYellow, colour::kMagenta);
  pc.PrintAt(12, titleCol, title);
  std::vector<std::string> lines = Wrap(message);
  if (static_cast<int>(lines.size()) > kMessageRows) {
    lines.resize(kMessageRows);
    std::string& last = lines.back();
    // Cutting to 51 characters first keeps the line within 54 with its dots; a shorter line keeps
    // all its text and still gets them, to show that more followed.
    last = last.substr(0, kMessageWidth - 3) + "...";
  }
  for (std::size_t k = 0; k < lines.size(); ++k)
    pc.PrintAt(14 + static_cast<int>(k), kMessageCol, lines[k]);
  pc.PrintAt(19, kMessageCol, "Press any key to go on.");
  // A key typed before the message appeared would otherwise dismiss it unread.
  pc.FlushKeys();
  WaitMenuKey(state, pc);
}

void PrintPrinterLine(Pc& pc, const std::string& printerName, int centre) {
  std::string p = "Printer  " + printerName;
  while (!p.empty() && p.back() == ' ') p.pop_back();
  // A long name is cut so that the line stays inside the frame.
  if (p.size() > 56) p.resize(56);
  // The limit matters for a long line about a low centre: 56 characters about column 30 would
  // start at 30 - 28 = 2 and are moved to 11.
  const int col = std::max(11, centre - static_cast<int>(p.size()) / 2);
  pc.PrintAt(17, col, p);
}

void PrintMenu(MainState& state, Pc& pc) {
  DialogBox(state, pc);
  pc.PrintAt(12, 20, "***  Print select  ***");
  pc.PrintAt(14, 22, "dx (A)ntenna bearing list ");
  pc.PrintAt(15, 22, "print (D)ocumentation for Horizonet");
  pc.PrintAt(16, 22, "(C)onfigure printer");
  pc.PrintAt(17, 22, "(W)all map");
  const std::string key = WaitMenuKey(state, pc);
  if (IsKey(key, 'D')) PrintDocumentation(state, pc);
  if (IsKey(key, 'C')) {
    // This has to come before StartProgram, which does not return here.
    CloseAllFiles(state);
    pc.StartProgram("hzntslpr.exe");
  }
  if (IsKey(key, 'A')) BearingChart(state, pc);
  if (IsKey(key, 'W')) WallMapJob(state, pc);
  // Reached for a key that names no item as well, so such a key just closes the menu.
  Tick(state, pc);
  RedrawMap(state, pc);
}

bool PrintJobSetup(MainState& state, Pc& pc, const PrintJobKind& job) {
  const int titleCol = job.titleCol;
  const std::string titleText = job.dialogTitle;
  PrinterConfigRead read = LoadPrinterConfig();
  if (!read.config) {
    ShowPrintMessage(state, pc, titleCol, titleText, "Nothing was printed. " + read.problem);
    return false;
  }
  state.printer = *read.config;
  try {
    // Opened before the mode question, so that a destination that cannot be used is reported
    // without asking anything.
    pc.PrinterOpen(job.portTitle);
  } catch (const PrinterFault& f) {
    ShowPrintMessage(state, pc, titleCol, titleText, "Nothing was printed. " + f.message);
    return false;
  } catch (const FileError& e) {
    ShowPrintMessage(state, pc, titleCol, titleText, "Nothing was printed. " + e.Describe() + ".");
    return false;
  }
  if (!state.printer.qualityMode.empty()) {
    pc.PrintAt(16, 28, "Select Print mode: (D)raft");
    pc.PrintAt(17, 35, "            (Q)uality");
    const std::string key = pc.WaitKey();
    // Every key but "Q" means draft; Escape does not cancel, as the job is already open.
    state.printMode = IsKey(key, 'Q') ? "Q" : "D";
  }
  // This waits until the mode is settled, because the bytes depend on printMode.
  pc.PrinterWriteControl(JobSetupBytes(state.printer, job.printKind, state.printMode));
  return true;
}

void FinishPrintJob(MainState& state, Pc& pc, const PrintJobKind& job) {
  std::string report;
  try {
    // The port's answer and both kinds of failure end up in one report; an empty one shows no box
    // and waits for no key.
    report = pc.PrinterClose();
  } catch (const PrinterFault& f) {
    report = "The job was not printed: " + f.message;
  } catch (const FileError& e) {
    report = "The job was not printed: " + e.Describe() + ".";
  }
  if (!report.empty()) ShowPrintMessage(state, pc, job.titleCol, job.dialogTitle, report);
}

}  // namespace hz
