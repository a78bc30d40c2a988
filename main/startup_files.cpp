#include "main/startup_files.h"

#include <sys/stat.h>

#include <cmath>

#include "common/items.h"

namespace hz {

namespace {

int RoundDown(float x) {
  const double d = std::floor(static_cast<double>(x));
  if (!(d >= -32768.0)) return -32768;
  if (d > 32767.0) return 32767;
  return static_cast<int>(d);
}

}  // namespace

void LoadHome(StartupFiles& s) {
  s.home = LoadHomeRecord(kHomeLinesMain);
  s.storedHome = s.home;
  s.homeMapLat = RoundDown(s.home.homeLatitude);
  s.homeMapLon = RoundDown(s.home.homeLongitude);
}

void LoadIndex(StartupFiles& s, const std::string& indexName) {
  IndexTable& table = s.atlas.indexTable;
  table.entries.clear();
  s.atlas.overflowCount = 0;
  s.atlas.overflowText.clear();
  // The index read in large blocks, and the overflow lines gathered and
  // written in large blocks too: few calls, little memory touched.
  std::FILE* indexFile = OpenForReading(indexName);
  // The overflow part held in memory takes about as many bytes as the index:
  // room for them at once, not grown (and copied) block by block.
  struct stat st;
  if (s.atlas.overflowInMemory && ::fstat(::fileno(indexFile), &st) == 0 && st.st_size > 0)
    s.atlas.overflowText.reserve(static_cast<size_t>(st.st_size) + 4096);
  IndexScanner in(indexFile, indexName);
  // Made anew in every spelling of its name: an earlier run's file is deleted
  // rather than emptied (which would wait for its last writes to reach the
  // disk), and whatever stands there is never written through. A reader
  // beside the owner keeps its overflow part in memory instead.
  const bool inMemory = s.atlas.overflowInMemory;
  std::unique_ptr<OutputFile> overflow;
  if (!inMemory) {
    ClearWorkFile(s.atlas.overflowFile);
    overflow = std::make_unique<OutputFile>(s.atlas.overflowFile);
    s.overflowMade = true;
  }
  constexpr size_t kBlock = 64 * 1024;
  std::string lines;
  lines.reserve(kBlock + 256);
  for (;;) {
    if (static_cast<int>(table.entries.size()) < kIndexTableSize) {
      std::string line;
      if (!in.Next(line)) break;
      table.entries.push_back(std::move(line));
    } else {
      if (!in.Next(lines)) break;
      lines += "\r\n";
      ++s.atlas.overflowCount;
      if (lines.size() >= kBlock) {
        if (inMemory) {
          s.atlas.overflowText += lines;
        } else {
          overflow->Write(lines);
        }
        lines.clear();
      }
    }
  }
  if (inMemory) {
    s.atlas.overflowText += lines;
    return;
  }
  overflow->Write(lines);
  overflow->Close();
}

void OpenAtlasData(StartupFiles& s) {
  const bool existed = FileExists(kAtlasDataFile);
  s.atlasData = std::make_unique<RecordFile>("hzntATL.DAT", kAtlasRecordLength);
  if (!existed) s.atlasDataMade = true;
}

void LoadCrossRef(StartupFiles& s) {
  auto in = OpenItems(kCrossRefFile);
  s.atlas.crossRef = ReadCrossRefTable(*in, kCrossRefLinesHeld);
}

void LoadStartupFiles(StartupFiles& s) {
  LoadHome(s);
  LoadIndex(s);
  OpenAtlasData(s);
  LoadCrossRef(s);
}

float SunspotFromFileText(std::string text) {
  ItemReader reader(std::move(text), kSunspotFile);
  return reader.ReadNumber();
}

void RemoveFilesOfThisRun(StartupFiles& s) {
  // Closed without a report: the fault that ends the run is the one to show.
  s.atlasData.reset();
  try {
    if (s.overflowMade) ClearWorkFile(s.atlas.overflowFile);
    if (s.atlasDataMade) {
      const std::string data = FindFile(kAtlasDataFile);
      struct stat st;
      if (!data.empty() && ::stat(data.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
        DeleteFile(data);
    }
  } catch (const FileError&) {
    // Nothing more to do on the way out.
  }
  s.overflowMade = false;
  s.atlasDataMade = false;
}

}  // namespace hz
