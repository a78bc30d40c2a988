#pragma once
// The bodies of the fuzz targets (tests/fuzz/*_fuzz.cpp), shared with the unit
// test that replays the inputs kept in tests/fuzz/regressions/. Each body feeds
// one reader arbitrary bytes and checks what must hold for any input; a failed
// check aborts. Header only, so that the fuzz build (with the sanitizers) and
// the ordinary build each compile it with their own flags.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "common/atlas.h"
#include "common/pc/errors.h"
#include "core/format.h"
#include "common/home.h"
#include "common/items.h"
#include "core/number_text.h"
#include "common/screen_image.h"
#include "editors/atlas/resort.h"
#include "editors/xref/xref_entry.h"
#include "link/wsjtx_message.h"
#include "link/wsjtx_setting.h"
#include "link/rotator_setting.h"
#include "link/rotctld_protocol.h"
#include "main/lookup.h"
#include "print/print_setting.h"
#include "print/printer_config.h"
#include "print/printer_list.h"
#include "print/printer_stream.h"

namespace hz::fuzz {

// Both pointers are borrowed: the names are string literals and the bodies plain functions, so an
// entry can be copied freely.
struct FuzzTarget {
  const char* name;
  void (*body)(const uint8_t*, size_t);
};

namespace detail {

// Unlike assert, this still works in a build with NDEBUG. The message is written first because
// abort ends the process without unwinding, and libFuzzer reports the abort as a crash of the
// current input.
inline void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
  }
}

// The explicit size keeps zero bytes, which a conversion from a C string would take as the end.
inline std::string Bytes(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// The input split at its first byte 0: a query part and a file part.
inline void Split(const std::string& all, std::string& query, std::string& file) {
  // The bytes "W1", 0, "abc" give the query "W1" and the file "abc"; later zero bytes stay in the
  // file part. Without a zero byte the whole input is the file, so an ordinary sample file can
  // serve as input unchanged.
  const size_t cut = all.find('\0');
  query = cut == std::string::npos ? std::string() : all.substr(0, cut);
  file = cut == std::string::npos ? all : all.substr(cut + 1);
}

inline void CheckSelection(const SelectionList& list) {
  Check(list.entries.size() <= static_cast<size_t>(kSelectionListSize), "at most 250 matches");
  for (const SelectionEntry& e : list.entries)
    Check(e.recordNumber >= 1 && e.recordNumber <= 32767, "record numbers of matches are usable");
}

}  // namespace detail

using namespace detail;

// Reads the same bytes with the item reader and with IndexScanner and requires the same lines, in
// the same order, with the same ending. The collected lines then serve as the table for two
// searches.
inline void IndexBody(const uint8_t* data, size_t size) {
  ItemReader in(Bytes(data, size), "hzntATL.IDX");
  AtlasLookup atlas;
  std::vector<std::string> lines;
  int error = 0;
  try {
    IndexEntry e;
    while (ReadIndexEntry(in, e)) {
      Check(e.prefixes.find('^') == std::string::npos && e.name.find('^') == std::string::npos,
            "every ^ restored");
      const std::string line = OverflowLineOf(e);
      Check(line.find_first_of("\r\n") == std::string::npos, "an overflow line is one line");
      lines.push_back(line);
      // Only the table is capped. The vector of lines keeps every entry, so the comparison with
      // the scanner also covers those beyond the table's size.
      if (atlas.indexTable.entries.size() < static_cast<size_t>(kIndexTableSize))
        atlas.indexTable.entries.push_back(line);
    }
  } catch (const FileError& e) {
    // The entries read before the failure stay in the vector, and the scanner must deliver them
    // too before it fails. After a clean end the error remains 0.
    Check(e.code == kInputPastEnd, "only input past end");
    error = e.code;
  }
  // The scanner the main program loads the index with reads the same entries.
  IndexScanner scanner(Bytes(data, size), "hzntATL.IDX");
  size_t n = 0;
  try {
    std::string line;
    while (scanner.Next(line)) {
      // The bound is tested first, so a scanner that delivers too many lines fails the check
      // instead of indexing past the vector.
      Check(n < lines.size() && line == lines[n], "the scanner reads the entries the item reader reads");
      ++n;
      line.clear();
    }
    // Reached only when the scanner stopped without throwing, which is wrong if the item reader
    // threw.
    Check(error == 0, "the scanner ends where the item reader ends");
  } catch (const FileError& e) {
    Check(e.code == error, "the scanner fails as the item reader fails");
  }
  // The loop notices extra or different lines; a scanner that stops too early is noticed only
  // here.
  Check(n == lines.size(), "the scanner reads every entry");
  SelectionList list;
  FindTargets("", "", atlas, list);
  CheckSelection(list);
  FindTargets("W", "A", atlas, list);
  CheckSelection(list);
}

