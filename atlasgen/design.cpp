#include "atlasgen/design.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/atlas.h"
#include "main/lookup.h"
#include "atlasgen/cty.h"
#include "atlasgen/regions.h"

namespace hz::atlasgen {

namespace {

bool HasDigit(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}
bool IsAlnumText(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c));
  });
}
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

std::vector<std::string> Elements(std::string_view list) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at <= list.size()) {
    size_t comma = list.find(',', at);
    std::string e(list.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
    if (!e.empty()) out.push_back(e);
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  return out;
}

std::string Join(const std::vector<std::string>& items) {
  std::string s;
  for (const std::string& i : items) {
    if (!s.empty()) s += ',';
    s += i;
  }
  return s;
}

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "0123456789";

// Counts of whole calls of the country file by their beginnings.
struct ExactCounts {
  std::map<std::string, int> all;      // any entity, by beginnings of 2 to 4 characters
  std::map<std::string, int> ordinary;  // calls like DL1ABC, by their first 2 characters
  std::vector<std::map<std::string, int>> own;  // per entity, beginnings of 2 to 4

  explicit ExactCounts(const CtyFile& cty) : own(cty.entities.size()) {
    for (size_t i = 0; i < cty.entities.size(); ++i) {
      for (const std::string& x : cty.entities[i].exact) {
        for (size_t n = 2; n <= 4 && n <= x.size(); ++n) {
          ++all[x.substr(0, n)];
          ++own[i][x.substr(0, n)];
        }
        if (IsOrdinaryCall(x)) ++ordinary[x.substr(0, 2)];
      }
    }
  }
  static bool IsOrdinaryCall(std::string_view x) {
    // one or two letters, a digit, one to three letters
    size_t i = 0;
    while (i < x.size() && std::isupper(static_cast<unsigned char>(x[i]))) ++i;
    if (i < 1 || i > 2 || i >= x.size() || !std::isdigit(static_cast<unsigned char>(x[i]))) return false;
    size_t j = i + 1;
    size_t k = j;
    while (k < x.size() && std::isupper(static_cast<unsigned char>(x[k]))) ++k;
    return k == x.size() && k - j >= 1 && k - j <= 3;
  }
  int All(const std::string& s) const {
    auto it = all.find(s);
    return it == all.end() ? 0 : it->second;
  }
  int Own(int e, const std::string& s) const {
    auto it = own[static_cast<size_t>(e)].find(s);
    return it == own[static_cast<size_t>(e)].end() ? 0 : it->second;
  }
  int Ordinary(const std::string& s) const {
    auto it = ordinary.find(s);
    return it == ordinary.end() ? 0 : it->second;
  }
};

class Designer {
 public:
  Designer(const CtyFile& cty, const std::vector<RegionTable>& tables) : cty_(cty), counts_(cty) {
    d_.keys.assign(cty.entities.size(), "");
    d_.kept4.assign(cty.entities.size(), {});
    d_.lists.assign(cty.entities.size(), "");
    required_.assign(cty.entities.size(), {});
    shared_.assign(cty.entities.size(), {});
    for (const RegionTable& t : tables) {
      int e = -1;
      for (size_t i = 0; i < cty.entities.size(); ++i)
        if (cty.entities[i].primary == t.entityPrimary) e = static_cast<int>(i);
      if (e < 0) throw std::runtime_error(t.source + ": no entity with the primary prefix " + t.entityPrimary);
      auto& v = d_.regions[e];
      v.insert(v.end(), t.records.begin(), t.records.end());
    }
    // The prefixes that decide: each one whose entity differs from that of
    // the prefix one character shorter.
    for (const auto& [p, e] : cty.prefixOwner)
      if (cty.ResolvePrefix(std::string_view(p).substr(0, p.size() - 1)) != e) decisive_[p] = e;
  }

  AtlasDesign Run() {
    BuildNodes();
    ChooseKept4();
    ChooseKeys();
    BuildLists();
    if (ChooseSharedElements()) BuildLists();
    AssignLookups();
    PruneAndWriteLines();
    return d_;
  }

 private:
  bool HasRegions(int e) const { return d_.regions.count(e) != 0; }

  std::string RegionFor(int e, const std::string& s) const {
    auto it = d_.regions.find(e);
    if (it == d_.regions.end()) return {};
    for (const RegionRecord& r : it->second)
      for (const std::string& a : r.areas)
        if (a.size() > 1 && a == s) return r.key;
    for (const RegionRecord& r : it->second)
      for (const std::string& a : r.areas)
        if (a.size() == 1 && !s.empty() && s.back() == a[0]) return r.key;
    return {};
  }

  void SetNode(const std::string& s, NodeTarget t) {
    auto it = d_.nodes.find(s);
    if (it != d_.nodes.end() && it->second.strong && !t.strong) return;
    d_.nodes[s] = std::move(t);
  }
  NodeTarget To(int e, std::string region, bool strong) const {
    NodeTarget t;
    t.entity = e;
    t.region = std::move(region);
    t.strong = strong;
    return t;
  }
  bool Decisive(const std::string& s) const { return decisive_.count(s) != 0; }

  void BuildNodes() {
    std::vector<std::pair<std::string, int>> order(decisive_.begin(), decisive_.end());
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first.size() < b.first.size(); });
    for (const auto& [p, e] : order) {
      const bool reg = HasRegions(e);
      if (p.size() > 4) {
        // A longer prefix: its first four characters, when they decide it alone.
        std::string q = p.substr(0, 4);
        bool alone = cty_.ResolvePrefix(q) == e;
        for (auto it = cty_.prefixOwner.lower_bound(q); it != cty_.prefixOwner.end() && StartsWith(it->first, q); ++it)
          if (it->second != e) alone = false;
        if (alone) SetNode(q, To(e, {}, true));
        continue;
      }
      if (p.size() == 4) {
        SetNode(p, To(e, {}, true));
        continue;
      }
      if (HasDigit(p.substr(p.size() - 1))) {
        SetNode(p, To(e, reg ? RegionFor(e, p) : std::string(), true));
        continue;
      }
      if (p.size() == 1) {
        for (std::string_view set : {kLetters, kDigits}) {
          for (char c : set) {
            std::string s = p + c;
            if (Decisive(s) || cty_.ResolvePrefix(s) != e) continue;
            if (!reg) {
              SetNode(s, To(e, {}, false));
            } else if (std::isdigit(static_cast<unsigned char>(c))) {
              SetNode(s, To(e, RegionFor(e, s), false));
            } else {
              SpreadDigits(s, e);
            }
          }
        }
      } else if (reg) {
        SpreadDigits(p, e);
      } else {
        SetNode(p, To(e, {}, true));
      }
    }
    // A four-character primary prefix decides even when no listed prefix is it
    // (VK9N, the calls of Norfolk Island, among the other VK9 islands).
    for (size_t i = 0; i < cty_.entities.size(); ++i) {
      std::string pp = CleanPrimary(cty_.entities[i].primary);
      int e = static_cast<int>(i);
      if (pp.size() == 4 && IsAlnumText(pp) && !d_.nodes.count(pp)) SetNode(pp, To(e, {}, true));
    }
    // An entity known only by whole calls: the first four characters of its
    // calls, where no other whole call shares them.
    for (size_t i = 0; i < cty_.entities.size(); ++i) {
      const CtyEntity& ent = cty_.entities[i];
      int e = static_cast<int>(i);
      // (Not for an entity that only the WAE list counts: its calls are
      // ordinary calls of the country around it.)
      if (!ent.prefixes.empty() || (!ent.primary.empty() && ent.primary[0] == '*')) continue;
      std::set<std::string> heads;
      std::map<std::string, int> underPrefix;  // calls whose head lies under another entity's 3-character prefix
      for (const std::string& x : ent.exact)
        if (x.size() >= 4 && IsAlnumText(x.substr(0, 4))) {
          heads.insert(x.substr(0, 4));
          auto owner = decisive_.find(x.substr(0, 3));
          if (owner != decisive_.end() && owner->second != e) ++underPrefix[x.substr(0, 3)];
        }
      for (const std::string& h : heads) {
        if (d_.nodes.count(h) || cty_.ResolvePrefix(h) == e) continue;
        // By the country file's rule a call it does not list whole belongs
        // to its longest listed prefix: under another entity's prefix the
        // code would file that entity's other calls here (3D2RPI is Fiji,
        // though 3D2R and 3D2RA are Rotuma).
        if (cty_.ResolvePrefix(h) >= 0) continue;
        // Codes under another entity's 3-character prefix make every call of
        // that prefix list both entities: only worth it when they catch at
        // least half of this entity's calls.
        auto under = underPrefix.find(h.substr(0, 3));
        if (under != underPrefix.end() && 2 * under->second < static_cast<int>(ent.exact.size())) continue;
        bool alone = true;
        for (auto it = cty_.exactOwner.lower_bound(h); it != cty_.exactOwner.end() && StartsWith(it->first, h); ++it)
          if (it->second != e) alone = false;
        if (alone) SetNode(h, To(e, {}, true));
      }
    }
  }

  void SpreadDigits(const std::string& s, int e) {
    for (char d : kDigits) {
      std::string c = s + d;
      if (!Decisive(c) && cty_.ResolvePrefix(c) == e) SetNode(c, To(e, RegionFor(e, c), false));
    }
  }

  bool NeedsKey(int e) const {
    for (const auto& [s, t] : d_.nodes)
      if (t.entity == e && t.region.empty() && t.fixedT.empty() && s.size() < 4) return true;
    return false;
  }
  int WidthOf(int e) const {
    int w = 0;
    for (const auto& [s, t] : d_.nodes)
      if (t.entity == e && t.region.empty() && t.fixedT.empty() && s.size() < 4)
        w = w == 0 ? static_cast<int>(s.size()) : std::min(w, static_cast<int>(s.size()));
    return w;
  }

  // The 4-character codes each list holds: the primary prefix first, then the
  // codes most used by the country file's whole calls, as room allows.
  void ChooseKept4() {
    std::map<int, std::vector<std::string>> four;
    for (const auto& [s, t] : d_.nodes)
      if (s.size() == 4 && t.entity >= 0) four[t.entity].push_back(s);
    for (auto& entry : four) {
      // Named copies, not a structured binding: the lambdas below capture them.
      const int e = entry.first;
      std::vector<std::string>& v = entry.second;
      std::string pp = CleanPrimary(cty_.entities[static_cast<size_t>(e)].primary);
      std::stable_sort(v.begin(), v.end(), [&](const std::string& a, const std::string& b) {
        auto rank = [&](const std::string& s) {
          return std::make_tuple(s != pp, -counts_.Own(e, s), -counts_.All(s), s);
        };
        return rank(a) < rank(b);
      });
      size_t budget = kListWidth - (NeedsKey(e) ? 4 : 0);
      size_t used = 0;
      for (const std::string& s : v) {
        size_t add = used == 0 ? s.size() : s.size() + 1;
        if (used + add <= budget) {
          d_.kept4[static_cast<size_t>(e)].push_back(s);
          used += add;
        }
      }
    }
    for (size_t e = 0; e < cty_.entities.size(); ++e)
      for (const std::string& s : d_.kept4[e]) required_[e].insert(s);
    for (const auto& [e, recs] : d_.regions)
      for (const RegionRecord& r : recs) {
        required_[static_cast<size_t>(e)].insert(r.key);
        for (const std::string& x : Elements(r.prefixes)) required_[static_cast<size_t>(e)].insert(x);
      }
  }

  // Runs of three or more consecutive two-letter prefixes (AA, AB, AC ...).
  std::vector<std::vector<std::string>> Runs(int e) const {
    std::vector<std::string> two;
    for (const auto& [p, owner] : decisive_)
      if (owner == e && p.size() == 2 && IsAlnumText(p) && std::isupper(static_cast<unsigned char>(p[1])))
        two.push_back(p);
    std::vector<std::vector<std::string>> runs;
    std::vector<std::string> cur;
    for (const std::string& p : two) {
      if (!cur.empty() && p[0] == cur.back()[0] && p[1] == cur.back()[1] + 1) {
        cur.push_back(p);
      } else {
        if (cur.size() >= 3) runs.push_back(cur);
        cur = {p};
      }
    }
    if (cur.size() >= 3) runs.push_back(cur);
    return runs;
  }

  std::vector<std::string> OwnPrefixes(int e, size_t maxLen) const {
    std::vector<std::string> out;
    for (const std::string& p : cty_.entities[static_cast<size_t>(e)].prefixes) {
      auto it = decisive_.find(p);
      if (it != decisive_.end() && it->second == e && p.size() <= maxLen &&
          std::find(out.begin(), out.end(), p) == out.end())
        out.push_back(p);
    }
    return out;
  }

  std::vector<std::string> KeyCandidates(int e) const {
    std::vector<std::string> c;
    auto add = [&](const std::string& k) {
      if (!k.empty() && std::find(c.begin(), c.end(), k) == c.end()) c.push_back(k);
    };
    std::string pp = CleanPrimary(cty_.entities[static_cast<size_t>(e)].primary);
    if (IsAlnumText(pp)) add(pp);
    std::vector<std::string> own = OwnPrefixes(e, 3);
    for (const std::string& p : own)
      if (!pp.empty() && p[0] == pp[0]) add(p);
    // Beginnings spread from a one-letter prefix, the most used first.
    std::vector<std::string> spread;
    for (const auto& [s, t] : d_.nodes)
      if (t.entity == e && t.region.empty() && s.size() == 2 &&
          std::find(own.begin(), own.end(), s.substr(0, 1)) != own.end())
        spread.push_back(s);
    std::stable_sort(spread.begin(), spread.end(), [&](const std::string& a, const std::string& b) {
      auto rank = [&](const std::string& s) {
        return std::make_tuple(std::isdigit(static_cast<unsigned char>(s[1])) != 0, -counts_.Ordinary(s), s);
      };
      return rank(a) < rank(b);
    });
    for (const std::string& s : spread) add(s);
    for (const auto& run : Runs(e)) add(run.front() + "-");
    for (const std::string& p : own) add(p);
    // A two-character prefix with a digit of its own calls.
    for (const std::string& p : own) {
      if (p.size() != 2) continue;
      for (char d : std::string_view("1234567890")) {
        std::string k = p + d;
        if (!Decisive(k) && cty_.ResolvePrefix(k) == e) add(k);
      }
    }
    return c;
  }

  bool BeginsOtherPrefix(const std::string& k, int e) const {
    for (auto it = decisive_.lower_bound(k); it != decisive_.end() && StartsWith(it->first, k); ++it)
      if (it->second != e) return true;
    return false;
  }

  bool ValidKey(const std::string& k, int e) const {
    for (size_t j = 0; j < required_.size(); ++j) {
      if (static_cast<int>(j) == e) continue;
      for (const std::string& x : required_[j])
        if (StartsWith(x, k) || StartsWith(k, x)) return false;
    }
    return true;
  }

  // Keys, the entities with the longest beginnings first, so that a country's
  // key keeps clear of its islands' codes. An entity that finds no key as
  // short as its shortest beginning spreads those beginnings over the digits.
  void ChooseKeys() {
    std::vector<int> order;
    for (size_t e = 0; e < cty_.entities.size(); ++e)
      if (WidthOf(static_cast<int>(e)) > 0) order.push_back(static_cast<int>(e));
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return WidthOf(a) > WidthOf(b); });
    for (int e : order) {
      int w = WidthOf(e);
      std::vector<std::string> cands = KeyCandidates(e);
      // A key that begins no other entity's prefix leaves every other entity
      // its natural key; only when there is none, any key that keeps clear of
      // what the others' lists must hold.
      auto pick = [&](size_t width) {
        for (bool clean : {true, false})
          for (const std::string& k : cands)
            if (k.size() <= width && ValidKey(k, e) && (!clean || !BeginsOtherPrefix(k, e))) return k;
        return std::string();
      };
      std::string key = pick(static_cast<size_t>(w));
      if (key.empty() && w == 2) {
        key = pick(3);
        if (!key.empty()) {
          std::vector<std::string> parents;
          for (const auto& [s, t] : d_.nodes)
            if (t.entity == e && t.region.empty() && s.size() == 2) parents.push_back(s);
          for (const std::string& s : parents)
            for (char d : kDigits) {
              std::string c = s + d;
              if (!d_.nodes.count(c) && cty_.ResolvePrefix(c) == e) SetNode(c, To(e, {}, false));
            }
        }
      }
      if (!key.empty()) {
        d_.keys[static_cast<size_t>(e)] = key;
        required_[static_cast<size_t>(e)].insert(key);
      }
    }
  }

  // The region keys whose stem (without its digit) leads the regions' lists.
  std::string RegionStem(int e) const {
    auto it = d_.regions.find(e);
    if (it == d_.regions.end()) return {};
    std::map<std::string, int> stems;
    for (const RegionRecord& r : it->second) {
      std::vector<std::string> el = Elements(r.prefixes);
      if (el.empty()) continue;
      std::string s = el[0];
      while (!s.empty() && std::isdigit(static_cast<unsigned char>(s.back()))) s.pop_back();
      ++stems[s];
    }
    std::string best;
    int n = 0;
    for (const auto& [s, c] : stems)
      if (c > n) {
        best = s;
        n = c;
      }
    return best;
  }

  // Every key, kept code and region key, with its entity.
  std::map<std::string, int> AllKeys() const {
    std::map<std::string, int> allKeys;
    for (size_t e = 0; e < cty_.entities.size(); ++e) {
      if (!d_.keys[e].empty()) allKeys[d_.keys[e]] = static_cast<int>(e);
      for (const std::string& s : d_.kept4[e]) allKeys[s] = static_cast<int>(e);
    }
    for (const auto& [e, recs] : d_.regions)
      for (const RegionRecord& r : recs) allKeys[r.key] = e;
    return allKeys;
  }

  // The elements a list shows besides its key and codes, in order: the
  // regions' stem, the primary prefix, the other prefixes, none that another
  // record's key would list.
  std::vector<std::string> DisplayOf(int e, const std::map<std::string, int>& allKeys) const {
    const size_t i = static_cast<size_t>(e);
    std::vector<std::string> display;
    auto addDisplay = [&](const std::string& x) {
      if (x.empty() || std::find(display.begin(), display.end(), x) != display.end()) return;
      for (const auto& [k, owner] : allKeys)
        if (StartsWith(x, k) && (owner != e || (HasRegions(e) && IsRegionKey(e, k)))) return;
      display.push_back(x);
    };
    std::string pp = CleanPrimary(cty_.entities[i].primary);
    std::string stem = RegionStem(e);
    std::vector<std::string> own = OwnPrefixes(e, 3);
    if (!stem.empty() && stem != pp && std::find(own.begin(), own.end(), stem) != own.end()) addDisplay(stem);
    // A qualified primary ("FT/x", "VP8/g") names its country's prefix: shown
    // only where it is no other entity's own prefix, or nothing else is left.
    const std::string& raw = cty_.entities[i].primary;
    bool qualified = raw.find('/') != std::string::npos;
    auto owned = decisive_.find(pp);
    bool othersPrefix = (owned != decisive_.end() && owned->second != e) || BeginsOtherPrefix(pp, e);
    if (IsAlnumText(pp) && !(qualified && othersPrefix)) addDisplay(pp);
    // The remaining prefixes, runs of two-letter prefixes written as ranges.
    std::set<std::string> listed(display.begin(), display.end());
    listed.insert(d_.keys[i]);
    std::vector<std::string> rest;
    for (const std::string& p : own)
      if (!listed.count(p)) rest.push_back(p);
    std::vector<std::string> sameFirst, others;
    for (const std::string& item : CompressRuns(rest))
      (!pp.empty() && item[0] == pp[0] ? sameFirst : others).push_back(item);
    std::stable_sort(others.begin(), others.end(),
                     [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    for (const std::string& t : sameFirst) addDisplay(t);
    for (const std::string& t : others) addDisplay(t);
    return display;
  }

  void BuildLists() {
    const std::map<std::string, int> allKeys = AllKeys();
    for (size_t i = 0; i < cty_.entities.size(); ++i) {
      int e = static_cast<int>(i);
      std::string pp = CleanPrimary(cty_.entities[i].primary);
      std::vector<std::string> items = ListItems(e, DisplayOf(e, allKeys));
      if (Join(items).size() > kListWidth) throw std::runtime_error("prefix list too long for " + cty_.entities[i].name + ": " + Join(items));
      if (items.empty() && cty_.entities[i].prefixes.empty()) items = WholeCallItems(e);
      if (items.empty()) items.push_back(IsAlnumText(pp) ? pp : cty_.entities[i].name.substr(0, 2));
      d_.lists[i] = Join(items);
    }
    IndexElements();
  }

  // An entity the country file knows only by whole calls and that has no code
  // of its own: its shortest whole calls as the file writes them ("=3D2R"),
  // as many as fit. No call's lookup prefix begins with "=", so a call lists
  // the entity of its prefix, as the country file's rule has it (a GM call is
  // Scotland, not the Shetland Islands); the record is found by its name.
  std::vector<std::string> WholeCallItems(int e) const {
    std::vector<std::string> calls;
    for (const std::string& x : cty_.entities[static_cast<size_t>(e)].exact)
      if (IsAlnumText(x)) calls.push_back("=" + x);
    std::stable_sort(calls.begin(), calls.end(),
                     [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    std::vector<std::string> items;
    for (const std::string& c : calls) {
      std::vector<std::string> more = items;
      more.push_back(c);
      if (Join(more).size() > kListWidth) break;
      items = std::move(more);
    }
    return items;
  }

  // The list of an entity from its display elements: with the key written
  // out ("ZK-ZM") where that fits, else with the key itself.
  std::vector<std::string> ListItems(int e, const std::vector<std::string>& display) const {
    const size_t i = static_cast<size_t>(e);
    std::vector<std::string> items = ComposeList(display, KeyText(e), i);
    if (Join(items).size() > kListWidth) items = ComposeList(display, d_.keys[i], i);
    return items;
  }

  // Every record's elements with their entities, for the fallbacks.
  void IndexElements() {
    elementOwners_.clear();
    for (size_t i = 0; i < cty_.entities.size(); ++i)
      for (const std::string& x : Elements(d_.lists[i])) elementOwners_[x].insert(static_cast<int>(i));
    for (const auto& [e, recs] : d_.regions)
      for (const RegionRecord& r : recs)
        for (const std::string& x : Elements(r.prefixes)) elementOwners_[x].insert(e);
  }

  // A list: the first display element when the key and the kept codes still
  // fit beside it, the key and the kept codes, then the other display
  // elements as room allows, none that an earlier element already covers.
  std::vector<std::string> ComposeList(const std::vector<std::string>& disp, const std::string& keyText,
                                       size_t i) const {
    std::vector<std::string> required;
    if (!keyText.empty()) required.push_back(keyText);
    for (const std::string& s : d_.kept4[i]) required.push_back(s);
    for (const std::string& s : shared_[i]) required.push_back(s);
    auto covers = [](const std::string& x, const std::string& r) {
      if (StartsWith(x, r) || StartsWith(r, x)) return true;
      // a range "AA-AG" covers the two-letter prefixes from AA to AG
      return x.size() == 5 && x[2] == '-' && r.size() == 2 && r[0] == x[0] && r[1] >= x[1] && r[1] <= x[4];
    };
    auto covered = [&](const std::vector<std::string>& items, const std::string& r) {
      for (const std::string& x : items)
        if (StartsWith(x, r)) return true;
      return false;
    };
    auto fits = [](const std::vector<std::string>& v) { return Join(v).size() <= kListWidth; };
    std::vector<std::string> items;
    if (!disp.empty()) {
      std::vector<std::string> trial = {disp[0]};
      for (const std::string& r : required)
        if (!covered(trial, r)) trial.push_back(r);
      if (fits(trial)) items.push_back(disp[0]);
    }
    for (const std::string& r : required)
      if (!covered(items, r)) items.push_back(r);
    for (size_t k = 1; k < disp.size(); ++k) {
      bool redundant = false;
      for (const std::string& x : items)
        if (covers(x, disp[k])) redundant = true;
      if (redundant) continue;
      std::vector<std::string> trial = items;
      trial.push_back(disp[k]);
      if (fits(trial)) items = trial;
    }
    return items;
  }

  // The key as the list shows it: a run key "ZK-" as the whole range
  // "ZK-ZM", a digit key "3C1" as the digits its country holds, "3C1-9".
  std::string KeyText(int e) const {
    const std::string& k = d_.keys[static_cast<size_t>(e)];
    if (k.size() == 3 && k[2] == '-') {
      for (const auto& run : Runs(e))
        if (run.front() == k.substr(0, 2)) return run.front() + "-" + run.back();
    }
    if (k.size() == 3 && std::isdigit(static_cast<unsigned char>(k[2])) && !Decisive(k) && k[2] != '0') {
      char last = k[2];
      while (last < '9') {
        std::string next = k.substr(0, 2) + static_cast<char>(last + 1);
        if (Decisive(next) || cty_.ResolvePrefix(next) != e) break;
        ++last;
      }
      if (last > k[2]) return k + "-" + last;
    }
    return k;
  }

  bool IsRegionKey(int e, const std::string& k) const {
    auto it = d_.regions.find(e);
    if (it == d_.regions.end()) return false;
    for (const RegionRecord& r : it->second)
      if (r.key == k) return true;
    return false;
  }

  static std::vector<std::string> CompressRuns(const std::vector<std::string>& prefixes) {
    std::vector<std::string> two, out;
    for (const std::string& p : prefixes)
      if (p.size() == 2 && std::isupper(static_cast<unsigned char>(p[0])) && std::isupper(static_cast<unsigned char>(p[1])))
        two.push_back(p);
    std::sort(two.begin(), two.end());
    std::map<std::string, std::string> runOf;  // first of a run -> range text
    std::set<std::string> inRun;
    for (size_t a = 0; a < two.size();) {
      size_t b = a;
      while (b + 1 < two.size() && two[b + 1][0] == two[b][0] && two[b + 1][1] == two[b][1] + 1) ++b;
      if (b - a + 1 >= 3) {
        runOf[two[a]] = two[a] + "-" + two[b];
        for (size_t k = a; k <= b; ++k) inRun.insert(two[k]);
      }
      a = b + 1;
    }
    for (const std::string& p : prefixes) {
      if (runOf.count(p)) out.push_back(runOf[p]);
      else if (!inRun.count(p)) out.push_back(p);
    }
    return out;
  }

  std::set<int> EntitiesListedBy(const std::string& u) const {
    std::set<int> es;
    for (auto it = elementOwners_.lower_bound(u); it != elementOwners_.end() && StartsWith(it->first, u); ++it)
      es.insert(it->second.begin(), it->second.end());
    return es;
  }

  // The lookup prefix of at most `width` characters that lists the parent (when
  // it must) and as many of the children as possible with the fewest others.
  std::string BestCover(size_t width, int parent, const std::set<int>& children, bool needParent) const {
    std::set<std::string> cands;
    std::vector<int> who(children.begin(), children.end());
    if (parent >= 0) who.push_back(parent);
    for (int e : who) {
      std::vector<std::string> el = Elements(d_.lists[static_cast<size_t>(e)]);
      auto it = d_.regions.find(e);
      if (it != d_.regions.end())
        for (const RegionRecord& r : it->second)
          for (const std::string& x : Elements(r.prefixes)) el.push_back(x);
      for (const std::string& x : el)
        for (size_t n = 2; n <= std::min(width, x.size()); ++n) cands.insert(x.substr(0, n));
    }
    std::string best;
    std::tuple<int, int, int, int> bestScore{-1, -1, 0, 0};
    bool have = false;
    for (const std::string& u : cands) {
      std::set<int> es = EntitiesListedBy(u);
      bool hasParent = parent >= 0 && es.count(parent);
      if (needParent && !hasParent) continue;
      int covered = 0;
      for (int c : children) covered += es.count(c) ? 1 : 0;
      if (covered == 0 && !hasParent) continue;
      int noise = 0;
      for (int x : es)
        if (!children.count(x) && x != parent) ++noise;
      std::tuple<int, int, int, int> score{needParent ? (hasParent ? 1 : 0) : 0, covered, -noise,
                                           static_cast<int>(u.size())};
      if (!have || score > bestScore) {
        best = u;
        bestScore = score;
        have = true;
      }
    }
    return best;
  }

  // The codes of four or more characters that no list could keep, by their
  // first three characters: the entities and the number of codes.
  struct Dropped {
    std::map<std::string, std::set<int>> entities;
    std::map<std::string, int> count;
  };
  Dropped DroppedCodes() const {
    Dropped d;
    for (const auto& [s, t] : d_.nodes) {
      if (s.size() != 4 || t.entity < 0 || !t.fixedT.empty() || !t.region.empty()) continue;
      const auto& k = d_.kept4[static_cast<size_t>(t.entity)];
      if (std::find(k.begin(), k.end(), s) != k.end()) continue;
      d.entities[s.substr(0, 3)].insert(t.entity);
      ++d.count[s.substr(0, 3)];
    }
    // Prefixes of five or more characters whose first four decide nothing
    // alone cannot be coded either.
    for (const auto& [p, e] : decisive_)
      if (p.size() > 4 && !d_.nodes.count(p.substr(0, 4)) && cty_.ResolvePrefix(p.substr(0, 3)) != e) {
        d.entities[p.substr(0, 3)].insert(e);
        ++d.count[p.substr(0, 3)];
      }
    return d;
  }

  // The entity whose calls begin with s3 where no dropped code follows: the
  // entity of its longest prefix, -1 for none (or when that is one of the
  // dropped codes' own entities).
  int ParentOf(const std::string& s3, const std::set<int>& children) const {
    int parent = cty_.ResolvePrefix(s3);
    return children.count(parent) ? -1 : parent;
  }

  // How many records the text lists.
  int RecordsListedBy(const std::string& u) const {
    if (u.empty()) return 0;
    auto lists = [&](const std::string& prefixes) {
      for (const std::string& x : Elements(prefixes))
        if (StartsWith(x, u)) return true;
      return false;
    };
    int n = 0;
    for (const std::string& l : d_.lists) n += lists(l) ? 1 : 0;
    for (const auto& [e, recs] : d_.regions)
      for (const RegionRecord& r : recs) n += lists(r.prefixes) ? 1 : 0;
    return n;
  }

  // How many of the entities the text lists.
  int CoveredBy(const std::string& u, const std::set<int>& entities) const {
    if (u.empty()) return 0;
    int n = 0;
    for (int w : EntitiesListedBy(u)) n += entities.count(w) ? 1 : 0;
    return n;
  }

  // A beginning of three characters under which dropped codes lie and whose
  // other calls belong to another entity (IW0: Sardinia's IW0V ... IW0Z among
  // the Italian IW0 calls; FT1: the French Antarctic and Indian Ocean
  // islands among the FT calls of France; PP0: the Brazilian islands among
  // Brazil's PP0 calls) needs a text that lists that entity with them. Where
  // the lists hold none, or only one that lists many records besides (PP,
  // every Brazilian call area), the entity's list gets a text that lists the
  // islands, when it has room for it beside its main prefix: "IW0" for
  // Italy, "FT" and "TX" for France, "PP0" for Brazil. (European Russia has
  // no room for Kaliningrad's "RU2"; its RC2 calls are listed through "UA".)
  // Returns whether a list changed.
  bool ChooseSharedElements() {
    Dropped dropped = DroppedCodes();
    const std::map<std::string, int> allKeys = AllKeys();
    bool added = false;
    // First where no text lists the entity with the islands, then, with the
    // room left, where one lists many records besides.
    for (bool tighten : {false, true})
    for (const auto& [s3, es] : dropped.entities) {
      if (dropped.count[s3] < 2) continue;
      int parent = ParentOf(s3, es);
      if (parent < 0) continue;
      std::string with = BestCover(3, parent, es, true);
      std::string alone = BestCover(3, -1, es, false);
      bool covers = CoveredBy(with, es) > 0 && CoveredBy(with, es) >= CoveredBy(alone, es);
      if (covers != tighten || (covers && RecordsListedBy(with) <= RecordsListedBy(alone) + 1)) continue;
      // The candidates: the beginnings of the islands' elements, best the one
      // that lists the most of them, then the fewest others, then a
      // beginning of s3 itself (IW0 of Sardinia's IW0U), then the longest;
      // never one that begins with another record's key or kept code, which
      // would then list the country too.
      std::string best;
      std::tuple<int, int, bool, int> bestScore{0, 0, false, 0};
      for (int c : es)
        for (const std::string& x : Elements(d_.lists[static_cast<size_t>(c)]))
          for (size_t n = 2; n <= std::min<size_t>(3, x.size()); ++n) {
            std::string u = x.substr(0, n);
            int covered = 0, noise = 0;
            for (int w : EntitiesListedBy(u)) {
              if (es.count(w)) ++covered;
              else if (w != parent) ++noise;
            }
            bool clash = false;
            for (const auto& [k, owner] : allKeys)
              if (owner != parent && StartsWith(u, k)) clash = true;
            if (clash || covered == 0) continue;
            std::tuple<int, int, bool, int> score{covered, -noise, StartsWith(s3, u), static_cast<int>(n)};
            if (best.empty() || score > bestScore) {
              best = u;
              bestScore = score;
            }
          }
      if (best.empty() || (covers && RecordsListedBy(best) + 1 >= RecordsListedBy(with))) continue;
      auto& mine = shared_[static_cast<size_t>(parent)];
      if (std::find(mine.begin(), mine.end(), best) != mine.end()) continue;
      // Only where the list keeps its main prefix beside it.
      mine.push_back(best);
      std::vector<std::string> display = DisplayOf(parent, allKeys);
      std::vector<std::string> items = ListItems(parent, display);
      bool keepsMain = display.empty() || (!items.empty() && items[0] == display[0]);
      if (Join(items).size() > kListWidth || !keepsMain) {
        mine.pop_back();
        continue;
      }
      d_.lists[static_cast<size_t>(parent)] = Join(items);
      IndexElements();
      added = true;
    }
    return added;
  }

  void AssignLookups() {
    std::vector<std::string> keyless;
    for (auto& [s, t] : d_.nodes) {
      if (!t.fixedT.empty()) {
        d_.lookup[s] = t.fixedT;
      } else if (!t.region.empty()) {
        d_.lookup[s] = t.region;
      } else if (s.size() == 4) {
        const auto& k = d_.kept4[static_cast<size_t>(t.entity)];
        if (std::find(k.begin(), k.end(), s) != k.end()) d_.lookup[s] = s;
      } else if (!d_.keys[static_cast<size_t>(t.entity)].empty() &&
                 d_.keys[static_cast<size_t>(t.entity)].size() <= s.size()) {
        d_.lookup[s] = d_.keys[static_cast<size_t>(t.entity)];
      } else {
        keyless.push_back(s);
      }
    }
    Dropped dropped = DroppedCodes();
    // A beginning whose entity has no key of its length: the text that lists
    // it and the most of its dropped 4-character codes' entities.
    for (const std::string& s : keyless) {
      const NodeTarget& t = d_.nodes[s];
      std::set<int> children;
      for (const auto& [s3, es] : dropped.entities)
        if (StartsWith(s3, s)) children.insert(es.begin(), es.end());
      std::string u = BestCover(s.size(), t.entity, children, true);
      if (!u.empty()) d_.lookup[s] = u;
    }
    // Where two or more codes of four or more characters could not be kept
    // under the same first three characters, a 3-character code that lists
    // their entities together, so that their calls find them among a few,
    // and with them the entity of the other calls of those three characters,
    // so that its calls still find it too: CA0 -> CE0, Easter Island with San
    // Felix and Juan Fernandez; RC2 -> UA, European Russia with Kaliningrad
    // (RC2F, RC2K); UA9 -> UA9, the Urals and Western Siberia with the
    // European Russian UA9F and UA9G; IW0 -> IW0, Italy with Sardinia. Only
    // where no text lists that entity with as many of them as a text can,
    // the code lists them alone when those three characters are no prefix
    // of the entity's own (TX5 -> FO: the islands of French Polynesia), and
    // otherwise the prefix is left to its entity (a single dropped island,
    // NH7K under Hawaii's NH7, is no such case: one code in 26 letters).
    for (const auto& [s3, es] : dropped.entities) {
      if (dropped.count[s3] < 2) continue;
      auto cur = d_.nodes.find(s3);
      bool own = Decisive(s3) || (cur != d_.nodes.end() && !cur->second.region.empty());
      int parent = ParentOf(s3, es);
      std::string alone = BestCover(3, -1, es, false);
      std::string u;
      if (parent >= 0) {
        u = BestCover(3, parent, es, true);
        if (CoveredBy(u, es) == 0 || CoveredBy(u, es) < CoveredBy(alone, es)) u.clear();
      }
      if (u.empty() && own) continue;
      if (u.empty()) u = alone;
      if (u.empty()) continue;
      NodeTarget t;
      t.fixedT = u;
      t.strong = true;
      d_.nodes[s3] = t;
      d_.lookup[s3] = u;
    }
  }

  // The calls beginning with s that no longer node catches, one for each
  // continuation a real call has: every call-area digit after a beginning
  // without one (LU1AB ... LU0AB), every letter after one with a digit (RA9AB,
  // RA9BB ...). Empty when every such continuation is caught.
  std::vector<std::string> Representatives(const std::string& s) const {
    auto caught = [&](const std::string& c) {
      for (auto it = d_.nodes.lower_bound(c); it != d_.nodes.end() && StartsWith(it->first, c); ++it)
        if (it->first.size() > s.size() && d_.lookup.count(it->first)) return true;
      return false;
    };
    std::vector<std::string> reps;
    if (!HasDigit(s)) {
      for (char d : std::string_view("1234567890"))
        if (!caught(s + d)) reps.push_back(s + d + "AB");
    } else {
      for (char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
        if (!caught(s + c)) reps.push_back(s + c + "B");
    }
    return reps;
  }

  CrossRefTable TableOf(const std::map<std::string, std::string>& codes) const {
    std::array<std::string, 10> lines;
    auto put = [&](int k, const std::string& code) { lines[static_cast<size_t>(k)] += code; };
    for (const auto& [s, t] : codes) {
      bool digitFirst = std::isdigit(static_cast<unsigned char>(s[0])) != 0;
      if (s.size() == 4) {
        put(9, s);
      } else if (s.size() == 3) {
        if (t == s) {
          put(digitFirst ? 6 : 5, s);
        } else {
          put(7, s);
          std::string to = t;
          to.resize(3, ' ');
          put(8, to);
        }
      } else if (s.size() == 2) {
        if (t == s) {
          put(digitFirst ? 4 : 3, s);
        } else {
          put(1, s);
          std::string to = t;
          to.resize(2, ' ');
          put(2, to);
        }
      }
    }
    CrossRefTable table;
    for (int k = 1; k <= kCrossRefLines; ++k)
      table.lines.push_back(k <= 9 && !lines[static_cast<size_t>(k)].empty() ? lines[static_cast<size_t>(k)] : "!");
    return table;
  }

  // Keeps a node only where the shorter codes and the fixed rules would not
  // give its lookup prefix anyway; shortest nodes first, so each decision
  // sees the final shorter codes.
  void PruneAndWriteLines() {
    for (size_t len = 2; len <= 4; ++len) {
      CrossRefTable shorter = TableOf(d_.codes);
      for (const auto& [s, t] : d_.lookup) {
        if (s.size() != len) continue;
        if (len == 4 && t != s) continue;  // 4-character codes are plain only
        // The shorter codes and the rules must give t for every call of the
        // beginning, not only for one: LU1AB gives L1 by the rules, LU7AB L7.
        std::vector<std::string> reps = Representatives(s);
        bool given = !reps.empty();
        for (const std::string& rep : reps)
          if (ReducePrefix(rep, shorter) != t) given = false;
        if (given) continue;
        d_.codes[s] = t;
      }
    }
    CrossRefTable table = TableOf(d_.codes);
    for (int k = 1; k <= 9; ++k) d_.lines[static_cast<size_t>(k)] = table.Line(k);
  }

  const CtyFile& cty_;
  ExactCounts counts_;
  AtlasDesign d_;
  std::map<std::string, int> decisive_;
  std::vector<std::set<std::string>> required_;
  std::vector<std::vector<std::string>> shared_;  // per entity: texts it shares with the islands of a beginning
  std::map<std::string, std::set<int>> elementOwners_;
};

}  // namespace

AtlasDesign DesignAtlas(const CtyFile& cty, const std::vector<RegionTable>& regions) {
  return Designer(cty, regions).Run();
}

}  // namespace hz::atlasgen
