#include "common/atlas.h"

#include <cstring>

#include "common/pc/errors.h"
#include "core/number_text.h"

namespace hz {

// --- AtlasRecord -------------------------------------------------------------

AtlasRecord AtlasRecord::FromBytes(std::string_view raw) {
  AtlasRecord r;
  r.bytes.assign(raw.substr(0, kAtlasRecordLength));
  r.bytes.resize(kAtlasRecordLength, ' ');
  return r;
}

std::string_view AtlasRecord::Field(AtlasField f) const {
  return std::string_view(bytes).substr(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width));
}

void AtlasRecord::SetField(AtlasField f, std::string_view text) {
  std::string t(text.substr(0, static_cast<size_t>(f.width)));
  t.resize(static_cast<size_t>(f.width), ' ');
  bytes.replace(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width), t);
}

float AtlasRecord::lonValue() const { return NumberValue(lonText()); }
float AtlasRecord::latValue() const { return NumberValue(latText()); }
float AtlasRecord::recordNumberValue() const { return NumberValue(recordNumber()); }

// --- Composition ---------------------------------------------------------------

std::string SortKeyOf(std::string_view prefixes) {
  const std::string p = FitField(prefixes, kPrefixesField.width);
  std::string key(4, ' ');
  if (p[0] == ' ') {
    key[0] = kBlankClass;
  } else if (IsDigit(p[0])) {
    key[0] = kDigitClass;
  }
  std::string sp = p.substr(0, 3);
  if (p[0] == '0') sp = std::string{kZeroMark, p[1], p[2]};
  if (p[1] == '0') sp = std::string{p[0], kZeroMark, p[2]};
  if (p[2] == '0') sp = std::string{p[0], p[1], kZeroMark};
  key.replace(1, 3, sp);
  return key;
}

std::string CoordinateText(float value) {
  std::string t = NumberText(value).substr(0, 8);
  t.resize(8, ' ');
  return t;
}

float CoordinateValue(float degrees, float minutes, bool negate) {
  const float v = static_cast<float>(static_cast<double>(degrees) + static_cast<double>(minutes) / 60.0);
  return negate ? -v : v;
}

std::string UtcOffsetText(char sign, float hours, bool halfHour) {
  std::string t(1, sign);
  t += TwoDigitText(hours);
  t += '.';
  t += halfHour ? '5' : '0';
  return t;
}

UtcOffsetParts UtcOffsetPartsOf(std::string_view utcOffset) {
  std::string t(utcOffset.substr(0, 5));
  t.resize(5, ' ');
  UtcOffsetParts p;
  p.sign = t[0] == '-' ? '-' : '+';
  p.hours = NumberValue(t.substr(1, 2));
  p.halfHour = t[4] == '5';
  return p;
}

char OffsetFlagOf(std::string_view utcOffset) { return NumberValue(utcOffset) < -11.99f ? 'Y' : 'N'; }

AtlasRecord ComposeAtlasRecord(const AtlasFields& f) {
  AtlasRecord r;
  const std::string prefixes = FitField(f.prefixes, kPrefixesField.width);
  r.SetField(kPrefixesField, prefixes);
  r.SetField(kPlaceNameField, FitField(f.placeName, kPlaceNameField.width));
  r.SetField(kLonField, CoordinateText(f.lon));
  r.SetField(kLatField, CoordinateText(f.lat));
  r.SetField(kZone2Field, f.zone2);
  r.SetField(kListingMarkField, std::string_view(&f.listingMark, 1));
  r.SetField(kSortKeyField, SortKeyOf(prefixes));
  r.SetField(kCqZoneField, TwoDigitText(f.cqZone));
  const std::string offset = UtcOffsetText(f.utcSign, f.utcHours, f.utcHalfHour);
  r.SetField(kUtcOffsetField, offset);
  const char flag = OffsetFlagOf(offset);
  r.SetField(kOffsetFlagField, std::string_view(&flag, 1));
  r.SetField(kSpareFlagField, f.spareFlag == 'Y' ? "Y" : "N");
  r.SetField(kContinentField, f.continent);
  r.SetField(kRecordNumberField, RecordNumberText(f.recordNumber));
  r.SetField(kFillerField, " ");
  return r;
}

