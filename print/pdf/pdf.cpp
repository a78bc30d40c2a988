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
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/pc/printer_port.h"
#include "print/pdf/text_pdf.h"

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

  // The length of the well-formed UTF-8 character at `at`, or 0.
  static int CharBytes(const std::string& s, std::size_t at, std::size_t end) {
    const auto b = static_cast<unsigned char>(s[at]);
    const int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || at + static_cast<std::size_t>(n) > end) return 0;
    for (int k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[at + static_cast<std::size_t>(k)]) >> 6) != 2) return 0;
    return n;
  }

 private:
  struct Glyph {
    unsigned long index = 0;
    double xAdvance = 0;
    double yAdvance = 0;
  };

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

// Finishes the PDF surface; throws when cairo failed.
std::string& Finished(cairo_surface_t* surface, std::string& out) {
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS)
    throw PrinterFault{std::string("The PDF could not be made: ") + cairo_status_to_string(status)};
  return out;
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

namespace {

// A PDF surface writing into `out`, and a context on it that draws black text
// in the font at `size` points; `extents` are the font's at that size.
cairo_t* StartPdf(std::string& out, double width, double height, cairo_font_face_t* font, double size,
                  cairo_surface_t*& surface, cairo_font_extents_t& extents) {
  surface = cairo_pdf_surface_create_for_stream(AppendBytes, &out, width, height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Horizonet");
  cairo_t* cr = cairo_create(surface);
  cairo_set_font_face(cr, font);
  cairo_set_font_size(cr, size);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_font_extents(cr, &extents);
  return cr;
}

// The job drawn with cairo line by line.
std::string DrawPages(const PrintedDocument& doc, const PdfLayout& layout, double width, double height,
                      cairo_font_face_t* font) {
  std::string out;
  cairo_surface_t* surface = nullptr;
  cairo_font_extents_t extents;
  cairo_t* cr = StartPdf(out, width, height, font, layout.fontSize, surface, extents);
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
  return Finished(surface, out);
}

// The characters of a job, each once, in the order the job first uses them,
// with their glyphs.
class JobCharacters {
 public:
  struct Character {
    std::string text;  // UTF-8
    unsigned long glyph = 0;
    double xAdvance = 0;
    double yAdvance = 0;
  };

  explicit JobCharacters(cairo_scaled_font_t* font) : font_(font) { std::fill(std::begin(ascii_), std::end(ascii_), kNone); }

  // The line's characters as their positions in the list (the text up to
  // its first NUL, as cairo_show_text takes it); false when the line is not
  // UTF-8.
  bool Add(const std::string& line, std::vector<unsigned>& out) {
    const std::size_t length = std::min(line.size(), std::strlen(line.c_str()));
    out.reserve(length);
    for (std::size_t at = 0; at < length;) {
      const auto b = static_cast<unsigned char>(line[at]);
      if (b < 0x80) {
        if (ascii_[b] == kNone) ascii_[b] = New(line.substr(at, 1));
        out.push_back(ascii_[b]);
        ++at;
        continue;
      }
      const int bytes = LineGlyphs::CharBytes(line, at, length);
      if (bytes == 0) return false;
      std::uint32_t key = 0;
      for (int k = 0; k < bytes; ++k) key = key << 8 | static_cast<unsigned char>(line[at + static_cast<std::size_t>(k)]);
      const auto found = others_.find(key);
      out.push_back(found != others_.end() ? found->second
                                           : others_.emplace(key, New(line.substr(at, static_cast<std::size_t>(bytes)))).first->second);
      at += static_cast<std::size_t>(bytes);
    }
    return true;
  }

  const std::vector<Character>& List() const { return list_; }

  // Every character has a glyph of its own that the font has, advancing
  // along the line.
  bool Distinct() const {
    std::set<unsigned long> seen;
    for (const Character& c : list_)
      if (c.glyph == 0 || c.yAdvance != 0 || !seen.insert(c.glyph).second) return false;
    return true;
  }

 private:
  static constexpr unsigned kNone = ~0u;

  unsigned New(const std::string& text) {
    Character c;
    c.text = text;
    cairo_glyph_t* found = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(font_, 0, 0, text.data(), static_cast<int>(text.size()), &found, &count,
                                         nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count == 1) {
      c.glyph = found[0].index;
      cairo_text_extents_t e;
      cairo_scaled_font_glyph_extents(font_, found, 1, &e);
      c.xAdvance = e.x_advance;
      c.yAdvance = e.y_advance;
    }
    cairo_glyph_free(found);
    list_.push_back(c);
    return static_cast<unsigned>(list_.size() - 1);
  }

  cairo_scaled_font_t* font_;
  unsigned ascii_[128];
  std::unordered_map<std::uint32_t, unsigned> others_;
  std::vector<Character> list_;
};

// The job written page by page (print/pdf/text_pdf.h) around cairo's PDF of
// a page that shows each of the job's characters once. Nothing when the job
// has a line that is not UTF-8, a character the font lacks or shares with
// another, more characters than a page holds, or when cairo's PDF is not
// laid out as this writer writes it: the job is then drawn with cairo.
std::optional<std::string> WriteTextPages(const PrintedDocument& doc, const PdfLayout& layout, double width,
                                          double height, cairo_font_face_t* font) {
  if (doc.pages.empty()) return std::nullopt;
  std::string sampleBytes;
  cairo_surface_t* surface = nullptr;
  cairo_font_extents_t extents;
  cairo_t* cr = StartPdf(sampleBytes, width, height, font, layout.fontSize, surface, extents);
  JobCharacters characters(cairo_get_scaled_font(cr));
  // Each line's start where cairo keeps its current point (to 1/256 point).
  std::vector<TextPdfPage> pages(doc.pages.size());
  bool text = true;
  for (std::size_t p = 0; p < doc.pages.size() && text; ++p) {
    double baseline = kMargin + extents.ascent;
    for (const std::string& line : doc.pages[p].lines) {
      if (!line.empty()) {
        TextPdfLine l;
        cairo_move_to(cr, kMargin, baseline);
        cairo_get_current_point(cr, &l.x, &l.y);
        if (!characters.Add(line, l.glyphs)) {
          text = false;
          break;
        }
        if (!l.glyphs.empty()) pages[p].lines.push_back(std::move(l));
      }
      baseline += layout.lineHeight;
    }
    text = text && !pages[p].lines.empty();  // cairo writes a blank page its own way
  }
  text = text && characters.Distinct() && !characters.List().empty();
  // The sample: the characters in lines across the page.
  TextPdfPage sample;
  double baseline = kMargin + extents.ascent;
  for (std::size_t at = 0; text && at < characters.List().size(); baseline += layout.lineHeight) {
    if (baseline > height - kMargin) {
      text = false;
      break;
    }
    TextPdfLine l;
    cairo_move_to(cr, kMargin, baseline);
    cairo_get_current_point(cr, &l.x, &l.y);
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
    std::string utf8;
    for (double x = l.x; at < characters.List().size(); ++at) {
      const JobCharacters::Character& c = characters.List()[at];
      if (!glyphs.empty() && x + c.xAdvance > width - kMargin) break;
      glyphs.push_back(cairo_glyph_t{c.glyph, x, l.y});
      clusters.push_back(cairo_text_cluster_t{static_cast<int>(c.text.size()), 1});
      utf8 += c.text;
      l.glyphs.push_back(static_cast<unsigned>(at));
      x += c.xAdvance;
    }
    cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs.data(), static_cast<int>(glyphs.size()),
                           clusters.data(), static_cast<int>(clusters.size()), static_cast<cairo_text_cluster_flags_t>(0));
    sample.lines.push_back(std::move(l));
  }
  cairo_show_page(cr);
  cairo_destroy(cr);
  Finished(surface, sampleBytes);
  if (!text) return std::nullopt;
  const std::optional<TextPdfSample> read = ReadTextPdfSample(sampleBytes, characters.List().size());
  if (!read || WriteTextPdf(*read, {sample}, layout.fontSize) != sampleBytes) return std::nullopt;
  std::string out = WriteTextPdf(*read, pages, layout.fontSize);
  if (out.empty()) return std::nullopt;
  return out;
}

// The page and the font of a job.
struct PdfPaper {
  PdfLayout layout;
  double width = 0;
  double height = 0;
  std::unique_ptr<cairo_font_face_t, void (*)(cairo_font_face_t*)> font{nullptr, cairo_font_face_destroy};
};

PdfPaper PaperFor(const PrintedDocument& doc, PaperSize paper, const std::string& fontFile) {
  PdfPaper p;
  p.layout = LayoutFor(doc.widestLine, doc.longestPage, paper);
  p.width = p.layout.landscape ? paper.height : paper.width;
  p.height = p.layout.landscape ? paper.width : paper.height;
  p.font.reset(LoadFont(fontFile));
  return p;
}

}  // namespace

std::optional<std::string> RenderTextPdf(const PrintedDocument& doc, PaperSize paper, const std::string& fontFile) {
  const PdfPaper p = PaperFor(doc, paper, fontFile);
  return WriteTextPages(doc, p.layout, p.width, p.height, p.font.get());
}

std::string DrawPdf(const PrintedDocument& doc, PaperSize paper, const std::string& fontFile) {
  const PdfPaper p = PaperFor(doc, paper, fontFile);
  return DrawPages(doc, p.layout, p.width, p.height, p.font.get());
}

std::string RenderPdf(const PrintedDocument& doc, PaperSize paper, const std::string& fontFile) {
  const PdfPaper p = PaperFor(doc, paper, fontFile);
  std::optional<std::string> written = WriteTextPages(doc, p.layout, p.width, p.height, p.font.get());
  return written ? std::move(*written) : DrawPages(doc, p.layout, p.width, p.height, p.font.get());
}

}  // namespace hz
