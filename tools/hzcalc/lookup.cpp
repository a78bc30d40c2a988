#include "tools/hzcalc/lookup.h"

#include <ostream>

#include "common/files.h"
#include "common/atlas.h"
#include "common/atlas_pair.h"
#include "main/startup_files.h"
#include "tools/hzcalc/json.h"

namespace hz {

int CalcLookup(int argc, char** argv, std::ostream& out, std::ostream& err) {
  if (argc < 2 || argc > 3) {
    err << "usage: hzcalc lookup PREFIX [QTH]\n";
    return 2;
  }
  std::string prefix = argv[1];
  std::string place = argc == 3 ? argv[2] : "";
  StartupFiles files;
  // A reader: it may run beside the program that owns the directory, so it
  // changes nothing there. Its overflow part stays in memory, and of a resort
  // stopped (or under way) between its two renames it reads the new index
  // that goes with the data file in place, leaving the finishing to the owner.
  files.atlas.overflowInMemory = true;
  try {
    const std::string newIndex = NewIndexToRead();
    try {
      if (newIndex.empty()) {
        LoadIndex(files);
      } else {
        LoadIndex(files, newIndex);
      }
    } catch (const FileError& e) {
      // The new index was renamed into place meanwhile.
      if (e.code != kFileNotFound || newIndex.empty()) throw;
      LoadIndex(files);
    }
    LoadCrossRef(files);
    UpperCase(prefix);
    UpperCase(place);
    const std::string lookupPrefix = ReducePrefix(prefix, files.atlas.crossRef);
    SelectionList list;
    if (!prefix.empty() || !place.empty()) FindTargets(lookupPrefix, place, files.atlas, list);
    const bool json = JsonWanted(out);
    if (!json) out << lookupPrefix << '\n';
    int n = 0;
    for (const SelectionEntry& e : list.entries) {
      ++n;
      if (json)
        PrintJson(out, JsonObject()
                           .Text("prefix", lookupPrefix)
                           .Integer("entry", n)
                           .Integer("record", e.recordNumber)
                           .Text("text", e.text));
      else
        out << n << ' ' << e.recordNumber << ' ' << e.text << '\n';
    }
    if (n == 0) {
      err << "hzcalc lookup: no target found for \"" << argv[1] << '"';
      if (argc == 3) err << " \"" << argv[2] << '"';
      err << '\n';
      return 1;
    }
  } catch (const FileError& e) {
    err << "hzcalc: " << e.Describe() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace hz
