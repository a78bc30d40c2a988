/*
 * Writes a complete set of data files into the current directory and runs programs on them. Atlas
 * data and index are built from the same list of places, so their record numbers agree; the home
 * record and the small text files come from the fixture's fields, and the rest is copied from the
 * source tree or drawn. The session writes everything once when constructed. Each run then gets a
 * new device but shares the directory, so files changed by one run are seen by the next.
 */
#include "tests/support/hznt_fixture.h"

#include <filesystem>
#include <fstream>

#include "common/atlas.h"
#include "common/home.h"
#include "common/items.h"
#include "common/pc/pc.h"
#include "common/screen_image.h"

namespace hz::test {
namespace {

void WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream f(name, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void CopyDataFile(const std::string& name) {
  namespace fs = std::filesystem;
  fs::copy_file(fs::path(HZ_SOURCE_DIR) / "data" / name, name,
                fs::copy_options::overwrite_existing);
}

// A one-colour map picture as wide as the map.
std::string MapPicture(int height, int colour) {
  Picture p;
  p.width = 620;
  p.height = height;
  p.pixels.assign(static_cast<std::size_t>(p.width) * height, static_cast<std::uint8_t>(colour));
  ScreenImage image;
  image.segment = 0xA000;
  image.data = EncodeImageBlock(p);
  const std::vector<std::uint8_t> bytes = EncodeScreenImage(image);
  return std::string(bytes.begin(), bytes.end());
}

AtlasRecord RecordOf(const FixturePlace& p, int number) {
  AtlasFields f;
  f.prefixes = p.prefixes;
  f.placeName = p.name;
  f.lon = -p.lon;  // stored positive west
  f.lat = p.lat;
  f.cqZone = static_cast<float>(p.cqZone);
  f.continent = p.continent;
  f.recordNumber = number;
  return ComposeAtlasRecord(f);
}

}  // namespace

// W3 occurs twice, and VE3 stands beside the shorter VE, so lookups meet duplicate and nested
// prefixes. The last place lies at 40 N 75 W, the fixture's default home.
std::vector<FixturePlace> SmallAtlas() {
  return {
      {"W1", "MASSACHUSETTS", 42.3f, -71.8f, 5, "NA"},
      {"W2", "NEW YORK", 42.9f, -75.5f, 5, "NA"},
      {"W4", "FLORIDA", 28.6f, -82.4f, 5, "NA"},
      {"W6", "CALIFORNIA", 37.2f, -119.5f, 3, "NA"},
      {"VE,VA", "CANADA", 45.5f, -73.6f, 5, "NA"},
      {"VE3,VA3", "ONTARIO", 43.7f, -79.4f, 4, "NA"},
      {"G", "ENGLAND", 51.5f, 0, 14, "EU"},
      {"DL", "GERMANY", 51, 10, 14, "EU"},
      {"F", "FRANCE", 46, 2, 14, "EU"},
      {"JA", "JAPAN", 35.7f, 139.7f, 25, "AS"},
      {"VK", "AUSTRALIA", -25, 134, 30, "OC"},
      {"ZS", "SOUTH AFRICA", -29, 24, 38, "AF"},
      {"PY", "BRAZIL", -15.8f, -47.9f, 11, "SA"},
      {"KH6", "HAWAII", 21.3f, -157.8f, 31, "OC"},
      {"W3", "PHILADELPHIA", 40.05f, -75.05f, 5, "NA"},
      {"W3", "(TESTVILLE AREA)", 40, -75, 5, "NA"},
  };
}

// Codes of a line are joined without separators: JADL holds JA and DL, VE3VA3KH6 holds VE3, VA3
// and KH6. Subtracting 1 turns the line number into an index.
std::vector<std::string> HzntFixture::DefaultCrossRef() {
  std::vector<std::string> lines(45, "!");
  lines[3 - 1] = "JADL";       // 2-character plain codes
  lines[5 - 1] = "VE3VA3KH6";  // 3-character plain codes
  return lines;
}

std::string FixtureAtlasData(const std::vector<FixturePlace>& places) {
  std::string data;
  for (std::size_t i = 0; i < places.size(); ++i)
    data += RecordOf(places[i], static_cast<int>(i) + 1).bytes;
  return data;
}

std::string FixtureIndexText(const std::vector<FixturePlace>& places) {
  std::string text;
  for (std::size_t i = 0; i < places.size(); ++i) {
    // Places that get no index line are counted too, so the number stays the record's position in
    // the data file: if place 2 is skipped, place 3 keeps number 3.
    const int number = static_cast<int>(i) + 1;
    const AtlasRecord rec = RecordOf(places[i], number);
    if (IsIndexedRecord(rec)) AppendLine(text, IndexLineOf(rec, number));
  }
  // Appended whatever the places are, so an empty atlas still gets its sentinel lines.
  for (const std::string& line : IndexSentinelLines()) AppendLine(text, line);
  return text;
}

void WriteHzntFixture(const HzntFixture& fixture) {
  WriteFile("hzntATL.DAT", FixtureAtlasData(fixture.places));
  WriteFile("hzntATL.IDX", FixtureIndexText(fixture.places));
  CrossRefTable xref;
  xref.lines = fixture.crossRef;
  WriteFile("hzntATL.XRF", CrossRefFileText(xref));

  HomeRecord home;
  // The position goes in twice, here and as homeLatitude and homeLongitude below, as do the call
  // sign and QTH; both copies must come from the same fixture fields to agree.
  home.latitude = fixture.homeLat;
  home.longitude = fixture.homeLon;
  for (int i = 0; i < 16; ++i) {
    home.antennas[static_cast<std::size_t>(i)] = AntennaLine{10, "H", 6};
  }
  home.power = 100;
  home.minElevation = fixture.minElevation;
  home.line18Text = "X";
  home.editorCallSign = fixture.homeCall;
  home.editorQth = fixture.homeQth;
  home.adapter = 1;
  home.callSign = fixture.homeCall;
  home.qth = fixture.homeQth;
  home.homeLatitude = fixture.homeLat;
  home.homeLongitude = fixture.homeLon;
  home.utcHours = home.localHours = fixture.zoneHours;
  home.utcMinutes = home.localMinutes = fixture.zoneMinutes;
  home.utcLetter = home.localLetter = fixture.zoneLetter;
  home.line21Text7 = "X";
  home.line21Text8 = "X";
  home.line22Text = "X";
  home.line22Flag = "N";
  WriteFile("hzntHOME.DAT", HomeRecordText(home));

  WriteFile("hzntss#.DAT", fixture.sunspotFile);
  WriteFile("hzntmain.cfg", fixture.mainConfig);
  CopyDataFile("hznt.ov0");
  CopyDataFile("hzntlog1.ov1");
  CopyDataFile("hzntlog2.ov1");
  CopyDataFile("hzntmf24.ov1");
  WriteFile("hzntm.ov1", MapPicture(131, 1));
  WriteFile("hzntm.ov2", MapPicture(134, 3));
}

// The dir member is built before this body and has already changed the current directory, so the
// relative file names land in it.
HzntSession::HzntSession(const HzntFixture& fixture) {
  WriteHzntFixture(fixture);
  options.programDirectory = dir.Path();
}

HeadlessRun& HzntSession::RunProgramWith(const ProgramFunction& program, const std::string& keys) {
  // Replaces the previous run, so a reference returned earlier is no longer valid.
  run = std::make_unique<HeadlessRun>();
  // Works on a copy, so these keys don't stay in the session's options.
  RunOptions o = options;
  o.keys = keys;
  test::Run(*run, program, o);
  return *run;
}

}  // namespace hz::test
