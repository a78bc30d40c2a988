#include "tools/hzcalc/reindex.h"

#include <ostream>

#include "common/pc/errors.h"
#include "editors/atlas/resort.h"

namespace hz {

int CalcReindex(int argc, char** argv, std::ostream& out, std::ostream& err) {
  if (argc != 1) {
    err << "usage: hzcalc reindex\n";
    return 2;
  }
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
