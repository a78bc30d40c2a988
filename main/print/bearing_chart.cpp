#include "main/print/bearing_chart.h"

#include <cmath>

#include "core/angles.h"
#include "core/format.h"
#include "core/grid_square.h"
#include "main/dialog.h"
#include "main/print/print_menu.h"
#include "main/state.h"

namespace hz {
namespace {

const char kCrLf[] = "\r\n";
const char kChartTitle[] = "Print Antenna Bearing Chart";
const PrintJobKind kChartJob{'C', "bearing-chart", 26, kChartTitle};

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string Number(double v, int width) { return FormatNumberField(v, width, 0); }
std::string Text(std::string_view t, int width) { return FormatTextField(t, width); }

// Degrees, mark, minutes, mark, letter: a location's position on its line.
std::string Position(const ChartContext& c, DegreesMinutes dm) {
  return Number(dm.degrees, 3) + c.degreeMark + Number(dm.minutes, 2) + c.minuteMark +
         Text(std::string(1, dm.hemisphere), 2);
}

// The home position on the FROM line has a blank after the degree mark.
std::string HomePosition(const ChartContext& c, DegreesMinutes dm) {
  return Number(dm.degrees, 3) + c.degreeMark + " " + Number(dm.minutes, 2) + c.minuteMark +
         Text(std::string(1, dm.hemisphere), 2);
}

// Degrees and minutes of a magnitude with the letter the chart gives it.
DegreesMinutes ChartDegrees(float value, char positive, char negative) {
  DegreesMinutes dm = LatitudeDisplay(std::fabs(value));
  dm.hemisphere = value >= 0 ? positive : negative;
  return dm;
}

bool IsEndMarker(const AtlasRecord& r) { return r.bytes.compare(0, 3, "\xff\xff\xff") == 0; }

}  // namespace

std::string ChartTitleLine() {
  return Blanks(7) + std::string(43, '-') + "  Horizonet Antenna Bearings  " + std::string(42, '-');
}

std::string ChartMakerLine() { return Blanks(38) + "Horizonet - written by the Horizonet developers"; }

std::string ChartFromLine(const ChartContext& c) {
  const std::string from = TrimRight(c.homeCall) + " - " + TrimRight(c.homeQth);
  // The home longitude is east positive: "E" for 0 and above.
  return Blanks(7) + "FROM " + Text(from, 29) + "  LONG " + HomePosition(c, ChartDegrees(c.homeLon, 'E', 'W')) +
         "  LAT " + HomePosition(c, ChartDegrees(c.homeLat, 'N', 'S')) + "  GRID SQ " + Text(c.homeGrid, 8);
}

std::string ChartColumnsLine1() {
  return Blanks(72) + "-- Bearing  --" + Blanks(3) + "---- Distance ----" + Blanks(3) + "CQ" + Blanks(10);
}

std::string ChartColumnsLine2() {
  return Blanks(7) + "PREFIX  " + std::string(20, '-') + "  LOCATION  " + std::string(20, '-') + Blanks(5) +
         "S.PATH  L.PATH" + Blanks(3) + "S/M" + Blanks(4) + "N/M" + Blanks(5) + "KM" + Blanks(3) +
         "ZONE  GRID SQ";
}

std::string ChartPageHeader(const ChartContext& c) {
  std::string out = "\f";
  out += kCrLf;
  for (const std::string& line : {ChartTitleLine(), ChartMakerLine(), std::string(), ChartFromLine(c),
                                  std::string(), ChartColumnsLine1(), ChartColumnsLine2(), std::string()})
    out += line + kCrLf;
  return out;
}

std::string ChartRecordBytes(ChartState& s, const ChartContext& c, const AtlasRecord& r) {
  std::string out;
  if (s.ended) return out;
  auto header = [&] {
    out += ChartPageHeader(c);
    s.lineCount = kChartHeaderCount;
  };
  if (!s.started) {
    s.started = true;
    header();
  }
  if (IsEndMarker(r)) {
    out += "\f";
    out += kCrLf;
    s.lineCount = 0;
    s.ended = true;
    return out;
  }
  const std::string& b = r.bytes;
  if (b.compare(0, 3, "   ") == 0 || static_cast<unsigned char>(b[0]) < 32) return out;

  std::string zone(r.cqZone());
  if (zone == " 0" || zone == "  ") zone = "00";
  const char mark = r.listingMark();
  const std::string prefix(r.prefixes().substr(0, 9));
  const std::string name(r.placeName());
  if (mark == kLeftOut) return out;
  if (mark == kBlankLineBefore) {
    out += kCrLf;
    ++s.lineCount;
  }
  if (mark == kNewPageBefore) s.lineCount = kChartNewPage;

  const float lon = r.lonValue();  // stored positive west
  const float lat = r.latValue();
  if (lon == 0 && lat == 0) {
    ++s.lineCount;
    if (s.lineCount > kChartPageLines) header();
    out += Blanks(7) + Text(prefix, 9) + " " + Text(name, 26) + kCrLf;
    return out;
  }
  // A location at home's magnitudes, whatever the hemispheres, is home itself.
  if (std::fabs(std::fabs(c.homeLat) - std::fabs(lat)) < 0.05 &&
      std::fabs(std::fabs(c.homeLon) - std::fabs(lon)) < 0.05)
    return out;

  const PathDistance d = DistanceAndBearing(GreatCircle(s.homeTrig, c.homeLat, c.homeLon, lat, -lon));
  const int shortPath = ShortPathDegrees(d.bearing);
  const double whole = std::floor(static_cast<double>(d.bearing));
  const int hundredths = static_cast<int>(std::floor((static_cast<double>(d.bearing) - whole) * 100.0));
  const int longPath = LongPathDegrees(d.bearing);

  ++s.lineCount;
  if (mark == '&') {
    out += kCrLf;
    ++s.lineCount;
    s.lineCount = kChartNewPage;
  }
  if (mark == '$' || mark == '*') s.lineCount = kChartNewPage;
  if (s.lineCount > kChartPageLines) header();

  const std::string key = b.substr(0, 37);
  if (key == s.previousKey) return out;
  s.previousKey = key;

  // The stored longitude is positive west: "W" for 0 and above.
  out += Blanks(7) + Text(prefix, 9) + " " + Text(name, 26) + " " + Position(c, ChartDegrees(lon, 'W', 'E')) +
         " " + Position(c, ChartDegrees(lat, 'N', 'S')) + " " + Text(r.continent(), 3) + Blanks(5) +
         Number(shortPath, 3) + c.degreeMark + Number(hundredths, 2) + c.minuteMark + " " +
         Number(longPath, 3) + c.degreeMark + Number(hundredths, 2) + c.minuteMark + " " +
         Number(d.miles, 5) + Blanks(2) + Number(d.nautical, 5) + Blanks(2) + Number(d.km, 5) + " " +
         Text("  " + zone + " ", 5) + Blanks(3) + Text(TargetGridSquare(lat, -lon), 6) + kCrLf;

  if (mark == '$') {
    out += kCrLf;
    ++s.lineCount;
  }
  if (mark == '*') s.lineCount = kChartNewPage;
  return out;
}

std::string JobSetupBytes(const PrinterConfig& config, char printKind, const std::string& printMode) {
  std::string out = config.startOfJob;
  if (printKind == 'C') out += config.chartMode;
  if (printMode == "Q") out += config.qualityMode;
  if (!config.setupExtra.empty()) out += config.setupExtra;
  if (printMode == "D") out += config.draftMode;
  return out;
}

void SendChartRecords(Pc& pc, const ChartContext& c, RecordFile* atlas, bool watchKeys) {
  ChartState chart;
  const int count = atlas ? atlas->Count() : 0;
  for (int n = 1; n <= count; ++n) {
    if (watchKeys && IsKey(pc.PollKey(), 'Q')) break;
    pc.PrinterWrite(ChartRecordBytes(chart, c, AtlasRecord::FromBytes(atlas->Read(n))));
    if (chart.ended) break;
  }
}

// The background of the chart's printing line: a colour of the 64-colour
// palette.
constexpr int kChartDialogBackground = 25;

void BearingChart(MainState& state, Pc& pc) {
  DialogBox(state, pc);
  pc.PrintAt(12, 26, kChartTitle);
  pc.Color(colour::kBrightWhite, kChartDialogBackground);
  pc.PrintAt(15, 28, ">>> Printing ... F1-Cancel <<<");
  PrintPrinterLine(pc, state.printer.printerName, 41);

  ChartContext c;
  c.homeCall = state.homeCall;
  c.homeQth = state.homeQth;
  c.homeLat = state.homeLat;
  c.homeLon = state.homeLon;
  c.homeGrid = GridSquare(state.homeLat, state.homeLon);

  pc.PrinterWidth(kChartLineWidth);
  DialogBox(state, pc);
  pc.PrintAt(12, 26, kChartTitle);
  if (!PrintJobSetup(state, pc, kChartJob)) return;

  DialogBox(state, pc);
  pc.Color(colour::kYellow, colour::kMagenta);
  pc.PrintAt(12, 26, kChartTitle);
  pc.PrintAt(15, 24, ">>> Printing ... 'Q' to Quit <<<");
  PrintPrinterLine(pc, state.printer.printerName, 40);
  c.degreeMark = state.printer.degreeMark;
  c.minuteMark = state.printer.minuteMark;

  SendChartRecords(pc, c, state.files.atlasData.get(), true);
  pc.PrinterWriteControl(state.printer.endOfJob);
  FinishPrintJob(state, pc, kChartJob);
}

}  // namespace hz
