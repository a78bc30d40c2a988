#include "common/atlas_pair.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include "common/atlas.h"
#include "common/files.h"

namespace hz {

namespace {

// The new index before the sorted data, so that the sorted work file is there
// as long as a new index is: its presence tells the old pair still holds.
void RemoveWorkFiles() {
  ClearWorkFile(kAtlasIndexWorkFile);
  ClearWorkFile(kAtlasSortFile);
}

}  // namespace

void ReplaceAtlasPair(std::string_view data, std::string_view index) {
  // Work files an earlier run left are no part of this one.
  RemoveWorkFiles();
  try {
    WriteWorkFile(kAtlasSortFile, data, kAtlasDataFile);
    WriteWorkFile(kAtlasIndexWorkFile, index, kAtlasIndexFile);
    // Both names on the disk before the change is made.
    SyncWorkingDirectory();
    RenameOver(kAtlasSortFile, kAtlasDataFile);
  } catch (const FileError&) {
    try {
      RemoveWorkFiles();
    } catch (const FileError&) {
      // The first fault is the one to report; a start-up removes them later.
    }
    throw;
  }
  RenameOver(kAtlasIndexWorkFile, kAtlasIndexFile);
}

namespace {

// The one regular file among the spellings of a work file's name, or an
// empty text when there is none or more than one (what is ours cannot be
// told then).
std::string OwnWorkFile(const char* name) {
  const std::vector<std::string> spellings = SpellingsOf(name);
  struct stat st;
  if (spellings.size() == 1 && ::lstat(spellings[0].c_str(), &st) == 0 && S_ISREG(st.st_mode))
    return spellings[0];
  return "";
}

}  // namespace

void RecoverAtlasPair() {
  // A sorted work file in any spelling: the old pair holds.
  if (!SpellingsOf(kAtlasSortFile).empty()) {
    RemoveWorkFiles();
    return;
  }
  if (SpellingsOf(kAtlasIndexWorkFile).empty()) return;
  const std::string index = OwnWorkFile(kAtlasIndexWorkFile);
  if (index.empty()) {
    ClearWorkFile(kAtlasIndexWorkFile);
  } else {
    RenameOver(index, kAtlasIndexFile);
  }
}

std::string NewIndexToRead() {
  if (!SpellingsOf(kAtlasSortFile).empty()) return "";
  return OwnWorkFile(kAtlasIndexWorkFile);
}

}  // namespace hz
