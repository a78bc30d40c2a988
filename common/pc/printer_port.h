#pragma once
// The far end of the PC's printer port "LPT1:": where each print job's bytes
// go. The PC (common/pc/pc.h) hands every job to one PrinterPort: the one a
// program's executable connects (print/ provides the one that follows the
// working directory's setting), or else the device's own (the headless device
// captures the bytes; the window device has none). A port only moves bytes: it
// sees them unchanged and in order, one job at a time.
#include <string>
#include <string_view>

#include "common/pc/device.h"

namespace hz {

// What the port learns about a job when it begins.
struct PrintJobInfo {
  std::string title;  // a short name of what is printed: "bearing-chart", "manual"
  LocalTime start;    // the PC's clock when the job began
};

// A destination that cannot take the job: what went wrong, in words the user
// is shown ("lp is not installed (/usr/bin/lp)", "Disk full (chart.pdf)").
struct PrinterFault {
  std::string message;
};

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // Starts a job. There is a matching EndJob() or AbandonJob() call for every
  // BeginJob() call. May throw PrinterFault (a destination setting that
  // cannot be used): then no job is open.
  virtual void BeginJob(const PrintJobInfo& job) = 0;
  // The next bytes of the open job.
  virtual void Write(std::string_view bytes) = 0;
  // Completes the job and hands it over. Returns what the user is told about
  // where it went ("" when there is nothing to tell). May throw PrinterFault;
  // the job is over either way.
  virtual std::string EndJob() = 0;
  // Drops the open job without handing anything over.
  virtual void AbandonJob() = 0;
};

}  // namespace hz
