#pragma once
// The start-up's file steps: the home record, the atlas index (the first 1000
// entries in memory, the rest to index.ovf), the atlas data file and the
// cross-reference lines 1 to 37. No screen access here; the start-up sequence
// calls these between its splash and its first screen.
#include <memory>

#include "common/files.h"
#include "common/home.h"
#include "core/sunspot.h"
#include "main/lookup.h"

namespace hz {

// What these steps leave behind; the main program's state holds one.
struct StartupFiles {
  HomeRecord home;         // lines 1 to 21 of hzntHOME.DAT
  HomeRecord storedHome;   // the copy kept for the temporary home location
  int homeMapLat = 0;      // home latitude and longitude rounded down
  int homeMapLon = 0;
  AtlasLookup atlas;       // index table, overflow count, cross-reference lines
  std::unique_ptr<RecordFile> atlasData;  // hzntATL.DAT, open for the whole run
  // What this run made: index.ovf, and hzntATL.DAT when it was missing.
  bool overflowMade = false;
  bool atlasDataMade = false;
};

// The home record (21 lines); 53 when missing, 62 when short. Sets the
// stored-home copy and the home map point. The grid square is the caller's.
void LoadHome(StartupFiles& s);

// The index into the table and index.ovf (created empty), with the
// overflow count. 53 when hzntATL.IDX is missing. With the lookup's
// overflowInMemory set, the overflow lines stay in memory and no file is made
// (a reader beside the program that owns the directory); indexName names the
// index to read (a reader may take NewIndexToRead()).
void LoadIndex(StartupFiles& s, const std::string& indexName = "hzntatl.IDX");

// hzntATL.DAT opened for record access (created empty if missing).
void OpenAtlasData(StartupFiles& s);

// The first 37 lines of hzntATL.XRF; 62 when it has fewer.
void LoadCrossRef(StartupFiles& s);

// The file's read form: the first item of the file read as a number (leading
// blanks and empty lines passed over; any decimal number is accepted, reading
// stops at a blank or comma). Throws FileError 62 when the file holds no item.
float SunspotFromFileText(std::string text);

// The four above in order.
void LoadStartupFiles(StartupFiles& s);

// After a fatal fault: closes the atlas data file and removes what this run
// made (index.ovf, and hzntATL.DAT when the run created it and it is still
// empty), so that nothing of a failed run stays behind. Reports nothing.
void RemoveFilesOfThisRun(StartupFiles& s);

}  // namespace hz