AtlasFields FieldsOfRecord(const AtlasRecord& r) {
  AtlasFields f;
  f.prefixes = std::string(r.prefixes());
  f.placeName = std::string(r.placeName());
  f.lon = r.lonValue();
  f.lat = r.latValue();
  f.zone2 = std::string(r.zone2());
  f.listingMark = r.listingMark();
  f.cqZone = NumberValue(r.cqZone());
  const UtcOffsetParts u = UtcOffsetPartsOf(r.utcOffset());
  f.utcSign = u.sign;
  f.utcHours = u.hours;
  f.utcHalfHour = u.halfHour;
  f.spareFlag = r.spareFlag() == 'Y' ? 'Y' : 'N';
  f.continent = std::string(r.continent());
  const float n = r.recordNumberValue();
  f.recordNumber = n >= 1 && n <= 9999 ? static_cast<int>(n) : 0;
  return f;
}

// --- Record states -------------------------------------------------------------

bool IsEmptyRecord(const AtlasRecord& r) { return r.bytes[0] == ' '; }

bool IsIndexedRecord(const AtlasRecord& r) { return IsIndexedRecord(std::string_view(r.bytes)); }

bool IsIndexedRecord(std::string_view record) {
  if (record.size() < static_cast<size_t>(kAtlasRecordLength)) return false;
  if (record.compare(0, 4, "9999") == 0) return true;
  // The cheap tests first; the coordinates are read only when they decide.
  if (record[0] == ' ' || record[0] == '(') return false;
  if (record[kListingMarkField.pos - 1] == kLeftOut) return false;
  const float lon = NumberValue(record.substr(kLonField.pos - 1, kLonField.width));
  const float lat = NumberValue(record.substr(kLatField.pos - 1, kLatField.width));
  return !(lon == 0.0f && lat == 0.0f);
}

// --- Index lines ------------------------------------------------------------------

namespace {

// An index item appended to out: "," turned into "^", line-end bytes into
// blanks (they would split the line), a double quote that would open the item
// (a quoted item runs on to the next double quote, across lines) into a blank,
// trailing blanks removed.
void AppendIndexItem(std::string& out, std::string_view field) {
  const size_t at = out.size();
  bool opening = true;  // still among the blanks (and blanked quotes) that begin the item
  for (char c : field) {
    if (c == ',') c = '^';
    if (c == '\r' || c == '\n') c = ' ';
    if (opening && c == '"') c = ' ';
    if (c != ' ') opening = false;
    out += c;
  }
  while (out.size() > at && out.back() == ' ') out.pop_back();
}

void RestoreCommas(std::string& t) {
  for (char& c : t)
    if (c == '^') c = ',';
}

bool IsEndMarker(const std::string& item) { return item.compare(0, 2, "%%") == 0; }

}  // namespace

std::string IndexKeyOf(std::string_view sortKey) {
  const size_t cut = sortKey.find_first_of(",-");
  std::string key(sortKey.substr(0, cut));
  for (char& c : key)
    if (c == '\r' || c == '\n') c = ' ';
  return key;
}

std::string IndexLineOf(const AtlasRecord& rec, int r) {
  std::string line;
  AppendIndexLine(line, rec.bytes, r);
  line.resize(line.size() - 2);
  return line;
}

void AppendIndexLine(std::string& out, std::string_view record, int r) {
  const size_t keyAt = out.size();
  out += IndexKeyOf(record.substr(kSortKeyField.pos - 1, kSortKeyField.width));
  for (size_t i = keyAt; i < out.size() && (out[i] == ' ' || out[i] == '"'); ++i)
    if (out[i] == '"') out[i] = ' ';
  out += ',';
  AppendIndexItem(out, record.substr(kPrefixesField.pos - 1, kPrefixesField.width));
  out += ',';
  AppendIndexItem(out, record.substr(kPlaceNameField.pos - 1, kPlaceNameField.width));
  out += ',';
  out += NumberText(static_cast<float>(r));
  out += " \r\n";
}

std::string IndexTextOf(std::string_view data, int* indexed) {
  const size_t len = static_cast<size_t>(kAtlasRecordLength);
  const size_t count = data.size() / len;
  std::string out;
  out.reserve(count * 40 + 64);
  int lines = 0;
  for (size_t k = 0; k < count; ++k) {
    const std::string_view rec = data.substr(k * len, len);
    if (!IsIndexedRecord(rec)) continue;
    AppendIndexLine(out, rec, static_cast<int>(k + 1));
    ++lines;
  }
  for (const std::string& line : IndexSentinelLines()) AppendLine(out, line);
  if (indexed) *indexed = lines;
  return out;
}

