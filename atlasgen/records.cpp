/*
 * Builds atlas entries from the country file and the finished design, then puts them in chart
 * order. AtlasEntries fills the fields, with names, zones and offsets brought to record form by
 * the helpers before it; SortedWithMarks sorts such entries by way of composed records and marks
 * the breaks of the chart. The design's lists must run parallel to the country file's entities,
 * since one index serves both.
 */
#include "atlasgen/records.h"

#include <cctype>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/atlas.h"
#include "core/number_text.h"
#include "editors/atlas/resort.h"
#include "atlasgen/cty.h"
#include "atlasgen/design.h"
#include "atlasgen/regions.h"
#include "core/ascii_case.h"

namespace hz::atlasgen {

std::string AtlasName(std::string_view name, const std::string& where) {
  std::string s;
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || c == '^' || c == '"' || u == 127) throw std::runtime_error(where + ": unusable character in name");
    s += AsciiUpper(c);
  }
  return FitField(s, 25);
}

// Works on the magnitude, so that the floor rounds towards zero: -3.5 gives '-', 3 and the
// half-hour flag, where flooring -3.5 itself would give -4.
void SetUtcOffset(AtlasFields& f, double hoursEast) {
  double m = std::fabs(hoursEast);
  f.utcSign = hoursEast < 0 ? '-' : '+';
  f.utcHours = static_cast<float>(std::floor(m));
  f.utcHalfHour = m - std::floor(m) >= 0.5;
}

// Tries the areas in order and takes the first override found; an area without one passes the turn
// to the next.
int RegionItu(const CtyEntity& ent, const RegionRecord& r) {
  for (const std::string& a : r.areas) {
    if (a.size() > 1) {
      auto it = ent.prefixItu.find(a);
      if (it != ent.prefixItu.end()) return it->second;
      continue;
    }
    for (const std::string& p : ent.prefixes) {
      // A digit area matches a prefix of two or three characters that ends in it, with only
      // capital letters before: area 2 takes VE2 but passes over 3D2.
      if (p.size() < 2 || p.size() > 3 || p.back() != a[0]) continue;
      bool lettersBefore = true;
      for (size_t k = 0; k + 1 < p.size(); ++k)
        if (!std::isupper(static_cast<unsigned char>(p[k]))) lettersBefore = false;
      auto it = ent.prefixItu.find(p);
      if (lettersBefore && it != ent.prefixItu.end()) return it->second;
    }
  }
  return ent.ituZone;
}

std::vector<AtlasEntry> AtlasEntries(const CtyFile& cty, const AtlasDesign& d) {
  std::vector<AtlasEntry> out;
  for (size_t i = 0; i < cty.entities.size(); ++i) {
    const CtyEntity& ent = cty.entities[i];
    AtlasEntry a;
    a.entity = static_cast<int>(i);
    a.fields.prefixes = d.lists[i];
    a.fields.placeName = AtlasName(ent.name, "cty.dat entity " + ent.name);
    a.fields.lon = static_cast<float>(ent.lonWest);
    a.fields.lat = static_cast<float>(ent.lat);
    a.fields.zone2 = TwoDigitText(static_cast<float>(ent.ituZone));
    a.fields.cqZone = static_cast<float>(ent.cqZone);
    // The country file counts west as positive, hence the minus. Negating zero gives -0.0, which
    // is not below 0 and so still gets '+'.
    SetUtcOffset(a.fields, -ent.utcWest);
    a.fields.continent = ent.continent;
    out.push_back(std::move(a));
  }
  for (const auto& [e, recs] : d.regions) {
    const CtyEntity& ent = cty.entities[static_cast<size_t>(e)];
    for (const RegionRecord& r : recs) {
      AtlasEntry a;
      a.entity = e;
      a.regionKey = r.key;
      a.fields.prefixes = r.prefixes;
      a.fields.placeName = AtlasName(r.name, "region " + r.name);
      a.fields.lon = static_cast<float>(-r.lon);  // stored positive west
      a.fields.lat = static_cast<float>(r.lat);
      a.fields.zone2 = TwoDigitText(static_cast<float>(RegionItu(ent, r)));
      a.fields.cqZone = static_cast<float>(r.cqZone);
      SetUtcOffset(a.fields, r.utcEast);
      a.fields.continent = ent.continent;
      out.push_back(std::move(a));
    }
  }
  return out;
}

std::vector<AtlasEntry> SortedWithMarks(std::vector<AtlasEntry> entries, const std::set<int>& regionEntities) {
  std::vector<AtlasRecord> recs;
  for (size_t k = 0; k < entries.size(); ++k) {
    AtlasFields f = entries[k].fields;
    f.recordNumber = static_cast<int>(k + 1);
    recs.push_back(ComposeAtlasRecord(f));
  }
  std::vector<int> order = ResortOrder(recs);
  std::vector<AtlasEntry> out;
  // The order holds positions counted from 1 in the unsorted list.
  for (int pos : order) out.push_back(entries[static_cast<size_t>(pos - 1)]);
  bool digitsStarted = false;
  const AtlasEntry* prev = nullptr;  // the last entry the chart prints
  for (size_t k = 0; k < out.size(); ++k) {
    AtlasFields& f = out[k].fields;
    f.recordNumber = static_cast<int>(k + 1);
    f.listingMark = ' ';
    if (out[k].placeOnly) continue;
    bool digit = std::isdigit(static_cast<unsigned char>(f.prefixes[0])) != 0;
    // The first digit prefix gets the new page in place of a blank line, and no mark at all when
    // nothing is printed before it.
    if (digit && !digitsStarted) {
      digitsStarted = true;
      if (prev != nullptr) f.listingMark = kNewPageBefore;
      prev = &out[k];
      continue;
    }
    if (prev != nullptr) {
      // Entities without regions share block -1, so neighbours among them stay together. An entity
      // with regions is a block of its own: going from it to a plain entity with the same first
      // letter still gives a blank line.
      int block = regionEntities.count(out[k].entity) ? out[k].entity : -1;
      int prevBlock = regionEntities.count(prev->entity) ? prev->entity : -1;
      if (f.prefixes[0] != prev->fields.prefixes[0] || block != prevBlock) f.listingMark = kBlankLineBefore;
    }
    prev = &out[k];
  }
  return out;
}

}  // namespace hz::atlasgen
