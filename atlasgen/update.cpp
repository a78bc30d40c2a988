/*
 * Merges the old delivered, the current and the new delivered atlas into one sorted, renumbered
 * list with a report. MergeAtlasUpdate pairs records by content first, which leaves the user's own
 * records and the old places the user touched; only then can it judge the new delivered records by
 * name and add the user's. Each record goes through the resort beside its report line, so those
 * lines follow the atlas order. IndexTextOf takes such a sorted list and uses the positions as
 * record numbers.
 */
#include "atlasgen/update.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/atlas.h"
#include "core/number_text.h"
#include "editors/atlas/resort.h"

namespace hz::atlasgen {

std::string TrimmedName(const AtlasRecord& r) {
  // Zero bytes are stripped like blanks, so names padded either way compare equal.
  std::string n(r.placeName());
  while (!n.empty() && (n.back() == ' ' || n.back() == '\0')) n.pop_back();
  return n;
}

namespace {

// Positions 1 to 71: everything but the record number and the filler.
std::string ContentOf(const AtlasRecord& r) { return r.bytes.substr(0, 71); }

// The identity of each record of a list: its name and the count of records of
// the same name before it.
std::vector<std::string> Identities(const std::vector<AtlasRecord>& list) {
  std::map<std::string, int> seen;
  std::vector<std::string> ids;
  for (const AtlasRecord& r : list) {
    const std::string name = TrimmedName(r);
    // Two records named LIMA get "LIMA\n0" and "LIMA\n1"; the merge cuts an id at the line break
    // to get the name back.
    ids.push_back(name + '\n' + std::to_string(seen[name]++));
  }
  return ids;
}

// The fields that differ between two versions of a delivered record.
std::string ChangedFields(const AtlasRecord& a, const AtlasRecord& b) {
  struct Named {
    const char* name;
    AtlasField f;
  };
  const Named fields[] = {{"prefixes", kPrefixesField},    {"name", kPlaceNameField},
                          {"longitude", kLonField},        {"latitude", kLatField},
                          {"ITU zone", kZone2Field},       {"chart mark", kListingMarkField},
                          {"CQ zone", kCqZoneField},       {"UTC offset", kUtcOffsetField},
                          {"continent", kContinentField}};
  std::string out;
  for (const Named& n : fields) {
    if (a.Field(n.f) == b.Field(n.f)) continue;
    if (!out.empty()) out += ", ";
    out += n.name;
  }
  // The merge asks only about records whose contents differ, so when no listed field differs, the
  // difference lies in the other content bytes.
  return out.empty() ? "sort key" : out;
}

}  // namespace

AtlasUpdate MergeAtlasUpdate(const std::vector<AtlasRecord>& deliveredBefore,
                             const std::vector<AtlasRecord>& current,
                             const std::vector<AtlasRecord>& deliveredNew) {
  AtlasUpdate u;

  // Pair the directory's records with the old delivered ones by content.
  std::map<std::string, std::vector<size_t>> beforeByContent;
  // Filled from the last record to the first, so that taking from the back pairs equal records in
  // file order.
  for (size_t i = deliveredBefore.size(); i-- > 0;) {
    if (!IsContentless(deliveredBefore[i])) beforeByContent[ContentOf(deliveredBefore[i])].push_back(i);
  }
  std::vector<bool> beforeStill(deliveredBefore.size(), false);
  std::vector<const AtlasRecord*> yours;
  for (const AtlasRecord& c : current) {
    if (IsContentless(c)) continue;
    auto it = beforeByContent.find(ContentOf(c));
    if (it != beforeByContent.end() && !it->second.empty()) {
      beforeStill[it->second.back()] = true;
      // Each old record is used up by one match; a second copy of it in the directory counts as
      // the user's.
      it->second.pop_back();
    } else {
      yours.push_back(&c);
    }
  }

  const std::vector<std::string> beforeIds = Identities(deliveredBefore);
  const std::vector<std::string> newIds = Identities(deliveredNew);
  std::map<std::string, size_t> beforeById, newById;
  // Contentless records are never paired above, so listing them here would make them look removed
  // by the user.
  for (size_t i = 0; i < beforeIds.size(); ++i)
    if (!IsContentless(deliveredBefore[i])) beforeById[beforeIds[i]] = i;
  for (size_t i = 0; i < newIds.size(); ++i) newById[newIds[i]] = i;
  // Delivered places the user changed or removed: their new version stays out.
  std::map<std::string, bool> userTouched;  // id -> a record of the user's carries its name
  for (const auto& [id, i] : beforeById)
    if (!beforeStill[i]) userTouched[id] = false;

  struct Pending {
    AtlasRecord record;
    UpdateLine line;
    bool report;
  };
  std::vector<Pending> pending;
  for (size_t i = 0; i < deliveredNew.size(); ++i) {
    const AtlasRecord& n = deliveredNew[i];
    const std::string name = TrimmedName(n);
    // This test comes before the comparison, so the user's version wins even where the delivered
    // record has changed too.
    if (userTouched.count(newIds[i])) {
      ++u.leftOut;
      continue;
    }
    auto b = beforeById.find(newIds[i]);
    if (b == beforeById.end()) {
      ++u.added;
      pending.push_back({n, {UpdateLine::kAdded, name, ""}, true});
    } else if (ContentOf(deliveredBefore[b->second]) != ContentOf(n)) {
      ++u.changed;
      pending.push_back({n, {UpdateLine::kChanged, name, ChangedFields(deliveredBefore[b->second], n)}, true});
    } else {
      ++u.unchanged;
      // The line is only a filler here, as the false flag keeps it out of the report.
      pending.push_back({n, {UpdateLine::kAdded, name, ""}, false});
    }
  }
  for (const AtlasRecord* y : yours) {
    ++u.kept;
    const std::string name = TrimmedName(*y);
    // A record of the user's that carries the name of a delivered place it
    // took the place of is that place, changed.
    std::string why = "added by you";
    // Each touched place is claimed once, so a second user record of the same name takes the next
    // touched one or counts as added. A place edited under its old name is "changed by you"; one
    // given a new name is "added by you", and its old name stays unclaimed.
    for (auto& [id, named] : userTouched) {
      if (!named && id.substr(0, id.find('\n')) == name) {
        named = true;
        why = newById.count(id) ? "changed by you; the new version left out" : "changed by you";
        break;
      }
    }
    pending.push_back({*y, {UpdateLine::kKept, name, why}, true});
  }
  // Claimed places are already explained by their kept line, so the leftOut count can exceed the
  // lines written here. A place that the new atlas lacks gets no line, as nothing was left out.
  for (const auto& [id, named] : userTouched) {
    if (!named && newById.count(id))
      u.lines.push_back({UpdateLine::kLeftOut, id.substr(0, id.find('\n')), "removed or renamed by you"});
  }

  // The new atlas in sort order, numbered from 1.
  std::vector<AtlasRecord> unsorted;
  for (const Pending& p : pending) unsorted.push_back(p.record);
  const std::vector<int> order = ResortOrder(unsorted);
  std::vector<UpdateLine> reported;
  // Positions count from 1 and index both lists, so unsorted and pending must stay parallel.
  for (int pos : order) {
    AtlasRecord r = unsorted[static_cast<size_t>(pos - 1)];
    // The size is read before the record is appended, so numbering starts at 1.
    r.SetField(kRecordNumberField, RecordNumberText(static_cast<int>(u.records.size() + 1)));
    r.SetField(kFillerField, " ");
    u.records.push_back(r);
    const Pending& p = pending[static_cast<size_t>(pos - 1)];
    if (p.report) reported.push_back(p.line);
  }
  for (size_t i = 0; i < deliveredBefore.size(); ++i) {
    // Only places that the user left untouched count as removed; a touched one lives on as the
    // user's record or was already gone.
    if (!beforeStill[i] || newById.count(beforeIds[i])) continue;
    ++u.removed;
    reported.push_back({UpdateLine::kRemoved, TrimmedName(deliveredBefore[i]), ""});
  }
  reported.insert(reported.end(), u.lines.begin(), u.lines.end());
  u.lines = std::move(reported);
  return u;
}

std::string IndexTextOf(const std::vector<AtlasRecord>& records, int* indexed) {
  std::string text;
  int n = 0;
  for (size_t k = 0; k < records.size(); ++k) {
    if (!IsIndexedRecord(records[k])) continue;
    // The number is the position in the whole atlas, counting skipped records: if record 2 is not
    // indexed, record 3 still gets 3.
    AppendLine(text, IndexLineOf(records[k], static_cast<int>(k + 1)));
    ++n;
  }
  for (const std::string& line : IndexSentinelLines()) AppendLine(text, line);
  // The count leaves out the sentinel lines.
  if (indexed != nullptr) *indexed = n;
  return text;
}

}  // namespace hz::atlasgen
