// callsign_quality: how well the delivered atlas finds the entity of a call
// sign, measured against the country file's own rules.
//
//   callsign_quality CTY.DAT DATADIR REGIONDIR [CALLS-PER-ENTITY]
//
// Sample A: for every entity of cty.dat the same number of call signs (60 by
// default), made from its listed prefixes in turn the way real calls are
// formed (a prefix without a digit gets a call-area digit, then one to three
// letters), each kept only when the country file's rules (whole-call entries
// first, then the longest listed prefix) give that entity; an entity known
// only by whole calls contributes those calls. Sample B: every whole call sign
// the country file lists. Sample C: every two-character prefix block the
// country file assigns (AA ... ZZ, A2 ... Z9, 2A ... 9Z, whatever entity and
// whichever of its prefixes: LO to LW of Argentina, RA to RZ of Russia, not
// only the entity's main prefix), each with the same number of real-format
// calls: the block, a call-area digit where the block has none, every suffix
// letter in turn with zero to two more letters, each with the entity the
// country file's rules give it (calls it gives none are left out). Sample D:
// the real calls of the super-check-partial list MASTER.SCP beside CTY.DAT
// (Debian's hamradio-files has both), about 85,000, those without "/" and
// the portable ones apart; a portable call's entity is the country file's
// for the part that names the country (the slash rules of
// `CallPartThatDecides`), a whole-call entry first. Each call goes through the project's own
// `ReducePrefix` (with the cross-reference lines of DATADIR) and `FindTargets`
// (with its index, loaded as the main program loads it), and the selection
// list is compared with the entity: right entity in the list, right entity
// only, empty list, list lengths, and the prefixes that fail most.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/atlas.h"
#include "common/files.h"
#include "core/number_text.h"
#include "main/lookup.h"
#include "main/startup_files.h"
#include "atlasgen/cty.h"
#include "atlasgen/records.h"
#include "atlasgen/regions.h"