// Searches a table of arbitrary lines that no index reader has shaped, so malformed lines reach
// FindTargets and SplitOverflowLine directly.
inline void OverflowBody(const uint8_t* data, size_t size) {
  std::string query, file;
  Split(Bytes(data, size), query, file);
  AtlasLookup atlas;
  // The loop below stops at 2000 lines, which bounds the work for an input made of little but line
  // ends.
  ItemReader in(file, "index.ovf");
  while (!in.AtEndOfFile() && atlas.indexTable.entries.size() < 2000) atlas.indexTable.entries.push_back(in.ReadLine());
  // A query of five bytes is cut into two and three; an empty one gives two empty search texts.
  const size_t half = query.size() / 2;
  SelectionList list;
  FindTargets(query.substr(0, half), query.substr(half), atlas, list);
  CheckSelection(list);
  for (const std::string& line : atlas.indexTable.entries) {
    // The three fields and at least three further characters must fit in the line. A split that
    // counted bytes twice or ran past the end can break that sum.
    OverflowFields f;
    if (SplitOverflowLine(line, f))
      Check(f.prefixes.size() + f.name.size() + f.recordNumber.size() + 3 <= line.size(),
            "fields lie inside the line");
  }
}

// Takes one file through two readers: first the main program's fixed table, which is written, read
// back and used to reduce prefixes, then the editor's larger table with an entry added from the
// query.
inline void CrossRefBody(const uint8_t* data, size_t size) {
  std::string query, file;
  Split(Bytes(data, size), query, file);
  CrossRefTable t;
  try {
    ItemReader in(file, "hzntATL.XRF");
    t = ReadCrossRefTable(in, kCrossRefLines);
    Check(t.lines.size() == static_cast<size_t>(kCrossRefLines), "45 lines");
  } catch (const FileError& e) {
    Check(e.code == kInputPastEnd, "only input past end");
    // The table is still empty here, because the failed call never returned a value to assign. A
    // new reader starts again at the first byte and takes however many items there are, so short
    // files are tested as well.
    ItemReader in(file, "hzntATL.XRF");
    while (!in.NoMoreItems()) t.lines.push_back(in.ReadItem());
  }
  const std::string written = CrossRefFileText(t);
  ItemReader back(written, "again");
  for (size_t k = 0; k < t.lines.size(); ++k) {
    Check(!back.NoMoreItems(), "every written line reads back");
    const std::string line = back.ReadItem();
    // An empty line or one holding a quote is excused from the comparison only. It must still give
    // exactly one item, or the lines after it would be compared out of step.
    Check(line == t.lines[k] || t.lines[k].empty() || t.lines[k].find('"') != std::string::npos,
          "a written line reads back as it was");
  }
  Check(back.NoMoreItems(), "no more lines than written");
  // UpperCase works in place, so it gets a copy; the editor part below needs the query as it came.
  std::string p = query;
  UpperCase(p);
  const std::string reduced = ReducePrefix(p, t);
  // The test for empty must come first, since back() on an empty string is undefined.
  Check(reduced.empty() || reduced.back() != ' ', "no trailing blank");
  // Ordinary call signs against an arbitrary table: the results are dropped, as only a crash or a
  // hang matters here.
  for (const char* call : {"W1AW", "DL1ABC", "4U1ITU", "VP2EAB", "K", "", " "}) ReducePrefix(call, t);

  // The cross-reference editor: the file read whole, an entry made of the
  // query's first eight bytes unless refused, and the 45 lines it writes read
  // back as they are in the table.
  ItemReader all(file, "hzntATL.XRF");
  XrefTable x = ReadXrefTable(all);
  Check(x.lines.size() >= static_cast<size_t>(kXrefTableLines), "room for 100 lines");
  // The query "VP2EK" gives the fields "VP2E" and "K". The size test is needed because substr
  // throws when its start lies beyond the end.
  const std::string codeField = query.substr(0, 4), targetField = query.size() > 4 ? query.substr(4, 4) : "";
  // A field pair can pass the refusal and still give no entry; the table then stays as it was
  // read.
  if (!EntryRefusal(codeField, targetField)) {
    if (const auto entry = EntryOf(codeField, targetField)) AddEntry(x, *entry);
  }
  const std::string editorFile = XrefFileText(x);
  ItemReader again(editorFile, "again");
  // Becomes the number of the last line with text among those written, or 0 if all are empty.
  int lastHeld = 0;
  for (int k = 1; k <= kXrefLinesWritten; ++k)
    if (!x.lines[static_cast<size_t>(k - 1)].empty()) lastHeld = k;
  for (int k = 1; k <= kXrefLinesWritten; ++k) {
    std::string line = x.lines[static_cast<size_t>(k - 1)];
    if (k > x.linesRead && line.empty()) {
      if (k > kXrefLinesMainReads && k > lastHeld) continue;  // an empty line, passed over
      line = "!";
    }
    Check(!again.NoMoreItems(), "every line written reads back");
    const std::string read = again.ReadItem();
    Check(read == line || line.find('"') != std::string::npos, "each of the 45 lines reads back as it was");
  }
  Check(again.NoMoreItems(), "no more than 45 lines");
}

