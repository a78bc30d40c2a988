/*
 * Takes apart a one-page PDF made by cairo and builds a PDF of many text pages from its pieces.
 * ReadTextPdfSample follows the cross-reference table to the page's objects, fonts and glyph
 * codes, and gives nothing where the layout differs from what the writer reproduces. WriteTextPdf
 * runs the lines of each page through a PageText, compresses the operators and sets the sample's
 * objects around them under new numbers, noting offsets for the closing table. Numbering must keep
 * step with the writing: a page takes its four numbers before its new fonts take theirs, and the
 * remaining objects follow the last page.
 */
#include "print/pdf/text_pdf.h"

#include <cairo.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string_view>

namespace hz {
namespace {

// cairo's PDF surface flushes its glyphs after this many, and wraps what it
// writes of them after this column.
constexpr std::size_t kGlyphBuffer = 200;
constexpr int kWrapColumn = 72;

// Fixed to the ASCII blanks, tab to carriage return included, so the locale has no say as it would
// in std::isspace.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// std::to_chars writes a point whatever the locale and adds no terminating zero, so the end of the
// text comes from r.ptr.
void AppendFixed(std::string& out, double d, int decimals) {
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed, decimals);
  out.append(buffer, r.ptr);
}

// Below 0.1 the value is printed with 18 decimals to count the zeros after the point, then again
// with six decimals more than that count: 0.0123456789 has one zero, so seven decimals give
// 0.0123457.
void AppendNumber(std::string& out, double d) {
  if (d == 0.0) d = 0.0;  // no minus sign on a negative zero
  std::string s;
  if (std::fabs(d) >= 0.1) {
    AppendFixed(s, d, 6);
  } else {
    AppendFixed(s, d, 18);
    std::size_t at = s[0] == '-' ? 1 : 0;
    while (at < s.size() && IsDigit(s[at])) ++at;
    if (at < s.size() && s[at] == '.') ++at;
    int zeros = 0;
    while (at < s.size() && s[at] == '0') ++zeros, ++at;
    // From twelve leading zeros on, the 18-decimal text stays as it is, with six digits or fewer
    // left after the zeros. A value of zero also comes this way, with 18 zeros counted.
    if (zeros + 6 < 18) {
      s.clear();
      AppendFixed(s, d, zeros + 6);
    }
  }
  // The zeros go before the point does, so 12.500000 ends as 12.5 and 3.000000 as 3.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  out += s;
}

void AppendUnsigned(std::string& out, unsigned long n) {
  char buffer[24];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, n);
  out.append(buffer, r.ptr);
}

// "N 0 R" references in `text` renumbered; false when one is not in
// `numbers` (it is then left as it is).
bool Renumber(std::string_view text, const std::map<unsigned, unsigned>& numbers, std::string& out) {
  bool known = true;
  // Start of the text not yet copied to `out`. It moves only when a number is replaced, so an
  // unknown reference goes out unchanged with the next piece.
  std::size_t from = 0;
  for (std::size_t at = text.find(" 0 R"); at != std::string_view::npos; at = text.find(" 0 R", at + 4)) {
    std::size_t start = at;
    while (start > 0 && IsDigit(text[start - 1])) --start;
    // The R must end its word; in "1 0 RG" it begins a longer one and the digits before it are no
    // object number.
    const bool endsWord = at + 4 == text.size() || !std::isalnum(static_cast<unsigned char>(text[at + 4]));
    if (start == at || !endsWord) continue;
    unsigned n = 0;
    std::from_chars(text.data() + start, text.data() + at, n);
    const auto found = numbers.find(n);
    if (found == numbers.end()) {
      known = false;
      continue;
    }
    out.append(text.substr(from, start - from));
    AppendUnsigned(out, found->second);
    // Only the number has been replaced; the " 0 R" after it is copied with the next piece. With 5
    // mapped to 12, "5 0 R" becomes "12" and then " 0 R".
    from = at;
  }
  out.append(text.substr(from));
  return known;
}

// The number after the first `key` (and blanks), or nothing.
std::optional<unsigned> NumberAfter(std::string_view text, std::string_view key, std::size_t* end = nullptr) {
  const std::size_t at = text.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  std::size_t p = at + key.size();
  while (p < text.size() && text[p] == ' ') ++p;
  unsigned n = 0;
  const auto r = std::from_chars(text.data() + p, text.data() + text.size(), n);
  if (r.ec != std::errc{} || r.ptr == text.data() + p) return std::nullopt;
  // `end` is counted from the start of `text`, not from the key, since RefAfter looks there for
  // the " 0 R".
  if (end) *end = static_cast<std::size_t>(r.ptr - text.data());
  return n;
}

