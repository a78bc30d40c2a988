// The PC's printer port, beep, program start and output ports.
#include "common/pc/pc.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>

#include "common/pc/errors.h"
#include "core/ascii_case.h"

namespace hz {

// ---- Printer -------------------------------------------------------------

void Pc::PrinterOpen(std::string_view title) {
  // A port takes one job at a time, so an open one is ended first; the text its close returns is
  // dropped.
  if (lptOpen_) PrinterClose();
  PrinterPort* port = printer_ ? printer_ : device_.Printer();
  if (!port) throw FileError{kDeviceUnavailable, "LPT1:"};
  port->BeginJob(PrintJobInfo{std::string(title), Now()});
  // Recorded only once BeginJob has returned: if it throws, the printer stays closed and the next
  // write tries to open it again.
  lptJob_ = port;
  lptOpen_ = true;
  lptColumn_ = 0;
}

void Pc::PrinterWidth(int width) { lptWidth_ = std::clamp(width, 1, 255); }

void Pc::PrinterWrite(std::string_view bytes) {
  if (!lptOpen_) PrinterOpen();
  std::string out;
  out.reserve(bytes.size() + 8);
  for (char c : bytes) {
    if (c == '\r' || c == '\n') {
      lptColumn_ = 0;
    } else {
      // Width 255 turns wrapping off. Otherwise the break goes in ahead of the character that
      // would overflow: at width 80 the 81st gets "\r\n" before it, while a line of exactly 80
      // followed by its own CR gets no extra break.
      if (lptWidth_ != 255 && lptColumn_ >= lptWidth_) {
        out += "\r\n";
        lptColumn_ = 0;
      }
      ++lptColumn_;
    }
    out += c;
  }
  lptJob_->Write(out);
}

// Skips the wrapping and leaves the column alone, so control bytes take up no room on the line.
void Pc::PrinterWriteControl(std::string_view bytes) {
  if (!lptOpen_) PrinterOpen();
  if (!bytes.empty()) lptJob_->Write(bytes);
}

std::string Pc::PrinterClose() {
  if (!lptOpen_) return {};
  // Cleared before EndJob, which may throw: the job is over either way, and a second close then
  // just returns "".
  lptOpen_ = false;
  PrinterPort* port = lptJob_;
  lptJob_ = nullptr;
  return port->EndJob();
}

void Pc::PrinterAbandon() {
  if (!lptOpen_) return;
  lptOpen_ = false;
  PrinterPort* port = lptJob_;
  lptJob_ = nullptr;
  port->AbandonJob();
}

// ---- Other services ------------------------------------------------------

void Pc::Beep() { device_.Beep(); }

void Pc::StartProgram(std::string_view name) {
  std::string want = LowerCase(std::string(name));
  // "EDIT.EXE" and "edit" both end up as "edit".
  if (want.size() > 4 && want.compare(want.size() - 4, 4, ".exe") == 0) want.resize(want.size() - 4);
  std::string dir = device_.ProgramDirectory();
  std::string found;
  // Only a plain program name, looked up in the program directory.
  bool plain = !want.empty() && want.find('/') == std::string::npos && want != "." && want != "..";
  if (plain) {
    if (DIR* d = opendir(dir.c_str())) {
      while (dirent* e = readdir(d)) {
        if (LowerCase(e->d_name) != want) continue;
        std::string path = dir + "/" + e->d_name;
        struct stat st;
        if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXUSR)) {
          found = path;
          break;
        }
      }
      closedir(d);
    }
  }
  // Thrown before the printer job is closed, so after a failed lookup the caller still has its job
  // open.
  if (found.empty()) throw FileError{kFileNotFound, std::string(name)};
  if (lptOpen_) {
    try {
      PrinterClose();
    } catch (const PrinterFault&) {
      // The program is being replaced; there is no screen left to tell it on.
    }
  }
  Present();
  device_.StartProgram(want, found);
  std::abort();  // a device never comes back from starting a program
}

void Pc::OutPort(int port, int value) {
  // Keeps the low byte only, so 0x129 reads back as 0x29; writes to other ports are dropped.
  if (port == 0x3D8) port3d8_ = value & 0xFF;
}

int Pc::LastPortValue(int port) const { return port == 0x3D8 ? port3d8_ : -1; }

}  // namespace hz
