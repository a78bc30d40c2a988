#pragma once
// A printed job as a PDF, drawn with cairo in DejaVu Sans Mono (Debian's
// fonts-dejavu-core). Every page of the job is one PDF page of the paper
// size; the text is laid out in whichever orientation gives the larger font
// for the job's widest line and longest page, so that the 122 columns of the
// bearing chart fit on A4 and on Letter, and an 80-column text prints upright.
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
std::string RenderPdf(const PrintedDocument& doc, PaperSize paper = LocalePaper(),
                      const std::string& fontFile = kPdfFontFile);

}  // namespace hz