// Cuts the input into at most 200 records. The last piece may be short, and FromBytes must still
// make a record of full length from it.
inline void RecordBody(const uint8_t* data, size_t size) {
  const std::string all = Bytes(data, size);
  std::vector<AtlasRecord> records;
  for (size_t at = 0; at < all.size() && records.size() < 200; at += kAtlasRecordLength)
    records.push_back(AtlasRecord::FromBytes(std::string_view(all).substr(at, kAtlasRecordLength)));
  for (size_t k = 0; k < records.size(); ++k) {
    const AtlasRecord& r = records[k];
    Check(r.bytes.size() == static_cast<size_t>(kAtlasRecordLength), "76 bytes");
    Check(std::isfinite(r.lonValue()) && std::isfinite(r.latValue()), "finite coordinates");
    // The raw record may differ from its composed form, so stability is asked only between the
    // first and the second composition.
    const AtlasRecord again = ComposeAtlasRecord(FieldsOfRecord(r));
    Check(again.bytes.size() == static_cast<size_t>(kAtlasRecordLength), "composed 76 bytes");
    // Composing again changes nothing but, perhaps, a zero that the cut of a
    // coordinate text left at its end.
    const AtlasRecord third = ComposeAtlasRecord(FieldsOfRecord(again));
    // Bytes 37 to 52 are left out because the coordinate texts there may differ in a final zero;
    // the next check compares them by value.
    Check(third.bytes.substr(0, 37) == again.bytes.substr(0, 37) &&
              third.bytes.substr(53) == again.bytes.substr(53),
          "composition is stable");
    Check(third.lonValue() == again.lonValue() && third.latValue() == again.latValue(),
          "coordinates are stable");
    Check(again.Field(kSortKeyField) == SortKeyOf(again.prefixes()), "sort key of the prefixes");
    const std::string line = IndexLineOf(r, static_cast<int>(k + 1));
    Check(line.find_first_of("\r\n") == std::string::npos, "an index line is one line");
    // The line reads back as one entry of this record (unless an item happens
    // to begin with the end marker).
    ItemReader in(line + "\r\n" + IndexSentinelLines()[0] + "\r\n", "idx");
    IndexEntry e;
    // The sentinel line behind the entry lets the second read report the end of the list instead
    // of meeting the end of the text.
    if (ReadIndexEntry(in, e)) {
      // Comparing floats with == is exact here: record numbers go up to 200, and a float holds
      // such whole numbers without rounding.
      Check(e.recordNumber == static_cast<float>(k + 1), "the record's own number");
      Check(!ReadIndexEntry(in, e), "one entry per line");
    }
    Check(SortEntryOf(r).size() == 45, "45-byte sort entry");
    IsIndexedRecord(r);
  }
  // The order lists record numbers counted from 1, so the vector of flags has one slot more than
  // there are records and slot 0 stays unused.
  const std::vector<int> order = ResortOrder(records);
  std::vector<bool> seen(records.size() + 1, false);
  for (int p : order) {
    // The range is tested before the flag is looked up, so a wrong number cannot index outside the
    // vector.
    Check(p >= 1 && p <= static_cast<int>(records.size()) && !seen[static_cast<size_t>(p)], "each record once");
    seen[static_cast<size_t>(p)] = true;
  }
  // Works in one direction only: a missing record must be contentless, but a contentless record
  // may still appear in the order.
  for (size_t k = 0; k < records.size(); ++k)
    Check(seen[k + 1] || IsContentless(records[k]), "only contentless records left out");
}

