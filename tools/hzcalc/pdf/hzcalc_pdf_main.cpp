// hzcalc-pdf FILE.prn OUT.pdf: the renderer behind `hzcalc pdf`. Reads the
// printer stream as a printer does and writes the PDF as the "pdf"
// destination draws and writes it (under a temporary name of the whole-file
// rewrite, flushed, renamed when complete); prints
// "N pages". 1 when the stream holds nothing to print or a file cannot be
// read or written, 2 on a misuse.
// hzcalc-pdf --stream: the renderer of the programs' PDF jobs
// (print/pdf_renderer.h). Reads the printer stream on standard input and
// writes the PDF's bytes on standard output; 1 with the fault's message alone
// on standard error. hzcalc-pdf --wall-map: the same for the wall map's
// description (print/wall_map.h).
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <numbers>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "common/pc/errors.h"
#include "common/files.h"
#include "common/home.h"
#include "common/land_outline.h"
#include "common/pc/printer_port.h"
#include "core/grey_line.h"
#include "core/grid_square.h"
#include "print/destination.h"
#include "print/pdf/pdf.h"
#include "print/printer_stream.h"
#include "print/pdf/wall_map_pdf.h"

namespace {

// hzcalc-pdf wallmap LAT LON OUT.pdf [A4|A3|LETTER] [GREY] (hzcalc has
// checked the arguments): the wall map centred on LAT LON, with the call sign
// and place of the working directory's home record, the entities of its
// atlas, its hzntland.dat, and with GREY the grey line of the computer's
// present UTC. Prints "1 page, A4, N entities marked, M labelled".
int WallMap(int argc, char** argv) {
  hz::WallMapRequest request;
  request.lat = std::strtod(argv[2], nullptr);
  request.lon = std::strtod(argv[3], nullptr);
  request.paper = hz::WallMapLocalePaper();
  for (int k = 5; k < argc; ++k) {
    const std::string word = argv[k];
    if (word == "GREY") request.greyLine = true;
    else hz::PaperNamed(word, request.paper);
  }
  request.grid = hz::GridSquare(static_cast<float>(request.lat), static_cast<float>(request.lon));
  try {
    request.land = hz::LoadLandOutline();
    // The home record names the station when the map is centred on it.
    if (hz::FileExists(hz::kHomeFile)) {
      const hz::HomeRecord home = hz::LoadHomeRecord(21);
      if (std::fabs(home.homeLatitude - request.lat) < 0.01 && std::fabs(home.homeLongitude - request.lon) < 0.01) {
        request.call = home.callSign;
        request.place = home.qth;
      }
    }
    if (hz::FileExists(hz::kAtlasDataFile)) {
      hz::RecordFile atlas(hz::kAtlasDataFile, hz::kAtlasRecordLength);
      std::vector<hz::AtlasRecord> records;
      for (int n = 1; n <= atlas.Count(); ++n) records.push_back(hz::AtlasRecord::FromBytes(atlas.Read(n)));
      request.places = hz::WallMapPlaces(records);
    }
  } catch (const hz::FileError& e) {
    std::cerr << "hzcalc wallmap: " << e.Describe() << '\n';
    return 1;
  }
  if (request.greyLine) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    const hz::SunPoint sun = hz::SunPointAtUtc(utc.tm_year + 1900, utc.tm_mon, static_cast<float>(utc.tm_mday),
                                               static_cast<float>(utc.tm_hour + utc.tm_min / 60.0));
    request.sun = hz::GeoPosition{sun.declination * 180 / std::numbers::pi, sun.longitude * 180 / std::numbers::pi};
    char when[48];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M UTC", &utc);
    request.utcText = when;
  }
  hz::WallMapReport report;
  try {
    hz::WriteWholePdf(argv[4], hz::RenderWallMap(request, &report), argv[4]);
  } catch (const hz::PrinterFault& fault) {
    std::cerr << "hzcalc wallmap: " << fault.message << '\n';
    return 1;
  }
  std::cout << "1 page, " << hz::PaperName(request.paper) << ", " << report.placesMarked << " entities marked, "
            << report.placesLabelled << " labelled\n";
  std::cout.flush();
  return std::cout ? 0 : 1;
}

}  // namespace

namespace {

// --stream and --wall-map: the input's PDF on standard output.
int RenderStream(bool wallMap) {
  std::ostringstream bytes;
  bytes << std::cin.rdbuf();
  std::string pdf;
  try {
    if (wallMap) {
      pdf = hz::RenderWallMap(hz::DecodeWallMapRequest(bytes.str()));
    } else {
      const hz::PrintedDocument doc = hz::ReadPrinterStream(bytes.str());
      if (doc.pages.empty()) {
        std::cerr << "The job held nothing to print; no PDF was made.\n";
        return 1;
      }
      pdf = hz::RenderPdf(doc);
    }
  } catch (const hz::PrinterFault& fault) {
    std::cerr << fault.message << '\n';
    return 1;
  }
  std::cout.write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "The PDF could not be handed back: " << std::strerror(errno) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A write beyond a file-size limit fails and is reported as a full disk.
  hz::IgnoreFileSizeLimitSignal();
  if (argc >= 5 && std::string(argv[1]) == "wallmap") return WallMap(argc, argv);
  if (argc == 2 && std::string(argv[1]) == "--stream") return RenderStream(false);
  if (argc == 2 && std::string(argv[1]) == "--wall-map") return RenderStream(true);
  if (argc != 3) {
    std::cerr << "usage: hzcalc pdf FILE.prn OUT.pdf\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "hzcalc pdf: cannot read " << argv[1] << '\n';
    return 1;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const hz::PrintedDocument doc = hz::ReadPrinterStream(bytes.str());
  if (doc.pages.empty()) {
    std::cerr << "hzcalc pdf: " << argv[1] << " holds nothing to print\n";
    return 1;
  }
  try {
    hz::WriteWholePdf(argv[2], hz::RenderPdf(doc), argv[2]);
  } catch (const hz::PrinterFault& fault) {
    std::cerr << "hzcalc pdf: " << fault.message << '\n';
    return 1;
  }
  std::cout << doc.pages.size() << " pages\n";
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "hzcalc pdf: cannot write the page count to standard output\n";
    return 1;
  }
  return 0;
}
