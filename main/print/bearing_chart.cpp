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

// The home position on the FROM line has a blank after the degree mark.
std::string HomePosition(const ChartContext& c, DegreesMinutes dm) {
  return Number(dm.degrees, 3) + c.degreeMark + " " + Number(dm.minutes, 2) + c.minuteMark +
         Text(std::string(1, dm.hemisphere), 2);
}

// Degrees and minutes of a magnitude with the letter the chart gives it.
DegreesMinutes ChartDegrees(float value, char positive, char negative) {
  // The sign is taken off first, and the letter is then chosen here from the sign. With 'W' and
  // 'E', -15.5 becomes the magnitude 15.5 with E, while 0 takes W.
  DegreesMinutes dm = LatitudeDisplay(std::fabs(value));
  dm.hemisphere = value >= 0 ? positive : negative;
  return dm;
}

bool IsEndMarker(const AtlasRecord& r) { return r.bytes.compare(0, 3, "\xff\xff\xff") == 0; }

}  // namespace

// 7 blanks, 43 dashes, 30 characters of title and 42 dashes make 122 columns, the width of a
// location line with one-character marks.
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

namespace {

// Starts a page: the header, and the line count of a page with its header.
void StartPage(ChartState& s, const ChartContext& c, std::string& out) {
  out += ChartPageHeader(c);
  s.lineCount = kChartHeaderCount;
}

// The end record: a form feed, and the chart takes no more records.
void EndChart(ChartState& s, std::string& out) {
  out += "\f";
  out += kCrLf;
  s.lineCount = 0;
  s.ended = true;
}

// A record without a line on the chart: an empty prefix field, or one that
// begins with a control character.
bool HasNoChartLine(const AtlasRecord& r) {
  const std::string& b = r.bytes;
  return b.compare(0, 3, "   ") == 0 || static_cast<unsigned char>(b[0]) < 32;
}

// The marks that act before any record's line: a blank line, a new page.
void MarkBeforeLine(ChartState& s, char mark, std::string& out) {
  if (mark == kBlankLineBefore) {
    out += kCrLf;
    ++s.lineCount;
  }
  if (mark == kNewPageBefore) s.lineCount = kChartNewPage;
}

// A location at home's magnitudes, whatever the hemispheres, is home itself.
bool IsHome(const ChartContext& c, float lat, float lon) {
  return std::fabs(std::fabs(c.homeLat) - std::fabs(lat)) < 0.05 &&
         std::fabs(std::fabs(c.homeLon) - std::fabs(lon)) < 0.05;
}

// Counts a located record's line with the page marks of located records ('&'
// a blank line and a new page, '$' and '*' a new page), and starts a new page
// when the line does not fit.
void CountLocatedLine(ChartState& s, const ChartContext& c, char mark, std::string& out) {
  ++s.lineCount;
  if (mark == '&') {
    out += kCrLf;
    ++s.lineCount;
    s.lineCount = kChartNewPage;
  }
  if (mark == '$' || mark == '*') s.lineCount = kChartNewPage;
  if (s.lineCount > kChartPageLines) StartPage(s, c, out);
}

// Fields appended where the line is built, each as Text and Number write it.
void AppendText(std::string& out, std::string_view t, int width) {
  t = t.substr(0, static_cast<std::size_t>(width));
  out += t;
  out.append(static_cast<std::size_t>(width) - t.size(), ' ');
}
void AppendPosition(std::string& out, const ChartContext& c, DegreesMinutes dm) {
  AppendNumberField(out, dm.degrees, 3, 0);
  out += c.degreeMark;
  AppendNumberField(out, dm.minutes, 2, 0);
  out += c.minuteMark;
  AppendText(out, std::string_view(&dm.hemisphere, 1), 2);
}

// A bearing in the chart's seven columns: whole degrees in three, a decimal
// point, the hundredths in two digits, then the degree mark: "39.96" and the
// mark, "219.05" and the mark. Hundredths written between the degree and the
// minute marks would read as minutes, wrong by up to 0.6 degrees.
void AppendBearing(std::string& out, const ChartContext& c, int wholeDegrees, int hundredths) {
  AppendNumberField(out, wholeDegrees, 3, 0);
  out += '.';
  out += static_cast<char>('0' + hundredths / 10);
  out += static_cast<char>('0' + hundredths % 10);
  out += c.degreeMark;
}

// The line of a located record, appended to `out`: prefix, name, position,
// continent, the short and long path bearings, the distances, the CQ zone
// and the grid square.
void AppendLocatedLine(std::string& out, const ChartContext& c, const AtlasRecord& r, const PathDistance& d,
                       float lat, float lon) {
  std::string_view zone = r.cqZone();
  if (zone == " 0" || zone == "  ") zone = "00";
  const int shortPath = ShortPathDegrees(d.bearing);
  const double whole = std::floor(static_cast<double>(d.bearing));
  const int hundredths = static_cast<int>(std::floor((static_cast<double>(d.bearing) - whole) * 100.0));
  const int longPath = LongPathDegrees(d.bearing);
  out.append(7, ' ');
  AppendText(out, r.prefixes().substr(0, 9), 9);
  out += ' ';
  AppendText(out, r.placeName(), 26);
  out += ' ';
  // The stored longitude is positive west: "W" for 0 and above.
  AppendPosition(out, c, ChartDegrees(lon, 'W', 'E'));
  out += ' ';
  AppendPosition(out, c, ChartDegrees(lat, 'N', 'S'));
  out += ' ';
  AppendText(out, r.continent(), 3);
  out.append(5, ' ');
  AppendBearing(out, c, shortPath, hundredths);
  out += ' ';
  AppendBearing(out, c, longPath, hundredths);
  out += ' ';
  AppendNumberField(out, d.miles, 5, 0);
  out.append(2, ' ');
  AppendNumberField(out, d.nautical, 5, 0);
  out.append(2, ' ');
  AppendNumberField(out, d.km, 5, 0);
  out += ' ';
  // The zone field: two blanks, the zone, a blank, cut to five characters.
  const std::size_t at = out.size();
  out += "  ";
  out += zone;
  out += ' ';
  out.resize(at + 5, ' ');
  out.append(3, ' ');
  AppendText(out, TargetGridSquare(lat, -lon), 6);
  out += kCrLf;
}

// The marks that act after a located record's line: a blank line ('$'), a
// new page ('*').
void MarkAfterLine(ChartState& s, char mark, std::string& out) {
  if (mark == '$') {
    out += kCrLf;
    ++s.lineCount;
  }
  if (mark == '*') s.lineCount = kChartNewPage;
}

}  // namespace

