// The print menu of the main program on the headless device: the bearing
// chart and the documentation as the printer port receives them, byte for
// byte, the printer configuration cases, the mode question, the problems told
// in the dialog box, and the PDF a job becomes on the default destination.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/atlas.h"
#include "core/great_circle.h"
#include "core/number_text.h"
#include "main/print/documentation.h"
#include "print/destination.h"
#include "print/printer_stream.h"
#include "tests/support/golden.h"
#include "tests/support/hznt_fixture.h"
#include "tests/support/run_tool.h"

namespace hz {
namespace {

namespace fs = std::filesystem;
using test::HzntSession;

const std::string kCrLf = "\r\n";

// hzntprtr.cfg of nine lines.
std::string Config(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) AppendLine(out, item);
  return out;
}

// An ESC/P printer: reset at both ends, condensed for the chart, the degree
// sign of code page 437, no quality mode.
const std::string kEscPConfig = Config({"Test printer", "\\027@", "\\027@", "\\015", "\"\"", "\"\"", "\"\"",
                                        "\\248", "'"});
// A printer with a quality mode.
const std::string kNlqConfig = Config({"NLQ printer", "\\027@", "\\027@", "\\015", "\\027t\\001", "\\027x\\000",
                                       "\\027x\\001", "\\248", "'"});

AtlasRecord Place(const std::string& prefixes, const std::string& name, float lat, float lonWest, char mark = ' ',
                  int zone = 0, const std::string& continent = "") {
  AtlasFields f;
  f.prefixes = prefixes;
  f.placeName = name;
  f.lat = lat;
  f.lon = lonWest;
  f.listingMark = mark;
  f.cqZone = static_cast<float>(zone);
  f.continent = continent;
  return ComposeAtlasRecord(f);
}

AtlasRecord Raw(const std::string& bytes) { return AtlasRecord::FromBytes(bytes); }

std::string AtlasOf(const std::vector<AtlasRecord>& records) {
  std::string data;
  int n = 0;
  for (AtlasRecord r : records) {
    r.SetField(kRecordNumberField, RecordNumberText(++n));
    data += r.bytes;
  }
  return data;
}

// The small atlas of the chart test: every listing mark, a heading record, a
// duplicate, records at home's magnitudes and at the 0.05 boundary, a bearing
// just below 360, the end marker and a record after it.
std::vector<AtlasRecord> ChartAtlas() {
  return {
      Place("--", "EUROPE", 0, 0, '&'),
      Place("G,M", "ENGLAND", 51.5f, 0, ' ', 14, "EU"),
      Place("G,M", "ENGLAND", 52, 1, ' ', 14, "EU"),   // the same prefixes and name: a duplicate
      Place("JA", "JAPAN", 36, -140, '#', 25, "AS"),
      Place("XX", "HOME TWIN", 40, -75),              // 40 N 75 E: home's magnitudes
      Place("YY", "NEAR HOME", 40.05f, 75),             // within 0.05 of home
      Place("YZ", "NOT SO NEAR", 40.1f, 75),
      Place("QQ", "HIDDEN", 10, 10, '@'),
      Place("NN", "OVER THE POLE", 60, -105.01f, ' ', 5, "NA"),  // a bearing just below 360
      Place("VK", "AUSTRALIA", -25, -135, '$', 30, "OC"),
      Place("ZL", "NEW ZEALAND", -41, -174, '*', 32, "OC"),
      Place("ZS", "SOUTH AFRICA", -29, -24, '%', 38, "AF"),
      Place("PY", "BRAZIL", -10, 53, '&', 11, "SA"),
      Raw(std::string(76, ' ')),
      Raw(std::string(3, '\xff') + std::string(73, ' ')),
      Place("AFTER", "NOT PRINTED", 1, 1),
  };
}

// The report's lines for home W1XYZ TESTVILLE at 40 N 75 W with the degree
// sign and "'" as the marks. A bearing is whole degrees, a point, two digits
// of hundredths and the degree mark ("332.09" and the mark).
const std::string kTitle =
    "       -------------------------------------------  Horizonet Antenna Bearings  "
    "------------------------------------------";
const std::string kMaker = "                                      Horizonet - written by the Horizonet developers";
const std::string kFrom =
    "       FROM W1XYZ - TESTVILLE              LONG  75\xF8  0'W   LAT  40\xF8  0'N   GRID SQ FN20MA  ";
const std::string kColumns1 =
    "                                                                        -- Bearing  --   "
    "---- Distance ----   CQ          ";
const std::string kColumns2 =
    "       PREFIX  --------------------  LOCATION  --------------------     S.PATH  L.PATH   S/M    N/M"
    "     KM   ZONE  GRID SQ";
const std::string kHeader =
    "\f\r\n" + kTitle + kCrLf + kMaker + kCrLf + kCrLf + kFrom + kCrLf + kCrLf + kColumns1 + kCrLf + kColumns2 +
    kCrLf + kCrLf;

// A location line from its fields, at the columns of the report.
std::string LocationLine(const std::string& prefix, const std::string& name, const std::string& lon,
                         const std::string& lat, const std::string& continent, const std::string& shortPath,
                         const std::string& longPath, const std::string& miles, const std::string& nautical,
                         const std::string& km, const std::string& zone, const std::string& grid) {
  auto pad = [](std::string s, std::size_t w) {
    s.resize(w, ' ');
    return s;
  };
  return std::string(7, ' ') + pad(prefix, 9) + " " + pad(name, 26) + " " + lon + " " + lat + " " +
         pad(continent, 3) + std::string(5, ' ') + shortPath + " " + longPath + " " + miles + "  " + nautical +
         "  " + km + " " + "  " + zone + " " + "   " + pad(grid, 6) + kCrLf;
}

std::string Heading(const std::string& prefix, const std::string& name) {
  std::string p = prefix, n = name;
  p.resize(9, ' ');
  n.resize(26, ' ');
  return std::string(7, ' ') + p + " " + n + kCrLf;
}

struct PrintSession : HzntSession {
  explicit PrintSession(const std::string& config = kEscPConfig) {
    if (!config.empty()) dir.Write("hzntprtr.cfg", config);
    dir.Write("hzntATL.DAT", AtlasOf(ChartAtlas()));
  }
  const std::vector<std::string>& Jobs() const { return run->device.PrintJobs(); }
};

TEST(BearingChart, TheWholeStreamByteForByte) {
  PrintSession s;
  s.Run("PA");
  ASSERT_EQ(s.Jobs().size(), 1u);
  const std::string england = LocationLine("G,M", "ENGLAND", "  0\xF8" " 0'W ", " 51\xF8" "30'N ", "EU",
                                           " 50.48\xF8", "230.48\xF8", " 3535", " 3075", " 5688", "14", "JO01");
  const std::string expected =
      "\x1b@\x0f" + kHeader + Heading("--", "EUROPE") + england +
      kCrLf + LocationLine("JA", "JAPAN", "140\xF8" " 0'E ", " 36\xF8" " 0'N ", "AS", "332.09\xF8", "152.09\xF8",
                           " 6728", " 5851", "10825", "25", "QM06") +
      LocationLine("YZ", "NOT SO NEAR", " 75\xF8" " 0'W ", " 40\xF8" " 6'N ", "", "  0.00\xF8", "180.00\xF8",
                   "    7", "    6", "   11", "00", "FN20") +
      LocationLine("NN", "OVER THE POLE", "105\xF8" " 1'E ", " 60\xF8" " 0'N ", "NA", "359.99\xF8", "179.99\xF8",
                   " 5523", " 4803", " 8886", "05", "OP20") +
      kHeader +
      LocationLine("VK", "AUSTRALIA", "135\xF8" " 0'E ", " 25\xF8" " 0'S ", "OC", "291.74\xF8", "111.74\xF8",
                   "10410", " 9054", "16750", "30", "PG75") +
      kCrLf + kHeader +
      LocationLine("ZL", "NEW ZEALAND", "174\xF8" " 0'E ", " 41\xF8" " 0'S ", "OC", "244.98\xF8", " 64.98\xF8",
                   " 8903", " 7743", "14325", "32", "RE79") +
      kHeader +
      LocationLine("ZS", "SOUTH AFRICA", " 24\xF8" " 0'E ", " 29\xF8" " 0'S ", "AF", "108.16\xF8", "288.16\xF8",
                   " 7912", " 6881", "12730", "38", "KG21") +
      kCrLf + kHeader +
      LocationLine("PY", "BRAZIL", " 53\xF8" " 0'W ", " 10\xF8" " 0'S ", "SA", "152.86\xF8", "332.86\xF8",
                   " 3727", " 3242", " 5997", "11", "GI30") +
      "\f\r\n" + "\x1b@";
  EXPECT_EQ(s.Jobs()[0], expected);
}

TEST(BearingChart, TheBoundaryRecordsAreWhatTheChartAssumes) {
  // The record "NN" stands for a bearing just below 360 (over the pole, where
  // the east part is not lost to ArcTangent2's thresholds), "YY" and "YZ" for
  // the two sides of the 0.05-degree home test.
  HomeTrigCache cache;
  const float b = DistanceAndBearing(GreatCircle(cache, 40, -75, 60, 105.01f)).bearing;
  EXPECT_GT(b, 359.99f);
  EXPECT_LT(b, 360.0f);
  EXPECT_GE(40.1f - 40.0f, 0.05f);
  EXPECT_LT(40.05f - 40.0f, 0.05f);
}

TEST(BearingChart, QuitPartWayStillEndsTheJob) {
  PrintSession s;
  // One key is looked for before each record: three are dropped, the "q"
  // stops the chart before the fourth record.
  s.Run("PAxyzq");
  ASSERT_EQ(s.Jobs().size(), 1u);
  const std::string england = LocationLine("G,M", "ENGLAND", "  0\xF8" " 0'W ", " 51\xF8" "30'N ", "EU",
                                           " 50.48\xF8", "230.48\xF8", " 3535", " 3075", " 5688", "14", "JO01");
  EXPECT_EQ(s.Jobs()[0], "\x1b@\x0f" + kHeader + Heading("--", "EUROPE") + england + "\x1b@");
  // Back at the main screen: the map is redrawn and the loop goes on.
  EXPECT_EQ(s.Row(12).substr(25, 27), std::string(27, ' '));
}

TEST(BearingChart, StartedTwiceEachHasItsPageHeaderAtTheTop) {
  PrintSession s;
  s.Run("PA{Wait 2000}PA");
  ASSERT_EQ(s.Jobs().size(), 2u);
  EXPECT_EQ(s.Jobs()[0], s.Jobs()[1]);
  EXPECT_EQ(s.Jobs()[1].substr(0, 3 + kHeader.size()), "\x1b@\x0f" + kHeader);
}

TEST(BearingChart, EmptyAtlasAndAnEndMarkerFirst) {
  {
    PrintSession s;
    s.dir.Write("hzntATL.DAT", "");
    s.Run("PA");
    ASSERT_EQ(s.Jobs().size(), 1u);
    EXPECT_EQ(s.Jobs()[0], "\x1b@\x0f\x1b@");
  }
  {
    PrintSession s;
    s.dir.Write("hzntATL.DAT", std::string(3, '\xff') + std::string(73, ' '));
    s.Run("PA");
    ASSERT_EQ(s.Jobs().size(), 1u);
    EXPECT_EQ(s.Jobs()[0], "\x1b@\x0f" + kHeader + "\f\r\n\x1b@");
  }
}

TEST(BearingChart, AHeadingWithAPageMarkGetsNoBreakAndAFullPageTurns) {
  std::vector<AtlasRecord> atlas{Place("--", "HEAD", 0, 0, '$')};
  for (int i = 0; i < 60; ++i) atlas.push_back(Place("P" + std::to_string(i), "PLACE", 10, 10));
  PrintSession s;
  s.dir.Write("hzntATL.DAT", AtlasOf(atlas));
  s.Run("PA");
  ASSERT_EQ(s.Jobs().size(), 1u);
  const std::string& job = s.Jobs()[0];
  // Header, heading, then locations until the count passes 60: 48 on the
  // first page (the heading counted as line 12), the rest on the second.
  std::size_t pages = 0;
  for (char c : job) pages += c == '\f';
  EXPECT_EQ(pages, 2u);
  const std::size_t second = job.find('\f', job.find('\f') + 1);
  const std::string firstPage = job.substr(0, second);
  EXPECT_NE(firstPage.find("P47 "), std::string::npos) << firstPage;
  EXPECT_EQ(firstPage.find("P48 "), std::string::npos);
  EXPECT_EQ(job.substr(second, kHeader.size()), kHeader);
}

TEST(BearingChart, TheDialogsAndTheLineWidthOfTheRun) {
  PrintSession s(kNlqConfig);
  // Wait for the mode question and look at it.
  s.Run("PA");
  EXPECT_EQ(s.Row(12).substr(25, 27), "Print Antenna Bearing Chart");
  EXPECT_EQ(s.Row(16).substr(27, 26), "Select Print mode: (D)raft");
  EXPECT_EQ(s.Row(17).substr(34, 21), "            (Q)uality");
  EXPECT_TRUE(s.Jobs().size() == 1 && s.Jobs()[0].empty());
}

// A port that looks at the screen when the first byte of the job's text
// arrives (after the set-up strings): the dialog box shown while printing.
struct ScreenAtFirstText : PrinterPort {
  Pc* pc = nullptr;
  std::string firstText;  // a byte that starts the text, not the set-up strings
  std::vector<std::string> rows;  // rows 11 to 19 of the box, columns 11 to 68
  std::string job;
  void BeginJob(const PrintJobInfo&) override { job.clear(); }
  void Write(std::string_view bytes) override {
    if (rows.empty() && bytes.find_first_of(firstText) != std::string_view::npos) {
      for (int r = 11; r <= 19; ++r) {
        std::string row;
        for (int c = 11; c <= 68; ++c) row += static_cast<char>(pc->CharAt(r, c));
        rows.push_back(row);
      }
    }
    job.append(bytes);
  }
  std::string EndJob() override { return ""; }
  void AbandonJob() override {}
  // The text at a row and column of the captured box.
  std::string At(int row, int col, std::size_t length) const { return rows.at(row - 11).substr(col - 11, length); }
};

TEST(BearingChart, TheDialogWhilePrintingNamesThePrinter) {
  PrintSession s;
  ScreenAtFirstText port;
  port.firstText = "\f";
  s.options.before = [&](Pc& pc) {
    port.pc = &pc;
    pc.ConnectPrinter(&port);
  };
  s.Run("PA");
  ASSERT_FALSE(port.rows.empty());
  EXPECT_EQ(port.At(12, 26, 27), "Print Antenna Bearing Chart");
  EXPECT_EQ(port.At(15, 24, 32), ">>> Printing ... 'Q' to Quit <<<");
  // "Printer  Test printer" is 21 characters: column 40 - 21 div 2 = 30.
  const std::string p = "Printer  Test printer";
  EXPECT_EQ(port.At(17, 30, p.size() + 2), p + "  ");
  EXPECT_EQ(port.At(17, 29, 1), " ");
  EXPECT_EQ(port.job.substr(0, 3 + kHeader.size()), "\x1b@\x0f" + kHeader);
}

TEST(PrintDocumentation, TheDialogWhileTheTextIsSent) {
  PrintSession s;
  s.dir.Write("hzntdocm.doc", "Doc\r\n");
  ScreenAtFirstText port;
  port.firstText = "D";
  s.options.before = [&](Pc& pc) {
    port.pc = &pc;
    pc.ConnectPrinter(&port);
  };
  s.Run("PD");
  ASSERT_FALSE(port.rows.empty());
  EXPECT_EQ(port.At(15, 20, 40), ">>> Printing Horizonet Documentation <<<");
  // A fresh box: the title of the first one is gone.
  EXPECT_EQ(port.At(12, 11, 58), std::string(58, ' '));
  EXPECT_EQ(port.job, "\x1b@Doc\r\n\f\r\n\x1b@");
}

TEST(BearingChart, TheCurrentTargetStaysAsItWas) {
  HzntSession s;
  s.options.mouse = false;  // PROMPT mode
  s.dir.Write("hzntprtr.cfg", kEscPConfig);
  s.Run("tG{Enter}{Enter}1{Enter} ");
  const std::string to = s.Row(23), range = s.Row(24);
  ASSERT_NE(range.find("Bearing="), std::string::npos) << range;
  s.Run("tG{Enter}{Enter}1{Enter} PA{Wait 2000}");
  EXPECT_EQ(s.run->device.PrintJobs().size(), 1u);
  EXPECT_EQ(s.Row(23), to);
  EXPECT_EQ(s.Row(24), range);
}

TEST(BearingChart, ThePrinterLineWidthIs132ForTheRestOfTheRun) {
  const std::string line(100, 'x');
  PrintSession s;
  s.dir.Write("hzntdocm.doc", line + "\r\n");
  s.Run("PD");
  ASSERT_EQ(s.Jobs().size(), 1u);
  // 80 columns before any chart: the line is broken.
  EXPECT_EQ(s.Jobs()[0], "\x1b@" + std::string(80, 'x') + "\r\n" + std::string(20, 'x') + "\r\n\f\r\n\x1b@");
  s.Run("PA{Wait 2000}PD");
  ASSERT_EQ(s.Jobs().size(), 2u);
  EXPECT_EQ(s.Jobs()[1], "\x1b@" + line + "\r\n\f\r\n\x1b@");
}

TEST(PrintJobSetup, TheModeAnswersAndTheSetUpStrings) {
  const std::string chart = "\x0f";
  const struct {
    const char* keys;
    std::string setup;  // what the job begins with
  } cases[] = {
      // Quality: startOfJob, chartMode, qualityMode, setupExtra.
      {"PAq", "\x1b@" + chart + std::string("\x1bx\x01\x1bt\x01", 6)},
      {"PAQ", "\x1b@" + chart + std::string("\x1bx\x01\x1bt\x01", 6)},
      // Any other answer is draft: startOfJob, chartMode, setupExtra, draftMode.
      {"PAd", "\x1b@" + chart + std::string("\x1bt\x01\x1bx\x00", 6)},
      {"PA{Enter}", "\x1b@" + chart + std::string("\x1bt\x01\x1bx\x00", 6)},
      {"PA{Esc}", "\x1b@" + chart + std::string("\x1bt\x01\x1bx\x00", 6)},
      {"PA7", "\x1b@" + chart + std::string("\x1bt\x01\x1bx\x00", 6)},
  };
  for (const auto& c : cases) {
    PrintSession s(kNlqConfig);
    s.Run(c.keys);
    ASSERT_EQ(s.Jobs().size(), 1u) << c.keys;
    EXPECT_EQ(s.Jobs()[0].substr(0, c.setup.size()), c.setup) << c.keys;
    EXPECT_EQ(s.Jobs()[0].substr(s.Jobs()[0].size() - 2), "\x1b@") << c.keys;
  }
}

TEST(PrintJobSetup, ConfigurationCases) {
  const struct {
    std::string config;
    std::string setup;  // the documentation job's first bytes
  } cases[] = {
      // Item 7 two double quotes: no mode question, only startOfJob and a
      // non-empty setupExtra (the documentation sends no chartMode).
      {Config({"P", "\"\"", "\\027@", "\\015", "\\027M", "\\027x\\000", "\"\"", "\"\"", "\"\""}),
       "\x1b@\x1bM"},
      // A startOfJob of a backslash, 0, 2, 7 and the at sign.
      {Config({"P", "\"\"", "\\027@", "\"\"", "\"\"", "\"\"", "\"\"", "\"\"", "\"\""}), "\x1b@"},
      // Blanks ending an unquoted item are not part of it.
      {Config({"P  ", "\"\"", "\\027E   ", "\"\"", "\"\"", "\"\"", "\"\"", "\"\"", "\"\""}), "\x1b" "E"},
  };
  for (const auto& c : cases) {
    PrintSession s(c.config);
    s.dir.Write("hzntdocm.doc", "Doc\r\n");
    s.Run("PD");
    ASSERT_EQ(s.Jobs().size(), 1u);
    EXPECT_EQ(s.Jobs()[0], c.setup + "Doc\r\n\f\r\n");
  }
}

TEST(PrintJobSetup, ModeIsKeptForTheRunAndAskedAgainEachJob) {
  PrintSession s(kNlqConfig);
  s.dir.Write("hzntdocm.doc", "Doc\r\n");
  s.Run("PDqPDx");
  ASSERT_EQ(s.Jobs().size(), 2u);
  EXPECT_EQ(s.Jobs()[0], std::string("\x1b@\x1bx\x01\x1bt\x01", 8) + "Doc\r\n\f\r\n\x1b@");
  EXPECT_EQ(s.Jobs()[1], std::string("\x1b@\x1bt\x01\x1bx\x00", 8) + "Doc\r\n\f\r\n\x1b@");
}

// A problem is told in the dialog box and waits for a key; nothing reaches
// the printer port.
struct Problem {
  const char* name;
  std::string config;  // empty: no hzntprtr.cfg
  bool documentation = false;
  bool docFile = true;
  std::string told;    // the start of the message on row 14
};

TEST(PrintProblems, NothingIsSentAndTheDialogSaysWhy) {
  const Problem cases[] = {
      {"no configuration", "", false, true, "Nothing was printed. There is no printer"},
      {"an empty line shifts the items",
       "P\r\n\"\"\r\n\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n", false, true,
       "Nothing was printed. hzntprtr.cfg holds 8 of its nine"},
      {"an escape above 255", Config({"P", "\"\"", "\\300", "\"\"", "\"\"", "\"\"", "\"\"", "\"\"", "\"\""}), true,
       true, "Nothing was printed. Item 3 of hzntprtr.cfg holds the"},
      {"no documentation file", kEscPConfig, true, false, "Nothing was printed. There is no hzntdocm.doc in"},
  };
  for (const Problem& c : cases) {
    PrintSession s(c.config);
    if (c.docFile) s.dir.Write("hzntdocm.doc", "Doc\r\n");
    s.Run(c.documentation ? "PD" : "PA");
    EXPECT_TRUE(s.Jobs().empty()) << c.name;
    EXPECT_EQ(s.Row(14).substr(12, std::string(c.told).size()), c.told) << c.name;
    EXPECT_EQ(s.Row(19).substr(12, 23), "Press any key to go on.") << c.name;
    // A key returns to the map; the program goes on.
    s.Run(c.documentation ? "PDx" : "PAx");
    EXPECT_EQ(s.Row(19).substr(12, 23), std::string(23, ' ')) << c.name;
  }
}

TEST(PrintDocumentation, LinesPageBreaksAndTheEnd) {
  const struct {
    std::string text;
    std::string sent;
  } cases[] = {
      {"", "\f\r\n"},
      {"One\r\n\r\n~ Chapter 2 title\r\nTwo\r\n", "One\r\n\r\n\f\r\nTwo\r\n\f\r\n"},
      {" ~ not a break\r\n", " ~ not a break\r\n\f\r\n"},
      {"Last line without its end", "Last line without its end\r\n\f\r\n"},
      {"Text\r\n\x1a" "after the end mark\r\n", "Text\r\n\f\r\n"},
      {"Box \xC9\xCD\xBB 40\xF8\r\n", "Box \xC9\xCD\xBB 40\xF8\r\n\f\r\n"},
  };
  for (const auto& c : cases) {
    PrintSession s;
    s.dir.Write("hzntdocm.doc", c.text);
    s.Run("PD");
    ASSERT_EQ(s.Jobs().size(), 1u) << c.text;
    EXPECT_EQ(s.Jobs()[0], "\x1b@" + c.sent + "\x1b@") << c.text;
    EXPECT_EQ(s.Row(12).substr(24, 29), std::string(29, ' ')) << c.text;
  }
}

TEST(PrintDocumentation, TheDialogWhilePrinting) {
  PrintSession s(kNlqConfig);
  s.dir.Write("hzntdocm.doc", "Doc\r\n");
  s.Run("PD");  // waits at the mode question
  EXPECT_EQ(s.Row(12).substr(24, 29), "Print Horizonet Documentation");
  EXPECT_EQ(s.Row(16).substr(27, 26), "Select Print mode: (D)raft");
}

TEST(PrintMenu, TheMenuAndItsKeys) {
  PrintSession s;
  s.Run("P");
  EXPECT_EQ(s.Row(12).substr(19, 22), "***  Print select  ***");
  EXPECT_EQ(s.Row(14).substr(21, 26), "dx (A)ntenna bearing list ");
  EXPECT_EQ(s.Row(15).substr(21, 35), "print (D)ocumentation for Horizonet");
  EXPECT_EQ(s.Row(16).substr(21, 19), "(C)onfigure printer");
  EXPECT_TRUE(test::MatchesScreenText(*s.run, "hznt_print_menu"));
  s.Run("Pz");
  EXPECT_TRUE(s.Jobs().empty());
  EXPECT_EQ(s.Row(12).substr(19, 22), std::string(22, ' '));
  s.dir.Write("hzntslpr", "#!/bin/sh\n");
  ::chmod((s.dir.Path() + "/hzntslpr").c_str(), 0755);
  s.Run("Pc");
  EXPECT_EQ(s.run->device.StartedProgram(), "hzntslpr");
}

// The default destination in the program: a PDF in the working directory,
// named in the dialog box.
TEST(PrintToPdf, TheChartBecomesAPdfNamedInTheDialog) {
  PrintSession s(Config({"Plain", "\"\"", "\"\"", "\"\"", "\"\"", "\"\"", "\"\"", "\\248", "'"}));
  ConfiguredPrinter printer;
  s.options.clock = "2026-03-15 12:00:00";
  s.options.before = [&](Pc& pc) { pc.ConnectPrinter(&printer); };
  s.Run("PA");
  const std::string name = "bearing-chart-2026-03-15-120000.pdf";
  // No documents folder in the test's HOME: the working directory, by its
  // whole path, broken over the message rows where it must be.
  const std::string path = std::filesystem::current_path().string() + "/" + name;
  ASSERT_GT(11 + path.size(), 54u);  // too long for one row with the words
  EXPECT_EQ(TrimRight(s.Row(14).substr(12, 54)), "The PDF is");
  std::string rows;
  for (int row = 15; row <= 17; ++row) rows += TrimRight(s.Row(row).substr(12, 54));
  EXPECT_EQ(rows, path);
  ASSERT_TRUE(s.dir.Exists(name));
  const test::ToolRun info = test::RunTool("/usr/bin/pdfinfo", {s.dir.Path() + "/" + name});
  EXPECT_NE(info.out.find("Pages:           5\n"), std::string::npos) << info.out;
  const test::ToolRun text = test::RunTool("/usr/bin/pdftotext", {"-layout", s.dir.Path() + "/" + name, "-"});
  EXPECT_NE(text.out.find("51°30'N"), std::string::npos);
  EXPECT_NE(text.out.find("Horizonet Antenna Bearings"), std::string::npos);
}

TEST(PrintToPdf, ADestinationThatFailsIsToldAndTheProgramGoesOn) {
  PrintSession s;
  ConfiguredPrinter printer;
  s.options.before = [&](Pc& pc) { pc.ConnectPrinter(&printer); };
  s.dir.Write("hzntlpt.cfg", "device hzntATL.DAT\r\n");
  const std::string atlas = s.dir.Read("hzntATL.DAT");
  s.Run("PA");
  EXPECT_EQ(s.Row(14).substr(12, 25), "The job was not printed: ");
  EXPECT_EQ(s.dir.Read("hzntATL.DAT"), atlas);
  s.dir.Write("hzntlpt.cfg", "teleport\r\n");
  s.Run("PA");
  EXPECT_EQ(s.Row(14).substr(12, 33), "Nothing was printed. hzntlpt.cfg:");
  s.Run("PAx");  // a key, and the main screen again
  EXPECT_EQ(s.Row(14).substr(12, 10), std::string(10, ' '));
}

// ---- The delivered manual ----------------------------------------------------

std::string DeliveredManual() {
  HzntSession s;
  s.dir.CopyFromSource("data/hzntdocm.doc");
  return s.dir.Read("hzntdocm.doc");
}

TEST(DeliveredManual, PlainCp437TextOfEightyColumnsInCrLfLinesAndPages) {
  const std::string doc = DeliveredManual();
  ASSERT_GT(doc.size(), 20000u);
  std::size_t lineStart = 0, breaks = 0, pageLines = 0, longestPage = 0;
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(doc[i]);
    if (c == '\r') {
      ASSERT_TRUE(i + 1 < doc.size() && doc[i + 1] == '\n') << "a CR without LF at " << i;
      EXPECT_LE(i - lineStart, 80u) << doc.substr(lineStart, i - lineStart);
      if (doc[lineStart] == '~') {
        ++breaks;
        longestPage = std::max(longestPage, pageLines);
        pageLines = 0;
      } else {
        ++pageLines;
      }
      lineStart = i + 2;
      ++i;
      continue;
    }
    ASSERT_NE(c, '\n') << "an LF without CR at " << i;
    EXPECT_TRUE(c >= 32 && c != 127) << "a control byte " << int(c) << " at " << i;
  }
  EXPECT_EQ(lineStart, doc.size()) << "the last line ends with CR LF";
  EXPECT_GE(breaks, 15u);
  // Every page fits a printer's form with room to spare.
  EXPECT_LE(std::max(longestPage, pageLines), 60u);
}