// Reads the same text with each of the three line counts, with a new reader each time. Only the
// editor's count goes on to the rewriting test.
inline void HomeBody(const uint8_t* data, size_t size) {
  const std::string text = Bytes(data, size);
  for (int lines : {kHomeLinesAtlasSide, kHomeLinesMain, kHomeLinesEditor}) {
    ItemReader in(text, "hzntHOME.DAT");
    try {
      const HomeRecord r = ReadHomeRecord(in, lines);
      if (lines == kHomeLinesEditor) {
        // The edit is made from the record itself, as if the user had changed nothing. The first
        // rewrite may differ from the input; only what was written must read back to the same
        // text.
        const HomeRecord w = HomeRecordForRewrite(r, HomeEditOf(r));
        // What the editor writes reads back as the same record.
        const std::string out = HomeRecordText(w);
        ItemReader again(out, "rewritten");
        const HomeRecord w2 = ReadHomeRecord(again, kHomeLinesEditor);
        Check(HomeRecordText(w2) == out, "a rewritten record reads back unchanged");
        for (const AntennaLine& a : w.antennas) Check(std::isfinite(a.height), "finite heights");
      }
    } catch (const FileError& e) {
      Check(e.code == kInputPastEnd || e.code == kValueOutOfRange, "only input past end or a value out of range");
      Check(!e.detail.empty(), "the error names the line");
    }
  }
}

inline void ScreenImageBody(const uint8_t* data, size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  ScreenImage image;
  try {
    image = DecodeScreenImage(bytes, "x.ov1");
  } catch (const FileError& e) {
    Check(e.code == kInputPastEnd || e.code == kBadFileMode, "only input past end or bad file mode");
    Check(e.file == "x.ov1", "the error names the file");
    return;
  }
  // Takes the length straight from the header, low byte first: 0xD0 followed by 0x07 is 2000.
  const size_t length = static_cast<size_t>(bytes[5] | (bytes[6] << 8));
  Check(image.data.size() == length, "the data are the length field's bytes");
  // Encoding gives back the file up to the end of its data.
  const std::vector<std::uint8_t> again = EncodeScreenImage(image);
  // Comparing over the encoded bytes alone lets the file have extra bytes after its data. The size
  // test comes first, so that a wrong length is a failure too.
  Check(again.size() == 7 + length && std::equal(again.begin(), again.end(), bytes.begin()),
        "an image encodes to the bytes it was read from");
  // Larger data are tested only as a plain memory image, not as a picture block.
  if (image.data.size() > kMaxImageData) return;
  Picture p;
  try {
    p = DecodeImageBlock(image.data, "x.ov1");
  } catch (const FileError& e) {
    Check(e.code == kBadFileMode, "a short block is a bad file mode");
    return;
  }
  // Both factors are widened before the multiplication, so the product cannot overflow an int.
  Check(p.pixels.size() == static_cast<size_t>(p.width) * static_cast<size_t>(p.height), "width x height pixels");
  for (std::uint8_t v : p.pixels) Check(v < 16, "sixteen colours");
  // The block of the picture decodes to the same picture (unused bits of a
  // row's last byte are not part of it).
  const Picture back = DecodeImageBlock(EncodeImageBlock(p), "again");
  Check(back.width == p.width && back.height == p.height && back.pixels == p.pixels, "a block round-trips");
}

