/*
 * Turns the documentation text into printer bytes and runs the print job around them. The text is
 * loaded first; then PrintJobSetup opens the port, the converted text and endOfJob go out, and
 * FinishPrintJob closes the job. Both early returns come where there is no job left to finish.
 */
#include "main/print/documentation.h"

#include "common/pc/errors.h"
#include "common/files.h"
#include "main/dialog.h"
#include "main/print/print_menu.h"
#include "main/state.h"

namespace hz {
namespace {

const char kDocTitle[] = "Print Horizonet Documentation";
const PrintJobKind kDocJob{'N', "manual", 25, kDocTitle};

}  // namespace

std::string DocumentationBytes(std::string_view text) {
  // The cut comes before the split into lines, so "a", CR LF, byte 26, "b" prints only the "a"
  // line.
  const std::size_t end = text.find('\x1a');
  if (end != std::string_view::npos) text = text.substr(0, end);
  ItemReader reader{std::string(text)};
  std::string out;
  while (!reader.AtEndOfFile()) {
    const std::string line = reader.ReadLine();
    if (!line.empty() && line[0] == '~')
      out += "\f\r\n";
    else
      out += line + "\r\n";
  }
  // Sent unconditionally, so a text whose last line is a "~" line ends in two form feeds.
  out += "\f\r\n";
  return out;
}

void PrintDocumentation(MainState& state, Pc& pc) {
  DialogBox(state, pc);
  pc.Color(colour::kYellow, colour::kMagenta);
  pc.PrintAt(12, 25, kDocTitle);
  // The text is read before anything is sent, so that a missing file leaves
  // the printer untouched.
  std::string text;
  try {
    text = ReadWholeFile(kDocumentationFile);
  } catch (const FileError& e) {
    const std::string why = e.code == kFileNotFound
                                ? std::string("There is no ") + kDocumentationFile + " in the working directory."
                                : std::string(kDocumentationFile) + " cannot be read: " + e.Message() + ".";
    ShowPrintMessage(state, pc, kDocJob.titleCol, kDocTitle, "Nothing was printed. " + why);
    return;
  }
  if (!PrintJobSetup(state, pc, kDocJob)) return;
  DialogBox(state, pc);
  pc.PrintAt(15, 20, ">>> Printing Horizonet Documentation <<<");
  pc.PrinterWrite(DocumentationBytes(text));
  // DocumentationBytes leaves endOfJob out, so it has to go here, while the port is still open.
  pc.PrinterWriteControl(state.printer.endOfJob);
  FinishPrintJob(state, pc, kDocJob);
}

}  // namespace hz
