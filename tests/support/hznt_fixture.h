#pragma once
// The working directory of the main program's tests: a small atlas written by
// the project's own record, index and cross-reference writers, a home record,
// the sunspot and configuration files, the introduction and splash images and
// the prediction graph's background of data/, and two small one-colour map
// pictures.
#include <memory>
#include <string>
#include <vector>

#include "main/hznt.h"
#include "tests/support/headless_run.h"

namespace hz::test {

// A location of the fixture atlas (positions north and east positive).
struct FixturePlace {
  std::string prefixes;
  std::string name;
  float lat = 0;
  float lon = 0;
  int cqZone = 0;
  std::string continent;
};

// The default atlas: a dozen locations with the prefixes the tests look up.
std::vector<FixturePlace> SmallAtlas();

struct HzntFixture {
  std::vector<FixturePlace> places = SmallAtlas();
  std::string mainConfig = "Y\r\n";  // the whole file
  std::string homeCall = "W1XYZ";
  std::string homeQth = "TESTVILLE";
  float homeLat = 40;   // 40 N 75 W: the great-circle examples' home
  float homeLon = -75;
  float zoneHours = 5;
  float zoneMinutes = 0;
  std::string zoneLetter = "W";
  float minElevation = 3;  // degrees, the home record's lowest elevation angle
  std::string sunspotFile = " 105 \r\n";
  // Cross-reference lines 1 to 45 ("!" for a line without codes).
  std::vector<std::string> crossRef = DefaultCrossRef();

  static std::vector<std::string> DefaultCrossRef();
};

// Writes the fixture's files into the current directory.
void WriteHzntFixture(const HzntFixture& fixture = HzntFixture());

// The index text of the places (index lines and the four sentinel lines), as
// the atlas resort writes it, and their atlas data file.
std::string FixtureIndexText(const std::vector<FixturePlace>& places);
std::string FixtureAtlasData(const std::vector<FixturePlace>& places);

// A working directory with the fixture and runs of hznt in it, each on a
// fresh headless device. Programs are started from the working directory
// (empty of executables unless a test adds them).
struct HzntSession {
  WorkDir dir;
  std::unique_ptr<HeadlessRun> run;
  RunOptions options;

  explicit HzntSession(const HzntFixture& fixture = HzntFixture());
  // Runs hznt with the keys (hzplay syntax) until it ends or waits for a key
  // after the script is used up. (Inline, so that the test itself refers to
  // the program and links its library.)
  HeadlessRun& Run(const std::string& keys) { return RunProgramWith(RunMain, keys); }
  HeadlessRun& RunProgramWith(const ProgramFunction& program, const std::string& keys);
  // Row r of the last run's screen (80 CP437 characters).
  std::string Row(int r) const { return run->Row(r); }
};

}  // namespace hz::test