std::string ChartRecordBytes(ChartState& s, const ChartContext& c, const AtlasRecord& r) {
  std::string out;
  if (s.ended) return out;
  if (!s.started) {
    s.started = true;
    StartPage(s, c, out);
  }
  if (IsEndMarker(r)) {
    EndChart(s, out);
    return out;
  }
  if (HasNoChartLine(r)) return out;
  const char mark = r.listingMark();
  if (mark == kLeftOut) return out;
  MarkBeforeLine(s, mark, out);

  const float lon = r.lonValue();  // stored positive west
  const float lat = r.latValue();
  if (lon == 0 && lat == 0) {
    // A heading without a position: prefix and name only.
    ++s.lineCount;
    if (s.lineCount > kChartPageLines) StartPage(s, c, out);
    out += Blanks(7) + Text(std::string(r.prefixes().substr(0, 9)), 9) + " " +
           Text(std::string(r.placeName()), 26) + kCrLf;
    return out;
  }
  if (IsHome(c, lat, lon)) return out;

  const PathDistance d = DistanceAndBearing(GreatCircle(s.homeTrig, c.homeLat, c.homeLon, lat, -lon));
  CountLocatedLine(s, c, mark, out);
  // A record of the same prefix, name and position as the one before is
  // left out.
  const std::string key = r.bytes.substr(0, 37);
  if (key == s.previousKey) return out;
  s.previousKey = key;
  AppendLocatedLine(out, c, r, d, lat, lon);
  MarkAfterLine(s, mark, out);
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
  if (count == 0) return;
  RecordBlocks records(*atlas);
  for (int n = 1; n <= count; ++n) {
    if (watchKeys && IsKey(pc.PollKey(), 'Q')) break;
    pc.PrinterWrite(ChartRecordBytes(chart, c, AtlasRecord::FromBytes(records.Read(n))));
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
