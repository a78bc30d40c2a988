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
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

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

// The glyphs of a line, as cairo_show_text finds and places them, from the
// glyphs of the characters met before: a glyph index and advance looked up
// once for each character rather than once on each line. The glyphs go to
// cairo_show_text_glyphs with the line's text and one cluster a character,
// the call cairo_show_text makes itself, so the PDF is the same bytes.
class LineGlyphs {
 public:
  explicit LineGlyphs(cairo_scaled_font_t* font) : font_(font) {}

  // The line from the current point (where cairo keeps it: to 1/256 point).
  void Show(cairo_t* cr, const std::string& line) {
    double x = 0, y = 0;
    cairo_get_current_point(cr, &x, &y);
    // cairo_show_text takes the text up to its first NUL.
    const std::size_t length = std::min(line.size(), std::strlen(line.c_str()));
    glyphs_.clear();
    clusters_.clear();
    for (std::size_t at = 0; at < length;) {
      const int bytes = CharBytes(line, at, length);
      if (bytes == 0) {
        // Not UTF-8: cairo_show_text finds the fault as it always did.
        cairo_show_text(cr, line.c_str());
        return;
      }
      const Glyph& g = GlyphOf(std::string_view(line).substr(at, static_cast<std::size_t>(bytes)));
      glyphs_.push_back(cairo_glyph_t{g.index, x, y});
      clusters_.push_back(cairo_text_cluster_t{bytes, 1});
      x += g.xAdvance;
      y += g.yAdvance;
      at += static_cast<std::size_t>(bytes);
    }
    if (glyphs_.empty()) return;
    cairo_show_text_glyphs(cr, line.c_str(), static_cast<int>(length), glyphs_.data(), static_cast<int>(glyphs_.size()),
                           clusters_.data(), static_cast<int>(clusters_.size()), static_cast<cairo_text_cluster_flags_t>(0));
  }

 private:
  struct Glyph {
    unsigned long index = 0;
    double xAdvance = 0;
    double yAdvance = 0;
  };

  // The length of the well-formed UTF-8 character at `at`, or 0.
  static int CharBytes(const std::string& s, std::size_t at, std::size_t end) {
    const auto b = static_cast<unsigned char>(s[at]);
    const int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || at + static_cast<std::size_t>(n) > end) return 0;
    for (int k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[at + static_cast<std::size_t>(k)]) >> 6) != 2) return 0;
    return n;
  }

  const Glyph& GlyphOf(std::string_view ch) {
    if (ch.size() == 1 && ascii_[static_cast<unsigned char>(ch[0])].known) return ascii_[static_cast<unsigned char>(ch[0])].glyph;
    if (ch.size() > 1) {
      const auto found = others_.find(std::string(ch));
      if (found != others_.end()) return found->second;
    }
    Glyph g;
    cairo_glyph_t* found = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(font_, 0, 0, ch.data(), static_cast<int>(ch.size()), &found, &count, nullptr,
                                         nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count == 1) {
      g.index = found[0].index;
      cairo_text_extents_t e;
      cairo_scaled_font_glyph_extents(font_, found, 1, &e);
      g.xAdvance = e.x_advance;
      g.yAdvance = e.y_advance;
    }
    cairo_glyph_free(found);
    if (ch.size() == 1) {
      ascii_[static_cast<unsigned char>(ch[0])] = Known{true, g};
      return ascii_[static_cast<unsigned char>(ch[0])].glyph;
    }
    return others_.emplace(std::string(ch), g).first->second;
  }

  struct Known {
    bool known = false;
    Glyph glyph;
  };
  cairo_scaled_font_t* font_;
  Known ascii_[128];
  std::map<std::string, Glyph> others_;
  std::vector<cairo_glyph_t> glyphs_;
  std::vector<cairo_text_cluster_t> clusters_;
};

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
  LineGlyphs glyphs(cairo_get_scaled_font(cr));
  for (const PrintedPage& page : doc.pages) {
    double baseline = kMargin + extents.ascent;
    for (const std::string& line : page.lines) {
      if (!line.empty()) {
        cairo_move_to(cr, kMargin, baseline);
        glyphs.Show(cr, line);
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
