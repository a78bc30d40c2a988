// A printer stream read as a printer reads it, and its PDF: pages, lines, the
// characters of code page 437, the control sequences of the delivered printer
// definitions; the PDF read back with poppler's pdfinfo, pdftotext, pdffonts
// and pdftoppm.
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/items.h"
#include "print/pdf/pdf.h"
#include "print/pdf/text_pdf.h"
#include "print/printer_config.h"
#include "print/printer_list.h"
#include "print/printer_stream.h"
#include "tests/support/run_tool.h"
#include "tests/support/workdir.h"

namespace hz {
namespace {

using Pages = std::vector<std::vector<std::string>>;

// Keeps just the text of each page, as UTF-8 lines, so that expected results can be written as
// nested lists.
Pages PagesOf(std::string_view bytes) {
  Pages out;
  for (const PrintedPage& p : ReadPrinterStream(bytes).pages) out.push_back(p.lines);
  return out;
}

TEST(PrinterStream, LinesPagesAndCharacters) {
  const struct {
    // A std::string and not a char pointer, because one job holds a NUL and is built with an
    // explicit length.
    std::string bytes;
    Pages pages;
  } cases[] = {
      {"a\r\nb\r\n", {{"a", "b"}}},
      // A form feed at the top of the job and the empty end after the last
      // one make no page; the CR LF after a form feed is the page's first line.
      {"\f\r\nA\r\n\f\r\n", {{"", "A"}}},
      {"one\r\n\f\r\ntwo\r\n\f\r\n", {{"one"}, {"", "two"}}},
      {"\f\f\f", {}},
      {"   \r\n \f", {}},
      // CR returns to the start of the line; what follows prints over it.
      {"abc\rX\r\n", {{"Xbc"}}},
      {"ab\b\b__\r\n", {{"__"}}},
      {"a\tb\r\n", {{"a       b"}}},
      // Code page 437 characters, the degree sign among them.
      {"40\xF8" "30'\r\n\xC9\xCD\xBB\xB0\r\n", {{"40°30'", "╔═╗░"}}},
      // Control bytes that are no sequence are dropped.
      {std::string("a\x0f\x12\x0e\x7f\x00z\r\n", 9), {{"az"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(PagesOf(c.bytes), c.pages) << c.bytes;
}

TEST(PrinterStream, AFormHoldsSixtySixLines) {
  std::string bytes;
  // Seventy lines with no form feed: the first 66 fill a page and the other four, from "67" on,
  // open the next by themselves.
  for (int i = 1; i <= 70; ++i) bytes += std::to_string(i) + "\r\n";
  const Pages pages = PagesOf(bytes);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].size(), 66u);
  EXPECT_EQ(pages[0].back(), "66");
  EXPECT_EQ(pages[1].front(), "67");
}

TEST(PrinterStream, EscapeSequencesAreDroppedWhole) {
  const struct {
    // Each job ends in a letter that must survive. A sequence cut too short would leave parameter
    // bytes in the line, and one read too far would swallow the letter. Where a count is given, as
    // in "(s3W" or K with 3 and 0, that many data bytes go with the sequence. Literals are split
    // where the next character would be read as a hex digit.
    std::string bytes;
    std::string text;
  } cases[] = {
      {"\x1b@\x1bt\x01" "A", "A"},
      {std::string("\x1bx\x00\x1bk\x00" "B", 7), "B"},
      {"\x1bI\x02\x1b" "6C", "C"},
      {"\x1b" "E\x1b(10U\x1b&l1O\x1b(s0p12h10v0s0b3T\x1b&l8D\x1b&l1E\x1b&l62F" "D", "D"},
      {"\x1b(s0p16.67h8.5v0s0b0T\x1b&l2E" "E", "E"},
      {"\x1b%-12345X@PJL\x1b" "E" "F", "@PJLF"},
      {"\x1b(s3W" "abc" "G", "G"},
      {"\x1b*p100x200Y" "H", "H"},
      {std::string("\x1bK\x03\x00" "xyzI", 8), "I"},
      {std::string("\x1b*\x21\x02\x00" "123456J", 12), "J"},
      {std::string("\x1b(c\x04\x00" "abcdK", 10), "K"},
      {std::string("\x1b" "D\x08\x10\x00" "L", 6), "L"},
      {"\x1b!\x38M", "M"},
  };
  for (const auto& c : cases) {
    const Pages pages = PagesOf(c.bytes);
    // Stops this test before pages[0] is read if the job gave no page at all.
    ASSERT_EQ(pages.size(), 1u) << c.text;
    EXPECT_EQ(pages[0], std::vector<std::string>{c.text});
  }
}

// Reads a file of the source tree in binary, so that its bytes and line ends stay as stored. A
// file that cannot be opened gives an empty string, not an error.
std::string ReadSource(const std::string& path) {
  std::ifstream f(std::string(HZ_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(PrinterStream, EveryDeliveredDefinitionLeavesOnlyTheText) {
  ItemReader def(ReadSource("data/hzntprtr.def"));
  std::vector<PrinterEntry> printers;
  ReadPrinterList(def, printers);
  ASSERT_GE(printers.size(), 5u);
  for (const PrinterEntry& p : printers) {
    // Writes the entry out as configuration text and decodes it again, so the strings tested have
    // been through both the writer and the reader.
    ItemReader reader(PrinterConfigText(p));
    const std::optional<PrinterConfig> c = DecodePrinterConfig(ReadPrinterConfigItems(reader));
    ASSERT_TRUE(c.has_value()) << p.name;
    // The set-up strings are sent back to back in front of the text, so a sequence read wrongly
    // would show as extra characters or eat into "N 40".
    const std::string job = c->startOfJob + c->chartMode + c->qualityMode + c->setupExtra + c->draftMode +
                            "N 40" + c->degreeMark + "30" + c->minuteMark + "\r\n\f\r\n" + c->endOfJob;
    const Pages pages = PagesOf(job);
    ASSERT_EQ(pages.size(), 1u) << p.name;
    // A degree mark of 0xF8 comes back as the UTF-8 degree sign; another mark is expected
    // unchanged. The minute mark has no such choice and must read as an apostrophe.
    const std::string shown = c->degreeMark == "\xF8" ? "°" : c->degreeMark;
    EXPECT_EQ(pages[0], std::vector<std::string>{"N 40" + shown + "30'"}) << p.name;
  }
}

TEST(PdfLayout, TheChartFitsOnA4AndLetterTextPrintsUpright) {
  for (const PaperSize paper : {kA4, kLetter}) {
    // The chart is 122 columns by 62 lines. At 7.5 points its width is 122 * 7.5 * 1233 / 2048,
    // about 551, where 1233/2048 is the width of a character at font size 1.
    const PdfLayout chart = LayoutFor(122, 62, paper);
    EXPECT_TRUE(chart.landscape);
    EXPECT_GE(chart.fontSize, 7.5);  // readable
    // In landscape the paper's sides change places. The 28 taken off twice below is the margin on
    // both sides, and 1e-6 allows for rounding.
    const double width = chart.landscape ? paper.height : paper.width;
    const double height = chart.landscape ? paper.width : paper.height;
    EXPECT_LE(122 * chart.fontSize * 1233 / 2048, width - 2 * 28 + 1e-6);
    EXPECT_LE(62 * chart.lineHeight, height - 2 * 28 + 1e-6);
    const PdfLayout text = LayoutFor(80, 60, paper);
    EXPECT_FALSE(text.landscape);
    EXPECT_GE(text.fontSize, 10.0);
  }
}

// Words of each line: pdftotext -layout spaces columns its own way.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // Extraction by >> treats a form feed as white space, so page breaks in the pdftotext output
    // drop out along with the column spacing.
    std::istringstream w(line);
    std::string word, words;
    while (w >> word) words += (words.empty() ? "" : " ") + word;
    // Blank lines are left out, so the empty first line of a page does not disturb the comparison
    // with the lines sent.
    if (!words.empty()) lines.push_back(words);
  }
  return lines;
}

TEST(Pdf, PagesAndTextComeBack) {
  test::WorkDir dir;
  std::string stream = "\x1b@\x0f";  // a non-plain definition's set-up strings
  std::vector<std::string> sent;
  for (int page = 1; page <= 3; ++page) {
    stream += "\f\r\n";
    for (int i = 1; i <= 50; ++i) {
      std::string line = "       P" + std::to_string(page) + "L" + std::to_string(i) + std::string(90, ' ') +
                         "359\xF8" "99' 179\xF8" "99' END";
      sent.push_back(line);
      stream += line + "\r\n";
    }
  }
  stream += "\f\r\n\x1b@";
  const std::string pdf = RenderPdf(ReadPrinterStream(stream), kA4);
  {
    std::ofstream f("job.pdf", std::ios::binary);
    f << pdf;
  }
  const test::ToolRun info = test::RunTool("/usr/bin/pdfinfo", {"job.pdf"});
  ASSERT_EQ(info.status, 0) << info.err;
  EXPECT_NE(info.out.find("Pages:           3\n"), std::string::npos) << info.out;
  const test::ToolRun text = test::RunTool("/usr/bin/pdftotext", {"-layout", "job.pdf", "-"});
  ASSERT_EQ(text.status, 0) << text.err;
  std::string expected;
  for (const std::string& line : sent) {
    std::string utf8;
    for (char ch : line) utf8 += ch == '\xF8' ? std::string("°") : std::string(1, ch);
    expected += utf8 + "\n";
  }
  EXPECT_EQ(Words(text.out), Words(expected));
  for (unsigned char ch : text.out) EXPECT_TRUE(ch >= 32 || ch == '\n' || ch == '\f') << int(ch);
}

// The job drawn the plain way: cairo_show_text on each line.
std::string CairoShowTextPdf(const PrintedDocument& doc) {
  const PdfLayout layout = LayoutFor(doc.widestLine, doc.longestPage, kA4);
  const double width = layout.landscape ? kA4.height : kA4.width;
  const double height = layout.landscape ? kA4.width : kA4.height;
  std::string out;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &out, width, height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Horizonet");
  cairo_t* cr = cairo_create(surface);
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  EXPECT_EQ(FT_Init_FreeType(&library), 0);
  EXPECT_EQ(FT_New_Face(library, kPdfFontFile, 0, &face), 0);
  cairo_font_face_t* font = cairo_ft_font_face_create_for_ft_face(face, 0);
  cairo_set_font_face(cr, font);
  cairo_set_font_size(cr, layout.fontSize);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_font_extents_t extents;
  cairo_font_extents(cr, &extents);
  for (const PrintedPage& page : doc.pages) {
    double baseline = 28 + extents.ascent;
    for (const std::string& line : page.lines) {
      if (!line.empty()) {
        cairo_move_to(cr, 28, baseline);
        cairo_show_text(cr, line.c_str());
      }
      baseline += layout.lineHeight;
    }
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  cairo_font_face_destroy(font);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return out;
}

// The PDF but for the second it was made.
std::string Undated(std::string pdf) {
  const std::size_t at = pdf.find("/CreationDate (D:");
  if (at != std::string::npos) pdf.erase(at, pdf.find(')', at) - at);
  return pdf;
}

// What poppler makes of a PDF: every page's pixels at 150 dpi, the text as
// laid out, the fonts.
struct PdfReading {
  std::vector<std::string> pages;
  std::string text;
  std::string fonts;
};

PdfReading Read(const std::string& pdf, const std::string& name) {
  test::WriteTestFile(name + ".pdf", pdf);
  PdfReading r;
  const test::ToolRun pixels = test::RunTool("/usr/bin/pdftoppm", {"-r", "150", name + ".pdf", name});
  EXPECT_EQ(pixels.status, 0) << pixels.err;
  for (int page = 1; test::TestFileExists(name + "-" + std::to_string(page) + ".ppm"); ++page)
    r.pages.push_back(test::ReadTestFile(name + "-" + std::to_string(page) + ".ppm"));
  r.text = test::RunTool("/usr/bin/pdftotext", {"-layout", name + ".pdf", "-"}).out;
  r.fonts = test::RunTool("/usr/bin/pdffonts", {name + ".pdf"}).out;
  return r;
}

PrintedDocument Document(std::vector<std::vector<std::string>> pages) {
  PrintedDocument doc;
  for (auto& lines : pages) {
    for (const std::string& line : lines) doc.widestLine = std::max(doc.widestLine, static_cast<int>(line.size()));
    doc.longestPage = std::max(doc.longestPage, static_cast<int>(lines.size()));
    doc.pages.push_back(PrintedPage{std::move(lines)});
  }
  return doc;
}

// The renderer writes a text job's pages itself around cairo's PDF of one
// page of the job's characters; what it writes is what cairo draws of the
// same lines: the same bytes, so the same pages, text and fonts. The jobs:
// a chart's lines with runs of blanks, code page 437's characters (box
// drawing in a second font, the degree sign), characters PDF strings escape,
// a line past its first NUL, lines longer than cairo's glyph buffer and than
// its wrap column, a page that starts in the second font.
TEST(Pdf, WrittenPagesAreTheOnesCairoDraws) {
  std::string boxRun = "\xE2\x95\x94";
  for (int i = 0; i < 40; ++i) boxRun += "\xE2\x95\x90";
  boxRun += "\xE2\x95\x97";
  const PrintedDocument jobs[] = {
      Document({{"       W1AW      NEWINGTON CT          72\xC2\xB0" "43'W   41\xC2\xB0" "43'N  NA      46.25\xC2\xB0 226.25\xC2\xB0",
                 "", "   (paren) back\\slash \xE2\x96\x91\xE2\x96\x92\xE2\x96\x93 \xC3\xA9t\xC3\xA9 \xCE\xB1\xCE\xB2",
                 std::string("before\0after", 12), std::string("\0hidden", 7), "x", "   ", boxRun,
                 std::string(230, '-')},
                {"\xE2\x95\x9A\xE2\x95\x90\xE2\x95\x9D first in the second font", "  plain again"},
                {"   END"}}),
      Document({{"one line"}}),
  };
  test::WorkDir dir;
  int job = 0;
  for (const PrintedDocument& doc : jobs) {
    const std::string name = std::to_string(++job);
    const std::optional<std::string> written = RenderTextPdf(doc, kA4);
    ASSERT_TRUE(written.has_value()) << doc.pages[0].lines[0];
    const std::string drawn = CairoShowTextPdf(doc);
    EXPECT_EQ(Undated(*written), Undated(drawn)) << doc.pages[0].lines[0];
    EXPECT_EQ(Undated(RenderPdf(doc, kA4)), Undated(drawn));
    const PdfReading a = Read(*written, "written" + name), b = Read(drawn, "drawn" + name);
    EXPECT_EQ(a.pages.size(), doc.pages.size());
    EXPECT_TRUE(a.pages == b.pages) << doc.pages[0].lines[0];
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.fonts, b.fonts);
  }
}

// A line that is not UTF-8 (no printer stream makes one) and a character
// the font lacks are drawn with cairo, as cairo_show_text draws them.
TEST(Pdf, WhatTheWriterCannotWriteIsDrawn) {
  const PrintedDocument jobs[] = {
      Document({{"fine", "bad \xC3 byte", "after"}, {"next page"}}),
      Document({{"lacking \xF0\x9F\x9B\xB0 here"}}),
  };
  for (const PrintedDocument& doc : jobs) {
    EXPECT_FALSE(RenderTextPdf(doc, kA4).has_value()) << doc.pages[0].lines[0];
    EXPECT_EQ(Undated(RenderPdf(doc, kA4)), Undated(CairoShowTextPdf(doc))) << doc.pages[0].lines[0];
    EXPECT_EQ(Undated(DrawPdf(doc, kA4)), Undated(CairoShowTextPdf(doc)));
  }
}

// A damaged sample is refused, never read past its end.
TEST(Pdf, ADamagedSampleIsRefused) {
  const std::string sample = DrawPdf(Document({{"abc"}}), kA4);
  ASSERT_TRUE(ReadTextPdfSample(sample, 3).has_value());
  EXPECT_FALSE(ReadTextPdfSample(sample, 4).has_value());
  EXPECT_FALSE(ReadTextPdfSample("", 3).has_value());
  for (std::size_t cut = 0; cut < sample.size(); cut += 97)
    EXPECT_FALSE(ReadTextPdfSample(sample.substr(0, cut), 3).has_value()) << cut;
  for (std::size_t at = 0; at < sample.size(); at += 13) {
    std::string damaged = sample;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x11);
    ReadTextPdfSample(damaged, 3);  // no crash, whatever it finds
  }
}

TEST(Pdf, NumbersArePrintedAsCairoPrintsThem) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{28, "28"}, {-1.0995559692382812, "-1.099556"}, {8.1709090909, "8.170909"}, {0, "0"},
               {-0.0, "0"}, {0.1, "0.1"}, {0.05, "0.05"}, {-0.0001234567, "-0.000123457"}, {1e-20, "0"},
               {595.28, "595.28"}, {0.9999999, "1"}};
  for (const auto& c : cases) EXPECT_EQ(PdfNumber(c.value), c.text) << c.value;
}

TEST(Pdf, AMissingFontIsTold) {
  PrintedDocument doc = ReadPrinterStream("x\r\n");
  try {
    // The font path is passed in to make loading fail; the message has to name the package that
    // supplies the font.
    RenderPdf(doc, kA4, "/nonexistent/font.ttf");
    FAIL();
  } catch (const PrinterFault& f) {
    EXPECT_NE(f.message.find("fonts-dejavu-core"), std::string::npos);
  }
}

}  // namespace
}  // namespace hz
