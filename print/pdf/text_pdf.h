#pragma once
// The pages of a text job written into a PDF directly, around the parts that
// cairo's PDF surface makes of one sample page.
//
// cairo records every page and plays it back twice, glyph by glyph, which
// made a long job's PDF cost several times its drawing. A text job's pages
// are nothing but lines of glyphs at their advances, so they are written
// here as cairo's PDF surface writes them: the page's set-up operators taken
// from the sample page, a text matrix at the page's first glyph, a text
// position at the start of every further line (computed and printed the same
// way), the glyphs' codes in the font subsets as strings shown at their
// advances, wrapped and compressed the same way, the objects numbered in the
// order cairo numbers them. The sample page shows every character of the job
// once, in the order the job first uses them, so its font subsets (the
// embedded font programs, their names, widths and ToUnicode maps) are the
// ones cairo makes of the whole job; its fonts, information and catalog are
// copied, renumbered.
//
// The sample is checked by writing the sample page itself this way: unless
// that gives the sample's own bytes (another cairo, another layout), the
// caller draws the job with cairo as before.
#include <optional>
#include <string>
#include <vector>

namespace hz {

// A line of the job: where its first glyph stands (cairo's user space, which
// is the page's, y down) and its glyphs, each as the position of its
// character in the sample's order.
struct TextPdfLine {
  double x = 0;
  double y = 0;
  std::vector<unsigned> glyphs;
};

struct TextPdfPage {
  std::vector<TextPdfLine> lines;
};

// What the sample gives.
struct TextPdfSample {
  std::string header;        // up to the first object
  std::string contentStart;  // a page's operators up to its text object
  std::string contentEnd;    // from the end of the text object on
  // The page's objects as the sample has them, with the sample's numbers.
  unsigned pageNumber = 0, resourcesNumber = 0, contentNumber = 0, lengthNumber = 0, pagesNumber = 0;
  std::string pageObject, contentDict, contentTail, resourcesStart, resourcesEnd;
  struct Font {
    std::string name;  // as the text selects it ("/f-0-0")
    unsigned number = 0;
    bool twoByte = false;  // codes of two bytes (hex strings)
  };
  std::vector<Font> fonts;  // in the order the sample first uses them
  struct Code {
    unsigned font = 0;
    unsigned code = 0;
  };
  std::vector<Code> codes;  // for each character of the sample, in order
  // The objects after the page's, in the file's order, each with its
  // sample number, as text.
  struct Object {
    unsigned number = 0;
    std::string text;
  };
  std::vector<Object> tail;
  std::string trailer;  // the trailer dictionary
};

// Reads cairo's PDF of one page that showed `characters` characters. Nothing
// when the file is not laid out as expected.
std::optional<TextPdfSample> ReadTextPdfSample(const std::string& pdf, std::size_t characters);

// The whole PDF of the pages, the text at `fontSize` points; empty when an
// object of the sample refers to what the pages replace.
std::string WriteTextPdf(const TextPdfSample& sample, const std::vector<TextPdfPage>& pages, double fontSize);

// A number as cairo's PDF surface prints it (six decimals, or six
// significant digits below 0.1, trailing zeros dropped).
std::string PdfNumber(double d);

}  // namespace hz
