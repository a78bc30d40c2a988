#include "editors/atlas/resort.h"

#include <algorithm>

#include "common/files.h"
#include "common/items.h"
#include "core/number_text.h"

namespace hz {

std::string SortEntryOf(const AtlasRecord& r) {
  std::string e;
  e.reserve(45);
  e.append(r.Field(kSortKeyField));
  e.append(r.Field(kPrefixesField));
  e.append(r.Field(kPlaceNameField));
  e.append(r.Field(kRecordNumberField));
  return e;
}

bool IsContentless(const AtlasRecord& r) {
  return r.bytes.find_first_not_of(std::string_view(" \0", 2)) == std::string::npos;
}

namespace {

struct SortEntry {
  std::string key;  // the 45-byte sort entry
  int position;     // the record's position in the old file
};

// Byte by byte as unsigned values (std::string compares so), then by position,
// so that equal entries keep their file order.
std::vector<int> SortedPositions(std::vector<SortEntry> table) {
  std::sort(table.begin(), table.end(), [](const SortEntry& a, const SortEntry& b) {
    const int c = a.key.compare(b.key);
    return c != 0 ? c < 0 : a.position < b.position;
  });
  std::vector<int> order;
  order.reserve(table.size());
  for (const SortEntry& e : table) order.push_back(e.position);
  return order;
}

}  // namespace

std::vector<int> ResortOrder(const std::vector<AtlasRecord>& records) {
  std::vector<SortEntry> table;
  table.reserve(records.size());
  for (size_t k = 0; k < records.size(); ++k)
    if (!IsContentless(records[k])) table.push_back({SortEntryOf(records[k]), static_cast<int>(k + 1)});
  return SortedPositions(std::move(table));
}

namespace {

void Renumber(AtlasRecord& r, int n) {
  r.SetField(kRecordNumberField, RecordNumberText(n));
  r.SetField(kFillerField, " ");
}

}  // namespace

int RebuildIndex() {
  RecordFile data(kAtlasDataFile, kAtlasRecordLength);
  std::string index;
  int indexed = 0;
  const int m = data.Count();
  for (int r = 1; r <= m; ++r) {
    AtlasRecord rec = AtlasRecord::FromBytes(data.Read(r));
    const std::string before = rec.bytes;
    Renumber(rec, r);
    if (rec.bytes != before) data.Write(r, rec.bytes);
    if (IsIndexedRecord(rec)) {
      AppendLine(index, IndexLineOf(rec, r));
      ++indexed;
    }
  }
  for (const std::string& line : IndexSentinelLines()) AppendLine(index, line);
  data.Close();
  RewriteFile(kAtlasIndexFile, index);
  return indexed;
}

ResortResult ResortAtlas() {
  ResortResult result;
  std::vector<int> order;
  {
    RecordFile data(kAtlasDataFile, kAtlasRecordLength);
    const int n = data.Count();
    result.recordsBefore = n;
    // Only the 45-byte sort entries are held, not the records.
    std::vector<SortEntry> table;
    table.reserve(static_cast<size_t>(n));
    for (int k = 1; k <= n; ++k) {
      const AtlasRecord rec = AtlasRecord::FromBytes(data.Read(k));
      if (!IsContentless(rec)) table.push_back({SortEntryOf(rec), k});
    }
    order = SortedPositions(std::move(table));

    // The work file starts empty: no older one survives.
    DeleteFileIfExists(kAtlasSortFile);
    RecordFile sorted(kAtlasSortFile, kAtlasRecordLength);
    int next = 0;
    for (int position : order) {
      AtlasRecord rec = AtlasRecord::FromBytes(data.Read(position));
      Renumber(rec, ++next);
      sorted.Write(next, rec.bytes);
    }
    result.recordsAfter = next;
    result.dropped = n - next;
    sorted.Sync();
    sorted.Close();
    data.Close();
  }
  RenameOver(kAtlasSortFile, kAtlasDataFile);
  result.indexed = RebuildIndex();
  return result;
}

}  // namespace hz
