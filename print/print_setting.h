#pragma once
// Where the print jobs of the printer port "LPT1:" go on a Linux desk. The
// destination is a setting in the working directory's file "hzntlpt.cfg",
// read at the start of every job; its first line is one of
//   pdf [DIR]        each job becomes one PDF in DIR (default: the user's
//                    documents folder, else the working directory; see
//                    DefaultPdfDirectory), named after the job and the time it began,
//                    such as "bearing-chart-2026-03-15-120000.pdf"
//   spooler [QUEUE]  the same PDF handed to the print system with lp
//                    ("-d QUEUE" when a queue is given)
//   raw [QUEUE]      the bytes unchanged through "lp -o raw", for a real
//                    printer whose definition was chosen in hzntslpr
//   device PATH      the bytes unchanged to a printer device such as
//                    /dev/usb/lp0 (a character device or a FIFO that exists;
//                    nothing is created or truncated)
//   file NAME        the bytes unchanged, appended to the file NAME of the
//                    working directory (a plain file name; "hzntlpt.prn"
//                    when none is given)
// A missing hzntlpt.cfg, or an empty first line, means "pdf". The print
// system's client is run by its absolute path, without a shell, and a queue
// name may hold only letters, digits and "_.-@". Every failure is a
// PrinterFault whose message names the setting or the reason.
#include <string>
#include <string_view>

#include "common/pc/printer_port.h"

namespace hz {

constexpr const char* kPrinterSettingFile = "hzntlpt.cfg";
constexpr const char* kDefaultSpoolFile = "hzntlpt.prn";

struct PrintSetting {
  enum Kind { kPdf, kSpooler, kRaw, kDevice, kFile } kind = kPdf;
  std::string target;  // directory, queue, device path or file name (may be empty)
};

// Parses the setting's first line; a PrinterFault naming hzntlpt.cfg for an
// unknown kind, a file name that is not plain, a device without a path or a
// queue name with other characters.
PrintSetting ParsePrintSetting(std::string_view firstLine);
// Reads hzntlpt.cfg of the working directory ("pdf" when it is missing).
PrintSetting ReadPrintSetting();

}  // namespace hz
