#include "common/leftovers.h"

#include "common/atlas_pair.h"
#include "common/pc/errors.h"
#include "common/files.h"

namespace hz {

namespace {

timespec Now() {
  timespec t{};
  ::clock_gettime(CLOCK_REALTIME, &t);
  return t;
}

// Set while the program is loaded, before main runs.
const timespec kProgramStart = Now();

}  // namespace

timespec ProgramStartTime() { return kProgramStart; }

void TidyWorkingDirectory() {
  try {
    RemoveStaleRewriteFiles(ProgramStartTime());
  } catch (const FileError&) {
  }
  try {
    RecoverAtlasSet();
  } catch (const FileError&) {
  }
  try {
    RecoverAtlasPair();
  } catch (const FileError&) {
  }
}

}  // namespace hz
