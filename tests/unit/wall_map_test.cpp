// The wall map PDF: its page and paper (pdfinfo), its text (pdftotext: the
// title, the ring labels, the bearings, the prefixes), the paper of the
// locale, the places taken from atlas records, and its delivery to the pdf
// and spooler destinations only.
#include "print/pdf/wall_map_pdf.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "common/atlas.h"
#include "print/destination.h"
#include "print/pdf_renderer.h"
#include "tests/support/run_tool.h"
#include "tests/support/workdir.h"

namespace hz {
namespace {

using test::ReadTestFile;
using test::RunTool;
using test::WriteTestFile;

// Reads the outline from the source tree, not from a work directory. A file that can't be opened
// gives an empty string, which goes to DecodeLandOutline as it is.
LandOutline DeliveredLand() {
  std::ifstream in(std::string(HZ_SOURCE_DIR) + "/data/hzntland.dat", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodeLandOutline(bytes);
}

// The request that most of the tests start from and then alter. Longitudes are east-positive here,
// so Philadelphia is -75.17. The label counts checked below depend on these eight places, three of
// which share one spot.
WallMapRequest Philadelphia() {
  WallMapRequest s;
  s.call = "W3PHL";
  s.place = "PHILADELPHIA PA";
  s.lat = 39.95;
  s.lon = -75.17;
  s.grid = "FM29KW";
  s.land = DeliveredLand();
  s.places = {{"VK", -25, 134}, {"JA", 35.7f, 139.7f}, {"ZS", -29, 24}, {"G", 51.5f, 0}, {"KH6", 21.3f, -157.8f},
              // Crowded: the same spot three times.
              {"DL", 51, 10}, {"DL1", 51, 10}, {"DL2", 51, 10}};
  return s;
}

struct Pdf {
  std::string info;
  std::string text;
};

// Works by relative names: the bytes are written into a fresh work directory and both tools are
// given plain "map.pdf". The final "-" makes pdftotext write to standard output, where RunTool
// picks it up. Callers check first that the tools are installed.
Pdf Inspect(const std::string& bytes) {
  test::WorkDir dir;
  WriteTestFile("map.pdf", bytes);
  Pdf out;
  out.info = RunTool("/usr/bin/pdfinfo", {"map.pdf"}).out;
  out.text = RunTool("/usr/bin/pdftotext", {"-layout", "map.pdf", "-"}).out;
  return out;
}

bool Has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

TEST(WallMap, OnePageOfThePaperWithTitleRingsBearingsAndPrefixes) {
  if (access("/usr/bin/pdfinfo", X_OK) != 0) GTEST_SKIP() << "poppler-utils is not installed";
  struct Case {
    PaperSize paper;
    const char* size;
  };
  // Sizes are in points, 72 to the inch: A4's 210 mm / 25.4 * 72 = 595.28.
  for (const Case& c : {Case{kA4, "595.28 x 841.89 pts (A4)"}, Case{kA3, "841.89 x 1190.55 pts (A3)"},
                        Case{kLetter, "612 x 792 pts (letter)"}}) {
    WallMapRequest request = Philadelphia();
    request.paper = c.paper;
    WallMapReport report;
    const Pdf pdf = Inspect(RenderWallMap(request, &report));
    EXPECT_TRUE(Has(pdf.info, "Pages:           1")) << pdf.info;
    EXPECT_TRUE(Has(pdf.info, c.size)) << pdf.info;
    EXPECT_TRUE(Has(pdf.info, "The world from W3PHL")) << pdf.info;
    // The literals are split after \xB0 because a hex escape takes in every hex digit that
    // follows, so "57" would become part of it. Minutes come from the fraction: 39.95 gives 0.95 *
    // 60 = 57, and 75.17 gives 10. The mile figures fit 0.6215 miles to the kilometre: 2500 *
    // 0.6215 = 1553.75, shown as 1554.
    for (const char* text : {"W3PHL", "PHILADELPHIA PA", "39\xC2\xB0" "57'N", "75\xC2\xB0" "10'W", "FM29KW",
                             "2500 km", "1554 mi", "10000 km", "6215 mi", "17500 km", "Ring scale", "120",
                             "330", "VK", "JA", "ZS", "KH6", "DL"})
      EXPECT_TRUE(Has(pdf.text, text)) << text << " on " << PaperName(c.paper);
    EXPECT_FALSE(Has(pdf.text, "grey line at")) << "asked without the grey line";
    EXPECT_EQ(report.placesMarked, 8);
    // Five places stand alone and get a label each; the crowded spot adds two, making seven.
    EXPECT_EQ(report.placesLabelled, 7) << "three at one spot: one label to the right, one to the left, no third";
  }
}

TEST(WallMap, TheGreyLineWhenAskedAndAPlaceWithoutAName) {
  if (access("/usr/bin/pdftotext", X_OK) != 0) GTEST_SKIP() << "poppler-utils is not installed";
  WallMapRequest request = Philadelphia();
  request.greyLine = true;
  // The sun stands overhead where it is local solar noon: at 17:00 UTC that is (12 - 17) * 15 =
  // -75 degrees, and 23.4 north fits the June date.
  request.sun = GeoPosition{23.4, -75};
  request.utcText = "2026-06-21 17:00 UTC";
  request.call = "";
  request.place = "";
  const Pdf pdf = Inspect(RenderWallMap(request));
  EXPECT_TRUE(Has(pdf.text, "Night side and grey line at 2026-06-21 17:00 UTC")) << pdf.text;
  // With the call empty, the title names the grid square instead.
  EXPECT_TRUE(Has(pdf.text, "The world from FM29KW")) << pdf.text;
  // A map of the other side of the world, with no outlines at all, is still one page.
  WallMapRequest bare;
  bare.lat = -33.87;
  bare.lon = 151.21;
  EXPECT_TRUE(Has(Inspect(RenderWallMap(bare)).info, "Pages:           1"));
}

// The wall map's PDF without its creation date (the second it was made).
std::string Undated(std::string pdf) {
  // Cuts from the key up to, but not including, the closing parenthesis, so two renderings made in
  // different seconds can be compared. Text without the key comes back unchanged.
  const std::size_t at = pdf.find("/CreationDate (D:");
  if (at != std::string::npos) pdf.erase(at, pdf.find(')', at) - at);
  return pdf;
}

// The main program hands the map to the renderer program as a description:
// it comes back exactly, land, places and grey line included, and the PDF
// drawn there is the one drawn in-process, byte for byte.
TEST(WallMap, TheRendererProgramDrawsTheSameMapFromItsDescription) {
  WallMapRequest request = Philadelphia();
  request.greyLine = true;
  request.sun = GeoPosition{23.4, -75.123456789};
  request.utcText = "2026-06-21 17:00 UTC";
  // The explicit length of 9 keeps the zero byte: six characters of text and three raw bytes.
  // Without it the string would end before the zero, and the description would not be tested with
  // one inside a text.
  request.place = std::string("PHILA \xF8\x00\xFF", 9);
  // One small ring replaces the delivered land, with each of the three edge kinds on one of its
  // points.
  request.land.rings = {{OutlinePoint{-75.1f, 39.9f, EdgeKind::kCoast}, OutlinePoint{-74.3f, 40.1f, EdgeKind::kBorder},
                      OutlinePoint{-74.9f, 38.9f, EdgeKind::kNone}}};
  const std::string bytes = EncodeWallMapRequest(request);
  // Encoding the decoded request again compares all that the description carries in one step, with
  // no field-by-field comparison.
  EXPECT_EQ(EncodeWallMapRequest(DecodeWallMapRequest(bytes)), bytes);
  EXPECT_EQ(Undated(RenderWallMapApart(request)), Undated(RenderWallMap(request)));
  // One byte short, one byte too many, and eight 0xff bytes: a description must be used up
  // exactly, and each kind of damage must end in the same fault.
  for (const std::string& damaged : {bytes.substr(0, bytes.size() - 1), bytes + "x", std::string(8, '\xff')}) {
    try {
      DecodeWallMapRequest(damaged);
      ADD_FAILURE() << "a damaged description was taken";
    } catch (const PrinterFault& f) {
      EXPECT_EQ(f.message, "The wall map's description is damaged");
    }
  }
}

TEST(WallMap, PaperOfTheLocaleAndByName) {
  struct Case {
    const char* lcAll;
    const char* lcPaper;
    const char* lang;
    const char* paper;
  };
  // The rows fix the precedence: LC_ALL beats LC_PAPER, which beats LANG. An empty value counts as
  // unset, so the last row falls through to LANG. With nothing set, or with "C", the paper is A4.
  const Case cases[] = {
      {nullptr, nullptr, "en_US.UTF-8", "Letter"}, {nullptr, nullptr, "fr_CA.UTF-8", "Letter"},
      {nullptr, nullptr, "es_MX", "Letter"},       {nullptr, nullptr, "en_PH.UTF-8", "Letter"},
      {nullptr, nullptr, "de_DE.UTF-8", "A4"},     {nullptr, nullptr, "en_GB.UTF-8", "A4"},
      {nullptr, "en_US.UTF-8", "de_DE.UTF-8", "Letter"}, {"de_DE.UTF-8", "en_US.UTF-8", "en_US", "A4"},
      {nullptr, nullptr, "C", "A4"},               {nullptr, nullptr, nullptr, "A4"},
      {"", "", "en_CA.UTF-8", "Letter"},
  };
  for (const Case& c : cases) {
    auto set = [](const char* name, const char* v) {
      // A null pointer removes the variable, while "" sets it to an empty value; the table needs
      // both.
      if (v) setenv(name, v, 1);
      else unsetenv(name);
    };
    set("LC_ALL", c.lcAll);
    set("LC_PAPER", c.lcPaper);
    set("LANG", c.lang);
    EXPECT_STREQ(PaperName(WallMapLocalePaper()), c.paper) << (c.lang ? c.lang : "-");
  }
  // The environment belongs to the whole process, so the last row's values must not reach tests
  // that run later.
  unsetenv("LC_ALL");
  unsetenv("LC_PAPER");
  unsetenv("LANG");
  PaperSize p;
  EXPECT_TRUE(PaperNamed("a3", p));
  EXPECT_EQ(p.width, kA3.width);
  EXPECT_TRUE(PaperNamed("Letter", p));
  EXPECT_EQ(p.width, kLetter.width);
  EXPECT_FALSE(PaperNamed("A5", p));
}

TEST(WallMap, PlacesAreTheRecordsFirstPrefixesLessHeadingsAndLeftOuts) {
  // Takes the longitude as atlas records hold it, west-positive, the opposite of WallMapPlace. The
  // mark is written straight into byte 55, and '@' there keeps a record off the map.
  auto record = [](const char* prefixes, float lat, float lonWest, char mark = ' ') {
    AtlasRecord r;
    r.SetField(kPrefixesField, prefixes);
    r.SetField(kLatField, std::to_string(lat));
    r.SetField(kLonField, std::to_string(lonWest));
    r.bytes[55] = mark;
    return r;
  };
  AtlasRecord end;
  // Three 0xff bytes at the start make this the end marker; records behind it are not read.
  end.bytes.replace(0, 3, "\xff\xff\xff");
  const std::vector<AtlasRecord> records = {
      record("AP,AQ-AS,6P", 30, -70),   // 70 E
      record("W3", 40, 75),             // 75 W
      record("", 0, 0),                 // a heading line
      record("XX9", 10, 10, '@'),       // left out of the chart
      end,
      record("ZZ", 1, 1),               // after the end marker
  };
  const std::vector<WallMapPlace> places = WallMapPlaces(records);
  ASSERT_EQ(places.size(), 2u);
  // Only the text before the first comma is kept, and the longitude changes sign: -70 becomes 70.
  EXPECT_EQ(places[0].prefix, "AP");
  EXPECT_FLOAT_EQ(places[0].lon, 70);
  EXPECT_EQ(places[1].prefix, "W3");
  EXPECT_FLOAT_EQ(places[1].lon, -75);
}

TEST(WallMap, GoesToPdfOrSpoolerAndTheOthersSayPdfOnly) {
  test::WorkDir dir;
  // The job's name and time make up the file name expected below.
  const PrintJobInfo job{"wall-map", LocalTime{2026, 6, 21, 12, 0, 0, 0}};
  const std::string pdf = "%PDF-1.5 the map";
  EXPECT_EQ(DeliverPdfJob(ParsePrintSetting("pdf ."), job, pdf, "The wall map"),
            "The PDF is " + dir.Path() + "/./wall-map-2026-06-21-120000.pdf");
  EXPECT_EQ(ReadTestFile("wall-map-2026-06-21-120000.pdf"), pdf);
  // The spooler gets the PDF as it is.
  const std::string client = dir.Path() + "/fake-lp";
  // The script loops to its last argument, the file to print, and copies that to lp.job so the
  // bytes can be compared. The line it echoes is the one quoted in the delivery message.
  WriteTestFile("fake-lp", "#!/bin/sh\nfor a in \"$@\"; do last=\"$a\"; done\ncp \"$last\" \"" + dir.Path() +
                               "/lp.job\"\necho 'request id is q-9'\n");
  ::chmod(client.c_str(), 0755);
  EXPECT_EQ(DeliverPdfJob(ParsePrintSetting("spooler wall"), job, pdf, "The wall map", client),
            "Handed to the print system for printer wall (request id is q-9).");
  EXPECT_EQ(ReadTestFile("lp.job"), pdf);
  for (const char* setting : {"raw", "device /dev/null", "file hzntlpt.prn"}) {
    std::string fault;
    try {
      DeliverPdfJob(ParsePrintSetting(setting), job, pdf, "The wall map", client);
    } catch (const PrinterFault& f) {
      fault = f.message;
    }
    // A match at position 0 means the message starts with this text. If no fault is thrown, the
    // string stays empty and the check fails.
    EXPECT_EQ(fault.rfind("The wall map prints as PDF only: hzntlpt.cfg says \"", 0), 0u) << setting << ": " << fault;
  }
  // The "file" setting must be refused before its output file is created.
  EXPECT_FALSE(test::TestFileExists("hzntlpt.prn"));
}

}  // namespace
}  // namespace hz
