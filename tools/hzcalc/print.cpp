#include "tools/hzcalc/print.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "common/pc/errors.h"
#include "common/files.h"
#include "common/home.h"
#include "common/pc/device.h"
#include "common/pc/headless/headless.h"
#include "common/pc/pc.h"
#include "core/grid_square.h"
#include "main/print/bearing_chart.h"
#include "print/printer_config.h"

namespace hz {

int CalcChart(int argc, char** argv, std::ostream& out, std::ostream& err) {
  std::string answer = argc >= 2 ? argv[1] : "D";
  if (argc > 2 || (answer != "D" && answer != "d" && answer != "Q" && answer != "q")) {
    err << "usage: hzcalc chart [D|Q]\n";
    return 2;
  }
  try {
    const PrinterConfigRead read = LoadPrinterConfig();
    if (!read.config) {
      err << "hzcalc chart: " << read.problem << '\n';
      return 1;
    }
    const PrinterConfig& config = *read.config;
    const HomeRecord home = LoadHomeRecord(kHomeLinesMain);
    ChartContext c;
    c.homeCall = home.callSign;
    c.homeQth = home.qth;
    c.homeLat = home.homeLatitude;
    c.homeLon = home.homeLongitude;
    c.homeGrid = GridSquare(c.homeLat, c.homeLon);
    c.degreeMark = config.degreeMark;
    c.minuteMark = config.minuteMark;
    // A printer without a quality string is never asked, and gets neither
    // mode string.
    const std::string mode = config.qualityMode.empty() ? "" : (answer == "Q" || answer == "q" ? "Q" : "D");

    // The bytes go through the PC's printer port as the main program's do.
    HeadlessDevice device;
    Pc pc(device);
    pc.PrinterWidth(kChartLineWidth);
    pc.PrinterOpen("bearing-chart");
    pc.PrinterWriteControl(JobSetupBytes(config, 'C', mode));
    std::unique_ptr<RecordFile> atlas;
    if (FileExists(kAtlasDataFile)) atlas = std::make_unique<RecordFile>(kAtlasDataFile, kAtlasRecordLength);
    SendChartRecords(pc, c, atlas.get(), false);
    pc.PrinterWriteControl(config.endOfJob);
    pc.PrinterClose();
    out << device.Printed();
    out.flush();
  } catch (const FileError& e) {
    err << "hzcalc chart: " << e.Describe() << '\n';
    return 1;
  }
  return 0;
}

int RunPdfRenderer(std::vector<std::string> args, const char* command, std::ostream& out, std::ostream& err) {
  // The renderer lives in hzcalc-pdf beside this program, so that the other
  // questions start without loading cairo.
  // It is beside hzcalc in the build, among the programs when installed.
  const std::string dir = ExecutableDirectory();
  out.flush();
  std::fflush(nullptr);
  args.insert(args.begin(), "hzcalc-pdf");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (const std::string& helper : {dir + "/hzcalc-pdf", dir + "/../lib/horizonet/hzcalc-pdf"})
    if (::access(helper.c_str(), X_OK) == 0) ::execv(helper.c_str(), argv.data());
  err << "hzcalc " << command << ": cannot start hzcalc-pdf (" << dir << "/hzcalc-pdf): " << std::strerror(errno)
      << '\n';
  return 1;
}

int CalcPdf(int argc, char** argv, std::ostream& out, std::ostream& err) {
  if (argc != 3) {
    err << "usage: hzcalc pdf FILE.prn OUT.pdf\n";
    return 2;
  }
  return RunPdfRenderer({argv[1], argv[2]}, "pdf", out, err);
}

}  // namespace hz
