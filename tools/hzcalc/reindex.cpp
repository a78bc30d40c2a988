#include "tools/hzcalc/reindex.h"

#include <ostream>

#include "common/dir_lock.h"
#include "common/leftovers.h"
#include "common/pc/errors.h"
#include "editors/atlas/resort.h"

namespace hz {

int CalcReindex(int argc, char** argv, std::ostream& out, std::ostream& err) {
  if (argc != 1) {
    err << "usage: hzcalc reindex\n";
    return 2;
  }
  const std::string busy = TakeDirectoryLock();
  if (!busy.empty()) {
    err << "hzcalc reindex: " << busy << "; nothing changed\n";
    return 1;
  }
  // The owner of the directory now: what an earlier writer stopped mid-way
  // left is tidied first.
  TidyWorkingDirectory();
  try {
    const ResortResult r = ResortAtlas();
    out << r.recordsAfter << " records sorted (" << r.recordsBefore << " before, " << r.dropped
        << " without content dropped), " << r.indexed << " indexed\n";
  } catch (const FileError& e) {
    err << "hzcalc: " << e.Describe() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace hz