// The object the first `key` refers to ("key N 0 R"), or nothing.
std::optional<unsigned> RefAfter(std::string_view text, std::string_view key) {
  std::size_t end = 0;
  const std::optional<unsigned> n = NumberAfter(text, key, &end);
  if (!n || text.substr(end, 4) != " 0 R") return std::nullopt;
  return n;
}

// Unpacks a whole zlib stream in 16 KB pieces. Input that stops short makes inflate return
// something other than Z_OK once it can go no further, which ends the loop, and anything but
// Z_STREAM_END at that point gives nothing.
std::optional<std::string> Inflate(std::string_view data) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::nullopt;
  std::string out;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  int status = Z_OK;
  while (status == Z_OK) {
    char buffer[16384];
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    status = inflate(&z, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - z.avail_out);
  }
  inflateEnd(&z);
  if (status != Z_STREAM_END) return std::nullopt;
  return out;
}

// compressBound gives the largest size the result can have, and compress2 sets `size` to the one
// it used. The compression level shapes the bytes, so another level would no longer match cairo's
// stream.
std::string Deflate(const std::string& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    return {};
  out.resize(size);
  return out;
}

// The glyph strings of the sample's text object, each code with its font.
bool ReadCodes(std::string_view text, const std::vector<TextPdfSample::Font>& fonts,
               std::vector<TextPdfSample::Code>& codes) {
  // No index can reach this value, so a string shown before any Tf is refused instead of being
  // read with font 0.
  constexpr std::size_t kNoFont = ~std::size_t{0};
  std::size_t font = kNoFont;
  std::string lastName;
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (IsSpace(c) || c == '[' || c == ']') {
      ++at;
    } else if (c == '/') {
      const std::size_t end = text.find_first_of(" \n[]()<>/", at + 1);
      // The name keeps its slash, as Font::name does, so that the Tf that follows can compare the
      // two directly.
      lastName = std::string(text.substr(at, end - at));
      at = end;
    } else if (c == '(') {
      // Literal strings belong to one-byte fonts and hex strings to two-byte fonts; the wrong
      // pairing means that the codes would be misread.
      if (font == kNoFont || fonts[font].twoByte) return false;
      for (++at; at < text.size() && text[at] != ')'; ++at) {
        unsigned code = static_cast<unsigned char>(text[at]);
        if (text[at] == '\\') {
          if (++at == text.size()) return false;
          if (text[at] >= '0' && text[at] <= '7') {
            // An escape of up to three octal digits is one code: \050 gives 0, then 5, then 40,
            // the opening parenthesis.
            code = 0;
            for (int k = 0; k < 3 && at < text.size() && text[at] >= '0' && text[at] <= '7'; ++k, ++at)
              code = code * 8 + static_cast<unsigned>(text[at] - '0');
            // The digit loop stops one past the last digit, and the outer loop steps on again, so
            // without this step back a character would be lost.
            --at;
          } else {
            code = static_cast<unsigned char>(text[at]);
          }
        }
        codes.push_back({static_cast<unsigned>(font), code});
      }
      if (at == text.size()) return false;
      ++at;
    } else if (c == '<') {
      if (font == kNoFont || !fonts[font].twoByte) return false;
      std::string hex;
      // Line breaks from the wrapping can fall inside a code, so the blanks are dropped before the
      // digits are cut into fours: 0001000a holds the codes 1 and 10.
      for (++at; at < text.size() && text[at] != '>'; ++at)
        if (!IsSpace(text[at])) hex += text[at];
      if (at == text.size() || hex.size() % 4 != 0) return false;
      ++at;
      for (std::size_t k = 0; k < hex.size(); k += 4) {
        unsigned code = 0;
        if (std::from_chars(hex.data() + k, hex.data() + k + 4, code, 16).ptr != hex.data() + k + 4) return false;
        codes.push_back({static_cast<unsigned>(font), code});
      }
    } else {
      std::size_t end = at;
      while (end < text.size() && !IsSpace(text[end]) && std::strchr("[]()<>/", text[end]) == nullptr) ++end;
      const std::string_view word = text.substr(at, end - at);
      if (word == "Tf") {
        font = kNoFont;
        for (std::size_t f = 0; f < fonts.size(); ++f)
          if (fonts[f].name == lastName) font = f;
        if (font == kNoFont) return false;
      } else if (word == "TJ" || word == "Tj" || word == "Td" || word == "Tm") {
      } else if (word.empty() ||
                 word.find_first_not_of("0123456789.-") != std::string_view::npos) {
        // An empty word means a stray closing bracket or similar, at which `end` equals `at`;
        // returning here also keeps the loop from standing still. Plain numbers pass and are
        // skipped.
        return false;  // an operator this writer does not write
      }
      at = end;
    }
  }
  return true;
}

