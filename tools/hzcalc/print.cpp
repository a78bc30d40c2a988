#include "tools/hzcalc/print.h"

#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "common/errors.h"
#include "common/files.h"
#include "common/home.h"
#include "common/pc/headless/headless.h"
#include "common/pc/pc.h"
#include "core/grid_square.h"
#include "main/print/bearing_chart.h"
#include "print/pdf.h"
#include "print/printer_config.h"
#include "print/printer_stream.h"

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

int CalcPdf(int argc, char** argv, std::ostream& out, std::ostream& err) {
  if (argc != 3) {
    err << "usage: hzcalc pdf FILE.prn OUT.pdf\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    err << "hzcalc pdf: cannot read " << argv[1] << '\n';
    return 1;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const PrintedDocument doc = ReadPrinterStream(bytes.str());
  if (doc.pages.empty()) {
    err << "hzcalc pdf: " << argv[1] << " holds nothing to print\n";
    return 1;
  }
  try {
    const std::string pdf = RenderPdf(doc);
    const std::string temp = std::string(argv[2]) + ".part";
    {
      std::ofstream f(temp, std::ios::binary | std::ios::trunc);
      f.write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
      f.close();
      if (!f) {
        std::remove(temp.c_str());
        err << "hzcalc pdf: cannot write " << argv[2] << '\n';
        return 1;
      }
    }
    if (std::rename(temp.c_str(), argv[2]) != 0) {
      std::remove(temp.c_str());
      err << "hzcalc pdf: cannot write " << argv[2] << '\n';
      return 1;
    }
  } catch (const PrinterFault& f) {
    err << "hzcalc pdf: " << f.message << '\n';
    return 1;
  }
  out << doc.pages.size() << " pages\n";
  return 0;
}

}  // namespace hz
