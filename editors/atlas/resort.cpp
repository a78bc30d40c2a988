#include "editors/atlas/resort.h"

#include <algorithm>
#include <cstring>

#include "common/atlas_pair.h"
#include "common/files.h"
#include "core/number_text.h"

namespace hz {

namespace {

constexpr size_t kLength = static_cast<size_t>(kAtlasRecordLength);
constexpr size_t kEntryLength = 45;

// A sort entry held in place: the 45 bytes and the record's position in the
// old file.
struct SortEntry {
  unsigned char key[kEntryLength];
  int position;
};

void FillEntry(SortEntry& e, const char* rec, int position) {
  // Positions 57-60, then 1-37 (prefixes and place name lie side by side),
  // then 72-75.
  std::memcpy(e.key, rec + kSortKeyField.pos - 1, 4);
  std::memcpy(e.key + 4, rec, 37);
  std::memcpy(e.key + 41, rec + kRecordNumberField.pos - 1, 4);
  e.position = position;
}

bool ContentlessBytes(const char* rec) {
  for (size_t i = 0; i < kLength; ++i)
    if (rec[i] != ' ' && rec[i] != '\0') return false;
  return true;
}

// The positions (from 1) of the records of `data` in sorted order: byte by
// byte as unsigned values (memcmp compares so), then by position, so that
// equal entries keep their file order. Records without content are left out.
std::vector<int> OrderOf(std::string_view data) {
  const size_t n = data.size() / kLength;
  std::vector<SortEntry> table;
  table.reserve(n);
  for (size_t k = 0; k < n; ++k) {
    const char* rec = data.data() + k * kLength;
    if (ContentlessBytes(rec)) continue;
    table.emplace_back();
    FillEntry(table.back(), rec, static_cast<int>(k + 1));
  }
  std::sort(table.begin(), table.end(), [](const SortEntry& a, const SortEntry& b) {
    const int c = std::memcmp(a.key, b.key, kEntryLength);
    return c != 0 ? c < 0 : a.position < b.position;
  });
  std::vector<int> order;
  order.reserve(table.size());
  for (const SortEntry& e : table) order.push_back(e.position);
  return order;
}

// Positions 72 to 76 of the record at `rec`: RecordNumberText(n) and a blank.
void Renumber(char* rec, int n) {
  const std::string number = RecordNumberText(n);
  std::memcpy(rec + kRecordNumberField.pos - 1, number.data(), 4);
  rec[kFillerField.pos - 1] = ' ';
}

// hzntATL.DAT read whole; a missing one reads as empty (and is made by the
// pair's replacement).
std::string ReadDataFile() {
  if (!FileExists(kAtlasDataFile)) return {};
  return ReadWholeFile(kAtlasDataFile);
}

}  // namespace

std::string SortEntryOf(const AtlasRecord& r) {
  SortEntry e;
  FillEntry(e, r.bytes.data(), 0);
  return std::string(reinterpret_cast<const char*>(e.key), kEntryLength);
}

bool IsContentless(const AtlasRecord& r) { return ContentlessBytes(r.bytes.data()); }

std::vector<int> ResortOrder(const std::vector<AtlasRecord>& records) {
  std::string data;
  data.reserve(records.size() * kLength);
  for (const AtlasRecord& r : records) data += r.bytes;
  return OrderOf(data);
}

int RebuildIndex() {
  RecoverAtlasPair();
  std::string data = ReadDataFile();
  const size_t m = data.size() / kLength;
  data.resize(m * kLength);
  for (size_t r = 1; r <= m; ++r) Renumber(data.data() + (r - 1) * kLength, static_cast<int>(r));
  int indexed = 0;
  const std::string index = IndexTextOf(data, &indexed);
  ReplaceAtlasPair(data, index);
  return indexed;
}

ResortResult ResortAtlas() {
  // A resort stopped earlier is finished or undone before this one reads.
  RecoverAtlasPair();
  ResortResult result;
  const std::string old = ReadDataFile();
  const int n = static_cast<int>(old.size() / kLength);
  result.recordsBefore = n;
  const std::vector<int> order = OrderOf(old);

  // The sorted file in memory, every record numbered by its new position; the
  // index is made from the same bytes.
  std::string sorted(order.size() * kLength, ' ');
  int next = 0;
  for (int position : order) {
    char* rec = sorted.data() + static_cast<size_t>(next) * kLength;
    std::memcpy(rec, old.data() + static_cast<size_t>(position - 1) * kLength, kLength);
    Renumber(rec, ++next);
  }
  result.recordsAfter = next;
  result.dropped = n - next;
  const std::string index = IndexTextOf(sorted, &result.indexed);
  ReplaceAtlasPair(sorted, index);
  return result;
}

}  // namespace hz
