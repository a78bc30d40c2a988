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

namespace {

struct SetFile {
  const char* work;
  const char* name;
};

// The work files after the data file's, in the order they are written and
// renamed.
constexpr SetFile kSetRest[] = {
    {"hzntUPD.IDX", kAtlasIndexFile},
    {"hzntUPD.XRF", kCrossRefFile},
    {"hzntUPD.DLV", kDeliveredAtlasFile},
};

// The rest first, so that hzntUPD.DAT is there as long as any of them is.
void RemoveSetWorkFiles() {
  for (const SetFile& f : kSetRest) ClearWorkFile(f.work);
  ClearWorkFile(kUpdateDataWorkFile);
}

void FinishSet() {
  for (const SetFile& f : kSetRest) {
    if (SpellingsOf(f.work).empty()) continue;
    const std::string own = OwnWorkFile(f.work);
    if (own.empty()) {
      ClearWorkFile(f.work);  // no file of ours: a link, or several spellings
    } else {
      RenameOver(own, f.name);
    }
  }
}

}  // namespace

void ReplaceAtlasSet(const AtlasSet& set, bool* committed) {
  *committed = false;
  RemoveSetWorkFiles();
  try {
    WriteWorkFile(kUpdateDataWorkFile, set.data, kAtlasDataFile);
    WriteWorkFile(kSetRest[0].work, set.index, kAtlasIndexFile);
    WriteWorkFile(kSetRest[1].work, set.crossRef, kCrossRefFile);
    WriteWorkFile(kSetRest[2].work, set.delivered, kDeliveredAtlasFile);
    // Every name on the disk before the change is made.
    SyncWorkingDirectory();
    RenameOver(kUpdateDataWorkFile, kAtlasDataFile);
  } catch (const FileError&) {
    try {
      RemoveSetWorkFiles();
    } catch (const FileError&) {
      // The first fault is the one to report; a start-up removes them later.
    }
    throw;
  }
  *committed = true;
  FinishSet();
  SyncWorkingDirectory();
}

void RecoverAtlasSet() {
  if (!SpellingsOf(kUpdateDataWorkFile).empty()) {
    RemoveSetWorkFiles();
    return;
  }
  FinishSet();
}

std::string NewIndexToRead() {
  if (!SpellingsOf(kAtlasSortFile).empty()) return "";
  const std::string resorted = OwnWorkFile(kAtlasIndexWorkFile);
  if (!resorted.empty()) return resorted;
  if (!SpellingsOf(kUpdateDataWorkFile).empty()) return "";
  return OwnWorkFile(kSetRest[0].work);
}

}  // namespace hz