// Writes what cairo writes of one page's text, as its PDF operators do for
// glyphs at their advances.
class PageText {
 public:
  PageText(const TextPdfSample& sample, double fontSize, std::string& out, std::vector<unsigned>& fontsUsed)
      : sample_(sample), fontSize_(fontSize), out_(out), fontsUsed_(fontsUsed) {}

  // A line without glyphs writes nothing and leaves the position alone, so the next line's move is
  // measured from the last line that had some.
  void Line(const TextPdfLine& line) {
    if (line.glyphs.empty()) return;
    for (std::size_t i = 0; i < line.glyphs.size(); ++i) {
      const TextPdfSample::Code& code = sample_.codes[line.glyphs[i]];
      if (first_) SetMatrix(line.x, line.y);
      if (first_ || code.font != font_) {
        // The waiting glyphs must go out before the font changes, because Flush picks the form of
        // the string by the current font.
        Flush();
        SelectFont(code.font);
      }
      // The page's first glyph is already placed by its Tm; later lines need a Td. Glyphs still
      // waiting belong to the line before and must be shown before the move.
      if (i == 0 && !first_) {
        Flush();
        SetPosition(line.x, line.y);
      }
      first_ = false;
      AddGlyph(code.code);
    }
  }

  void End() { Flush(); }
  bool Empty() const { return first_; }

 private:
  void SetMatrix(double x, double y) {
    cairo_matrix_t scale, flip;
    cairo_matrix_init_scale(&scale, fontSize_, fontSize_);
    cairo_matrix_init_scale(&flip, 1, -1);
    // The flip turns the glyphs upright where y runs down. At size 10, with the first glyph at 36,
    // 50, the operator is "10 0 0 -10 36 50 Tm".
    cairo_matrix_multiply(&matrix_, &flip, &scale);
    matrix_.x0 = x;
    matrix_.y0 = y;
    // Only this copy is rounded for printing; matrix_ keeps the exact values, from which
    // SetPosition works out the next move.
    cairo_matrix_t m = matrix_;
    double s = std::fabs(m.xx);
    for (double v : {m.xy, m.yx, m.yy}) s = std::max(s, std::fabs(v));
    const double e = s * 1e-12;
    for (double* v : {&m.xx, &m.xy, &m.yx, &m.yy, &m.x0, &m.y0})
      if (std::fabs(*v) < e) *v = 0;
    for (double v : {m.xx, m.yx, m.xy, m.yy, m.x0}) {
      AppendNumber(out_, v);
      out_ += ' ';
    }
    AppendNumber(out_, m.y0);
    out_ += " Tm\n";
  }

  void SelectFont(unsigned font) {
    out_ += sample_.fonts[font].name;
    out_ += " 1 Tf\n";
    font_ = font;
    bool listed = false;
    for (unsigned f : fontsUsed_) listed = listed || f == font;
    // The order of first use on the page is kept, as WriteTextPdf numbers new fonts and lists the
    // page's fonts in it.
    if (!listed) fontsUsed_.push_back(font);
  }

  void SetPosition(double x, double y) {
    cairo_matrix_t inverse = matrix_, translate;
    // The old matrix has to be inverted before matrix_ takes the new origin. The product is the
    // move in units of the font size with y turned: at size 10, going from 36, 50 to 36, 62 prints
    // "0 -1.2 Td".
    cairo_matrix_invert(&inverse);
    matrix_.x0 = x;
    matrix_.y0 = y;
    cairo_matrix_multiply(&translate, &matrix_, &inverse);
    if (std::fabs(translate.x0) < 1e-6) translate.x0 = 0.0;
    if (std::fabs(translate.y0) < 1e-6) translate.y0 = 0.0;
    AppendNumber(out_, translate.x0);
    out_ += ' ';
    AppendNumber(out_, translate.y0);
    out_ += " Td\n";
  }

