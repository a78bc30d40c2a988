#pragma once
// The wall map: the azimuthal-equidistant map centred on the home station
// as a one-page vector PDF in colour (cairo), for the wall beside the rig.
// The title names the station, its place and position; the map shows land
// and borders, rings every 2500 km labelled in km and miles, the bearings
// around the rim, the atlas's entities marked with their prefixes where the
// labels do not crowd, and, when asked, the night side and the grey line of
// one UTC instant; a ring scale and a compass rose stand beside it. The main
// program's print menu (W) and `hzcalc wallmap` make it; the drawing itself
// (cairo) is print/pdf/wall_map_pdf.h.
#include <string>
#include <string_view>
#include <vector>

#include "common/atlas.h"
#include "common/land_outline.h"
#include "core/azimuthal.h"
#include "print/paper.h"

namespace hz {

// A paper by its name, "A4", "A3" or "LETTER" (any letter case); false for
// another name.
bool PaperNamed(const std::string& name, PaperSize& paper);
const char* PaperName(PaperSize paper);

// The paper of the user's locale, from the first of LC_ALL, LC_PAPER and
// LANG that is set: Letter for the territories that use it (US, Canada,
// Mexico, Chile, Colombia, Costa Rica, Guatemala, Nicaragua, Panama,
// Puerto Rico, El Salvador, Venezuela, the Philippines), A4 otherwise
// (also for "C" and "POSIX").
PaperSize WallMapLocalePaper();

// A place of the atlas on the map: its first prefix, and its position.
struct WallMapPlace {
  std::string prefix;
  float lat = 0;
  float lon = 0;  // east positive
};
// The places of atlas records, in their order: each record's first prefix
// (up to a comma or a blank); heading lines (0, 0), records that the chart
// leaves out ("@") and the end marker are passed over.
std::vector<WallMapPlace> WallMapPlaces(const std::vector<AtlasRecord>& records);

struct WallMapRequest {
  std::string call;   // CP437, as the home record holds it
  std::string place;  // CP437
  double lat = 0;
  double lon = 0;  // east positive
  std::string grid;   // the home grid square
  PaperSize paper = kA4;
  bool greyLine = false;
  GeoPosition sun;        // the point under the sun, for the grey line
  std::string utcText;    // the instant of the grey line, "2026-06-21 17:00 UTC"
  std::vector<WallMapPlace> places;
  LandOutline land;
};

// What RenderWallMap drew, for the tests and the messages.
struct WallMapReport {
  int placesMarked = 0;
  int placesLabelled = 0;
};

// The description of a wall map as bytes and back, exactly: how a program
// hands the map to the renderer program (print/pdf_renderer.h). Decoding
// bytes of another form throws PrinterFault.
std::string EncodeWallMapRequest(const WallMapRequest& request);
WallMapRequest DecodeWallMapRequest(std::string_view bytes);

}  // namespace hz