bool RecordFitsEntry(const AtlasRecord& rec, std::string_view prefixes, std::string_view name) {
  // The record's entry as the main program would hold it: its index line read
  // back and turned into an overflow line.
  ItemReader in(IndexLineOf(rec, 1), "index");
  IndexEntry e;
  if (!ReadIndexEntry(in, e)) return false;
  OverflowFields f;
  const std::string line = OverflowLineOf(e);
  if (!SplitOverflowLine(line, f)) return false;
  return f.prefixes == prefixes && f.name == name;
}

std::vector<std::string> IndexSentinelLines() {
  std::vector<std::string> lines;
  for (int n = 9999; n <= 10002; ++n)
    lines.push_back("\xff\xff\xff\xff,%%%,%%%," + NumberText(static_cast<float>(n)) + " ");
  return lines;
}

bool ReadIndexEntry(ItemReader& in, IndexEntry& out) {
  if (in.NoMoreItems()) return false;
  in.ReadItem(out.key);
  in.ReadItem(out.prefixes);
  in.ReadItem(out.name);
  std::string number;  // short: held in place, no allocation
  in.ReadItem(number);
  out.recordNumber = NumberValue(number);
  if (IsEndMarker(out.key) || IsEndMarker(out.prefixes) || IsEndMarker(out.name)) return false;
  RestoreCommas(out.prefixes);
  RestoreCommas(out.name);
  return true;
}

std::string OverflowLineOf(const IndexEntry& e) {
  std::string line;
  AppendOverflowLine(line, e);
  return line;
}

void AppendOverflowLine(std::string& out, const IndexEntry& e) {
  // A "~" inside an item would move the fields of the line; a line end would
  // split it.
  auto item = [&out](const std::string& t) {
    const size_t at = out.size();
    out += t;
    for (size_t i = at; i < out.size(); ++i)
      if (out[i] == '~' || out[i] == '\r' || out[i] == '\n') out[i] = ' ';
  };
  item(e.key);
  out += '~';
  item(e.prefixes);
  out += '~';
  item(e.name);
  out += '~';
  out += NumberText(e.recordNumber);
}

IndexScanner::IndexScanner(std::string text, std::string name)
    : buf_(std::move(text)), have_(buf_.size()), name_(std::move(name)) {}

IndexScanner::IndexScanner(std::FILE* file, std::string name)
    : buf_(64 * 1024, '\0'), eof_(false), file_(file), name_(std::move(name)) {}

IndexScanner::~IndexScanner() {
  if (file_) std::fclose(file_);
}

bool IndexScanner::Refill() {
  if (pos_ > 0) {
    std::memmove(buf_.data(), buf_.data() + pos_, have_ - pos_);
    have_ -= pos_;
    pos_ = 0;
  }
  if (have_ == buf_.size()) return false;
  const size_t got = std::fread(buf_.data() + have_, 1, buf_.size() - have_, file_);
  if (got == 0) {
    if (std::ferror(file_)) throw FileError{kDeviceIoError, name_};
    eof_ = true;
  }
  have_ += got;
  return true;
}

bool IndexScanner::Next(std::string& line) {
  while (!rest_) {
    const size_t before = line.size();
    switch (NextFast(line)) {
      case Fast::kEntry: return true;
      case Fast::kEnd: return false;
      case Fast::kMore:
        line.resize(before);
        if (Refill()) continue;
        [[fallthrough]];
      case Fast::kOther: {
        line.resize(before);
        // The rest by the item reader: what the buffer holds, then the file.
        std::string pending = buf_.substr(pos_, have_ - pos_);
        std::unique_ptr<ByteSource> source =
            file_ && !eof_ ? std::make_unique<ByteSource>(std::move(pending), file_, name_)
                           : std::make_unique<ByteSource>(std::move(pending), name_);
        if (file_ && !eof_) {
          file_ = nullptr;  // the source closes it now
        }
        rest_ = std::make_unique<ItemReader>(std::move(source));
        buf_.clear();
        buf_.shrink_to_fit();
        break;
      }
    }
  }
  IndexEntry e;
  if (!ReadIndexEntry(*rest_, e)) return false;
  AppendOverflowLine(line, e);
  return true;
}

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The OverflowLine text of a record-number item when it is plain digits (at
// most seven, not followed by a point or more digits): what NumberText of its
// NumberValue gives, without the conversions. False for any other item.
bool AppendPlainNumber(std::string& out, std::string_view item) {
  size_t i = 0;
  while (i < item.size() && item[i] >= '0' && item[i] <= '9') ++i;
  if (i == 0 || i > 7 || (i < item.size() && item[i] == '.')) return false;
  size_t first = 0;
  while (first + 1 < i && item[first] == '0') ++first;
  out += ' ';
  out.append(item.substr(first, i - first));
  return true;
}

}  // namespace