inline void NumbersBody(const uint8_t* data, size_t size) {
  const std::string text = Bytes(data, size);
  const float v = NumberValue(text);
  Check(std::isfinite(v), "NumberValue is finite");
  const std::string t = NumberText(v);
  // The letter n also catches "inf", so this one search covers both special values.
  Check(t.find_first_of("eEnN") == std::string::npos, "no exponent, no NaN");
  const float back = NumberValue(t);
  // The tolerance is relative: 1000 may come back off by 0.001, while 0 must come back as exactly
  // 0. Working in double keeps the comparison from adding float rounding of its own.
  Check(std::fabs(static_cast<double>(back) - v) <= std::fabs(static_cast<double>(v)) * 1e-6, "round trip");
  Check(TwoDigitText(v).size() == 2, "two digits");
  Check(FitField(text, 12).size() == 12, "fitted width");
  // Any text may stand as a template, so its fields need not match the values in number or type.
  // The result is dropped; the call only has to return.
  std::string tmpl = text.substr(0, 200);
  FormatTemplate(tmpl, {v, text, static_cast<double>(NAN), 1e300, -1e300, "x"});
  // The first two bytes choose the layout as well as being part of the text. A first byte of 65
  // gives width 25; the ranges are 0 to 39 for the width and 0 to 11 for the decimals.
  const int width = size > 0 ? data[0] % 40 : 4;
  const int decimals = size > 1 ? data[1] % 12 : 1;
  for (double x : {static_cast<double>(v), static_cast<double>(NAN), static_cast<double>(INFINITY), -1e300}) {
    const std::string field = FormatNumberField(x, width, decimals);
    Check(field.find_first_of("naifNAIF") == std::string::npos, "no NaN or infinity shown");
    Check(field.size() >= static_cast<size_t>(width), "at least the field width");
  }
}

// hzntprtr.def: the printer list. Every listed printer has a name, the
// blocks are nine lines apart, and a whole block written out as hzntprtr.cfg
// reads back as the same block.
inline void PrinterListBody(const uint8_t* data, size_t size) {
  ItemReader in(Bytes(data, size), "hzntprtr.def");
  std::vector<PrinterEntry> list;
  ReadPrinterList(in, list);
  Check(list.size() <= static_cast<size_t>(kMaxPrinters), "at most 120 printers");
  int last = -8;
  for (const PrinterEntry& p : list) {
    Check(!p.name.empty() && p.lines.size() <= static_cast<size_t>(kBlockLines) && p.lines.front() == p.name,
          "a listed block starts with its name");
    Check(p.lineNumber >= last + kBlockLines && (p.lineNumber - 1) % kBlockLines == 0, "blocks nine lines apart");
    last = p.lineNumber;
    // A shorter block is not written out by the selection program either, which gives up before it
    // touches the configuration file.
    if (p.lines.size() == static_cast<size_t>(kBlockLines)) {
      ItemReader again(PrinterConfigText(p), "hzntprtr.cfg");
      std::vector<PrinterEntry> back;
      ReadPrinterList(again, back);
      Check(back.size() == 1 && back[0].lines == p.lines, "a written block reads back");
    }
  }
}

