#include "tools/hzcalc/update_atlas.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "common/atlas.h"
#include "common/dir_lock.h"
#include "common/leftovers.h"
#include "common/pc/errors.h"
#include "common/files.h"
#include "common/items.h"
#include "atlasgen/delivered.h"
#include "atlasgen/embedded_regions.h"
#include "atlasgen/update.h"

namespace hz {
namespace {

// The records of an atlas file; none when the file does not exist. A partial
// last record is not counted, as everywhere.
std::vector<AtlasRecord> ReadAtlasRecords(const char* name) {
  std::vector<AtlasRecord> records;
  if (!FileExists(name)) return records;
  const std::string bytes = ReadWholeFile(name);
  for (size_t at = 0; at + kAtlasRecordLength <= bytes.size(); at += kAtlasRecordLength)
    records.push_back(AtlasRecord::FromBytes(std::string_view(bytes).substr(at, kAtlasRecordLength)));
  return records;
}

std::string RecordBytes(const std::vector<AtlasRecord>& records) {
  std::string bytes;
  bytes.reserve(records.size() * kAtlasRecordLength);
  for (const AtlasRecord& r : records) bytes += r.bytes;
  return bytes;
}

// The cross-reference file with lines 1 to 9 from the new atlas and every
// later line as the directory holds it (45 lines at least; a missing line
// holds no codes).
std::string CrossRefText(const atlasgen::DeliveredAtlas& atlas) {
  std::vector<std::string> held;
  if (FileExists(kCrossRefFile)) {
    auto in = OpenItems(kCrossRefFile);
    while (!in->NoMoreItems()) held.push_back(in->ReadItem());
  }
  CrossRefTable table;
  for (size_t k = 1; k <= 9; ++k) table.lines.push_back(atlas.crossRef[k]);
  for (size_t k = 10; k <= std::max<size_t>(kCrossRefLines, held.size()); ++k)
    table.lines.push_back(k <= held.size() ? held[k - 1] : "!");
  return CrossRefFileText(table);
}

const char* KindText(atlasgen::UpdateLine::Kind k) {
  switch (k) {
    case atlasgen::UpdateLine::kAdded: return "added   ";
    case atlasgen::UpdateLine::kChanged: return "changed ";
    case atlasgen::UpdateLine::kRemoved: return "removed ";
    case atlasgen::UpdateLine::kKept: return "kept    ";
    case atlasgen::UpdateLine::kLeftOut: return "left out";
  }
  return "";
}

}  // namespace

int CalcUpdateAtlas(int argc, char** argv, std::ostream& out, std::ostream& err) {
  if (argc != 2) {
    err << "usage: hzcalc update-atlas CTY.DAT\n";
    return 2;
  }
  const std::string ctyPath = argv[1];
  std::ifstream in(ctyPath, std::ios::binary);
  if (!in) {
    err << "hzcalc update-atlas: cannot open " << ctyPath << "; nothing changed\n";
    return 1;
  }
  const std::string cty((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    err << "hzcalc update-atlas: cannot read " << ctyPath << "; nothing changed\n";
    return 1;
  }
  atlasgen::DeliveredAtlas atlas;
  try {
    const atlasgen::CitySource cities = atlasgen::EmbeddedCities();
    atlas = atlasgen::MakeDeliveredAtlas(cty, atlasgen::EmbeddedRegionTables(), &cities);
  } catch (const std::exception& e) {
    err << "hzcalc update-atlas: " << ctyPath << " is no country file it can use: " << e.what()
        << "; nothing changed\n";
    return 1;
  }
  const std::string busy = TakeDirectoryLock();
  if (!busy.empty()) {
    err << "hzcalc update-atlas: " << busy << "; nothing changed\n";
    return 1;
  }
  // The owner of the directory now: an update or a resort stopped mid-way is
  // finished or undone first, so the records are judged from a whole set.
  TidyWorkingDirectory();
  bool replacing = false;
  try {
    const std::vector<AtlasRecord> current = ReadAtlasRecords(kAtlasDataFile);
    if (!FileExists(kDeliveredAtlasFile) && !current.empty()) {
      err << "hzcalc update-atlas: " << kDeliveredAtlasFile
          << " is missing, so the records you added or changed cannot be told apart from the "
             "delivered ones; copy the delivered "
          << kAtlasDataFile << " that this directory was prepared from (in share/horizonet/ of the "
          << "installation) to " << kDeliveredAtlasFile << " and run this again; nothing changed\n";
      return 1;
    }
    // A directory without any atlas record gets the delivered atlas whole
    // (its records are not taken for ones the user removed).
    const std::vector<AtlasRecord> before =
        current.empty() ? std::vector<AtlasRecord>{} : ReadAtlasRecords(kDeliveredAtlasFile);
    const atlasgen::AtlasUpdate u = atlasgen::MergeAtlasUpdate(before, current, atlas.records);
    int indexed = 0;
    // The four files replace the old ones as one change: after a kill or a
    // fault at any step the directory holds the whole old set or the whole
    // new one (the next start finishes or undoes it), so a run after a
    // failed one judges the records as this one did.
    AtlasSet set;
    set.crossRef = CrossRefText(atlas);
    set.data = RecordBytes(u.records);
    set.index = atlasgen::IndexTextOf(u.records, &indexed);
    set.delivered = RecordBytes(atlas.records);
    ReplaceAtlasSet(set, &replacing);

    for (const atlasgen::UpdateLine& l : u.lines) {
      out << KindText(l.kind) << ' ' << l.name;
      if (!l.detail.empty()) out << (l.kind == atlasgen::UpdateLine::kChanged ? ": " : " (") << l.detail
                                 << (l.kind == atlasgen::UpdateLine::kChanged ? "" : ")");
      out << '\n';
    }
    const std::string version = atlasgen::CtyVersionOf(cty);
    out << "update-atlas: " << atlas.records.size() << " delivered records"
        << (version.empty() ? "" : " (" + version + ")") << ": " << u.added << " added, " << u.changed
        << " changed, " << u.removed << " removed, " << u.unchanged << " unchanged; " << u.kept
        << " of yours kept";
    if (u.leftOut > 0) out << ", " << u.leftOut << " left out for your changes";
    out << "; " << u.records.size() << " records, " << indexed << " indexed\n";
    // The files are done; a report that could not be written (a full disk
    // under a redirected output) is no success all the same.
    out.flush();
    if (!out) {
      err << "hzcalc update-atlas: the atlas is updated, but its report could not be written\n";
      return 1;
    }
  } catch (const FileError& e) {
    err << "hzcalc update-atlas: " << e.Describe()
        << (replacing ? "; the update is made, and the next program started here puts its last files in place\n"
                      : "; nothing changed\n");
    return 1;
  }
  return 0;
}

}  // namespace hz