IndexScanner::Fast IndexScanner::NextFast(std::string& line) {
  const std::string_view t(buf_.data(), have_);
  // Running into the end of what is buffered while more may follow: read on.
  const Fast more = eof_ ? Fast::kOther : Fast::kMore;
  size_t p = pos_;
  // Blanks and line ends before an entry are passed over, as the item rules do.
  while (p < t.size() && (t[p] == ' ' || IsLineEnd(t[p]))) ++p;
  if (p >= t.size()) {
    if (!eof_) return Fast::kMore;
    pos_ = p;
    return Fast::kEnd;
  }
  std::string_view items[4];
  for (int i = 0; i < 4; ++i) {
    while (p < t.size() && t[p] == ' ') ++p;
    if (p >= t.size()) return more;
    // An item in double quotes, or one that begins on a later line, is left
    // to the item reader (from the start of the entry).
    if (t[p] == '"' || IsLineEnd(t[p])) return Fast::kOther;
    size_t q = p;
    while (q < t.size() && t[q] != ',' && !IsLineEnd(t[q])) ++q;
    if (q >= t.size() && !eof_) return Fast::kMore;
    items[i] = t.substr(p, q - p);
    p = q;
    if (p < t.size() && t[p] == ',') {
      ++p;
    } else if (i < 3) {
      return Fast::kOther;  // the entry goes on over the line end
    } else if (p < t.size() && t[p] == '\r') {
      // (A line feed after it in bytes not read yet is passed over with the
      // blanks and line ends before the next entry.)
      ++p;
      if (p < t.size() && t[p] == '\n') ++p;
    } else if (p < t.size()) {
      ++p;  // a line feed
    }
  }
  for (int i = 0; i < 3; ++i)
    if (items[i].substr(0, 2) == "%%") {
      pos_ = p;
      return Fast::kEnd;
    }
  // The items as OverflowLineOf writes them: "~" as a blank in each, and the
  // commas of prefixes and name restored from "^".
  auto put = [&line](std::string_view item, bool commas) {
    const size_t at = line.size();
    line.append(item);
    const bool tilde = item.find('~') != std::string_view::npos;
    const bool caret = commas && item.find('^') != std::string_view::npos;
    if (!tilde && !caret) return;
    for (size_t i = at; i < line.size(); ++i) {
      if (line[i] == '~') line[i] = ' ';
      if (caret && line[i] == '^') line[i] = ',';
    }
  };
  put(items[0], false);
  line += '~';
  put(items[1], true);
  line += '~';
  put(items[2], true);
  line += '~';
  if (!AppendPlainNumber(line, items[3])) line += NumberText(NumberValue(items[3]));
  pos_ = p;
  return Fast::kEntry;
}

bool SplitOverflowLine(std::string_view line, OverflowFields& out) {
  const size_t first = line.find('~');
  if (first == std::string_view::npos) return false;
  const size_t second = line.find('~', first + 1);
  if (second == std::string_view::npos) return false;
  const size_t third = line.find('~', second + 1);
  if (third == std::string_view::npos) return false;
  out.prefixes = line.substr(first + 1, second - first - 1);
  out.name = line.substr(second + 1, third - second - 1);
  out.recordNumber = line.substr(third + 1);
  return true;
}

// --- Cross-reference lines ---------------------------------------------------------

std::string_view CrossRefTable::Line(int k) const {
  if (k < 1 || k > static_cast<int>(lines.size())) return {};
  return lines[static_cast<size_t>(k - 1)];
}

CrossRefTable ReadCrossRefTable(ItemReader& in, int count) {
  CrossRefTable t;
  for (int k = 0; k < count; ++k) t.lines.push_back(in.ReadItem());
  return t;
}

std::string CrossRefFileText(const CrossRefTable& t) {
  std::string out;
  for (const std::string& line : t.lines) AppendLine(out, line.empty() ? "!" : ItemText(line));
  return out;
}

std::vector<std::string_view> CodesOf(std::string_view line, int width) {
  std::vector<std::string_view> codes;
  if (width < 1 || line.empty() || line[0] == '!') return codes;
  for (size_t at = 0; at < line.size(); at += static_cast<size_t>(width))
    codes.push_back(line.substr(at, static_cast<size_t>(width)));
  return codes;
}

}  // namespace hz