// hzntprtr.cfg: nine items or error 62; a decoded control string is never
// longer than its escape form.
inline void PrinterConfigBody(const uint8_t* data, size_t size) {
  ItemReader in(Bytes(data, size), "hzntprtr.cfg");
  try {
    int read = 0;
    const PrinterConfig raw = ReadPrinterConfigItems(in, &read);
    Check(read == kPrinterConfigItems, "nine items read");
    int bad = 0;
    std::string escape;
    // On failure the result is empty, and the two output arguments carry the item number and the
    // offending escape. Item 1 is the printer's name, so the number starts at 2.
    const std::optional<PrinterConfig> c = DecodePrinterConfig(raw, &bad, &escape);
    if (!c) {
      Check(bad >= 2 && bad <= 9 && !escape.empty() && escape[0] == '\\', "the bad item and escape are named");
    } else {
      Check(c->printerName == raw.printerName, "the name unchanged");
      Check(c->endOfJob.size() <= raw.endOfJob.size() && c->minuteMark.size() <= raw.minuteMark.size(),
            "escapes only shorten");
    }
  } catch (const FileError& e) {
    Check(e.code == kInputPastEnd, "only input past end");
  }
}

// hzntlpt.cfg: a setting or a PrinterFault naming the file; a file name is
// plain, a queue name harmless on lp's command line.
inline void PrintSettingBody(const uint8_t* data, size_t size) {
  const std::string text = Bytes(data, size);
  try {
    // Only the text before the first line end is parsed. Without one, find_first_of returns npos
    // and substr takes everything.
    const PrintSetting s = ParsePrintSetting(text.substr(0, text.find_first_of("\r\n")));
    switch (s.kind) {
      case PrintSetting::kFile:
        Check(!s.target.empty() && s.target.find('/') == std::string::npos, "a plain file name");
        break;
      case PrintSetting::kSpooler:
      case PrintSetting::kRaw:
        // A queue may be left empty, unlike a file or device target. A leading "-" would make lp
        // read the name as an option.
        Check(s.target.empty() || s.target[0] != '-', "a queue is no option");
        // The cast matters: isalnum is undefined for the negative values a plain char can have.
        for (char c : s.target) Check(std::isalnum(static_cast<unsigned char>(c)) || std::strchr("_.-@", c), "queue characters");
        break;
      case PrintSetting::kDevice:
        Check(!s.target.empty(), "a device path");
        break;
      case PrintSetting::kPdf:
        break;
    }
  } catch (const PrinterFault& f) {
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    Check(f.message.rfind("hzntlpt.cfg: ", 0) == 0, "the fault names the setting");
  }
}

// A print job's byte stream as the PDF renderer reads it: pages of at most a
// form's lines, text without control characters, valid UTF-8.
inline void PrintStreamBody(const uint8_t* data, size_t size) {
  const PrintedDocument doc = ReadPrinterStream(Bytes(data, size));
  for (const PrintedPage& page : doc.pages) {
    Check(!page.lines.empty() && page.lines.size() <= static_cast<size_t>(kFormLines), "a page within its form");
    for (const std::string& line : page.lines) {
      for (size_t i = 0; i < line.size();) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        Check(c >= 32 && c != 127, "no control characters");
        // The lead byte gives the length of the character: 0x41 stands alone, 0xC3 begins two
        // bytes and 0xE2 three.
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : 3;
        // Must come before the loop over the continuation bytes, which would otherwise index past
        // the end of a cut character.
        Check(i + n <= line.size(), "whole UTF-8 characters");
        for (size_t k = 1; k < n; ++k) Check((line[i + k] & 0xC0) == 0x80, "UTF-8 continuation bytes");
        i += n;
      }
    }
  }
}

