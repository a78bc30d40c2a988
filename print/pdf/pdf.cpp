#include "print/pdf/pdf.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>

#include "common/pc/printer_port.h"

namespace hz {
namespace {

constexpr double kMargin = 28;          // points on every side (about 1 cm)
constexpr double kAdvance = 1233.0 / 2048;  // DejaVu Sans Mono's advance, in ems
constexpr double kLineFactor = 1.1;     // line height / font size
// The smallest page the font is sized for, so that a short job does not
// print in giant letters.
constexpr int kLeastColumns = 80;
constexpr int kLeastLines = 60;

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

FT_Library FreeTypeLibrary() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return library;
}

const cairo_user_data_key_t kFaceKey{};

void DoneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

// The monospace font face; the caller destroys it.
cairo_font_face_t* LoadFont(const std::string& file) {
  struct stat st;
  if (::stat(file.c_str(), &st) != 0)
    throw PrinterFault{"The PDF font " + file + " is missing; install fonts-dejavu-core"};
  FT_Library library = FreeTypeLibrary();
  FT_Face face = nullptr;
  if (!library || FT_New_Face(library, file.c_str(), 0, &face) != 0)
    throw PrinterFault{"The PDF font " + file + " cannot be read"};
  cairo_font_face_t* font = cairo_ft_font_face_create_for_ft_face(face, 0);
  if (cairo_font_face_set_user_data(font, &kFaceKey, face, DoneFace) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(font);
    FT_Done_Face(face);
    throw PrinterFault{"The PDF font " + file + " cannot be used"};
  }
  return font;
}

double FontFor(double width, double height, int columns, int lines) {
  return std::min((width - 2 * kMargin) / (columns * kAdvance),
                  (height - 2 * kMargin) / (lines * kLineFactor));
}

}  // namespace

PaperSize LocalePaper() {
  PaperSize paper = kA4;
  if (locale_t loc = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(0))) {
    const auto widthMm = static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, loc)));
    if (widthMm == 216) paper = kLetter;
    freelocale(loc);
  }
  return paper;
}

PdfLayout LayoutFor(int columns, int lines, PaperSize paper) {
  columns = std::max(columns, kLeastColumns);
  lines = std::max(lines, kLeastLines);
  const double upright = FontFor(paper.width, paper.height, columns, lines);
  const double turned = FontFor(paper.height, paper.width, columns, lines);
  PdfLayout layout;
  layout.landscape = turned > upright;
  layout.fontSize = std::max(upright, turned);
  layout.lineHeight = layout.fontSize * kLineFactor;
  return layout;
}

std::string RenderPdf(const PrintedDocument& doc, PaperSize paper, const std::string& fontFile) {
  const PdfLayout layout = LayoutFor(doc.widestLine, doc.longestPage, paper);
  const double width = layout.landscape ? paper.height : paper.width;
  const double height = layout.landscape ? paper.width : paper.height;
  cairo_font_face_t* font = LoadFont(fontFile);
  std::string out;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendBytes, &out, width, height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Horizonet");
  cairo_t* cr = cairo_create(surface);
  cairo_set_font_face(cr, font);
  cairo_set_font_size(cr, layout.fontSize);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_font_extents_t extents;
  cairo_font_extents(cr, &extents);
  for (const PrintedPage& page : doc.pages) {
    double baseline = kMargin + extents.ascent;
    for (const std::string& line : page.lines) {
      if (!line.empty()) {
        cairo_move_to(cr, kMargin, baseline);
        cairo_show_text(cr, line.c_str());
      }
      baseline += layout.lineHeight;
    }
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  cairo_font_face_destroy(font);
  if (status != CAIRO_STATUS_SUCCESS)
    throw PrinterFault{std::string("The PDF could not be made: ") + cairo_status_to_string(status)};
  return out;
}

}  // namespace hz
