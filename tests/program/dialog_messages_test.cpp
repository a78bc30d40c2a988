// Every message of the five programs' dialogs stays inside its box: one row a
// message, from the places in the code that show one (the main program's
// dialog box at rows 10 to 20, columns 10 to 69; the printer chooser's prompt
// rows under its list; the editors' message line and their form frames). Each
// row makes the situation in a copy of the delivered working directory, runs
// the program on its keys, and checks that the box's frame is whole (a text
// running out of the box overwrites a border or wraps through the left one) and
// that the whole message stands inside the box (nothing cut off).
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editors/atlas/hzntedtg.h"
#include "editors/home/hzntedhm.h"
#include "editors/xref/hzntedxr.h"
#include "editors/xref/xref_entry.h"
#include "common/files.h"
#include "forms/form_messages.h"
#include "main/hznt.h"
#include "print/destination.h"
#include "print/printer_config.h"
#include "print/printer_list.h"
#include "printsel/hzntslpr.h"
#include "tests/support/headless_run.h"

namespace hz {
namespace {

using test::HeadlessRun;
using test::RunOptions;
using test::WorkDir;

// A box on the text screen, its frame rows and columns included (1-based).
struct Box {
  int top, left, bottom, right;
  bool framed;  // drawn in box characters; otherwise a bare run of rows
};

constexpr Box kMainDialog{10, 10, 20, 69, true};
constexpr Box kChooserPrompt{21, 1, 25, 80, true};
constexpr Box kFormFrame{1, 1, 24, 80, true};
constexpr Box kFormMessageLine{25, 1, 25, 80, false};
constexpr Box kAtlasMessages{22, 1, 25, 80, true};
constexpr Box kWholeScreen{1, 1, 25, 80, false};

bool IsFrameCell(unsigned char c) { return c >= 0xB3 && c <= 0xDA; }

// What is wrong with the box's frame on the screen, or "".
std::string FrameFault(const HeadlessRun& run, const Box& box) {
  if (!box.framed) return "";
  for (int r = box.top; r <= box.bottom; ++r) {
    const std::string row = run.Row(r);
    for (int c = box.left; c <= box.right; ++c) {
      const bool edge = r == box.top || r == box.bottom || c == box.left || c == box.right;
      if (edge && !IsFrameCell(static_cast<unsigned char>(row[static_cast<size_t>(c - 1)])))
        return "the frame is broken at row " + std::to_string(r) + ", column " + std::to_string(c) + ": " +
               test::Utf8(row);
    }
  }
  return "";
}

std::string WithoutBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

// The inside of the box, its rows one after the other, blanks dropped: a
// message broken over rows (at blanks or inside a long word) reads whole.
std::string Inside(const HeadlessRun& run, const Box& box) {
  const int inset = box.framed ? 1 : 0;
  std::string text;
  for (int r = box.top + inset; r <= box.bottom - inset; ++r)
    text += run.Text(r, box.left + inset, box.right - box.left + 1 - 2 * inset);
  return WithoutBlanks(text);
}

enum class Program { kMain, kHomeEditor, kAtlasEditor, kXrefEditor, kPrinterChooser };

struct Case {
  const char* what;
  Program program;
  std::function<void(const WorkDir&)> setUp;  // after the delivered files are copied
  std::string keys;
  Box box;
  // The message, as the program words it; computed in the working directory
  // after setUp where the text comes from a file's state.
  std::function<std::string()> message;
  Box frame = kWholeScreen;  // a second frame that must stay whole (the editors' form)
};

std::function<std::string()> Text(std::string text) {
  return [text] { return text; };
}

std::function<std::string()> NotPrinted() {
  return [] { return "Nothing was printed. " + LoadPrinterConfig().problem; };
}

void Remove(const WorkDir& dir, const std::string& name) { std::filesystem::remove(dir.Path() + "/" + name); }

// The delivered printer configuration with one item changed.
void ConfigItem(const WorkDir& dir, int item, const std::string& value) {
  std::string text = dir.Read("hzntprtr.cfg"), out;
  int n = 1;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find("\r\n", at);
    const std::string line = text.substr(at, end - at);
    out += (n == item ? value : line) + "\r\n";
    at = end + 2;
    ++n;
  }
  dir.Write("hzntprtr.cfg", out);
}

// A printer list of `count` copies of the delivered first definition.
void ManyPrinters(const WorkDir& dir, int count) {
  const std::string config = dir.Read("hzntprtr.cfg");
  std::string list;
  for (int k = 0; k < count; ++k) list += config;
  dir.Write("hzntprtr.def", list);
}

const std::string kLongDir = "a-folder-for-the-station-printouts-with-a-long-name/and-one-more-level";

std::vector<Case> Cases() {
  const auto lpt = [](std::string setting) {
    return [setting](const WorkDir& dir) { dir.Write("hzntlpt.cfg", setting + "\r\n"); };
  };
  return {
      // The main program's print jobs: the printer configuration.
      {"chart, no hzntprtr.cfg", Program::kMain, [](const WorkDir& d) { Remove(d, "hzntprtr.cfg"); }, "pa",
       kMainDialog, NotPrinted()},
      {"manual, no hzntprtr.cfg", Program::kMain, [](const WorkDir& d) { Remove(d, "hzntprtr.cfg"); }, "pd",
       kMainDialog, NotPrinted()},
      {"chart, hzntprtr.cfg cut short", Program::kMain,
       [](const WorkDir& d) { d.Write("hzntprtr.cfg", "Plain text\r\n\"\"\r\n\"\"\r\n"); }, "pa", kMainDialog,
       NotPrinted()},
      {"chart, an escape that is no byte", Program::kMain, [](const WorkDir& d) { ConfigItem(d, 4, "\"\\999\""); },
       "pa", kMainDialog, NotPrinted()},
      {"chart, hzntprtr.cfg a folder", Program::kMain,
       [](const WorkDir& d) {
         Remove(d, "hzntprtr.cfg");
         std::filesystem::create_directory(d.Path() + "/hzntprtr.cfg");
       },
       "pa", kMainDialog, NotPrinted()},
      // The print destination of hzntlpt.cfg.
      {"chart, an unknown destination", Program::kMain, lpt("teleprinter"), "pa", kMainDialog,
       Text("Nothing was printed. hzntlpt.cfg: unknown destination \"teleprinter\" (use pdf, spooler, raw, device or "
            "file)")},
      {"chart, a printer device that is not there", Program::kMain,
       lpt("device /dev/no-such-printer-of-this-station/lp0"), "pa", kMainDialog,
       Text("The job was not printed: hzntlpt.cfg: device /dev/no-such-printer-of-this-station/lp0 does not exist")},
      {"chart, a PDF folder that is not there", Program::kMain, lpt("pdf " + kLongDir), "pa", kMainDialog,
       Text("The job was not printed: hzntlpt.cfg: the PDF directory " + kLongDir + " does not exist")},
      {"chart, a PDF in a long folder", Program::kMain,
       [](const WorkDir& d) {
         std::filesystem::create_directories(d.Path() + "/" + kLongDir);
         d.Write("hzntlpt.cfg", "pdf " + kLongDir + "\r\n");
       },
       // The box names the PDF by its whole path; its folder and name fit.
       "pa", kMainDialog, Text(kLongDir + "/bearing-chart-2024-03-15-070000.pdf")},
      {"chart, a file that is a folder", Program::kMain,
       [](const WorkDir& d) {
         std::filesystem::create_directory(d.Path() + "/printout");
         d.Write("hzntlpt.cfg", "file printout\r\n");
       },
       "pa", kMainDialog, Text("The job was not printed: Cannot write printout: Is a directory")},
      {"manual, no hzntdocm.doc", Program::kMain, [](const WorkDir& d) { Remove(d, "hzntdocm.doc"); }, "pd",
       kMainDialog, Text("Nothing was printed. ")},
      // The propagation menu and the sunspot entry.
      {"current estimate, no target", Program::kMain, nullptr, "mpuc", kMainDialog,
       Text("No target yet: choose one with (T)arget")},
      {"sunspot number out of range", Program::kMain, nullptr, "us99999{Enter}", kMainDialog,
       Text("Not taken: SS# must lie from -32768 to 32767")},
      {"sunspot entry that is no number", Program::kMain, nullptr, "usabc{Enter}", kMainDialog,
       Text("Not taken: type a number, or - and the flux")},
      {"sunspot number stored", Program::kMain, nullptr, "us50{Enter}", kMainDialog,
       Text("SS# is now 50.  Press any key")},
      // The target lookup and the selection list.
      {"a prefix that is not found", Program::kMain, nullptr, "mpt" + std::string(32, 'Q') + "{Enter}{Enter}",
       kMainDialog, Text("QQQ Not Found")},  // the call-sign rules keep three letters
      {"the list's limit", Program::kMain, nullptr, "mpt{Enter}A{Enter}", kMainDialog,
       Text("System MAX of 250 records selected")},
      {"the temporary home off the globe", Program::kMain, nullptr,
       "mtAB{Enter}X{Enter}999{Enter}0{Enter}E{Enter}0{Enter}0{Enter}N{Enter}", kMainDialog,
       Text("Not on the globe: N/S 0-90, E/W 0-180")},
      // The printer chooser's prompt rows.
      {"chooser, no printer list", Program::kPrinterChooser, [](const WorkDir& d) { Remove(d, "hzntprtr.def"); },
       "", kChooserPrompt,
       Text("There is no printer list (hzntprtr.def) in this directory. The printer choice stays as it was.")},
      {"chooser, the list a folder", Program::kPrinterChooser,
       [](const WorkDir& d) {
         Remove(d, "hzntprtr.def");
         std::filesystem::create_directory(d.Path() + "/hzntprtr.def");
       },
       "", kChooserPrompt, Text("The printer list hzntprtr.def cannot be read: ")},
      {"chooser, too many printers", Program::kPrinterChooser,
       [](const WorkDir& d) { ManyPrinters(d, kMaxPrinters + 1); }, "", kChooserPrompt,
       Text("hzntprtr.def lists more than " + std::to_string(kMaxPrinters) + " printers; remove some of them.")},
      {"chooser, a definition cut short", Program::kPrinterChooser,
       [](const WorkDir& d) { d.Write("hzntprtr.def", "Short printer\r\n\"\"\r\n"); }, "1{Enter}",
       kChooserPrompt, Text("The definition of printer 1 in hzntprtr.def ends before its ninth line.")},
      {"chooser, a number that names no printer", Program::kPrinterChooser, nullptr,
       std::string(17, '9') + "{Enter}", kChooserPrompt,
       [] {
         std::vector<PrinterEntry> printers;
         ReadPrinterList(*OpenItems("hzntprtr.def"), printers);
         return "No printer " + std::string(12, '9') + "...: type a number from 1 to " +
                std::to_string(printers.size()) + ", or X.";
       }},
      {"chooser, an entry that is no number", Program::kPrinterChooser, nullptr, "1,2{Enter}", kChooserPrompt,
       Text("Redo from start")},
      // The editors' message line, under the form's frame.
      {"home editor, a letter in a number", Program::kHomeEditor, nullptr, "{Enter}{Enter}a", kFormMessageLine,
       Text(std::string(kMsgNumericOnly)), kFormFrame},
      {"home editor, a latitude beyond 90", Program::kHomeEditor, nullptr, "{Enter}{Enter}99{Enter}",
       kFormMessageLine, Text(std::string(kMsgMaximum) + " 90"), kFormFrame},
      {"cross-reference editor, a comma in a code", Program::kXrefEditor, nullptr, "A,{Esc}", kFormMessageLine,
       [] { return EntryRefusal("A,", "")->message; }, kFormFrame},
      {"cross-reference editor, a code with '!'", Program::kXrefEditor, nullptr, "!A{Esc}", kFormMessageLine,
       [] { return EntryRefusal("!A", "")->message; }, kFormFrame},
      {"cross-reference editor, the entry's report", Program::kXrefEditor, nullptr, "ZZ9{Esc}", kFormFrame,
       Text("Entries added: 1")},
      {"atlas editor, the resort question", Program::kAtlasEditor, nullptr, "{F7}", kAtlasMessages,
       Text("Do you want to resort the Index?  Y/'N'")},
      {"home editor, its form missing", Program::kHomeEditor, [](const WorkDir& d) { Remove(d, "hzntedhm.ov1"); },
       "", kWholeScreen, Text("There is a problem finding a file on the disk.")},
  };
}

int RunProgram(Program p, Pc& pc) {
  switch (p) {
    case Program::kMain: return RunMain(pc);
    case Program::kHomeEditor: return RunHomeEditor(pc);
    case Program::kAtlasEditor: return RunAtlasEditor(pc);
    case Program::kXrefEditor: return RunXrefEditor(pc);
    case Program::kPrinterChooser: return RunPrinterSelect(pc);
  }
  return 0;
}

TEST(DialogMessages, EveryMessageStaysInsideItsBox) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    WorkDir dir;
    dir.CopyDelivered();
    dir.Write("hzntmain.cfg", "Y\r\n");
    if (c.setUp) c.setUp(dir);
    const std::string message = c.message();
    HeadlessRun run;
    RunOptions options;
    options.keys = c.keys;
    options.clock = "2024-03-15 07:00:00";
    options.programDirectory = dir.Path();  // no programs there: a chained start just ends the run
    ConfiguredPrinter printer;                // as the main program's executable connects it
    if (c.program == Program::kMain) options.before = [&printer](Pc& pc) { pc.ConnectPrinter(&printer); };
    const Program program = c.program;
    test::Run(run, [program](Pc& pc) { return RunProgram(program, pc); }, options);
    EXPECT_EQ(FrameFault(run, c.box), "") << run.Screen();
    EXPECT_EQ(FrameFault(run, c.frame), "") << run.Screen();
    ASSERT_FALSE(message.empty() && c.keys.empty());
    EXPECT_NE(Inside(run, c.box).find(WithoutBlanks(message)), std::string::npos)
        << "\"" << message << "\" not whole inside the box:\n"
        << run.Screen();
  }
}

}  // namespace
}  // namespace hz
