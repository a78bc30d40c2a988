#include "tools/hzcalc/lookup.h"

#include <ostream>

#include "common/files.h"
#include "common/leftovers.h"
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
  // As every program does when it starts here: a resort stopped between its
  // two renames is finished first, so the index read names the data file's
  // records.
  TidyWorkingDirectory();
  try {
    LoadIndex(files);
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
    // As when the user leaves the main program.
    DeleteFileIfExists(files.atlas.overflowFile);
    if (n == 0) {
      err << "hzcalc lookup: no target found for \"" << argv[1] << '"';
      if (argc == 3) err << " \"" << argv[2] << '"';
      err << '\n';
      return 1;
    }
  } catch (const FileError& e) {
    RemoveFilesOfThisRun(files);
    err << "hzcalc: " << e.Describe() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace hz
