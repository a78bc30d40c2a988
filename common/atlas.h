#pragma once
// The atlas files: the 76-byte AtlasRecord of hzntATL.DAT and hzntATL.SRT, the
// lines of the index hzntATL.IDX, of the overflow file index.ovf and of the
// cross-reference file hzntATL.XRF, and the sort key.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/items.h"

namespace hz {

constexpr int kAtlasRecordLength = 76;

// File names as the programs spell them (matched without regard to case).
inline constexpr const char* kAtlasDataFile = "hzntATL.DAT";
inline constexpr const char* kAtlasIndexFile = "hzntATL.IDX";
inline constexpr const char* kAtlasSortFile = "hzntATL.SRT";
inline constexpr const char* kCrossRefFile = "hzntATL.XRF";
inline constexpr const char* kOverflowFile = "index.ovf";

// Field positions (counted from 1) and widths of an AtlasRecord.
struct AtlasField {
  int pos;
  int width;
};
inline constexpr AtlasField kPrefixesField{1, 12};
inline constexpr AtlasField kPlaceNameField{13, 25};
inline constexpr AtlasField kLonField{38, 8};
inline constexpr AtlasField kLatField{46, 8};
inline constexpr AtlasField kZone2Field{54, 2};
inline constexpr AtlasField kListingMarkField{56, 1};
// The listing marks (position 56): how the bearing chart lays the record
// out, and whether the lookup's index carries it.
inline constexpr char kBlankLineBefore = '#';  // a blank line before it on the chart
inline constexpr char kNewPageBefore = '%';    // a new page of the chart before it
inline constexpr char kLeftOut = '@';          // not on the chart, not in the index
// A place only (a city), by the first byte of the prefix field: a control
// byte, which the index carries and the bearing chart passes over, and which
// no prefix a call reduces to begins with. Shown as the CP437 glyph of 16, a
// small arrowhead, before the country's prefix.
inline constexpr char kPlaceOnly = '\x10';
inline constexpr AtlasField kSortClassField{57, 1};
inline constexpr AtlasField kSortPrefixField{58, 3};
inline constexpr AtlasField kSortKeyField{57, 4};  // sortClass and sortPrefix
inline constexpr AtlasField kCqZoneField{61, 2};
inline constexpr AtlasField kUtcOffsetField{63, 5};
inline constexpr AtlasField kOffsetFlagField{68, 1};
inline constexpr AtlasField kSpareFlagField{69, 1};
inline constexpr AtlasField kContinentField{70, 2};
inline constexpr AtlasField kRecordNumberField{72, 4};
inline constexpr AtlasField kFillerField{76, 1};

// Sort-marker bytes.
inline constexpr char kZeroMark = '\xfa';        // 250: a zero among the first three prefix characters
inline constexpr char kDigitClass = '\xfd';      // 253: a prefix beginning with a digit
inline constexpr char kBlankClass = '\xfe';      // 254: a blank prefix field

// One record: always exactly 76 bytes, any byte value allowed.
struct AtlasRecord {
  std::string bytes = std::string(kAtlasRecordLength, ' ');

  static AtlasRecord FromBytes(std::string_view raw);  // cut or blank-padded to 76

  std::string_view Field(AtlasField f) const;
  void SetField(AtlasField f, std::string_view text);  // cut or blank-padded

  std::string_view prefixes() const { return Field(kPrefixesField); }
  std::string_view placeName() const { return Field(kPlaceNameField); }
  std::string_view lonText() const { return Field(kLonField); }
  std::string_view latText() const { return Field(kLatField); }
  std::string_view zone2() const { return Field(kZone2Field); }
  char listingMark() const { return bytes[55]; }
  char sortClass() const { return bytes[56]; }
  std::string_view sortPrefix() const { return Field(kSortPrefixField); }
  std::string_view cqZone() const { return Field(kCqZoneField); }
  std::string_view utcOffset() const { return Field(kUtcOffsetField); }
  char offsetFlag() const { return bytes[67]; }
  char spareFlag() const { return bytes[68]; }
  std::string_view continent() const { return Field(kContinentField); }
  std::string_view recordNumber() const { return Field(kRecordNumberField); }

