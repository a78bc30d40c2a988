#pragma once
// A printed job as a PDF, drawn with cairo in DejaVu Sans Mono (Debian's
// fonts-dejavu-core). Every page of the job is one PDF page of the paper
// size; the text is laid out in whichever orientation gives the larger font
// for the job's widest line and longest page, so that the 122 columns of the
// bearing chart fit on A4 and on Letter, and an 80-column text prints upright.
#include <optional>
#include <string>

#include "print/paper.h"
#include "print/printer_stream.h"

namespace hz {

constexpr const char* kPdfFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";


// The paper of the user's locale (LC_PAPER): Letter where it says so, A4
// otherwise.
PaperSize LocalePaper();

struct PdfLayout {
  bool landscape = false;
  double fontSize = 0;    // points
  double lineHeight = 0;  // points
};
// The layout of a job with lines of `columns` characters and pages of `lines`
// lines on the paper.
PdfLayout LayoutFor(int columns, int lines, PaperSize paper);

// The PDF's bytes. The document must hold at least one page. Throws
// PrinterFault when the font is missing or cairo fails.
//
// The pages are written as cairo's PDF surface writes lines of text, around
// cairo's PDF of one page that shows each of the job's characters once
// (print/pdf/text_pdf.h): the same bytes as drawing every line with cairo,
// but without cairo's recording and playing back of every page. A job that
// this cannot write (a line that is not UTF-8, a character the font lacks or
// shares with another, more characters than a page holds, a cairo that lays
// its PDF out otherwise) is drawn with cairo line by line.
std::string RenderPdf(const PrintedDocument& doc, PaperSize paper = LocalePaper(),
                      const std::string& fontFile = kPdfFontFile);

// The two ways on their own: the written PDF (nothing when the job must be
// drawn), and the drawn one.
std::optional<std::string> RenderTextPdf(const PrintedDocument& doc, PaperSize paper,
                                         const std::string& fontFile = kPdfFontFile);
std::string DrawPdf(const PrintedDocument& doc, PaperSize paper, const std::string& fontFile = kPdfFontFile);

}  // namespace hz
