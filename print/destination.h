#pragma once
// Where the bytes of the printer port "LPT1:" go on a real machine. The
// destination is a setting in the working directory's file "hzntlpt.cfg",
// read at the start of every print job; its first line is one of
//   file NAME       append each job to the file NAME of the working directory
//                   (a plain file name; the default is "hzntlpt.prn")
//   device PATH     write each job to a printer device such as /dev/usb/lp0
//   spooler [QUEUE] hand each job to the system's print spooler as raw bytes
//                   ("lp -o raw", to QUEUE or the default destination)
// A missing file means "file hzntlpt.prn". Bytes arrive unchanged and in
// order. Faults are FileErrors: 57 "Device I/O error", 68 "Device
// unavailable", 61 "Disk full", 64 "Bad file name" for a bad setting.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "common/pc/printer_port.h"

namespace hz {

constexpr const char* kPrinterSettingFile = "hzntlpt.cfg";
constexpr const char* kDefaultSpoolFile = "hzntlpt.prn";

struct PrinterDestination {
  enum Kind { kFile, kDevice, kSpooler } kind = kFile;
  std::string target;  // file name, device path, or queue name (may be empty)
};

// Parses the setting's first line. Throws FileError 64 for an unknown kind, a
// spool file name that is not a plain name, or a queue name with characters
// other than letters, digits and "_.-@".
PrinterDestination ParsePrinterSetting(std::string_view firstLine);
// Reads hzntlpt.cfg of the working directory (the default when missing).
PrinterDestination ReadPrinterSetting();

// One print job to one destination.
class PrinterJob {
 public:
  explicit PrinterJob(const PrinterDestination& destination);
  ~PrinterJob();
  PrinterJob(const PrinterJob&) = delete;
  PrinterJob& operator=(const PrinterJob&) = delete;
  void Write(std::string_view bytes);
  // Ends the job; for the spooler this hands it over and waits for "lp".
  void Close();

 private:
  PrinterDestination dest_;
  std::FILE* file_ = nullptr;
  std::string buffer_;  // the spooler's job
  bool closed_ = false;
};

// The printer port of a program's executable: each job goes where
// hzntlpt.cfg of the working directory says at the moment the job begins.
class ConfiguredPrinter : public PrinterPort {
 public:
  void BeginJob(const PrintJobInfo& job) override;
  void Write(std::string_view bytes) override;
  std::string EndJob() override;
  void AbandonJob() override;

 private:
  std::unique_ptr<PrinterJob> job_;
};

}  // namespace hz