  void AddGlyph(unsigned code) {
    if (sample_.fonts[font_].twoByte) {
      static const char kHex[] = "0123456789abcdef";
      // Four digits, highest first, so code 10 is written as 000a.
      for (int shift = 12; shift >= 0; shift -= 4) run_ += kHex[(code >> shift) & 15];
    } else if (code == '(' || code == ')' || code == '\\') {
      run_ += '\\';
      run_ += static_cast<char>(code);
    } else if (code >= 0x20 && code <= 0x7e) {
      run_ += static_cast<char>(code);
    } else {
      run_ += '\\';
      // Always three octal digits, so that a digit shown next cannot be taken into the escape:
      // code 128 becomes \200.
      run_ += static_cast<char>('0' + ((code >> 6) & 7));
      run_ += static_cast<char>('0' + ((code >> 3) & 7));
      run_ += static_cast<char>('0' + (code & 7));
    }
    // A string cut at the buffer's size needs no new position, since showing a string leaves the
    // text position at its end.
    if (++glyphs_ == kGlyphBuffer) Flush();
  }

  // The string and its operator through cairo's word wrapping: a hex string
  // breaks after the wrap column, a literal string never; the operator
  // goes to a new line when it would start at or past the column.
  void Flush() {
    if (glyphs_ == 0) return;
    // Counts the opening bracket. A hex string therefore breaks first after 72 digits, and after
    // 73 on the lines that follow, where the count restarts at 0.
    int column = 1;
    if (sample_.fonts[font_].twoByte) {
      out_ += '<';
      for (char c : run_) {
        out_ += c;
        if (++column > kWrapColumn) {
          out_ += '\n';
          column = 0;
        }
      }
      out_ += '>';
    } else {
      out_ += '(';
      out_ += run_;
      column += static_cast<int>(run_.size());
      out_ += ')';
    }
    ++column;
    // A literal run of 68 characters, escapes included, gives column 70 and keeps Tj on its line;
    // with 69 the operator moves to the next one.
    out_ += column + 1 >= kWrapColumn ? "\nTj\n" : "Tj\n";
    run_.clear();
    glyphs_ = 0;
  }

  const TextPdfSample& sample_;
  double fontSize_;
  std::string& out_;
  std::vector<unsigned>& fontsUsed_;
  cairo_matrix_t matrix_{};
  bool first_ = true;
  unsigned font_ = 0;
  std::string run_;
  std::size_t glyphs_ = 0;
};

}  // namespace

std::string PdfNumber(double d) {
  std::string s;
  AppendNumber(s, d);
  return s;
}

