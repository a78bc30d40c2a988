// hzcalc chart and hzcalc pdf as whole processes: the chart's bytes are the
// job the main program sends for "P" "A" with the same files and answer, and
// any printer stream becomes a PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "common/items.h"
#include "tests/support/hznt_fixture.h"
#include "tests/support/run_tool.h"
#include "tests/support/headless_run.h"

namespace hz {
namespace {

using test::HzntSession;
using test::RunTool;
using test::ToolRun;

// The tests pass bare names of files they wrote through s.dir, so a HzntSession has to be alive
// around each call for the tool to find them.
ToolRun Calc(const std::vector<std::string>& args) { return RunTool(HZ_BIN_DIR "/hzcalc", args); }

std::string Config(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) AppendLine(out, item);
  return out;
}

// The doubled backslashes put a literal backslash and three digits into the file, not the control
// byte itself.
const std::string kNlq = Config({"NLQ printer", "\\027@", "\\027@", "\\015", "\\027t\\001", "\\027x\\000",
                                 "\\027x\\001", "\\248", "'"});

TEST(HzcalcChart, TheBytesOfTheMainProgramsJob) {
  // Both no argument and "D" are held against "PAd", which pins D as the default quality.
  const struct {
    std::vector<std::string> args;
    const char* keys;  // the same job in the main program
  } cases[] = {
      {{"chart"}, "PAd"},
      {{"chart", "D"}, "PAd"},
      {{"chart", "q"}, "PAq"},
  };
  for (const auto& c : cases) {
    HzntSession s;
    s.dir.Write("hzntprtr.cfg", kNlq);
    s.Run(c.keys);
    // Must stop the test on failure, because element 0 is read below.
    ASSERT_EQ(s.run->device.PrintJobs().size(), 1u) << c.keys;
    const ToolRun run = Calc(c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, s.run->device.PrintJobs()[0]) << c.keys;
    // Two equal but nearly empty streams would pass the comparison above.
    EXPECT_GT(run.out.size(), 1000u);
  }
}

TEST(HzcalcChart, MisuseAndMissingFiles) {
  // No printer configuration is written here, so status 2 for the bad arguments also shows that
  // they are rejected before the configuration is looked for.
  HzntSession s;
  EXPECT_EQ(Calc({"chart", "X"}).status, 2);
  EXPECT_EQ(Calc({"chart", "D", "Q"}).status, 2);
  const ToolRun noConfig = Calc({"chart"});
  EXPECT_EQ(noConfig.status, 1);
  EXPECT_NE(noConfig.err.find("There is no printer configuration (hzntprtr.cfg)"), std::string::npos) << noConfig.err;
  EXPECT_TRUE(noConfig.out.empty());
}

TEST(HzcalcPdf, AnyStreamBecomesAPdf) {
  HzntSession s;
  s.dir.Write("hzntprtr.cfg", kNlq);
  const ToolRun chart = Calc({"chart", "Q"});
  ASSERT_EQ(chart.status, 0);
  s.dir.Write("chart.prn", chart.out);
  const ToolRun pdf = Calc({"pdf", "chart.prn", "chart.pdf"});
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  EXPECT_EQ(pdf.out, "1 pages\n");
  const ToolRun info = RunTool("/usr/bin/pdfinfo", {s.dir.Path() + "/chart.pdf"});
  EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out;
  // Landscape, on A4 or Letter as the locale says.
  const std::size_t size = info.out.find("Page size:");
  ASSERT_NE(size, std::string::npos) << info.out;
  double width = 0, height = 0;
  // A blank in the format matches any run of spaces, so pdfinfo's column padding does not matter;
  // "842 x 595" gives width 842 and height 595.
  ASSERT_EQ(std::sscanf(info.out.c_str() + size, "Page size: %lf x %lf", &width, &height), 2);
  EXPECT_GT(width, height);

  // Not an empty file, but nothing in it prints: the tool must fail and leave no PDF behind.
  s.dir.Write("empty.prn", "\x1b@\f\r\n");
  EXPECT_EQ(Calc({"pdf", "empty.prn", "empty.pdf"}).status, 1);
  EXPECT_FALSE(s.dir.Exists("empty.pdf"));
  EXPECT_EQ(Calc({"pdf", "missing.prn", "x.pdf"}).status, 1);
  // The input exists, so only the absent output name can cause this status.
  EXPECT_EQ(Calc({"pdf", "chart.prn"}).status, 2);
}

// The text with every run of blanks and line ends made one blank.
std::string Words(const std::string& text) {
  std::istringstream in(text);
  std::string out, word;
  while (in >> word) out += (out.empty() ? "" : " ") + word;
  return out;
}

// "39.96" or "219.05" and the degree sign, as pdftotext gives it in UTF-8.
bool IsBearing(const std::string& word) {
  const std::string deg = "\xC2\xB0";
  const std::size_t point = word.find('.');
  if (point == std::string::npos || point == 0 || word.size() != point + 3 + deg.size()) return false;
  for (std::size_t i = 0; i < word.size() - deg.size(); ++i)
    if (i != point && !std::isdigit(static_cast<unsigned char>(word[i]))) return false;
  return word.compare(point + 3, deg.size(), deg) == 0;
}

// The delivered atlas's chart: the cities are places to look up, not lines of
// the chart, so each country is printed once and no city at all.
TEST(HzcalcChart, TheDeliveredChartHasNoCities) {
  test::WorkDir dir;
  dir.CopyDelivered();
  const ToolRun chart = Calc({"chart"});
  ASSERT_EQ(chart.status, 0) << chart.err;
  // The names of the chart's lines (columns 18 to 43).
  std::vector<std::string> names;
  std::istringstream lines(chart.out);
  for (std::string l; std::getline(lines, l);) {
    if (l.size() < 43 || l.compare(0, 7, "       ") != 0) continue;
    std::string name = l.substr(17, 26);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    names.push_back(name);
  }
  ASSERT_GT(names.size(), 400u);
  auto count = [&](const std::string& n) { return std::count(names.begin(), names.end(), n); };
  for (const char* city : {"LONDON", "SYDNEY", "MOSCOW", "PARIS", "KOBENHAVN (COPENHAGEN)", "MONACO CITY"})
    EXPECT_EQ(count(city), 0) << city;
  EXPECT_EQ(chart.out.find('\x10'), std::string::npos);
  for (const char* country : {"ENGLAND", "AUSTRALIA", "EUROPEAN RUSSIA", "FRANCE", "MONACO", "NEW YORK"})
    EXPECT_EQ(count(country), 1) << country;
}

// The delivered working directory as it is: its printer set-up prints the
// degree sign in the PDF, on the FROM line, in every position and after
// every bearing, which is degrees with two decimals ("39.96°"); the chosen
// ESC/P printer of the same chart keeps its own marks.
TEST(HzcalcPdf, TheDeliveredSetUpPrintsTheDegreeSign) {
  test::WorkDir dir;
  dir.CopyDelivered();
  const ToolRun chart = Calc({"chart"});
  ASSERT_EQ(chart.status, 0) << chart.err;
  dir.Write("chart.prn", chart.out);
  ASSERT_EQ(Calc({"pdf", "chart.prn", "chart.pdf"}).status, 0);
  const ToolRun text = RunTool("/usr/bin/pdftotext", {"-layout", dir.Path() + "/chart.pdf", "-"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(Words(text.out).find("LONG 75\xC2\xB0 10'W LAT 39\xC2\xB0 57'N"), std::string::npos)
      << text.out.substr(0, 800);
  // A location line: two bearings one after the other, each digits, a point,
  // two digits and the degree sign, then the distances.
  std::istringstream lines(text.out);
  int located = 0;
  for (std::string l; std::getline(lines, l);) {
    std::istringstream words(l);
    std::string previous, word;
    while (words >> word) {
      if (IsBearing(previous) && IsBearing(word)) {
        ++located;
        break;
      }
      previous = word;
    }
  }
  EXPECT_GT(located, 300) << text.out.substr(0, 2000);
  EXPECT_EQ(text.out.find("  0'E"), std::string::npos);  // no blank where the sign belongs

  dir.Write("hzntprtr.cfg", kNlq);
  const ToolRun nlq = Calc({"chart", "D"});
  ASSERT_EQ(nlq.status, 0);
  EXPECT_EQ(nlq.out.substr(0, 8), "\x1b@\x0f\x1bt\x01\x1bx");
  EXPECT_NE(nlq.out.find(".96\xF8 "), std::string::npos);  // the printer's own degree byte
}

TEST(HzcalcWallMap, DrawsTheStationsMapFromTheWorkingDirectory) {
  HzntSession s;  // home W1XYZ TESTVILLE at 40 N 75 W, the small atlas
  s.dir.CopyFromSource("data/hzntland.dat");
  const ToolRun run = Calc({"wallmap", "40", "-75", "wall.pdf", "a3"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("1 page, A3, ", 0), 0u) << run.out;
  const ToolRun info = RunTool("/usr/bin/pdfinfo", {s.dir.Path() + "/wall.pdf"});
  EXPECT_NE(info.out.find("Page size:       841.89 x 1190.55 pts (A3)"), std::string::npos) << info.out;
  const ToolRun text = RunTool("/usr/bin/pdftotext", {s.dir.Path() + "/wall.pdf", "-"});
  for (const char* want : {"W1XYZ", "TESTVILLE", "40\xC2\xB0" "00'N", "5000 km", "VK", "JA", "KH6"})
    EXPECT_NE(text.out.find(want), std::string::npos) << want;
  EXPECT_EQ(text.out.find("grey line at"), std::string::npos);
  // Elsewhere than home: the position and grid square are the title; GREY
  // draws the grey line of now.
  const ToolRun there = Calc({"wallmap", "-33.87", "151.21", "there.pdf", "GREY"});
  ASSERT_EQ(there.status, 0) << there.err;
  const ToolRun thereText = RunTool("/usr/bin/pdftotext", {s.dir.Path() + "/there.pdf", "-"});
  EXPECT_NE(thereText.out.find("The world from QF56OD"), std::string::npos) << thereText.out;
  EXPECT_EQ(thereText.out.find("W1XYZ"), std::string::npos);
  EXPECT_NE(thereText.out.find("grey line at"), std::string::npos);
}

TEST(HzcalcWallMap, MisusesAndMissingFilesAreTold) {
  HzntSession s;
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {{"wallmap", "91", "0", "w.pdf"}, 2, "LAT must lie from -90 to 90"},
      {{"wallmap", "40", "east", "w.pdf"}, 2, "LON is not a number"},
      {{"wallmap", "40", "-75", "w.pdf", "A5"}, 2, "the paper is A4, A3 or LETTER"},
      {{"wallmap", "40", "-75"}, 2, "missing arguments"},
      {{"wallmap", "40", "-75", "w.pdf"}, 1, "File not found (hzntland.dat)"},  // no outlines here
  };
  for (const Case& c : cases) {
    const ToolRun run = Calc(c.args);
    EXPECT_EQ(run.status, c.status) << c.says;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
  EXPECT_FALSE(s.dir.Exists("w.pdf"));
}

}  // namespace
}  // namespace hz
