// The print menu's "W" on the headless device: the menu line, the paper and
// grey-line questions, the PDF in the working directory (pages, paper,
// title), Esc at either question, the destinations that take printer bytes
// only, and a missing outline file.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/hznt_fixture.h"
#include "tests/support/run_tool.h"
#include "tests/support/screen_text.h"

namespace hz {
namespace {

using test::At;
using test::HzntSession;
using test::RunTool;

// The name carries the session's clock to the second, so these tests find the PDF only while that
// clock stands at 12:00:00 local.
const std::string kPdf = "wall-map-2026-06-21-120000.pdf";

struct WallSession : HzntSession {
  // The setting has to be on disk before Run. With land false the outline file is left out of the
  // working directory, which is how the last test gets its missing file.
  explicit WallSession(const std::string& setting = "pdf\r\n", bool land = true) {
    dir.Write("hzntlpt.cfg", setting);
    if (land) dir.CopyFromSource("data/hzntland.dat");
    options.mouse = false;
  }
  // Meaningful only after a Run that wrote the PDF, since pdfinfo reads the finished file.
  std::string Info() const { return RunTool("/usr/bin/pdfinfo", {dir.Path() + "/" + kPdf}).out; }
};

TEST(HzntWallMap, TheMenuAsksPaperAndGreyLineAndWritesThePdf) {
  WallSession menu;
  menu.Run("p");
  EXPECT_EQ(At(menu, 17, 22, 10), "(W)all map");
  WallSession asked;
  asked.Run("pw");
  EXPECT_EQ(At(asked, 12, 30, 18), "***  Wall map  ***");
  EXPECT_EQ(At(asked, 14, 22, 30), "Paper:  (A)4   A(3)   (L)etter");

  struct Case {
    const char* keys;
    const char* size;
    bool grey;
  };
  // After "pw" the third key answers the paper question and the fourth the grey-line one; upper
  // and lower case are mixed so that both are tried.
  for (const Case& c : {Case{"pwLy", "612 x 792 pts (letter)", true}, Case{"pw3n", "(A3)", false},
                        Case{"pwaY", "(A4)", true}}) {
    WallSession s;
    s.Run(c.keys);
    // The whole path, over as many rows as it takes.
    std::string said;
    // The path may break at any column, so the four rows are joined and all blanks dropped. That
    // mends a file name split between two rows, and turns "The PDF is /" into "ThePDFis/".
    for (int row = 14; row <= 17; ++row) said += s.Row(row).substr(12, 54);
    said.erase(std::remove(said.begin(), said.end(), ' '), said.end());
    EXPECT_NE(said.find("ThePDFis/"), std::string::npos) << said;
    EXPECT_NE(said.find(kPdf), std::string::npos) << said;
    EXPECT_EQ(At(s, 19, 13, 23), "Press any key to go on.");
    ASSERT_TRUE(s.dir.Exists(kPdf)) << c.keys;
    const std::string info = s.Info();
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    EXPECT_NE(info.find(c.size), std::string::npos) << c.keys << info;
    EXPECT_NE(info.find("The world from W1XYZ"), std::string::npos) << info;
    const std::string text = RunTool("/usr/bin/pdftotext", {s.dir.Path() + "/" + kPdf, "-"}).out;
    // The header's UTC: 12:00 local in zone 5 W.
    EXPECT_EQ(text.find("grey line at 2026-06-21 17:00 UTC") != std::string::npos, c.grey) << c.keys;
  }
}

TEST(HzntWallMap, EscAtAQuestionPrintsNothingAndTheMapComesBack) {
  // The first script leaves at the paper question; the second answers A4 and leaves at the
  // grey-line question.
  for (const char* keys : {"pw{Esc}", "pwa{Esc}"}) {
    WallSession s;
    s.Run(keys);
    EXPECT_FALSE(s.dir.Exists(kPdf)) << keys;
    EXPECT_EQ(s.Row(12).find("Wall map"), std::string::npos) << keys;
  }
}

TEST(HzntWallMap, PrinterBytesDestinationsSayPdfOnly) {
  for (const char* setting : {"raw\r\n", "file hzntlpt.prn\r\n", "device /dev/null\r\n"}) {
    WallSession s(setting);
    s.Run("pw");
    EXPECT_EQ(At(s, 14, 13, 32), "The wall map prints as PDF only.") << setting;
    // Only the "file" setting names this file; there its absence shows that the refusal leaves no
    // empty output behind.
    EXPECT_FALSE(s.dir.Exists("hzntlpt.prn"));
  }
  WallSession bad("teleprinter\r\n");
  bad.Run("pw");
  EXPECT_EQ(At(bad, 14, 13, 20), "Nothing was printed.");
}

TEST(HzntWallMap, WithoutTheOutlinesNothingIsPrintedAndTheFileIsNamed) {
  WallSession s("pdf\r\n", false);
  s.Run("pway");
  EXPECT_FALSE(s.dir.Exists(kPdf));
  // The rows are joined untrimmed, so the message must stand whole on one of them to be found.
  const std::string said = s.Row(14) + s.Row(15);
  EXPECT_NE(said.find("File not found (hzntland.dat)"), std::string::npos) << said;
}

}  // namespace
}  // namespace hz