std::optional<TextPdfSample> ReadTextPdfSample(const std::string& pdf, std::size_t characters) {
  const std::string_view file(pdf);
  // The cross-reference table: every object's offset.
  const std::size_t startxref = file.rfind("startxref\n");
  if (startxref == std::string_view::npos) return std::nullopt;
  const std::optional<unsigned> xrefAt = NumberAfter(file.substr(startxref), "startxref\n");
  // The table must begin with object 0 in a single section, as the loop below takes an entry's
  // place in it for the object's number.
  if (!xrefAt || *xrefAt >= file.size() || file.substr(*xrefAt, 7) != "xref\n0 ") return std::nullopt;
  const std::optional<unsigned> size = NumberAfter(file.substr(*xrefAt), "xref\n0 ");
  const std::size_t entries = file.find('\n', *xrefAt + 7) + 1;
  // Each entry takes 20 bytes, so this bound keeps the reads below inside the file.
  if (!size || *size < 2 || entries + 20 * std::size_t{*size} > file.size()) return std::nullopt;
  // Sorted by offset, this gives the objects in file order, and the start of the next one is the
  // end of the one before.
  std::map<std::size_t, unsigned> byOffset;
  for (unsigned n = 1; n < *size; ++n) {
    const std::string_view entry = file.substr(entries + 20 * std::size_t{n}, 20);
    std::size_t offset = 0;
    if (entry.substr(10, 10) != " 00000 n \n" || std::from_chars(entry.data(), entry.data() + 10, offset).ptr != entry.data() + 10 ||
        offset >= *xrefAt)
      return std::nullopt;
    byOffset[offset] = n;
  }
  std::map<unsigned, std::string_view> objects;
  for (auto it = byOffset.begin(); it != byOffset.end(); ++it) {
    const auto next = std::next(it);
    const std::size_t end = next == byOffset.end() ? *xrefAt : next->first;
    const std::string_view text = file.substr(it->first, end - it->first);
    // Each slice must open with its own number and close with endobj, which shows that the table
    // and the objects agree.
    const std::string head = std::to_string(it->second) + " 0 obj\n";
    if (text.substr(0, head.size()) != head || text.size() < head.size() + 7 ||
        text.substr(text.size() - 7) != "endobj\n")
      return std::nullopt;
    objects[it->second] = text;
  }
  TextPdfSample sample;
  sample.header = std::string(file.substr(0, byOffset.begin()->first));
  const std::string_view trailer = file.substr(entries + 20 * std::size_t{*size});
  if (trailer.substr(0, 8) != "trailer\n") return std::nullopt;
  sample.trailer = std::string(trailer.substr(8, trailer.find("startxref\n") - 8));
  const std::optional<unsigned> root = RefAfter(sample.trailer, "/Root");
  if (!root || !objects.count(*root)) return std::nullopt;
  const std::optional<unsigned> pages = RefAfter(objects[*root], "/Pages");
  if (!pages || !objects.count(*pages)) return std::nullopt;
  const std::optional<unsigned> page = RefAfter(objects[*pages], "/Kids [");
  if (!page || !objects.count(*page)) return std::nullopt;
  const std::string_view pageText = objects[*page];
  const std::optional<unsigned> content = RefAfter(pageText, "/Contents");
  const std::optional<unsigned> resources = RefAfter(pageText, "/Resources");
  if (!content || !resources || !objects.count(*content) || !objects.count(*resources)) return std::nullopt;
  const std::string_view contentText = objects[*content];
  const std::optional<unsigned> length = RefAfter(contentText, "/Length");
  if (!length || !objects.count(*length)) return std::nullopt;
  const std::optional<unsigned> streamLength = NumberAfter(objects[*length], " 0 obj\n");
  const std::size_t stream = contentText.find(">>\nstream\n");
  // A missing filter is caught as well: find then gives npos, which is greater than `stream`. The
  // 10 is the length of ">>\nstream\n", so the data begins right after it.
  if (!streamLength || stream == std::string_view::npos || contentText.find("/Filter /FlateDecode") > stream ||
      stream + 10 + *streamLength > contentText.size())
    return std::nullopt;
  sample.pageNumber = *page;
  sample.resourcesNumber = *resources;
  sample.contentNumber = *content;
  sample.lengthNumber = *length;
  sample.pagesNumber = *pages;
  sample.pageObject = std::string(pageText);
  sample.contentDict = std::string(contentText.substr(0, stream + 10));
  sample.contentTail = std::string(contentText.substr(stream + 10 + *streamLength));
  // The fonts of the page's resources.
  const std::string_view resourcesText = objects[*resources];
  const std::size_t fontsAt = resourcesText.find("   /Font <<\n");
  if (fontsAt == std::string_view::npos) return std::nullopt;
  std::size_t at = fontsAt + 12;
  sample.resourcesStart = std::string(resourcesText.substr(0, at));
  while (resourcesText.substr(at, 7) == "      /") {
    const std::size_t end = resourcesText.find('\n', at);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view entry = resourcesText.substr(at + 6, end - at - 6);
    const std::size_t blank = entry.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    TextPdfSample::Font font;
    font.name = std::string(entry.substr(0, blank));
    const std::optional<unsigned> n = NumberAfter(entry, font.name);
    // The line must hold the name, one reference and nothing else, because WriteTextPdf writes
    // such lines anew from name and number.
    if (!n || !objects.count(*n) || entry.substr(blank) != " " + std::to_string(*n) + " 0 R") return std::nullopt;
    font.number = *n;
    font.twoByte = objects[*n].find("/Subtype /Type0") != std::string_view::npos;
    sample.fonts.push_back(font);
    at = end + 1;
  }
  sample.resourcesEnd = std::string(resourcesText.substr(at));
  if (sample.fonts.empty()) return std::nullopt;
  // The page's operators: its set-up, one text object, the end.
  const std::optional<std::string> operators = Inflate(contentText.substr(stream + 10, *streamLength));
  if (!operators) return std::nullopt;
  const std::size_t bt = operators->find("BT\n");
  const std::size_t et = operators->rfind("ET\n");
  if (bt == std::string::npos || et == std::string::npos || et < bt ||
      operators->find("BT\n", bt + 3) != std::string::npos)
    return std::nullopt;
  // The start keeps its BT and the end begins with ET, so a page's operators can simply be put
  // between them.
  sample.contentStart = operators->substr(0, bt + 3);
  sample.contentEnd = operators->substr(et);
  // A job's glyph is an index into these codes, so each character must have given exactly one.
  if (!ReadCodes(std::string_view(*operators).substr(bt + 3, et - bt - 3), sample.fonts, sample.codes) ||
      sample.codes.size() != characters)
    return std::nullopt;
  // Everything after the page's objects, which must come first.
  auto it = byOffset.begin();
  // WriteTextPdf writes a page's objects in this same order: content, length, resources, page.
  for (unsigned n : {*content, *length, *resources, *page}) {
    if (it == byOffset.end() || it->second != n) return std::nullopt;
    ++it;
  }
  for (; it != byOffset.end(); ++it) sample.tail.push_back({it->second, std::string(objects[it->second])});
  // The fonts were numbered as the page first selected them, right after
  // the page's objects; what follows was numbered as the file was finished.
  const unsigned pageLast = std::max({*page, *resources, *content, *length, *pages});
  for (std::size_t f = 0; f < sample.fonts.size(); ++f)
    if (sample.fonts[f].number != pageLast + 1 + f) return std::nullopt;
  for (const TextPdfSample::Object& o : sample.tail) {
    const bool font = o.number > pageLast && o.number <= pageLast + sample.fonts.size();
    // WriteTextPdf renumbers the tail by its distance from the last font, which works only for
    // numbers above the page's objects.
    if (o.number != *pages && !font && o.number <= pageLast) return std::nullopt;
  }
  return sample;
}

