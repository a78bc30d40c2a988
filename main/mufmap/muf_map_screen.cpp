#include "main/mufmap/muf_map_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/screen_image.h"
#include "core/format.h"
#include "core/grey_line.h"
#include "core/target_lines.h"
#include "main/dialog.h"
#include "main/loop.h"
#include "main/map.h"
#include "main/mouse.h"
#include "main/propagation/estimate_screen.h"
#include "main/target_display.h"
#include "main/tick.h"

namespace hz {
namespace {

// The map viewport in screen pixels (as main/map.cpp sets it) and its world
// window: longitude -180 to 180 across, latitude 90 to -90 down.
constexpr int kLeft = 10, kRight = 629, kTop = 42, kBottom = 305;
// Colours of the map pictures.
constexpr int kPictureOutline = 3;

constexpr int kScreenBackground = 5;

constexpr int kTitleRow = 3;
constexpr int kLegendRow = 23;
constexpr int kKeysRow = 24;
constexpr int kLegendFirstColumn = 11;
constexpr int kLegendSpacing = 7;  // columns from one band's swatch to the next
// What the screen writes over in rows 3, 23 and 24, cleared again on leaving.
// Row 3: as wide as the command line it stands in place of.
std::size_t TitleWidth() { return CommandLineText(false).size(); }
constexpr int kBottomWidth = 78;

// Cells of a text row from column 2 in the main screen's background colour.
void ClearCells(Pc& pc, int row, int width) {
  pc.ResetViewport();
  const int cell = pc.CellHeight();
  pc.FillBox(8, (row - 1) * cell, 8 + width * 8 - 1, row * cell - 1, kScreenBackground);
}

double PixelLon(int x) { return -180.0 + (x - kLeft + 0.5) * 360.0 / (kRight - kLeft + 1); }
double PixelLat(int y) { return 90.0 - (y - kTop + 0.5) * 180.0 / (kBottom - kTop + 1); }

int CellIndex(double degrees, double low, double step, int count) {
  const int i = static_cast<int>(std::floor((degrees - low) / step));
  return std::clamp(i, 0, count - 1);
}

// Every pixel of the viewport in the band colour of its cell, the coasts and
// borders of the map pictures (already put) over them.
void ColourCells(Pc& pc, const MufMapGrid& grid) {
  std::array<int, 640> columnOf{};
  for (int x = kLeft; x <= kRight; ++x) columnOf[static_cast<std::size_t>(x)] = CellIndex(PixelLon(x), -180, grid.step, grid.columns);
  const std::vector<std::uint8_t>& pixels = pc.Pixels();
  pc.ResetViewport();
  for (int y = kTop; y <= kBottom; ++y) {
    const int row = CellIndex(PixelLat(y), -90, grid.step, grid.rows);
    for (int x = kLeft; x <= kRight; ++x) {
      const int picture = pixels[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)];
      const float muf = grid.At(row, columnOf[static_cast<std::size_t>(x)]).muf;
      const int colour = picture == kPictureOutline ? kMufMapOutline
                                                    : kMufBandColours[static_cast<std::size_t>(MufBand(muf))];
      pc.PSet(x, y, colour);
    }
  }
}

void DrawLegend(Pc& pc) {
  pc.Color(colour::kYellow, colour::kMagenta);
  pc.PrintAt(kLegendRow, 2, std::string(kBottomWidth, ' '));
  pc.PrintAt(kLegendRow, 2, "MUF, MHz:");
  for (int band = 0; band < kMufBands; ++band) {
    const int column = kLegendFirstColumn + band * kLegendSpacing;
    pc.PrintAt(kLegendRow, column + 3, kMufBandLabels[static_cast<std::size_t>(band)]);
  }
  pc.ResetViewport();
  const int cell = pc.CellHeight();
  for (int band = 0; band < kMufBands; ++band) {
    const int x = (kLegendFirstColumn + band * kLegendSpacing - 1) * 8;
    const int y = (kLegendRow - 1) * cell;
    pc.FillBox(x + 1, y + 2, x + 20, y + cell - 3, kMufBandColours[static_cast<std::size_t>(band)]);
  }
  pc.PrintAt(kKeysRow, 2, std::string(kBottomWidth, ' '));
  pc.PrintAt(kKeysRow, 2, "(H) an hour on  (D) a day on  any other key: back to the map");
}

void DrawMarks(MainState& state, Pc& pc, const PredictionTime& shownUtc) {
  SelectMapView(state, pc);
  // The year of the shown UTC date: a step past December is the next year.
  const int year = state.utc.year + (shownUtc.month < state.utc.monthIndex + 1 ? 1 : 0);
  const GreyLine grey = ComputeGreyLineUtc(year, shownUtc.month - 1, shownUtc.day, shownUtc.hour);
  for (const std::vector<MapPoint>& piece : grey.pieces) DrawPolyline(pc, 14, piece, state.mapScale);
  pc.Circle(state.homeLon, state.homeLat, 1, 20);
  pc.Circle(state.homeLon, state.homeLat, 3, 4);
  if (state.roamMode || TargetChosen(state.target.prefix)) {
    const float lat = TargetLat(state);
    const float lon = TargetLon(state);
    pc.Circle(lon, lat, 3, 15);
    pc.PSet(lon, lat, 15);
  }
}

}  // namespace

std::string MufMapTitle(const PredictionTime& shownUtc, float sunspotNumber) {
  return FormatTemplate("MUF map ##/##  \\    \\ UTC  SSN=####",
                        {shownUtc.month, shownUtc.day, EstimateTimeText(shownUtc.hour), sunspotNumber});
}

void DrawMufMap(MainState& state, Pc& pc, const EstimateOffsets& offsets) {
  // The moment shown, in the computer's UTC: the present UTC and the steps.
  const PredictionTime shownUtc = ShownEstimateUtc(PresentUtcMoment(state), offsets, state.monthDays);
  const MufQuery base = EstimateQuery(state, state.homeLat, state.homeLon, shownUtc);
  const MufMapGrid grid = ComputeMufMap(base, kMufMapStep);
  pc.Color(colour::kYellow, colour::kMagenta);
  pc.PrintAt(kTitleRow, 2, std::string(TitleWidth(), ' '));
  pc.PrintAt(kTitleRow, 2, MufMapTitle(shownUtc, state.sunspotNumber));
  SelectMapView(state, pc);
  state.imageBuffer[0] = LoadPictureImage(kMapSouth);
  state.imageBuffer[1] = LoadPictureImage(kMapNorth);
  pc.PutPicture(-180, -90, state.imageBuffer[0]);
  pc.PutPicture(-180, -1, state.imageBuffer[1]);
  ColourCells(pc, grid);
  DrawLegend(pc);
  DrawMarks(state, pc, shownUtc);
}

void MufMapScreen(MainState& state, Pc& pc) {
  EstimateOffsets offsets;
  MouseCall(state, pc, kMouseHide);
  state.shown = Shown::kMufMap;
  do {
    DrawMufMap(state, pc, offsets);
  } while (StepOnKey(state, pc, offsets));
  // The main screen's background again where the title, the legend and the
  // keys stood; the main loop prints its own lines there.
  ClearCells(pc, kTitleRow, static_cast<int>(TitleWidth()));
  ClearCells(pc, kLegendRow, kBottomWidth);
  ClearCells(pc, kKeysRow, kBottomWidth);
}

}  // namespace hz
