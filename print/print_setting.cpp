/*
 * Turns the first line of a settings file into a destination kind and a target. ReadPrintSetting
 * fetches the line and ParsePrintSetting splits and checks it; faults in reading or in the value
 * leave as a PrinterFault that names the settings file.
 */
#include "print/print_setting.h"

#include <cctype>

#include "common/pc/errors.h"
#include "common/files.h"
#include "common/pc/printer_port.h"
#include "core/ascii_case.h"

namespace hz {
namespace {

std::string Trim(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r' || s[b - 1] == '\n')) --b;
  return std::string(s.substr(a, b - a));
}

// An empty name passes, since the queue is optional. A leading '-' is refused because a command
// could take such a name for an option.
bool QueueNameOk(const std::string& q) {
  for (char c : q) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '.' || c == '-' || c == '@';
    if (!ok) return false;
  }
  return q.empty() || q[0] != '-';
}

[[noreturn]] void SettingFault(const std::string& what) {
  throw PrinterFault{std::string(kPrinterSettingFile) + ": " + what};
}

}  // namespace

PrintSetting ParsePrintSetting(std::string_view firstLine) {
  const std::string line = Trim(firstLine);
  // The kind ends at the first blank and the rest, trimmed, is the target, so a path may contain
  // spaces. Without a blank the whole line is the kind. Only the kind is lower-cased; the target
  // keeps its case.
  const std::size_t sp = line.find_first_of(" \t");
  const std::string kind = LowerCase(line.substr(0, sp));
  const std::string target = sp == std::string::npos ? "" : Trim(line.substr(sp));
  PrintSetting s;
  s.target = target;
  if (kind.empty() || kind == "pdf") {
    s.kind = PrintSetting::kPdf;
  } else if (kind == "spooler" || kind == "raw") {
    s.kind = kind == "raw" ? PrintSetting::kRaw : PrintSetting::kSpooler;
    if (!QueueNameOk(target))
      SettingFault("the queue name \"" + target + "\" may hold only letters, digits and _.-@");
  } else if (kind == "device") {
    s.kind = PrintSetting::kDevice;
    if (target.empty()) SettingFault("\"device\" needs the path of the printer, e.g. device /dev/usb/lp0");
  } else if (kind == "file") {
    s.kind = PrintSetting::kFile;
    // Filled in before the check, so the default name passes through the same test as a given one.
    if (target.empty()) s.target = kDefaultSpoolFile;
    try {
      CheckFileName(s.target);
    } catch (const FileError&) {
      SettingFault("\"file " + s.target + "\" must name a plain file of the working directory");
    }
  } else {
    SettingFault("unknown destination \"" + kind + "\" (use pdf, spooler, raw, device or file)");
  }
  return s;
}

PrintSetting ReadPrintSetting() {
  std::string content;
  try {
    if (!FileExists(kPrinterSettingFile)) return ParsePrintSetting("");
    content = ReadWholeFile(kPrinterSettingFile);
  } catch (const FileError& e) {
    throw PrinterFault{std::string(kPrinterSettingFile) + " cannot be read: " + e.Message()};
  }
  // Without a line end the search gives npos, and the whole content is the first line.
  return ParsePrintSetting(content.substr(0, content.find_first_of("\r\n")));
}

}  // namespace hz
