#include "main/lookup.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "common/pc/errors.h"
#include "common/files.h"
#include "core/number_text.h"

namespace hz {

namespace {

std::string_view FirstChars(std::string_view p, size_t n) { return p.substr(0, n); }

// p's first `width` characters equal a code of the line.
bool InList(std::string_view p, std::string_view line, int width) {
  const std::string_view head = FirstChars(p, static_cast<size_t>(width));
  for (std::string_view code : CodesOf(line, width))
    if (code == head) return true;
  return false;
}

// The code of `to` at the position of the code of `from` that p's first
// `width` characters equal; false when none does or `to` holds no code there.
bool Translate(std::string_view p, std::string_view from, std::string_view to, int width,
               std::string& result) {
  const std::string_view head = FirstChars(p, static_cast<size_t>(width));
  const std::vector<std::string_view> froms = CodesOf(from, width);
  const std::vector<std::string_view> tos = CodesOf(to, width);
  for (size_t k = 0; k < froms.size(); ++k) {
    if (froms[k] != head) continue;
    if (k >= tos.size()) return false;
    result = std::string(tos[k]);
    return true;
  }
  return false;
}

bool OneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

// The fixed call-sign rules, when no list of the cross-reference lines decides.
std::string CallSignRules(std::string p) {
  if (p.size() <= 1) {
    if (p == "N" || p == "K" || p == "A") return "W";
  }
  if (!p.empty() && OneOf(p[0], "KNA")) {
    p[0] = 'W';
  } else if (!p.empty() && OneOf(p[0], "GFI")) {
    return p.substr(0, 1);
  }
  if (p.size() >= 2 && IsDigit(p[1])) return p.substr(0, 2);
  if (p.size() == 2) return p;
  if (p.size() >= 3 && IsDigit(p[2])) return std::string{p[0], p[2]};
  if (!p.empty() && OneOf(p[0], "KANW")) return "W";
  if (p.size() > 3) p.resize(3);
  return p;
}

std::string Decide(std::string p, const CrossRefTable& x) {
  // 4-character lists.
  if (InList(p, x.Line(9), 4)) return p.substr(0, 4);
  for (int k = 34; k <= 37; ++k)
    if (x.Line(k).size() >= 4 && InList(p, x.Line(k), 4)) return p.substr(0, 4);
  // 3-character lists: the delivered ones, then the user's plain codes.
  for (int k : {5, 6})
    if (InList(p, x.Line(k), 3)) return p.substr(0, 3);
  for (int k = 22; k <= 25; ++k)
    if (x.Line(k).size() >= 3 && InList(p, x.Line(k), 3)) return p.substr(0, 3);
  // 3-character translations: the delivered pair, then the user's pairs.
  std::string translated;
  if (Translate(p, x.Line(7), x.Line(8), 3, translated)) return translated;
  for (int from : {26, 28, 30, 32})
    if (x.Line(from).size() >= 3 && Translate(p, x.Line(from), x.Line(from + 1), 3, translated))
      return translated;
  // 2-character lists: the delivered ones, then the user's plain codes.
  for (int k : {3, 4})
    if (InList(p, x.Line(k), 2)) return p.substr(0, 2);
  for (int k = 18; k <= 21; ++k)
    if (x.Line(k).size() >= 2 && InList(p, x.Line(k), 2)) return p.substr(0, 2);
  // 2-character translations: the delivered pair, then the user's pairs.
  if (Translate(p, x.Line(1), x.Line(2), 2, translated)) return translated;
  for (int from : {10, 12, 14, 16})
    if (x.Line(from).size() >= 2 && Translate(p, x.Line(from), x.Line(from + 1), 2, translated))
      return translated;
  return CallSignRules(std::move(p));
}

// The record number of an entry: NumberValue rounded to a whole number (a half
// to the even neighbour); 0 when it is no usable 16-bit record number.
int EntryRecordNumber(std::string_view text) {
  const double n = std::nearbyint(static_cast<double>(NumberValue(text)));
  if (!(n >= 1.0 && n <= 32767.0)) return 0;
  return static_cast<int>(n);
}

// What the tests of one entry compare with.
struct Tests {
  std::string prefix;       // the lookup prefix in upper case
  std::string place;        // the place text in upper case
};

// The prefixes text begins with T, or holds "," followed by T.
bool PrefixPasses(std::string_view prefixes, std::string_view t) {
  const char first = t[0];
  const size_t n = t.size();
  auto at = [&](size_t i) {
    return prefixes.size() - i >= n && prefixes[i] == first && std::memcmp(prefixes.data() + i, t.data(), n) == 0;
  };
  if (at(0)) return true;
  for (size_t comma = prefixes.find(','); comma != std::string_view::npos; comma = prefixes.find(',', comma + 1))
    if (at(comma + 1)) return true;
  return false;
}

// One entry through the name, prefix and place tests: a match is added to the
// list; false when the list is full (the search stops).
bool Consider(const OverflowFields& f, const Tests& t, SelectionList& list) {
  const std::string_view prefixTest = t.prefix;
  const std::string_view placeTest = t.place;
  if (f.name.size() < 2 || f.name[0] == '(') return true;
  // The text tests before the record number is read: most entries fail them.
  if (!prefixTest.empty() && prefixTest[0] != ' ' && !PrefixPasses(f.prefixes, prefixTest)) return true;
  if (!placeTest.empty() && placeTest[0] != ' ') {
    if (f.name.find(placeTest.substr(0, f.name.size())) == std::string_view::npos) return true;
  }
  const int record = EntryRecordNumber(f.recordNumber);
  if (record == 0) return true;
  if (static_cast<int>(list.entries.size()) >= kSelectionListSize) return false;
  SelectionEntry e;
  e.text = std::string(f.prefixes);
  e.text += ' ';
  e.text += f.name;
  e.prefixesLength = f.prefixes.size();
  e.recordNumber = record;
  list.entries.push_back(std::move(e));
  return true;
}

// Additions to a call that say how or where it is worked from, not in which
// country: portable, mobile, maritime and aeronautical mobile, low power,
// a second station, the US licence classes awaiting their new call, a
// lighthouse.
bool IsOperatingAddition(std::string_view part) {
  static constexpr std::string_view kAdditions[] = {"P", "M", "MM", "AM", "QRP", "QRPP", "A", "AE", "AG", "LH"};
  for (std::string_view a : kAdditions)
    if (part == a) return true;
  return false;
}

// Whether a part after or before a call can be a prefix: not an addition, not
// a number, not a word of three letters or more (/NHS, /LGT), and of single
// letters only those the ITU gives whole to one country (B, F, G, I, K, N, R,
// W; a single letter such as the Argentine /X or the Finnish /S names a
// district, and /M and /A are additions).
bool CanBePrefix(std::string_view part) {
  if (part.empty() || IsOperatingAddition(part)) return false;
  const bool letters = std::all_of(part.begin(), part.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  const bool digits = std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (digits) return false;
  if (letters && part.size() >= 3) return false;
  if (letters && part.size() == 1) return std::string_view("BFGIKNRW").find(part[0]) != std::string_view::npos;
  return true;
}

// A part that is in full a code of the 4-character or 3-character lists of
// the cross-reference lines: an island's or a call area's prefix (VP2E).
bool IsListedCode(std::string_view part, const CrossRefTable& x) {
  auto in = [&](int line, int width) {
    if (part.size() != static_cast<size_t>(width)) return false;
    for (std::string_view code : CodesOf(x.Line(line), width))
      if (code == part) return true;
    return false;
  };
  for (int line : {9, 34, 35, 36, 37})
    if (in(line, 4)) return true;
  for (int line : {5, 6, 7, 22, 23, 24, 25})
    if (in(line, 3)) return true;
  return false;
}

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string CallPartThatDecides(std::string_view call, const CrossRefTable& xref) {
  if (call.find('/') == std::string_view::npos) return std::string(call);
  std::vector<std::string_view> parts;
  char area = 0;
  for (size_t start = 0; start <= call.size();) {
    size_t end = call.find('/', start);
    if (end == std::string_view::npos) end = call.size();
    std::string_view part = call.substr(start, end - start);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    if (part.size() == 1 && AllDigits(part)) {
      area = part[0];  // a new call area: W1AW/4
    } else if (CanBePrefix(part)) {
      parts.push_back(part);  // a call (it has a digit) or a prefix
    }
    start = end + 1;
  }
  if (parts.empty()) return std::string(call);
  // A call with a prefix before or after it: the shorter part is the prefix
  // (EA8/DL1ABC, DL1ABC/EA8); of two alike the one that is a listed code
  // (W1AW/VP2E), else the first.
  std::string_view decides = parts[0];
  if (parts.size() >= 2) {
    if (parts[1].size() < parts[0].size()) decides = parts[1];
    if (parts[1].size() == parts[0].size() && !IsListedCode(parts[0], xref) && IsListedCode(parts[1], xref))
      decides = parts[1];
  }
  std::string out(decides);
  if (parts.size() == 1 && area != 0) {
    // The digit replaces the call's own call-area digit, the last digit of it.
    const size_t digit = out.find_last_of("0123456789");
    if (digit != std::string::npos) out[digit] = area;
  }
  return out;
}

std::string ReducePrefix(std::string p, const CrossRefTable& xref) {
  p = Decide(CallPartThatDecides(p, xref), xref);
  return TrimRight(p);
}

void FindTargets(std::string_view lookupPrefix, std::string_view placeText, const AtlasLookup& atlas,
                 SelectionList& list) {
  list.entries.clear();
  Tests t;
  t.prefix = std::string(lookupPrefix);
  UpperCase(t.prefix);
  t.place = std::string(placeText);
  UpperCase(t.place);
  const size_t held = std::min(atlas.indexTable.entries.size(), static_cast<size_t>(kIndexTableSize));
  for (size_t n = 0; n < held; ++n) {
    OverflowFields f;
    if (!SplitOverflowLine(atlas.indexTable.entries[n], f)) continue;
    if (!Consider(f, t, list)) return;
  }
  if (atlas.overflowCount <= 0) return;
  // The overflow file read afresh, in blocks into one buffer, and taken line
  // by line (a line ends at CR LF, a lone CR or a lone LF).
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
      atlas.overflowInMemory
          ? ::fmemopen(const_cast<char*>(atlas.overflowText.data()), atlas.overflowText.size(), "r")
          : OpenForReading(atlas.overflowFile),
      &std::fclose);
  if (!file) throw FileError{kDeviceIoError, atlas.overflowFile};
  std::string buf(64 * 1024, '\0');
  size_t pos = 0, have = 0;
  bool eof = false;
  for (int read = 0; read < atlas.overflowCount;) {
    const char* const p = buf.data() + pos;
    const char* const end = buf.data() + have;
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>((lf ? lf : end) - p)));
    const char* stop = cr != nullptr ? cr : lf;
    // A line is whole once its end is read (for a CR, with the byte after it).
    const bool whole = stop != nullptr && (*stop == '\n' || stop + 1 < end || eof);
    if (!whole && !eof) {
      std::memmove(buf.data(), p, static_cast<size_t>(end - p));
      have = static_cast<size_t>(end - p);
      pos = 0;
      if (have == buf.size()) buf.resize(buf.size() * 2);  // a line longer than the buffer
      const size_t got = std::fread(buf.data() + have, 1, buf.size() - have, file.get());
      if (got == 0) {
        if (std::ferror(file.get())) throw FileError{kDeviceIoError, atlas.overflowFile};
        eof = true;
      }
      have += got;
      continue;
    }
    // A file shorter than its count ends the search where it ends.
    if (stop == nullptr) {
      if (p == end) return;
      stop = end;  // the last line, without a line end
    }
    OverflowFields f;
    if (SplitOverflowLine(std::string_view(p, static_cast<size_t>(stop - p)), f) && !Consider(f, t, list)) return;
    ++read;
    const char* next = stop;
    if (next < end && *next == '\r') {
      ++next;
      if (next < end && *next == '\n') ++next;
    } else if (next < end) {
      ++next;
    }
    pos = static_cast<size_t>(next - buf.data());
  }
}

}  // namespace hz
