#include "common/atlas_pair.h"

#include "common/atlas.h"
#include "common/files.h"

namespace hz {

namespace {

// The new index before the sorted data, so that the sorted work file is there
// as long as a new index is: its presence tells the old pair still holds.
void RemoveWorkFiles() {
  DeleteFileIfExists(kAtlasIndexWorkFile);
  DeleteFileIfExists(kAtlasSortFile);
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

void RecoverAtlasPair() {
  const bool sorting = FileExists(kAtlasSortFile);
  if (FileExists(kAtlasIndexWorkFile)) {
    if (sorting) {
      RemoveWorkFiles();
    } else {
      RenameOver(kAtlasIndexWorkFile, kAtlasIndexFile);
    }
  } else if (sorting) {
    DeleteFileIfExists(kAtlasSortFile);
  }
}

}  // namespace hz
