#pragma once
// A print job's byte stream read as a printer reads it: the pages and their
// lines of text, with every printer control sequence gone.
//
// CR returns to the start of the line (what follows prints over it), LF moves
// to the next line, FF ends the page, TAB moves to the next multiple of eight
// columns, BS one column back. A page holds at most kFormLines lines; the
// next line starts a new page, as on a printer's form. The other control
// bytes (0-31 and 127) are dropped, and so are the escape sequences of the
// printer languages of the delivered definitions, each whole:
//   - PCL: ESC, a byte from "!" to "/", an optional group letter, then groups
//     of a value (digits, sign, point) and a parameter letter, lower case
//     while more follow and upper case for the last ("ESC &l1O",
//     "ESC (s0p12h10v0s0b3T"); "W" takes that many bytes of data with it;
//   - ESC/P and the IBM set: ESC and a command byte with the fixed number of
//     parameter bytes the command takes ("ESC @", "ESC t 1", "ESC x 0",
//     "ESC I 2"), bit-image commands with their data;
//   - any other ESC and the byte after it.
// Bytes 128 to 255 are code page 437 characters (the degree sign 248 among
// them), shown as their Unicode characters.
#include <string>
#include <string_view>
#include <vector>

namespace hz {

constexpr int kFormLines = 66;  // lines of an 11-inch form at 6 lines an inch

struct PrintedPage {
  std::vector<std::string> lines;  // UTF-8, trailing blanks removed
};

// The pages in order. A page on which nothing but blanks was printed (a form
// feed at the top of a page, the empty end after the last form feed) is not
// one of them.
struct PrintedDocument {
  std::vector<PrintedPage> pages;
  int widestLine = 0;  // in columns, over all pages
  int longestPage = 0; // in lines, over all pages
};

PrintedDocument ReadPrinterStream(std::string_view bytes);

}  // namespace hz