TEST(DeliveredManual, TellsOfEveryProgramKeyAndFile) {
  const std::string doc = DeliveredManual();
  for (const char* word :
       {"hznt ", "hzntedhm", "hzntedtg", "hzntedxr", "hzntslpr", "(M)ode", "m(U)f", "(P)rint", "(F)ile",
        "e(X)it", "(T)arget", "ROAM", "PROMPT", "temporary home", "(A)ntenna bearing list", "(D)ocumentation",
        "(C)onfigure printer", "hzntATL.DAT", "hzntATL.IDX", "hzntATL.XRF", "hzntHOME.DAT", "hzntss#.DAT",
        "hzntmain.cfg", "hzntprtr.def", "hzntprtr.cfg", "hzntlpt.cfg", "hzntrot.cfg", "rotctld -m MODEL", "(A)ntenna command", "index.ovf", "pdf [DIR]", "spooler [QUEUE]",
        "raw [QUEUE]", "device PATH", "file NAME", "cty.dat", "update-atlas", "Solar Flux", "grey line", "MUF",
        "LUF", "FOT", "long path", "Do you want to resort the Index?", "F7", "F4", "Esc"})
    EXPECT_NE(doc.find(word), std::string::npos) << word;
}

TEST(DeliveredManual, PrintsAsOnePdfPagePerPage) {
  const std::string doc = DeliveredManual();
  std::size_t breaks = 0;
  for (std::size_t i = 0; i < doc.size(); ++i)
    if (doc[i] == '~' && (i == 0 || doc[i - 1] == '\n')) ++breaks;
  const PrintedDocument printed = ReadPrinterStream(DocumentationBytes(doc));
  EXPECT_EQ(printed.pages.size(), breaks + 1);
  EXPECT_LE(printed.widestLine, 80);
}

}  // namespace
}  // namespace hz
