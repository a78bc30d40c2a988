#include "main/startup_files.h"

#include "common/items.h"

#include <cmath>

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

void LoadIndex(StartupFiles& s) {
  IndexTable& table = s.atlas.indexTable;
  table.entries.clear();
  s.atlas.overflowCount = 0;
  auto in = OpenItems("hzntatl.IDX");
  OutputFile overflow(s.atlas.overflowFile);
  IndexEntry e;
  while (ReadIndexEntry(*in, e)) {
    std::string line = OverflowLineOf(e);
    if (static_cast<int>(table.entries.size()) >= kIndexTableSize) {
      overflow.WriteLine(line);
      ++s.atlas.overflowCount;
    } else {
      table.entries.push_back(std::move(line));
    }
  }
  overflow.Close();
}

void OpenAtlasData(StartupFiles& s) {
  s.atlasData = std::make_unique<RecordFile>("hzntATL.DAT", kAtlasRecordLength);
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

}  // namespace hz