  // Stored coordinate values: longitude positive west, latitude positive north.
  float lonValue() const;
  float latValue() const;
  float recordNumberValue() const;
};

// The values a writer composes a record from.
struct AtlasFields {
  std::string prefixes;   // FitField to 12
  std::string placeName;  // FitField to 25
  float lon = 0;          // stored sign: positive west
  float lat = 0;          // positive north
  std::string zone2 = "00";  // carried through as stored (two characters)
  char listingMark = ' ';
  float cqZone = 0;
  char utcSign = '+';
  float utcHours = 0;
  bool utcHalfHour = false;
  char spareFlag = 'N';   // "Y" is kept, any other character is written as "N"
  std::string continent;  // two characters, blank-padded
  int recordNumber = 0;
};

// The record of these values: prefixes and name through FitField, the sort key
// from the prefixes, the coordinate texts, the zone texts, the UTC offset and
// its flag, the record number text and the blank filler.
AtlasRecord ComposeAtlasRecord(const AtlasFields& f);
// The values of a stored record (the reverse of ComposeAtlasRecord).
AtlasFields FieldsOfRecord(const AtlasRecord& r);

// The four bytes of positions 57 to 60 for a prefix field (FitField to 12 first).
std::string SortKeyOf(std::string_view prefixes);

// The stored text of a coordinate: the first 8 characters of NumberText,
// blank-padded (cut, not rounded: -123.98333 gives "-123.983").
std::string CoordinateText(float value);
// degrees + minutes / 60 as a 32-bit float, negated when `negate` (east for a
// stored longitude, south for a latitude).
float CoordinateValue(float degrees, float minutes, bool negate);

// utcOffset from its parts: sign + TwoDigitText(hours) + "." + "5" or "0".
std::string UtcOffsetText(char sign, float hours, bool halfHour);
struct UtcOffsetParts {
  char sign = '+';
  float hours = 0;
  bool halfHour = false;
};
UtcOffsetParts UtcOffsetPartsOf(std::string_view utcOffset);
// "Y" when NumberValue(utcOffset) is less than -11.99, otherwise "N".
char OffsetFlagOf(std::string_view utcOffset);

// Record states.
bool IsEmptyRecord(const AtlasRecord& r);       // first byte a blank
bool IsIndexedRecord(const AtlasRecord& r);     // goes into the index
// The same for the 76 bytes of a record where they lie (in a file read whole).
bool IsIndexedRecord(std::string_view record);

// An index entry as the main program reads it (commas restored).
struct IndexEntry {
  std::string key;
  std::string prefixes;
  std::string name;
  float recordNumber = 0;
};

// The index key: the sort key cut before its first "," or "-".
std::string IndexKeyOf(std::string_view sortKey);
// The IndexLine of record r (without the line end). Line ends inside a field
// become blanks, and so does a double quote that would begin an item.
std::string IndexLineOf(const AtlasRecord& rec, int r);
// The IndexLine of the 76 bytes of record r, with CR LF, appended to out.
void AppendIndexLine(std::string& out, std::string_view record, int r);
// The four sentinel lines that end the index (numbers 9999 to 10002).
std::vector<std::string> IndexSentinelLines();
// The whole index of a data file's bytes (records 1, 2 ... in turn, a partial
// last record left out): the lines of the indexed records and the sentinels.
// `indexed`, when given, receives the count of index lines.
std::string IndexTextOf(std::string_view data, int* indexed = nullptr);
// True when the record is the one an index entry names: its prefix field and
// place name, as the index writes them and the main program reads them back
// (commas through "^", "~" and line ends as blanks, outer blanks dropped),
// are the entry's prefixes and name.
bool RecordFitsEntry(const AtlasRecord& rec, std::string_view prefixes, std::string_view name);
// Reads the next index entry: false at the end marker (an item of the first
// three beginning with "%%") or when no item is left. Throws 62 when the file
// ends inside an entry.
bool ReadIndexEntry(ItemReader& in, IndexEntry& out);

// An OverflowLine: key~prefixes~name~NumberText(record number); a "~" or a
// line end inside an item becomes a blank.
std::string OverflowLineOf(const IndexEntry& e);
// The same appended to out (no line end).
void AppendOverflowLine(std::string& out, const IndexEntry& e);
// The entries of an index in turn, each in OverflowLine form, as
// ReadIndexEntry and OverflowLineOf give them from the same bytes. Lines of
// the usual form (four items on one line, none in double quotes) are taken
// apart where they lie in a buffer of bounded size; from the first line of
// another form on, the item reader reads the rest.
class IndexScanner {
 public:
  // Over text held in memory.
  IndexScanner(std::string text, std::string name);
  // Over an open file read from where it stands (the scanner closes it).
  IndexScanner(std::FILE* file, std::string name);
  ~IndexScanner();
  IndexScanner(const IndexScanner&) = delete;
  IndexScanner& operator=(const IndexScanner&) = delete;

  // Appends the next entry's OverflowLine to `line` (no line end): false at
  // the end marker or when no item is left. Throws 62 when the bytes end
  // inside an entry, 57 on a read fault.
  bool Next(std::string& line);

 private:
  enum class Fast { kEntry, kEnd, kOther, kMore };
  Fast NextFast(std::string& line);
  bool Refill();  // false when the buffer is full (a line longer than it)
  std::string buf_;
  size_t pos_ = 0;   // the next byte to read in buf_
  size_t have_ = 0;  // bytes of buf_ that hold data
  bool eof_ = true;  // no more bytes after buf_
  std::FILE* file_ = nullptr;
  std::string name_;
  std::unique_ptr<ItemReader> rest_;  // from the first line of another form on
};

// The three fields of an OverflowLine as the search takes them apart; false
// when the second or third "~" is missing. The fields are views into the
// line, which must outlive them (the search splits thousands of lines and
// copies none): a temporary std::string is refused at compile time.
struct OverflowFields {
  std::string_view prefixes;
  std::string_view name;
  std::string_view recordNumber;
};
bool SplitOverflowLine(std::string_view line, OverflowFields& out);
template <class Text>
  requires(std::is_same_v<Text, std::string>)
bool SplitOverflowLine(Text&& line, OverflowFields& out) = delete;

// The lines of hzntATL.XRF, numbered from 1.
constexpr int kCrossRefLines = 45;
struct CrossRefTable {
  std::vector<std::string> lines;
  // Line k (from 1); an empty text for a line that is not held.
  std::string_view Line(int k) const;
};
// Reads `count` lines, each one item; throws 62 when fewer are there.
CrossRefTable ReadCrossRefTable(ItemReader& in, int count);
// The file text of the table: every held line with CR LF, an empty one as
// "!", one that would not read back as it is in double quotes (ItemText).
std::string CrossRefFileText(const CrossRefTable& t);
// The codes of a line of the given width: the groups of `width` characters at
// positions 1, 1 + width, ... (the last may be shorter); none when the line
// begins with "!".
std::vector<std::string_view> CodesOf(std::string_view line, int width);

}  // namespace hz
