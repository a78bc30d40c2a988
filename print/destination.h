#pragma once
// Handing print jobs to where hzntlpt.cfg says (print/print_setting.h): a
// PDF file, the print system, a printer device or a spool file.
#include <string>
#include <string_view>

#include "common/pc/printer_port.h"
#include "print/pdf_renderer.h"
#include "print/print_setting.h"

namespace hz {

// The print system's client, found by this path only (never through PATH).
constexpr const char* kPrintClient = "/usr/bin/lp";

// The name of a job's PDF: the title, the date and the time it began,
// "bearing-chart-2026-03-15-120000.pdf".
std::string PdfFileName(const PrintJobInfo& job);

// Where "pdf" without a folder puts its PDFs: the user's documents folder,
// XDG_DOCUMENTS_DIR of the environment or else of user-dirs.dirs
// ($XDG_CONFIG_HOME, by default ~/.config), when it names an existing folder;
// else ~/Documents when it exists; else "" (the working directory). A value
// must be absolute or start with $HOME; nothing is created.
std::string DefaultPdfDirectory();

// Writes `bytes` as the file `path`, whole or not at all: under a temporary
// name of the whole-file rewrite (common/files.h) in the same directory,
// flushed to the disk, then renamed over `path`. A failure removes the
// temporary file; `name` is what the message calls the file. Throws
// PrinterFault ("Disk full (NAME)" when the disk is full).
void WriteWholePdf(const std::string& path, std::string_view bytes, const std::string& name);

// Hands one whole job to the destination; returns what the user is told about
// where it went (for a PDF its whole path, shortened in the middle when very
// long). A PDF is drawn by the renderer program `pdfRenderer`
// (print/pdf_renderer.h). Throws PrinterFault.
std::string DeliverJob(const PrintSetting& setting, const PrintJobInfo& job, std::string_view bytes,
                       const std::string& printClient = kPrintClient,
                       const std::string& pdfRenderer = PdfRendererPath());

// Hands a finished PDF (a job drawn as a PDF from the start, such as the
// wall map) to the pdf or spooler destination, as DeliverJob hands the PDF
// of a printed job. The raw, device and file destinations take printer
// bytes only: PrinterFault "... prints as PDF only ..." naming `what`.
std::string DeliverPdfJob(const PrintSetting& setting, const PrintJobInfo& job, std::string_view pdf,
                          const std::string& what, const std::string& printClient = kPrintClient);
// Whether the destination takes a PDF as it is (pdf or spooler).
bool TakesPdf(const PrintSetting& setting);
// The setting's kind as hzntlpt.cfg spells it ("pdf", "spooler", "raw", ...).
const char* PrintSettingName(const PrintSetting& setting);

// The printer port of a program's executable: each job goes where hzntlpt.cfg
// says at the moment the job begins. The job is collected whole and handed
// over when it ends, so a job that is given up leaves nothing behind.
class ConfiguredPrinter : public PrinterPort {
 public:
  // `printClient`: the print system's client (tests give a stand-in).
  explicit ConfiguredPrinter(std::string printClient = kPrintClient)
      : client_(std::move(printClient)) {}
  void BeginJob(const PrintJobInfo& job) override;
  void Write(std::string_view bytes) override;
  std::string EndJob() override;
  void AbandonJob() override;

 private:
  std::string client_;
  bool open_ = false;
  PrintSetting setting_;
  PrintJobInfo job_;
  std::string bytes_;
};

}  // namespace hz