std::string WriteTextPdf(const TextPdfSample& sample, const std::vector<TextPdfPage>& pages, double fontSize) {
  std::string out = sample.header;
  // Filled just before each object is written; an object's number is its index here.
  std::vector<std::size_t> offsets(2, 0);  // by number; 0 is the free head, 1 the page tree
  std::vector<unsigned> fontNumbers(sample.fonts.size(), 0);
  std::vector<unsigned> pageNumbers;
  unsigned next = 2;
  std::string operators;
  bool known = true;
  for (const TextPdfPage& page : pages) {
    // cairo numbers a page's objects as it starts the page, and a font as
    // the first page that uses it selects it.
    const unsigned pageNumber = next, resources = next + 1, content = next + 2, length = next + 3;
    next += 4;
    std::vector<unsigned> used;
    operators.clear();
    PageText text(sample, fontSize, operators, used);
    for (const TextPdfLine& line : page.lines) text.Line(line);
    text.End();
    // A page without glyphs gets an empty stream, without even the set-up operators.
    if (!text.Empty()) operators = sample.contentStart + operators + sample.contentEnd;
    for (unsigned f : used)
      if (fontNumbers[f] == 0) fontNumbers[f] = next++;
    offsets.resize(next, 0);
    pageNumbers.push_back(pageNumber);
    // What the page's own objects may refer to. Any other reference makes Renumber return false,
    // and the whole result is then empty.
    const std::map<unsigned, unsigned> numbers{{sample.pageNumber, pageNumber},
                                               {sample.resourcesNumber, resources},
                                               {sample.contentNumber, content},
                                               {sample.lengthNumber, length},
                                               {sample.pagesNumber, 1}};
    const std::string data = Deflate(operators);
    offsets[content] = out.size();
    AppendUnsigned(out, content);
    out += " 0 obj\n";
    // The sample's first line, "N 0 obj", is left out because the new number has just been
    // written.
    known &= Renumber(std::string_view(sample.contentDict).substr(sample.contentDict.find('\n') + 1), numbers, out);
    out += data;
    out += sample.contentTail;
    offsets[length] = out.size();
    AppendUnsigned(out, length);
    out += " 0 obj\n   ";
    AppendUnsigned(out, data.size());
    out += "\nendobj\n";
    offsets[resources] = out.size();
    AppendUnsigned(out, resources);
    out += " 0 obj\n";
    out += std::string_view(sample.resourcesStart).substr(sample.resourcesStart.find('\n') + 1);
    // Only the fonts this page used are listed, under the names that its Tf operators select.
    for (unsigned f : used) {
      out += "      ";
      out += sample.fonts[f].name;
      out += ' ';
      AppendUnsigned(out, fontNumbers[f]);
      out += " 0 R\n";
    }
    out += sample.resourcesEnd;
    offsets[pageNumber] = out.size();
    AppendUnsigned(out, pageNumber);
    out += " 0 obj\n";
    std::string pageText;
    known &= Renumber(std::string_view(sample.pageObject).substr(sample.pageObject.find('\n') + 1), numbers, pageText);
    const std::size_t comment = pageText.find("/Type /Page % 1\n");
    // Position 14 of the match is the digit 1, which gives way to the page's place in the job.
    if (comment != std::string::npos) pageText.replace(comment + 14, 1, std::to_string(pageNumbers.size()));
    out += pageText;
  }
  // The objects after the pages keep their order; those numbered after the
  // sample's page and fonts follow this file's.
  const unsigned sampleLast = std::max({sample.pageNumber, sample.resourcesNumber, sample.contentNumber,
                                        sample.lengthNumber, sample.pagesNumber}) +
                              static_cast<unsigned>(sample.fonts.size());
  std::map<unsigned, unsigned> numbers{{sample.pagesNumber, 1}};
  for (std::size_t f = 0; f < sample.fonts.size(); ++f) numbers[sample.fonts[f].number] = fontNumbers[f];
  // All numbers are settled before any of these objects is written, so one can refer to another
  // that comes later. With sampleLast 7 and next 12, object 8 becomes 12 and object 9 becomes 13.
  for (const TextPdfSample::Object& o : sample.tail)
    if (!numbers.count(o.number)) numbers[o.number] = o.number - sampleLast + next - 1;
  for (const TextPdfSample::Object& o : sample.tail) {
    const unsigned n = numbers[o.number];
    if (n >= offsets.size()) offsets.resize(n + 1, 0);
    offsets[n] = out.size();
    AppendUnsigned(out, n);
    out += " 0 obj\n";
    const std::string_view body = std::string_view(o.text).substr(o.text.find('\n') + 1);
    // The page tree is written afresh, since it has to name every new page where the sample's
    // names one.
    if (o.number == sample.pagesNumber) {
      out += "<< /Type /Pages\n   /Kids [ ";
      for (unsigned p : pageNumbers) {
        AppendUnsigned(out, p);
        out += " 0 R ";
      }
      out += "]\n   /Count ";
      AppendUnsigned(out, pageNumbers.size());
      out += "\n>>\nendobj\n";
      continue;
    }
    // A stream's bytes are copied as they are; only its dictionary refers.
    const std::size_t stream = body.find(">>\nstream\n");
    const std::size_t dictEnd = stream == std::string_view::npos ? body.size() : stream + 10;
    known &= Renumber(body.substr(0, dictEnd), numbers, out);
    out += body.substr(dictEnd);
  }
  const std::size_t xref = out.size();
  out += "xref\n0 ";
  AppendUnsigned(out, offsets.size());
  out += "\n0000000000 65535 f \n";
  for (std::size_t n = 1; n < offsets.size(); ++n) {
    char entry[24];
    // Ten digits and ten fixed characters make the 20 bytes an entry must have.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets[n]);
    out += entry;
  }
  out += "trailer\n";
  std::string trailer;
  known &= Renumber(sample.trailer, numbers, trailer);
  const std::size_t sizeAt = trailer.find("/Size ");
  if (sizeAt != std::string::npos) {
    const std::size_t end = trailer.find_first_not_of("0123456789", sizeAt + 6);
    // The size counts the free entry 0 too, so it is one more than the highest object number.
    trailer.replace(sizeAt + 6, end - sizeAt - 6, std::to_string(offsets.size()));
  }
  out += trailer;
  out += "startxref\n";
  AppendUnsigned(out, xref);
  out += "\n%%EOF\n";
  // An unknown reference would point at the wrong object in the new file, so nothing of it is
  // handed out.
  if (!known) return {};
  return out;
}

}  // namespace hz
