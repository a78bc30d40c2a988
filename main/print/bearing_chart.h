#pragma once
// The antenna bearing chart: for every location of the atlas in file order one
// 122-column line with its prefix and name, position, short- and long-path
// bearings from home, distances in statute miles, nautical miles and
// kilometres, CQ zone and grid square, with a page header on every page. The
// listing mark of each record inserts blank lines and page breaks, turns it
// into a heading line or leaves it out:
//   "@" not printed            "#" a blank line before it
//   "%" a new page before it   "&" a blank line after the old page, then a new page
//   "$" a new page before it and a blank line after it
//   "*" a new page before it, and the next printed line starts another
// A record at 0 latitude and 0 longitude is a heading line (prefix and name);
// "&" and "$" give it no page break.
//
// The lines are made here from plain values, so that the main program, hzcalc
// and the benchmark make the same bytes; BearingChart() is the print menu's
// job with its dialog boxes.
#include <string>

#include "common/atlas.h"
#include "common/files.h"
#include "core/great_circle.h"
#include "common/pc/pc.h"
#include "print/printer_config.h"

namespace hz {

struct MainState;

// What the chart is printed from: the current home, its grid square, and the
// degree and minute marks of the chosen printer.
struct ChartContext {
  std::string homeCall;
  std::string homeQth;
  float homeLat = 0;
  float homeLon = 0;  // east positive
  std::string homeGrid;
  std::string degreeMark;
  std::string minuteMark;
};

// The chart's own state, reset at the start of every chart. The line count
// counts the lines of the current page as the page breaks reckon them; the
// previous entry key is bytes 1 to 37 (prefixes and name) of the last
// location printed.
struct ChartState {
  int lineCount = 0;
  std::string previousKey;
  bool started = false;  // the first record has been read (and the page header sent)
  bool ended = false;    // the end marker was read
  HomeTrigCache homeTrig;  // the chart's own GreatCircle cache
};

inline constexpr int kChartPageLines = 60;   // a line with a count above this starts a new page
inline constexpr int kChartNewPage = 66;     // the count that forces a new page
inline constexpr int kChartHeaderCount = 11; // the count after a page header
inline constexpr int kChartLineWidth = 132;  // the printer line width from the first chart on

// The report's fixed lines, without their CR LF.
std::string ChartTitleLine();
std::string ChartMakerLine();
std::string ChartFromLine(const ChartContext& c);
std::string ChartColumnsLine1();
std::string ChartColumnsLine2();
// The page header: form feed, CR LF, then the title, maker line, a blank
// line, the FROM line, a blank line, the two column headers and a blank line,
// each ended with CR LF.
std::string ChartPageHeader(const ChartContext& c);

// The bytes one record adds to the chart (the page header first when it is
// the chart's first record). Sets state.ended at the end marker (three bytes
// 255), after which nothing more belongs to the chart.
std::string ChartRecordBytes(ChartState& state, const ChartContext& c, const AtlasRecord& record);

// The set-up strings of a job as PrintJobSetup sends them: startOfJob, then
// chartMode for the chart ('C'), qualityMode in quality mode ("Q"), a
// non-empty setupExtra, draftMode in draft mode ("D").
std::string JobSetupBytes(const PrinterConfig& config, char printKind, const std::string& printMode);

// Sends the chart of the atlas data file (records 1 to the last whole one)
// to the open print job of `pc`, up to the end marker; with watchKeys a "Q"
// found waiting before a record ends it there (other keys are dropped).
// endOfJob is not sent.
void SendChartRecords(Pc& pc, const ChartContext& c, RecordFile* atlas, bool watchKeys);

// The print menu's "A": the chart of hzntATL.DAT on the printer, "Q" to stop.
void BearingChart(MainState& state, Pc& pc);

}  // namespace hz
