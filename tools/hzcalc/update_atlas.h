#pragma once
// `hzcalc update-atlas CTY.DAT`: the delivered part of the working
// directory's atlas made anew from a newer country file, the user's own
// records kept (atlasgen/update.h), the index rebuilt.
#include <iosfwd>

#include "common/atlas_pair.h"  // kDeliveredAtlasFile

namespace hz {

// args[0] is "update-atlas"; returns the exit status (0 done, 1 a fault of a
// file or of the country file, 2 usage).
int CalcUpdateAtlas(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace hz