// A datagram as the WSJT-X link reads it: a message read is within its
// limits, the program's writer gives it back, and a locator's centre lies on
// the globe; the link setting's reader on the same bytes refuses or accepts
// without anything else.
inline void WsjtxBody(const uint8_t* data, size_t size) {
  const std::string bytes = Bytes(data, size);
  if (const std::optional<WsjtxMessage> m = ReadWsjtxMessage(bytes)) {
    Check(m->dxCall.size() <= kWsjtxFieldLimit && m->dxGrid.size() <= kWsjtxFieldLimit, "fields within the limit");
    const std::string again = WriteWsjtxMessage(*m);
    const std::optional<WsjtxMessage> back = ReadWsjtxMessage(again);
    if (again.size() <= kWsjtxDatagramLimit)
      Check(back.has_value() && back->type == m->type && back->id == m->id && back->dxCall == m->dxCall &&
                back->dxGrid == m->dxGrid,
            "the writer gives the message back");
    if (const auto c = LocatorCentreOf(m->dxGrid))
      Check(std::fabs(c->lat) < 90 && std::fabs(c->lon) < 180, "a locator's centre on the globe");
  }
  try {
    const LinkSetting s = ParseLinkSetting(bytes);
    Check(!s.enabled || (s.port >= 1 && s.port <= 65535), "a port the setting took");
  } catch (const LinkSettingFault& e) {
    Check(e.message.rfind(kLinkSettingFile, 0) == 0, "a fault names hzntlink.cfg");
  } catch (const FileError&) {
  }
}

// rotctld's replies, read as the client reads a stream of them: each whole
// reply takes bytes from the front and is followed by the next; garbage ends
// the stream with a message; nothing read is other than printable text; the
// values taken from a reply are finite numbers in their ranges.
inline void RotctldReplyBody(const uint8_t* data, size_t size) {
  const std::string text = Bytes(data, size);
  static const char* const kCommands[] = {"get_pos", "dump_caps", "set_pos", "stop", "park"};
  std::string_view rest = text;
  for (size_t n = 0; !rest.empty(); ++n) {
    const ReplyScan scan = ScanReply(rest, kCommands[n % 5]);
    if (scan.state == ReplyScan::kIncomplete) {
      Check(rest.size() <= kReplyLimit, "an incomplete reply stays under the limit");
      break;
    }
    if (scan.state == ReplyScan::kGarbage) {
      Check(!scan.what.empty(), "garbage is named");
      for (char c : scan.what) Check(c >= 32 && c <= 126, "the message is printable");
      break;
    }
    Check(scan.used > 0 && scan.used <= rest.size(), "a reply takes bytes from the front");
    for (const std::string& line : scan.reply.lines)
      for (char c : line) Check((c >= 32 && c <= 126) || c == '\t', "reply lines are text");
    if (const std::optional<float> az = ReplyAzimuth(scan.reply))
      Check(std::isfinite(*az) && std::fabs(*az) <= 100000, "an azimuth in range");
    if (const std::optional<RotorRange> r = ReplyRange(scan.reply)) Check(r->min < r->max, "a range's min below max");
    Check(HamlibErrorText(scan.reply.code).size() < 40, "an error text");
    rest.remove_prefix(scan.used);
  }
}

// hzntrot.cfg: a setting that writes back as it reads, or a fault naming the file.
inline void RotatorSettingBody(const uint8_t* data, size_t size) {
  const std::string text = Bytes(data, size);
  try {
    const RotatorSetting s = ParseRotatorSetting(text);
    if (s.enabled) Check(s.port >= 1 && s.port <= 65535 && !s.host.empty(), "a port and a host");
    if (s.range) Check(s.range->min < s.range->max, "min below max");
    Check(ParseRotatorSetting(RotatorSettingText(s)) == s, "written back as it was read");
  } catch (const RotatorSettingFault& f) {
    Check(f.message.rfind("hzntrot.cfg: ", 0) == 0, "the fault names the setting");
  } catch (const FileError& e) {
    Check(e.code == kInputPastEnd, "only input past end");
  }
}

inline std::vector<FuzzTarget> FuzzTargets() {
  return {{"index", IndexBody},   {"overflow", OverflowBody}, {"crossref", CrossRefBody},
          {"record", RecordBody}, {"home", HomeBody},         {"numbers", NumbersBody},
          {"screenimage", ScreenImageBody},
          {"printers", PrinterListBody}, {"printercfg", PrinterConfigBody}, {"lptcfg", PrintSettingBody},
          {"printstream", PrintStreamBody}, {"wsjtx", WsjtxBody}, {"rotctld", RotctldReplyBody},
          {"rotcfg", RotatorSettingBody}};
}

}  // namespace hz::fuzz
