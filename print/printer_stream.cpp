#include "print/printer_stream.h"

#include <algorithm>

#include "common/pc/cp437.h"

namespace hz {
namespace {

constexpr unsigned char kEsc = 27;

// Bytes of data after "nL nH" (a 16-bit count, low byte first).
std::size_t Count16(std::string_view b, std::size_t at) {
  if (at + 1 >= b.size()) return b.size();
  return static_cast<unsigned char>(b[at]) + 256u * static_cast<unsigned char>(b[at + 1]);
}

bool PclValueChar(unsigned char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }
bool PclGroupChar(unsigned char c) { return c >= '`' && c <= '~'; }
bool PclFinalChar(unsigned char c) { return c >= '@' && c <= '^'; }

// The PCL sequence that starts at `i` (just after ESC and its "!".."/" byte);
// returns the position after it.
std::size_t SkipPcl(std::string_view b, std::size_t i) {
  if (i < b.size() && PclGroupChar(static_cast<unsigned char>(b[i]))) ++i;
  for (;;) {
    std::size_t valueStart = i;
    while (i < b.size() && PclValueChar(static_cast<unsigned char>(b[i]))) ++i;
    if (i >= b.size()) return i;
    const unsigned char p = static_cast<unsigned char>(b[i]);
    if (!PclGroupChar(p) && !PclFinalChar(p)) return i;  // not part of it: printed as it comes
    ++i;
    if (p == 'W' || p == 'w') {
      // The value is the count of data bytes that follow.
      long n = 0;
      for (std::size_t k = valueStart; k < i - 1; ++k)
        if (b[k] >= '0' && b[k] <= '9') n = std::min<long>(n * 10 + (b[k] - '0'), 1L << 30);
      i = std::min(b.size(), i + static_cast<std::size_t>(n));
    }
    if (PclFinalChar(p)) return i;
  }
}

// The ESC/P or IBM command whose command byte is at `i`; returns the position
// after it and its parameters.
std::size_t SkipEscP(std::string_view b, std::size_t i) {
  if (i >= b.size()) return i;
  const unsigned char c = static_cast<unsigned char>(b[i++]);
  auto take = [&](std::size_t n) { return std::min(b.size(), i + n); };
  switch (c) {
    // One parameter byte.
    case '!': case '-': case 'W': case 't': case 'k': case 'x': case 'I': case 'l': case 'Q':
    case 'N': case 'J': case 'A': case '3': case 'a': case 'p': case 'S': case 'U': case 'w':
    case 'r': case 'R': case 'q': case 'j': case '_': case '+': case 'm': case 'i': case 's':
      return take(1);
    // Page length: in lines (one byte), or "0" and inches.
    case 'C':
      if (i < b.size() && b[i] == 0) return take(2);
      return take(1);
    // Two parameter bytes.
    case '$': case '\\': case 'c': case 'e': case 'f':
      return take(2);
    case 'X':  // ESC X m nL nH
      return take(3);
    // Bit images: nL nH and that many columns.
    case 'K': case 'L': case 'Y': case 'Z': {
      const std::size_t n = Count16(b, i);
      return std::min(b.size(), i + 2 + n);
    }
    case '*': {  // ESC * m nL nH: one byte a column, three for the 24-pin densities
      if (i >= b.size()) return i;
      const unsigned char m = static_cast<unsigned char>(b[i]);
      const std::size_t n = Count16(b, i + 1);
      const std::size_t per = m >= 32 ? 3 : 1;
      return std::min(b.size(), i + 3 + n * per);
    }
    case '(': case '[': {  // ESC ( X nL nH data (ESC/P2), ESC [ X nL nH data (IBM)
      if (i >= b.size()) return i;
      const std::size_t n = Count16(b, i + 1);
      return std::min(b.size(), i + 3 + n);
    }
    // Tab stop lists end with a NUL byte.
    case 'B': case 'D': case 'b': {
      while (i < b.size() && b[i] != 0) ++i;
      return take(1);
    }
    default:
      return i;  // a command without parameters ("ESC @", "ESC E", "ESC 6" ...)
  }
}

struct PageBuilder {
  PrintedDocument doc;
  std::vector<std::u32string> lines{std::u32string()};
  std::size_t column = 0;

  void NewLine() {
    if (static_cast<int>(lines.size()) >= kFormLines) {
      NewPage();
      return;
    }
    lines.emplace_back();
    column = 0;
  }
  void NewPage() {
    bool printed = false;
    for (auto& line : lines) {
      while (!line.empty() && line.back() == U' ') line.pop_back();
      if (!line.empty()) printed = true;
    }
    if (printed) {
      while (!lines.empty() && lines.back().empty()) lines.pop_back();
      PrintedPage page;
      for (const auto& line : lines) {
        std::string utf8;
        for (char32_t c : line) {
          if (c < 0x80) {
            utf8 += static_cast<char>(c);
          } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
          } else {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
          }
        }
        doc.widestLine = std::max(doc.widestLine, static_cast<int>(line.size()));
        page.lines.push_back(std::move(utf8));
      }
      doc.longestPage = std::max(doc.longestPage, static_cast<int>(page.lines.size()));
      doc.pages.push_back(std::move(page));
    }
    lines.assign(1, std::u32string());
    column = 0;
  }
  void Put(char32_t c) {
    std::u32string& line = lines.back();
    if (line.size() <= column) line.resize(column + 1, U' ');
    // Printing over a character that is there already (after a CR or BS)
    // keeps the one that is not a blank.
    if (c != U' ' || line[column] == U' ') line[column] = c;
    ++column;
  }
};

}  // namespace

PrintedDocument ReadPrinterStream(std::string_view b) {
  PageBuilder out;
  std::size_t i = 0;
  while (i < b.size()) {
    const unsigned char c = static_cast<unsigned char>(b[i++]);
    if (c == kEsc) {
      if (i >= b.size()) break;
      const unsigned char x = static_cast<unsigned char>(b[i]);
      // PCL's parameterised sequences, told from ESC/P's "ESC (", "ESC *"
      // and the rest by what follows: a value, or a group letter and then a
      // value or a parameter letter (ESC/P follows with binary counts).
      auto at = [&](std::size_t k) { return k < b.size() ? static_cast<unsigned char>(b[k]) : static_cast<unsigned char>(0); };
      const bool pcl = x >= '"' && x <= '/' && x != '-' &&
                       (PclValueChar(at(i + 1)) ||
                        (PclGroupChar(at(i + 1)) &&
                         (PclValueChar(at(i + 2)) || PclGroupChar(at(i + 2)) || PclFinalChar(at(i + 2)))));
      i = pcl ? SkipPcl(b, i + 1) : SkipEscP(b, i);
      continue;
    }
    switch (c) {
      case '\r': out.column = 0; break;
      case '\n': out.NewLine(); break;
      case '\f': out.NewPage(); break;
      case '\t': out.column = (out.column / 8 + 1) * 8; break;
      case '\b': if (out.column > 0) --out.column; break;
      default:
        if (c < 32 || c == 127) break;
        out.Put(c < 128 ? static_cast<char32_t>(c) : Cp437ToUnicode(c));
        break;
    }
  }
  out.NewPage();
  return std::move(out.doc);
}

}  // namespace hz