namespace {

using hz::atlasgen::CtyFile;

// A small generator with a fixed sequence on every platform.
struct Random {
  std::uint64_t state;
  std::uint32_t Next() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(state >> 33);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
};

bool HasDigit(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A call sign made from a prefix: a call-area digit where the prefix has
// none, and where it is an ITU prefix of a letter and a digit or a digit and
// a letter (H4 -> H44AB, 4X -> 4X1ABC); R9 and B1 name the area already.
std::string MakeCall(const std::string& prefix, Random& rng) {
  static const int kSuffixLength[6] = {1, 2, 2, 3, 3, 3};
  std::string call = prefix;
  bool needDigit = !HasDigit(prefix) ||
                   (prefix.size() == 2 && std::string_view("BFGIKMNRW").find(prefix[0]) == std::string_view::npos);
  if (needDigit) call += static_cast<char>('0' + rng.Below(10));
  int n = kSuffixLength[rng.Below(6)];
  for (int k = 0; k < n; ++k) call += static_cast<char>('A' + rng.Below(26));
  return call;
}

struct Call {
  std::string text;
  int entity;
  std::string from;  // the prefix it was made from, or the whole call
};

std::vector<Call> SampleA(const CtyFile& cty, int perEntity) {
  Random rng{20240601};
  std::vector<Call> calls;
  for (size_t i = 0; i < cty.entities.size(); ++i) {
    const auto& ent = cty.entities[i];
    int e = static_cast<int>(i);
    int got = 0;
    if (!ent.prefixes.empty()) {
      for (int tries = 0; got < perEntity && tries < perEntity * 200; ++tries) {
        const std::string& p = ent.prefixes[static_cast<size_t>(tries) % ent.prefixes.size()];
        std::string c = MakeCall(p, rng);
        if (cty.Resolve(c) == e) {
          calls.push_back({c, e, p});
          ++got;
        }
      }
    }
    for (size_t k = 0; got < perEntity && !ent.exact.empty(); ++k, ++got)
      calls.push_back({ent.exact[k % ent.exact.size()], e, "=" + ent.exact[k % ent.exact.size()]});
  }
  return calls;
}

// The block's calls: for a block of two letters or of a digit and a letter
// every call-area digit with every first suffix letter (LU7ADC, 4X1ABC); for
// a block of a letter and a digit every first and second suffix letter
// (G4ABC, H44MS: the digit after H4 is the call area, the rule MakeCall
// follows), so that every block gives 260 calls.
std::vector<Call> SampleC(const CtyFile& cty) {
  Random rng{20240602};
  std::vector<Call> calls;
  const std::string symbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  auto tail = [&](std::string c, int most) {
    int n = rng.Below(most + 1);
    for (int k = 0; k < n; ++k) c += static_cast<char>('A' + rng.Below(26));
    return c;
  };
  for (char a : symbols) {
    for (char b : symbols) {
      if (a >= '0' && a <= '9' && b >= '0' && b <= '9') continue;  // no block of two digits
      std::string block{a, b};
      std::vector<std::string> texts;
      bool areaInBlock = b >= '0' && b <= '9' && std::string_view("BFGIKMNRW").find(a) != std::string_view::npos;
      if (b >= '0' && b <= '9' && !areaInBlock) {
        // Blocks such as the Solomon Islands' H4 and Kiribati's T3: the call area
        // follows the block.
        for (char d = '0'; d <= '9'; ++d)
          for (char l = 'A'; l <= 'Z'; ++l) texts.push_back(tail(block + d + l, 2));
      } else if (areaInBlock) {
        for (char l = 'A'; l <= 'Z'; ++l)
          for (int k = 0; k < 10; ++k) texts.push_back(tail(block + l, 2));
      } else {
        for (char d = '0'; d <= '9'; ++d)
          for (char l = 'A'; l <= 'Z'; ++l) texts.push_back(tail(block + d + l, 2));
      }
      for (const std::string& t : texts) {
        auto exact = cty.exactOwner.find(t);
        int e = cty.Resolve(t);
        if (e < 0) continue;
        std::string from = "=" + t;
        if (exact == cty.exactOwner.end()) {
          for (size_t n = t.size(); n > 0; --n)
            if (cty.IsPrefix(t.substr(0, n))) {
              from = t.substr(0, n);
              break;
            }
        }
        calls.push_back({t, e, from});
      }
    }
  }
  return calls;
}

// The real calls of MASTER.SCP that the country file places: with "/" or
// without, as asked.
std::vector<Call> SampleD(const CtyFile& cty, const std::string& scp, const hz::CrossRefTable& xref,
                          bool portable) {
  std::vector<Call> calls;
  size_t start = 0;
  while (start < scp.size()) {
    size_t end = scp.find('\n', start);
    if (end == std::string::npos) end = scp.size();
    std::string call = scp.substr(start, end - start);
    start = end + 1;
    while (!call.empty() && (call.back() == '\r' || call.back() == ' ')) call.pop_back();
    if (call.empty() || call[0] == '#') continue;
    hz::UpperCase(call);
    if ((call.find('/') != std::string::npos) != portable) continue;
    auto exact = cty.exactOwner.find(call);
    const std::string part = hz::CallPartThatDecides(call, xref);
    int e = exact != cty.exactOwner.end() ? exact->second : cty.Resolve(part);
    if (e < 0) continue;
    std::string from = "=" + call;
    if (exact == cty.exactOwner.end()) {
      for (size_t n = part.size(); n > 0; --n)
        if (cty.IsPrefix(part.substr(0, n))) {
          from = part.substr(0, n);
          break;
        }
    }
    calls.push_back({call, e, from});
  }
  return calls;
}

std::vector<Call> SampleB(const CtyFile& cty) {
  std::vector<Call> calls;
  for (const auto& [call, e] : cty.exactOwner) calls.push_back({call, e, "="});
  return calls;
}

// Which entity each atlas record stands for: region records by their
// prefixes and name from the region tables, the others by their name.
struct RecordEntities {
  std::map<int, int> byRecord;
};

RecordEntities MapRecords(const CtyFile& cty, const std::vector<hz::atlasgen::RegionTable>& tables) {
  std::map<std::pair<std::string, std::string>, int> regionRecords;
  for (const auto& t : tables) {
    int e = -1;
    for (size_t i = 0; i < cty.entities.size(); ++i)
      if (cty.entities[i].primary == t.entityPrimary) e = static_cast<int>(i);
    for (const auto& r : t.records)
      regionRecords[{hz::TrimRight(hz::FitField(r.prefixes, 12)), hz::TrimRight(hz::FitField(r.name, 25))}] = e;
  }
  std::map<std::string, int> byName;
  for (size_t i = 0; i < cty.entities.size(); ++i)
    byName[hz::TrimRight(hz::atlasgen::AtlasName(cty.entities[i].name, "entity"))] = static_cast<int>(i);
  RecordEntities m;
  hz::RecordFile data(hz::kAtlasDataFile, hz::kAtlasRecordLength);
  for (int n = 1; n <= data.Count(); ++n) {
    hz::AtlasRecord r = hz::AtlasRecord::FromBytes(data.Read(n));
    std::string prefixes = hz::TrimRight(r.prefixes()), name = hz::TrimRight(r.placeName());
    auto it = regionRecords.find({prefixes, name});
    if (it != regionRecords.end()) m.byRecord[n] = it->second;
    else if (byName.count(name)) m.byRecord[n] = byName[name];
  }
  return m;
}

struct Outcome {
  int size = 0;
  bool right = false;
  bool only = false;
  std::string lookup;
  std::string first;  // the first entries, for the report
};

Outcome Look(const Call& c, const hz::AtlasLookup& atlas, const RecordEntities& rec) {
  Outcome o;
  std::string p = c.text;
  hz::UpperCase(p);
  o.lookup = hz::ReducePrefix(p, atlas.crossRef);
  hz::SelectionList list;
  hz::FindTargets(o.lookup, "", atlas, list);
  o.size = static_cast<int>(list.entries.size());
  bool other = false;
  for (const auto& entry : list.entries) {
    auto it = rec.byRecord.find(entry.recordNumber);
    int e = it == rec.byRecord.end() ? -1 : it->second;
    if (e == c.entity) o.right = true;
    else other = true;
  }
  o.only = o.right && !other;
  for (size_t k = 0; k < list.entries.size() && k < 3; ++k) o.first += (k ? " | " : "") + list.entries[k].text;
  return o;
}

void Report(const char* title, const std::vector<Call>& calls, const CtyFile& cty, const hz::AtlasLookup& atlas,
            const RecordEntities& rec, int worstCount) {
  int right = 0, only = 0, empty = 0;
  std::vector<int> sizes;
  struct Worst {
    int fails = 0, wrong = 0;
    std::string example, lookup, first;
  };
  std::map<std::string, Worst> worst;  // by entity and prefix
  std::map<int, int> entityFails;
  for (const Call& c : calls) {
    Outcome o = Look(c, atlas, rec);
    sizes.push_back(o.size);
    right += o.right;
    only += o.only;
    empty += o.size == 0;
    if (!o.only) {
      std::string key = cty.entities[static_cast<size_t>(c.entity)].name + " [" + c.from + "]";
      Worst& w = worst[key];
      if (w.fails == 0) {
        w.example = c.text;
        w.lookup = o.lookup;
        w.first = o.first;
      }
      ++w.fails;
      w.wrong += !o.right;
      ++entityFails[c.entity];
    }
  }
  std::sort(sizes.begin(), sizes.end());
  double n = static_cast<double>(calls.size());
  auto pct = [&](int k) { return 100.0 * k / n; };
  std::printf("%s: %zu calls\n", title, calls.size());
  std::printf("  right entity in list   %6.2f %%\n", pct(right));
  std::printf("  right entity only      %6.2f %%\n", pct(only));
  std::printf("  empty list             %6.2f %%\n", pct(empty));
  std::printf("  list length median %d, 95th percentile %d, longest %d\n", sizes[sizes.size() / 2],
              sizes[static_cast<size_t>(n * 0.95)], sizes.back());
  std::vector<std::pair<int, int>> wrongByEntity;
  for (const auto& [k, v] : worst) {
    std::string name = k.substr(0, k.find(" ["));
    bool found = false;
    for (auto& [e, wrong] : wrongByEntity)
      if (cty.entities[static_cast<size_t>(e)].name == name) {
        wrong += v.wrong;
        found = true;
      }
    if (!found)
      for (size_t e = 0; e < cty.entities.size(); ++e)
        if (cty.entities[e].name == name) wrongByEntity.push_back({static_cast<int>(e), v.wrong});
  }
  std::stable_sort(wrongByEntity.begin(), wrongByEntity.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  std::printf("  entities most often not listed:");
  for (int k = 0; k < 12 && k < static_cast<int>(wrongByEntity.size()) && wrongByEntity[k].second > 0; ++k)
    std::printf(" %s %d;", cty.entities[static_cast<size_t>(wrongByEntity[k].first)].name.c_str(),
                wrongByEntity[k].second);
  std::printf("\n");
  std::vector<std::pair<std::string, Worst>> w(worst.begin(), worst.end());
  std::stable_sort(w.begin(), w.end(), [](const auto& a, const auto& b) { return a.second.fails > b.second.fails; });
  std::printf("  worst prefixes (calls not resolved to the entity alone; wrong = entity not listed):\n");
  for (int k = 0; k < worstCount && k < static_cast<int>(w.size()); ++k)
    std::printf("    %4d (%d wrong) %-40s e.g. %-10s -> %-5s %s\n", w[k].second.fails, w[k].second.wrong,
                w[k].first.c_str(), w[k].second.example.c_str(), w[k].second.lookup.c_str(),
                w[k].second.first.c_str());
}

std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + p.string());
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr, "usage: callsign_quality CTY.DAT DATADIR REGIONDIR [CALLS-PER-ENTITY]\n");
    return 2;
  }
  try {
    namespace fs = std::filesystem;
    CtyFile cty = hz::atlasgen::ParseCty(ReadText(argv[1]));
    const fs::path scp = fs::absolute(argv[1]).parent_path() / "MASTER.SCP";
    std::vector<hz::atlasgen::RegionTable> tables;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(argv[3]))
      if (entry.path().filename().string().rfind("regions-", 0) == 0) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) tables.push_back(hz::atlasgen::ParseRegionTable(ReadText(f), f.string()));
    int perEntity = argc == 5 ? std::max(1, std::atoi(argv[4])) : 60;

    // The atlas files in a scratch directory, where the loading may write index.ovf.
    fs::path work = fs::temp_directory_path() / ("callsign_quality." + std::to_string(getpid()));
    fs::create_directories(work);
    for (const char* name : {hz::kAtlasDataFile, hz::kAtlasIndexFile, hz::kCrossRefFile})
      fs::copy_file(fs::path(argv[2]) / name, work / name, fs::copy_options::overwrite_existing);
    fs::current_path(work);
    hz::StartupFiles s;
    hz::LoadIndex(s);
    hz::LoadCrossRef(s);
    RecordEntities rec = MapRecords(cty, tables);

    std::vector<Call> a = SampleA(cty, perEntity);
    Report("Sample A (generated calls, every entity alike)", a, cty, s.atlas, rec, 25);
    std::printf("\n");
    Report("Sample B (the whole calls listed in cty.dat)", SampleB(cty), cty, s.atlas, rec, 15);
    std::printf("\n");
    Report("Sample C (real-format calls of every two-character prefix block)", SampleC(cty), cty, s.atlas, rec,
           40);
    if (fs::exists(scp)) {
      const std::string text = ReadText(scp);
      std::printf("\n");
      Report("Sample D (the real calls of MASTER.SCP, without \"/\")", SampleD(cty, text, s.atlas.crossRef, false),
             cty, s.atlas, rec, 25);
      std::printf("\n");
      Report("Sample D (the real calls of MASTER.SCP, portable, with \"/\")",
             SampleD(cty, text, s.atlas.crossRef, true), cty, s.atlas, rec, 15);
    }
    fs::current_path("/");
    fs::remove_all(work);
  } catch (const hz::FileError& e) {
    std::fprintf(stderr, "callsign_quality: %s: %s\n", e.file.c_str(), e.Message().c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "callsign_quality: %s\n", e.what());
    return 1;
  }
  return 0;
}
