// The generated files of data/ (atlas, cross-reference codes, map pictures,
// home record, sunspot number, first-run flag) read back through the
// project's own readers, the rules of their generators on small inputs, and
// regeneration giving the committed bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/atlas.h"
#include "common/files.h"
#include "common/home.h"
#include "common/land_outline.h"
#include "core/map_geometry.h"
#include "link/rotator_setting.h"
#include "core/number_text.h"
#include "common/pc/headless/headless.h"
#include "common/pc/pc.h"
#include "common/screen_image.h"
#include "editors/atlas/resort.h"
#include "main/lookup.h"
#include "main/map.h"
#include "main/propagation/prediction_graph.h"
#include "main/startup.h"
#include "main/startup_files.h"
#include "main/state.h"
#include "core/sunspot.h"
#include "tests/support/run_tool.h"
#include "tests/support/workdir.h"
#include "atlasgen/cty.h"
#include "atlasgen/regions.h"
#include "common/shapefile.h"

namespace hz {
namespace {

namespace fs = std::filesystem;
using test::ReadTestFile;
using test::RunTool;
using test::WorkDir;
using test::WriteTestFile;

const std::string kCtyDat = "/usr/share/hamradio-files/cty.dat";

std::string SourcePath(const std::string& rel) { return std::string(HZ_SOURCE_DIR) + "/" + rel; }
std::string Tool(const std::string& name) { return std::string(HZ_BIN_DIR) + "/" + name; }
std::string NaturalEarth() { return SourcePath("tools/map/naturalearth/naturalearth_lowres.shp"); }

std::string ReadPath(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Copies files of data/ into the current (temporary) directory.
void CopyData(std::initializer_list<const char*> names) {
  for (const char* n : names) WriteTestFile(n, ReadPath(SourcePath(std::string("data/") + n)));
}

std::vector<AtlasRecord> ReadAtlas() {
  RecordFile data(kAtlasDataFile, kAtlasRecordLength);
  std::vector<AtlasRecord> out;
  for (int n = 1; n <= data.Count(); ++n) out.push_back(AtlasRecord::FromBytes(data.Read(n)));
  return out;
}

std::vector<IndexEntry> ReadIndex() {
  auto in = OpenItems(kAtlasIndexFile);
  std::vector<IndexEntry> out;
  IndexEntry e;
  while (ReadIndexEntry(*in, e)) out.push_back(e);
  return out;
}

// The names the lookup lists for a call sign (or prefix) and a place text,
// with the atlas files of the current directory loaded as the main program
// loads them.
struct Lookup {
  StartupFiles files;
  Lookup() {
    LoadIndex(files);
    LoadCrossRef(files);
  }
  std::set<std::string> Names(std::string call, const std::string& place = "") const {
    UpperCase(call);
    SelectionList list;
    FindTargets(ReducePrefix(call, files.atlas.crossRef), place, files.atlas, list);
    std::set<std::string> names;
    for (const SelectionEntry& e : list.entries) {
      size_t blank = e.text.find(' ');
      names.insert(blank == std::string::npos ? "" : e.text.substr(blank + 1));
    }
    return names;
  }
};

// ---------------------------------------------------------------------------
// The delivered atlas

TEST(DeliveredAtlas, RecordsIndexAndNumbersAgree) {
  WorkDir dir;
  CopyData({kAtlasDataFile, kAtlasIndexFile});
  std::vector<AtlasRecord> recs = ReadAtlas();
  std::vector<IndexEntry> index = ReadIndex();
  ASSERT_GT(recs.size(), 400u);
  ASSERT_EQ(index.size(), recs.size()) << "every delivered record is indexed";
  for (size_t k = 0; k < recs.size(); ++k) {
    const AtlasRecord& r = recs[k];
    SCOPED_TRACE(std::string(r.prefixes()) + std::string(r.placeName()));
    EXPECT_EQ(r.recordNumberValue(), static_cast<float>(k + 1));
    EXPECT_TRUE(IsIndexedRecord(r));
    EXPECT_EQ(r.Field(kSortKeyField), SortKeyOf(r.prefixes()));
    std::string name(r.placeName());
    EXPECT_EQ(name, FitField(name, 25));
    EXPECT_FALSE(std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; }));
    EXPECT_LE(std::fabs(r.latValue()), 90.0f);
    EXPECT_LE(std::fabs(r.lonValue()), 180.0f);
    EXPECT_EQ(r.offsetFlag(), OffsetFlagOf(r.utcOffset()));
    // The index entry carries the record's own fields, commas restored.
    EXPECT_EQ(index[k].prefixes, TrimRight(r.prefixes()));
    EXPECT_EQ(index[k].name, TrimRight(r.placeName()));
    EXPECT_EQ(index[k].recordNumber, static_cast<float>(k + 1));
  }
}

TEST(DeliveredAtlas, IsWhatTheEditorsResortMakesOfIt) {
  WorkDir dir;
  CopyData({kAtlasDataFile, kAtlasIndexFile});
  const std::string data = ReadTestFile(kAtlasDataFile), index = ReadTestFile(kAtlasIndexFile);
  ResortResult r = ResortAtlas();
  EXPECT_EQ(r.dropped, 0);
  EXPECT_EQ(ReadTestFile(kAtlasDataFile), data) << "the records are already in sort order and numbered";
  EXPECT_EQ(ReadTestFile(kAtlasIndexFile), index);
}

TEST(DeliveredAtlas, CrossReferenceFileHasItsFortyFiveLines) {
  WorkDir dir;
  CopyData({kCrossRefFile});
  const std::string text = ReadTestFile(kCrossRefFile);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kCrossRefLines);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), kCrossRefLines);
  auto in = OpenItems(kCrossRefFile);
  CrossRefTable t = ReadCrossRefTable(*in, kCrossRefLines);
  EXPECT_TRUE(in->NoMoreItems());
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE(k);
    const std::string line(t.Line(k));
    ASSERT_FALSE(line.empty());
    EXPECT_NE(line[0], ' ');
    EXPECT_EQ(line.find(','), std::string::npos);
    EXPECT_EQ(line.find('"'), std::string::npos);
  }
  // Parallel "from" and "to" lines hold the same number of codes.
  EXPECT_EQ(CodesOf(t.Line(1), 2).size(), CodesOf(t.Line(2), 2).size());
  EXPECT_EQ(CodesOf(t.Line(7), 3).size(), CodesOf(t.Line(8), 3).size());
  for (int k = 10; k <= kCrossRefLines; ++k) EXPECT_EQ(t.Line(k), "!") << "line " << k;
}

// Call signs and what the delivered atlas lists for them: a region for the
// countries with regions, the entity alone for the others, the island for a
// 4-character code.
TEST(DeliveredAtlas, CallSignsFindTheirRecords) {
  WorkDir dir;
  CopyData({kAtlasDataFile, kAtlasIndexFile, kCrossRefFile});
  Lookup lookup;
  const std::vector<std::pair<std::string, std::set<std::string>>> cases = {
      {"VE3ABC", {"ONTARIO"}},
      {"VA7XYZ", {"BRITISH COLUMBIA"}},
      {"VO1AA", {"NEWFOUNDLAND"}},
      {"CY2AB", {"LABRADOR"}},
      {"K6ABC", {"CALIFORNIA"}},
      {"N2XYZ", {"NEW JERSEY", "NEW YORK"}},
      {"AA8ZZ", {"MICHIGAN", "OHIO", "WEST VIRGINIA"}},
      {"KH6ABC", {"HAWAII"}},
      {"AL7X", {"ALASKA"}},
      {"JE3XX", {"KINKI (OSAKA)"}},
      {"7K1ABC", {"KANTO (TOKYO)"}},
      {"BG4ABC", {"CHINA 4 SHANGHAI"}},
      {"B1A", {"CHINA 1 BEIJING"}},
      {"PU2ABC", {"BRAZIL 2 SAO PAULO"}},
      {"PY0FF", {"FERNANDO DE NORONHA"}},
      {"VK6ABC", {"WESTERN AUSTRALIA"}},
      {"VK9NS", {"NORFOLK ISLAND"}},
      {"UA9ABC", {"URALS & W. SIBERIA", "ASIATIC RUSSIA", "EUROPEAN RUSSIA"}},  // UA9F, UA9G are European
      {"RA0ABC", {"E. SIBERIA & FAR EAST"}},
      {"UA3ABC", {"EUROPEAN RUSSIA"}},
      {"RA2AB", {"KALININGRAD"}},
      {"DL1ABC", {"FED. REP. OF GERMANY"}},
      {"G4ABC", {"ENGLAND"}},
      {"M0ABC", {"ENGLAND"}},
      {"GW4ABC", {"WALES"}},
      {"EA4ABC", {"SPAIN"}},
      {"EA8AB", {"CANARY ISLANDS"}},
      {"F5ABC", {"FRANCE"}},
      {"I2ABC", {"ITALY"}},
      {"IT9ABC", {"SICILY"}},
      {"4X1AB", {"ISRAEL"}},
      {"VP2EA", {"ANGUILLA"}},
      {"XF4X", {"REVILLAGIGEDO"}},
      {"CE0YAB", {"EASTER ISLAND"}},
      {"HB0AB", {"LIECHTENSTEIN"}},
      // Entities the country file knows only by whole calls: a call it does
      // not list whole is the entity of its prefix (3D2RPI is Fiji, a GM call
      // Scotland); the islands are found by name.
      {"3D2AB", {"FIJI"}},
      {"3D2RPI", {"FIJI"}},
      {"3D2CAB", {"FIJI"}},
      {"GM4ABC", {"SCOTLAND"}},
      {"MM0AMW", {"SCOTLAND"}},
      {"VP6DB", {"PITCAIRN ISLAND"}},
      // Every call-area digit of a two-letter block, not only the one the
      // fixed rules happen to turn into the entity's key (LU1 gives L1).
      {"LU7ADC", {"ARGENTINA"}},
      {"LU1ABC", {"ARGENTINA"}},
      {"LU0A", {"ARGENTINA"}},
      {"LT5A", {"ARGENTINA"}},
      {"LQ5A", {"ARGENTINA"}},
      {"LO7E", {"ARGENTINA"}},
      {"LS5H", {"ARGENTINA"}},
      {"LV7C", {"ARGENTINA"}},
      {"LU9W", {"ARGENTINA"}},
      {"L25ABC", {"ARGENTINA"}},
      {"AY8X", {"ARGENTINA"}},
      // Three characters shared by an entity's calls and island codes that
      // no list could keep: both are listed, neither is lost.
      {"RC2A", {"EUROPEAN RUSSIA", "KALININGRAD", "URALS & W. SIBERIA", "ASIATIC RUSSIA", "E. SIBERIA & FAR EAST"}},
      {"RC2FA", {"EUROPEAN RUSSIA", "KALININGRAD", "URALS & W. SIBERIA", "ASIATIC RUSSIA", "E. SIBERIA & FAR EAST"}},
      {"RU2FA", {"KALININGRAD"}},
      {"UA9FAR", {"EUROPEAN RUSSIA", "URALS & W. SIBERIA", "ASIATIC RUSSIA"}},
      {"RA9FAM", {"EUROPEAN RUSSIA", "URALS & W. SIBERIA", "ASIATIC RUSSIA"}},
      {"RQ9F", {"EUROPEAN RUSSIA", "URALS & W. SIBERIA", "ASIATIC RUSSIA"}},
      {"RA8GAB", {"EUROPEAN RUSSIA", "URALS & W. SIBERIA", "ASIATIC RUSSIA"}},
      {"UA9XAB", {"EUROPEAN RUSSIA"}},
      {"R9FAB", {"EUROPEAN RUSSIA"}},
      {"IW0ABC", {"ITALY", "SARDINIA"}},
      {"IW0VAB", {"ITALY", "SARDINIA"}},
      {"IW1ABC", {"ITALY"}},
      {"FT1AY",
       {"FRANCE", "JUAN DE NOVA, EUROPA", "GLORIOSO ISLANDS", "TROMELIN ISLAND", "CROZET ISLAND",
        "KERGUELEN ISLANDS", "AMSTERDAM & ST. PAUL IS.", "ANTARCTICA"}},
      {"TX0AB", {"FRANCE"}},
      {"PP0AB", {"BRAZIL", "FERNANDO DE NORONHA", "ST. PETER & ST. PAUL", "TRINDADE & MARTIM VAZ"}},
      {"ZW0RA", {"BRAZIL", "FERNANDO DE NORONHA", "ST. PETER & ST. PAUL", "TRINDADE & MARTIM VAZ"}},
      {"BN9AB", {"TAIWAN", "PRATAS ISLAND", "SPRATLY ISLANDS"}},
      {"E51AB", {"SOUTH COOK ISLANDS"}},
      {"3Y7AB", {"ANTARCTICA"}},
  };
  for (const auto& [call, names] : cases) EXPECT_EQ(lookup.Names(call), names) << call;
}

// Portable calls as they appear in the super-check-partial list of Debian's
// hamradio-files (MASTER.SCP): a prefix before or after the call names the
// country worked from, an operating addition does not, a lone digit is the
// new call area.
TEST(DeliveredAtlas, PortableCallsFindTheCountryTheyAreWorkedFrom) {
  WorkDir dir;
  CopyData({kAtlasDataFile, kAtlasIndexFile, kCrossRefFile});
  Lookup lookup;
  const std::set<std::string> w4 = {"ALABAMA", "FLORIDA", "GEORGIA", "KENTUCKY", "NORTH CAROLINA",
                                    "SOUTH CAROLINA", "TENNESSEE", "VIRGINIA"};
  const std::vector<std::pair<std::string, std::set<std::string>>> cases = {
      {"4L/DL2JRM", {"GEORGIA"}},
      {"5B/G3RWF", {"CYPRUS"}},
      {"6Y/VE4GV", {"JAMAICA"}},
      {"9A/S53BB/P", {"CROATIA"}},
      {"CT7/DL6IAK/P", {"PORTUGAL"}},
      {"EA8/DK1RI/P", {"CANARY ISLANDS"}},
      {"EA1/HB9AFH/P", {"SPAIN"}},
      {"AE4X/KP4", {"PUERTO RICO"}},
      {"AF1R/KH6", {"HAWAII"}},
      {"K9VV/KP2", {"US VIRGIN ISLANDS"}},
      {"KB2YYC/TI", {"COSTA RICA"}},
      {"KC6OAV/DU1", {"PHILIPPINES"}},
      {"K2NV/VE3", {"ONTARIO"}},
      {"IT9JCB/PP1", {"BRAZIL 1 RIO DE JANEIRO"}},
      {"G8ERJ/W4", w4},
      {"AL7KT/W4", w4},
      {"AA8R/4", w4},
      {"AA2IL/6", {"CALIFORNIA"}},
      {"7J1ADJ/6", {"KYUSHU/OKINAWA"}},
      {"4X5KE/2", {"ISRAEL"}},
      {"W1AW/VP2E", {"ANGUILLA"}},
      {"2E0HSP/P", {"ENGLAND"}},
      {"DL6NBC/A", {"FED. REP. OF GERMANY"}},
      {"G4ABC/MM", {"ENGLAND"}},
      {"DL1ABC/QRP", {"FED. REP. OF GERMANY"}},
  };
  for (const auto& [call, names] : cases) EXPECT_EQ(lookup.Names(call), names) << call;
}

// The cities of Natural Earth: found by name, each with its own position and
// its country's prefix and zone; never listed for a call sign.
TEST(DeliveredAtlas, CitiesAreFoundByNameAndNeverByACall) {
  WorkDir dir;
  CopyData({kAtlasDataFile, kAtlasIndexFile, kCrossRefFile});
  Lookup lookup;
  std::map<std::string, AtlasRecord> byName;
  for (const AtlasRecord& r : ReadAtlas())
    if (r.bytes[0] == kPlaceOnly) byName[TrimRight(r.placeName())] = r;
  const struct {
    const char* name;
    const char* prefix;
    const char* zone;
    float lat, lon;  // stored: west positive
  } cities[] = {
      {"LONDON", "G", "14", 51.5f, 0.12f},     {"SYDNEY", "VK2", "30", -33.87f, -151.21f},
      {"MOSCOW", "UA", "16", 55.75f, -37.61f}, {"TOKYO", "JA1", "25", 35.69f, -139.75f},
      {"NEW YORK", "W2", "05", 40.72f, 74.0f}, {"VANCOUVER", "VE7", "03", 49.28f, 123.12f},
      {"PARIS", "F", "14", 48.86f, -2.35f},    {"GENEVA", "HB", "14", 46.21f, -6.14f},
  };
  for (const auto& c : cities) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(byName.count(c.name));
    const AtlasRecord& r = byName[c.name];
    EXPECT_EQ(TrimRight(r.prefixes()), std::string(1, kPlaceOnly) + c.prefix);
    EXPECT_EQ(r.cqZone(), c.zone);
    EXPECT_NEAR(r.latValue(), c.lat, 0.01);
    EXPECT_NEAR(r.lonValue(), c.lon, 0.01);
    EXPECT_EQ(r.listingMark(), ' ');
    EXPECT_TRUE(IsIndexedRecord(r));
    EXPECT_EQ(lookup.Names("", c.name).count(c.name), 1u);
  }
  // TOKYO: the city and the call area named after it.
  EXPECT_EQ(lookup.Names("", "TOKYO"), (std::set<std::string>{"TOKYO", "KANTO (TOKYO)"}));
  EXPECT_EQ(lookup.Names("", "COPENHAGEN"), std::set<std::string>{"KOBENHAVN (COPENHAGEN)"});
  // No call of any prefix of the atlas lists a city, nor a prefix alone.
  StartupFiles files;
  LoadIndex(files);
  LoadCrossRef(files);
  int calls = 0;
  for (const AtlasRecord& r : ReadAtlas()) {
    if (r.bytes[0] == kPlaceOnly) continue;
    std::string list = TrimRight(r.prefixes());
    for (size_t start = 0; start < list.size();) {
      size_t end = list.find_first_of(",-", start);
      if (end == std::string::npos) end = list.size();
      const std::string p = list.substr(start, end - start);
      start = end + 1;
      for (const std::string& call : {p, p + "1ABC", p + "AB", p + "/P"}) {
        SelectionList sel;
        FindTargets(ReducePrefix(call, files.atlas.crossRef), "", files.atlas, sel);
        for (const SelectionEntry& e : sel.entries) EXPECT_NE(e.text[0], kPlaceOnly) << call << " " << e.text;
        ++calls;
      }
    }
  }
  EXPECT_GT(calls, 1000);
}

// An entity known only by whole calls shows them as the country file writes
// them ("=3D2R") and is found by its name, never by a call.
TEST(DeliveredAtlas, EntitiesKnownOnlyByWholeCallsAreFoundByName) {
  WorkDir dir;
  CopyData({kAtlasDataFile, kAtlasIndexFile, kCrossRefFile});
  Lookup lookup;
  for (const char* name : {"ROTUMA ISLAND", "CONWAY REEF", "SHETLAND ISLANDS", "DUCIE ISLAND", "BOUVET"})
    EXPECT_EQ(lookup.Names("", name).count(name), 1u) << name;
  std::map<std::string, std::string> prefixes;
  for (const AtlasRecord& r : ReadAtlas()) prefixes[TrimRight(r.placeName())] = TrimRight(r.prefixes());
  EXPECT_EQ(prefixes["ROTUMA ISLAND"].substr(0, 6), "=3D2R,");
  EXPECT_EQ(prefixes["SHETLAND ISLANDS"][0], '=');
  EXPECT_EQ(prefixes["SCOTLAND"], "GM,GS,2A,2M");
}

TEST(DeliveredAtlas, NamesWithCommasComeBackWithTheirCommas) {
  WorkDir dir;
  CopyData({kAtlasDataFile, kAtlasIndexFile, kCrossRefFile});
  const std::string index = ReadTestFile(kAtlasIndexFile);
  EXPECT_NE(index.find(",JUAN DE NOVA^ EUROPA,"), std::string::npos);
  Lookup lookup;
  EXPECT_EQ(lookup.Names("", "nova, eu"), std::set<std::string>{"JUAN DE NOVA, EUROPA"});
}

// A region record sorts next to its country: the regions whose prefixes begin
// like the country's first prefix follow the country's record directly.
TEST(DeliveredAtlas, RegionsSortNextToTheirCountry) {
  WorkDir dir;
  CopyData({kAtlasDataFile});
  std::vector<AtlasRecord> recs = ReadAtlas();
  auto names = [&](size_t k) { return TrimRight(recs[k].placeName()); };
  const std::vector<std::pair<std::string, std::string>> countries = {
      {"UNITED STATES OF AMERICA", "W"}, {"CANADA", "VE"}, {"AUSTRALIA", "VK"}, {"JAPAN", "JA"},
      {"CHINA", "BY"},                   {"BRAZIL", "PY"}};
  for (const auto& [country, stem] : countries) {
    SCOPED_TRACE(country);
    size_t at = 0;
    while (at < recs.size() && names(at) != country) ++at;
    ASSERT_LT(at, recs.size());
    EXPECT_EQ(std::string(recs[at].prefixes()).substr(0, stem.size()), stem);
    // Every following record with the stem and a call-area digit is a region
    // of the same country (same continent, not a separate entity of its own).
    size_t regions = 0;
    for (size_t k = at + 1; k < recs.size(); ++k) {
      std::string p(recs[k].prefixes());
      if (p.substr(0, stem.size()) != stem || !IsDigit(p[stem.size()])) break;
      ++regions;
    }
    EXPECT_GE(regions, 8u);
  }
}

TEST(DeliveredAtlas, ListingMarksSeparateTheGroupsOfTheChart) {
  WorkDir dir;
  CopyData({kAtlasDataFile});
  std::vector<AtlasRecord> all = ReadAtlas(), recs;
  // The chart passes over the place-only records of the cities; they carry no
  // mark and the marks of the others are laid out as if they were not there.
  for (const AtlasRecord& r : all) {
    if (r.bytes[0] == kPlaceOnly) {
      EXPECT_EQ(r.listingMark(), ' ');
      continue;
    }
    recs.push_back(r);
  }
  ASSERT_LT(recs.size(), all.size());
  int newPages = 0;
  EXPECT_EQ(recs[0].listingMark(), ' ');
  for (size_t k = 1; k < recs.size(); ++k) {
    char mark = recs[k].listingMark();
    EXPECT_TRUE(mark == ' ' || mark == '#' || mark == '%') << k + 1;
    bool digitNow = IsDigit(recs[k].prefixes()[0]), digitBefore = IsDigit(recs[k - 1].prefixes()[0]);
    if (digitNow && !digitBefore) {
      EXPECT_EQ(mark, '%') << "the digit prefixes start a new page";
    } else if (recs[k].prefixes()[0] != recs[k - 1].prefixes()[0]) {
      EXPECT_EQ(mark, '#') << k + 1;
    }
    newPages += mark == '%';
  }
  EXPECT_EQ(newPages, 1);
}

// ---------------------------------------------------------------------------
// The other delivered files

TEST(DeliveredFiles, HomeRecordReadsBackWithAllItsLines) {
  WorkDir dir;
  CopyData({kHomeFile});
  const std::string text = ReadTestFile(kHomeFile);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kHomeLinesEditor);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), kHomeLinesEditor);
  HomeRecord r = LoadHomeRecord(kHomeLinesEditor);
  EXPECT_EQ(HomeRecordText(r), text) << "written the way the home editor writes it";
  EXPECT_EQ(r.minElevation, 3.0f);
  EXPECT_EQ(r.callSign, "N0CALL");
  EXPECT_EQ(r.homeLatitude, r.latitude);
  EXPECT_EQ(r.homeLongitude, r.longitude);
  EXPECT_NEAR(r.homeLatitude, 39.95, 1e-4);
  EXPECT_NEAR(r.homeLongitude, -75.1667, 1e-4);
  EXPECT_LE(r.callSign.size() + r.qth.size(), 26u) << "the header line has room for 26 characters";
  for (const AntennaLine& a : r.antennas) {
    EXPECT_TRUE(a.polarization == "H" || a.polarization == "V");
    EXPECT_GT(a.height, 0.0f);
  }
}

TEST(DeliveredFiles, SunspotNumberAndFirstRunFlag) {
  WorkDir dir;
  CopyData({kSunspotFile, kMainConfigFile});
  const std::string sunspot = ReadTestFile(kSunspotFile);
  float n = SunspotFromFileText(sunspot);
  EXPECT_GT(n, 0.0f);
  EXPECT_EQ(sunspot, SunspotFileText(static_cast<int>(n)));
  EXPECT_EQ(ReadTestFile(kMainConfigFile), "N\r\n");
  EXPECT_EQ(ReadMainConfig(), "N");
}

// The two map pictures, put where the main program puts them, cover the map
// viewport exactly and draw in none of the colours drawn over them.
TEST(DeliveredFiles, MapPicturesFillTheMapViewportExactly) {
  WorkDir dir;
  CopyData({kMapSouth, kMapNorth});
  Picture south = LoadPictureImage(kMapSouth), north = LoadPictureImage(kMapNorth);
  EXPECT_EQ(south.width, 620);
  EXPECT_EQ(north.width, 620);
  EXPECT_EQ(south.height + north.height, 264);

  HeadlessDevice device;
  Pc pc(device);
  pc.SetMode(ScreenMode::kEga350);
  MainState state;
  DrawMapFrame(state, pc);
  pc.ResetViewport();
  pc.ResetWindow();
  pc.FillBox(0, 0, 639, 349, 5);  // a colour the pictures never use
  const std::vector<std::uint8_t> before = pc.Pixels();
  SelectMapView(state, pc);
  pc.PutPicture(-180, -90, south);
  pc.PutPicture(-180, -1, north);
  const std::vector<std::uint8_t>& after = pc.Pixels();
  std::set<int> colours;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      size_t i = static_cast<size_t>(y) * 640 + x;
      bool inside = x >= kMapLeft && x <= kMapRight && y >= kMapTop && y <= kMapBottom;
      if (inside) {
        ASSERT_NE(after[i], 5) << "pixel " << x << "," << y << " left uncovered";
        colours.insert(after[i]);
      } else {
        ASSERT_EQ(after[i], before[i]) << "pixel " << x << "," << y << " outside the map changed";
      }
    }
  for (int overlay : {0, 4, 14, 15}) EXPECT_EQ(colours.count(overlay), 0u) << "colour " << overlay;
  // Land and sea where they are: the world window's own mapping finds them.
  auto at = [&](double lon, double lat) { return pc.Point(lon, lat); };
  EXPECT_EQ(at(2.5, 47), 2) << "France";
  EXPECT_EQ(at(-100, 40), 2) << "North America";
  EXPECT_EQ(at(-145, -12), 1) << "the Pacific";
  EXPECT_EQ(at(-40, 20), 1) << "the Atlantic";
}

TEST(DeliveredFiles, LandOutlinesHoldTheCountriesWithTheirCoastsAndBorders) {
  const LandOutline land = DecodeLandOutline(ReadPath(SourcePath("data/hzntland.dat")));
  ASSERT_GT(land.rings.size(), 250u);
  std::map<EdgeKind, int> kinds;
  double south = 0, west = 0, east = 0;
  for (const OutlineRing& ring : land.rings)
    for (const OutlinePoint& p : ring) {
      ++kinds[p.next];
      south = std::min(south, double(p.lat));
      west = std::min(west, double(p.lon));
      east = std::max(east, double(p.lon));
    }
  EXPECT_GT(kinds[EdgeKind::kCoast], 4000);
  EXPECT_GT(kinds[EdgeKind::kBorder], 1000);
  // Antarctica's cut along the south pole and the countries cut at the date
  // line are no lines on the globe.
  EXPECT_GT(kinds[EdgeKind::kNone], 3);
  EXPECT_EQ(south, -90);
  EXPECT_EQ(west, -180);
  EXPECT_EQ(east, 180);
}

TEST(LandGenerator, MarksSharedEdgesAsBordersAndTheDateLineCutAsNone) {
  // Two squares sharing an edge, one of them cut at the date line.
  std::string shp(100, '\0');
  auto be32 = [&](std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) shp += static_cast<char>((v >> s) & 0xFF);
  };
  auto le32 = [&](std::uint32_t v) {
    for (int s = 0; s < 32; s += 8) shp += static_cast<char>((v >> s) & 0xFF);
  };
  auto dbl = [&](double d) {
    std::uint64_t v;
    std::memcpy(&v, &d, sizeof v);
    for (int s = 0; s < 64; s += 8) shp += static_cast<char>((v >> s) & 0xFF);
  };
  shp[2] = 0x27;
  shp[3] = 0x0A;
  const std::vector<std::vector<std::pair<double, double>>> polys = {
      {{170, 0}, {170, 10}, {180, 10}, {180, 0}, {170, 0}},
      {{160, 0}, {160, 10}, {170, 10}, {170, 0}, {160, 0}},
  };
  int number = 1;
  for (const auto& poly : polys) {
    const std::uint32_t words = static_cast<std::uint32_t>((44 + 4 + poly.size() * 16) / 2);
    be32(static_cast<std::uint32_t>(number++));
    be32(words);
    le32(5);
    for (int k = 0; k < 4; ++k) dbl(0);
    le32(1);
    le32(static_cast<std::uint32_t>(poly.size()));
    le32(0);
    for (const auto& [lon, lat] : poly) {
      dbl(lon);
      dbl(lat);
    }
  }
  test::WorkDir dir;
  WriteTestFile("two.shp", shp);
  test::ToolRun run = RunTool(Tool("make-land"), {"two.shp", "."});
  ASSERT_EQ(run.status, 0) << run.err;
  const LandOutline land = DecodeLandOutline(ReadTestFile(kLandFile));
  ASSERT_EQ(land.rings.size(), 2u);
  ASSERT_EQ(land.rings[0].size(), 4u);  // the repeated first point dropped
  const std::vector<EdgeKind> first = {land.rings[0][0].next, land.rings[0][1].next, land.rings[0][2].next,
                                       land.rings[0][3].next};
  // 170,0 -> 170,10 is shared with the second square; 180,10 -> 180,0 is the cut.
  EXPECT_EQ(first, (std::vector<EdgeKind>{EdgeKind::kBorder, EdgeKind::kCoast, EdgeKind::kNone, EdgeKind::kCoast}));
  EXPECT_EQ(RunTool(Tool("make-land"), {"missing.shp", "."}).status, 1);
}

TEST(LandOutlineFile, RefusesWhatIsNotAWholeOutline) {
  LandOutline one;
  one.rings.push_back({{0, 0, EdgeKind::kCoast}, {10, 0, EdgeKind::kBorder}, {10, 10, EdgeKind::kNone}});
  const std::string good = EncodeLandOutline(one);
  const LandOutline back = DecodeLandOutline(good);
  ASSERT_EQ(back.rings.size(), 1u);
  EXPECT_EQ(back.rings[0][1].lon, 10);
  EXPECT_EQ(back.rings[0][1].next, EdgeKind::kBorder);
  struct Bad {
    std::string bytes;
    int code;
  };
  std::string offGlobe = good;
  offGlobe[8 + 2 + 2 + 2 + 2] = static_cast<char>(0xFF);  // latitude of the first point: 0x??FF
  offGlobe[8 + 2 + 2 + 2 + 3] = static_cast<char>(0x7F);
  std::string badKind = good;
  badKind[8 + 2 + 2 + 2 + 4] = 7;
  const Bad bad[] = {
      {"", kBadFileMode},
      {"HZNTLANX" + good.substr(8), kBadFileMode},
      {good.substr(0, good.size() - 1), kInputPastEnd},
      {good + "x", kBadFileMode},
      {offGlobe, kValueOutOfRange},
      {badKind, kValueOutOfRange},
  };
  for (const Bad& b : bad) {
    try {
      DecodeLandOutline(b.bytes);
      ADD_FAILURE() << "accepted " << b.bytes.size() << " bytes";
    } catch (const FileError& e) {
      EXPECT_EQ(e.code, b.code) << e.Describe();
      EXPECT_EQ(e.file, kLandFile);
    }
  }
}

// The background of the 24-hour graph: the whole 640 by 200 screen; colour 5
// under every cell the program writes its hour labels and legend into (so
// they land on it cleanly), the plotting area over x 72 to 567 and y 39 to
// 157 in other colours (the curves show on it), its grid every 5 MHz and
// every two hours, and a key in the curves' colours at the right.
TEST(DeliveredFiles, PredictionBackgroundLeavesTheProgramsCellsOnColour5) {
  WorkDir dir;
  CopyData({kPredictionBackground});
  const Picture p = LoadPictureImage(kPredictionBackground);
  ASSERT_EQ(p.width, 640);
  ASSERT_EQ(p.height, 200);
  const auto at = [&](int x, int y) { return p.pixels[static_cast<size_t>(y) * 640 + x]; };
  // Cells of 8 by 8 pixels, rows and columns from 1; the frame through x 0
  // is the program's own.
  const auto cellOnColour5 = [&](int row, int col) {
    for (int y = (row - 1) * 8; y < row * 8; ++y)
      for (int x = std::max(1, (col - 1) * 8); x < col * 8; ++x)
        if (at(x, y) != 5) return false;
    return true;
  };
  for (int col = 10; col <= 71; ++col) EXPECT_TRUE(cellOnColour5(4, col)) << "row 4, column " << col;
  for (int row = 10; row <= 17; ++row)
    for (int col = 1; col <= 6; ++col) EXPECT_TRUE(cellOnColour5(row, col)) << "row " << row << ", column " << col;
  for (int y = 39; y <= 157; ++y)
    for (int x = 72; x <= 567; ++x) ASSERT_NE(at(x, y), 5) << x << "," << y;
  const int plot = at(300, 41);
  const auto marked = [&](int x, int y) { return at(x, y) != plot; };
  for (int mhz = 5; 170 - 4 * mhz >= 39; mhz += 5) {
    int grid = 0;
    for (int x = 100; x <= 540; ++x) grid += marked(x, 170 - 4 * mhz);
    EXPECT_GT(grid, 100) << mhz << " MHz";
  }
  for (int i = 0; i <= 12; ++i) {
    int grid = 0;
    for (int y = 45; y <= 150; ++y) grid += marked(80 + 40 * i, y);
    EXPECT_GT(grid, 30) << "x " << 80 + 40 * i;
  }
  std::set<int> key;
  for (int y = 39; y <= 157; ++y)
    for (int x = 570; x <= 638; ++x) key.insert(at(x, y));
  for (int colour : {12, 14, 15}) EXPECT_EQ(key.count(colour), 1u) << "colour " << colour;
}

// ---------------------------------------------------------------------------
// The atlas generator on small country files

constexpr const char* kFixtureCty =
    "Longland:                 14:  27:  EU:   50.00:   -10.00:    -1.0:  QA:\n"
    "    QA,QB,QC,QD,QE,QF,QG,QH,QI,QJ,QK,QL,QM,QN,QO,QP,QR,QS,QT,QU,QV,QW,QX,QY,QZ,\n"
    "    4Q;\n"
    "Small Isle:               14:  27:  EU:   51.00:   -11.00:    -1.0:  QA0X:\n"
    "    QA0X,QB0X,QC0X;\n"
    "Comma Isles, North:       31:  65:  OC:  -17.00:   180.00:    12.0:  3Q:\n"
    "    3Q;\n"
    "Dateline East:            32:  56:  OC:  -17.50:  -180.00:   -12.0:  3R:\n"
    "    3R;\n"
    "The Extraordinarily Long Named Islands: 12:  14:  SA:  -60.00:   45.00:     3.0:  3S:\n"
    "    3S;\n"
    "Regionia:                 11:  15:  SA:  -10.00:    50.00:     3.0:  JQ:\n"
    "    JQ,JR;\n";

constexpr const char* kFixtureRegions =
    "entity JQ\n"
    "# key | prefixes | name | latitude | longitude | CQ | UTC | areas\n"
    "JQ1 | JQ1,JR1 | REGIONIA NORTH | -5.00 | -50.00 | 11 | -3 | 1\n"
    "JQ2 | JQ2,JR2 | REGIONIA SOUTH | -15.00 | -52.00 | 11 | -3 | 2\n";

struct FixtureAtlas {
  WorkDir dir;
  test::ToolRun run;
  explicit FixtureAtlas(const std::string& cty = kFixtureCty, const std::string& regions = kFixtureRegions) {
    WriteTestFile("cty.dat", cty);
    fs::create_directory("regions");
    WriteTestFile("regions/regions-fixture.txt", regions);
    run = RunTool(Tool("make-atlas"), {"cty.dat", "regions", "."});
  }
  AtlasRecord Named(const std::string& name) {
    for (const AtlasRecord& r : ReadAtlas())
      if (TrimRight(r.placeName()) == name) return r;
    ADD_FAILURE() << "no record " << name;
    return {};
  }
};

TEST(AtlasGenerator, ListsStayWithinTwelveCharactersAndStillFindTheEntity) {
  FixtureAtlas a;
  ASSERT_EQ(a.run.status, 0) << a.run.err;
  // Longland's 26 prefixes and Small Isle's three codes (14 characters) do
  // not fit 12; the lists keep what the lookup needs.
  for (const AtlasRecord& r : ReadAtlas()) EXPECT_NE(r.prefixes()[0], ' ');
  EXPECT_EQ(a.Named("LONGLAND").prefixes().substr(0, 3), "QA,");
  EXPECT_EQ(a.Named("SMALL ISLE").prefixes().substr(0, 5), "QA0X,") << "the primary prefix first";
  Lookup lookup;
  for (const char* call : {"QA1ABC", "QN5XY", "QZ9Z", "4Q2AB"})
    EXPECT_EQ(lookup.Names(call), std::set<std::string>{"LONGLAND"}) << call;
  EXPECT_EQ(lookup.Names("QA0XAB"), std::set<std::string>{"SMALL ISLE"});
}

TEST(AtlasGenerator, NamesAreUpperCaseCutToTheFieldAndKeepTheirCommas) {
  FixtureAtlas a;
  ASSERT_EQ(a.run.status, 0) << a.run.err;
  EXPECT_EQ(std::string(a.Named("THE EXTRAORDINARILY LONG").placeName()), "THE EXTRAORDINARILY LONG ");
  EXPECT_NE(ReadTestFile(kAtlasIndexFile).find("COMMA ISLES^ NORTH"), std::string::npos);
  Lookup lookup;
  EXPECT_EQ(lookup.Names("3Q1AB"), std::set<std::string>{"COMMA ISLES, NORTH"});
}

TEST(AtlasGenerator, EntitiesOnTheDateLineKeepTheirSide) {
  FixtureAtlas a;
  ASSERT_EQ(a.run.status, 0) << a.run.err;
  AtlasRecord west = a.Named("COMMA ISLES, NORTH"), east = a.Named("DATELINE EAST");
  EXPECT_EQ(std::string(west.lonText()), " 180    ");  // stored positive west
  EXPECT_EQ(std::string(east.lonText()), "-180    ");
  EXPECT_EQ(west.lonValue(), 180.0f);
  EXPECT_EQ(east.lonValue(), -180.0f);
  // UTC offsets east positive: 12 h west of UTC is -12.0 and flagged.
  EXPECT_EQ(std::string(west.utcOffset()), "-12.0");
  EXPECT_EQ(west.offsetFlag(), 'Y');
  EXPECT_EQ(std::string(east.utcOffset()), "+12.0");
  EXPECT_EQ(east.offsetFlag(), 'N');
}

TEST(AtlasGenerator, RegionRecordsSortNextToTheirCountryAndTakeTheirCalls) {
  FixtureAtlas a;
  ASSERT_EQ(a.run.status, 0) << a.run.err;
  std::vector<AtlasRecord> recs = ReadAtlas();
  size_t at = 0;
  while (at < recs.size() && TrimRight(recs[at].placeName()) != "REGIONIA") ++at;
  ASSERT_LT(at + 2, recs.size());
  EXPECT_EQ(TrimRight(recs[at + 1].placeName()), "REGIONIA NORTH");
  EXPECT_EQ(TrimRight(recs[at + 2].placeName()), "REGIONIA SOUTH");
  EXPECT_EQ(recs[at + 1].lonValue(), 50.0f) << "the table's east-negative longitude stored positive west";
  Lookup lookup;
  EXPECT_EQ(lookup.Names("JR2ABC"), std::set<std::string>{"REGIONIA SOUTH"});
  EXPECT_EQ(lookup.Names("JQ1A"), std::set<std::string>{"REGIONIA NORTH"});
}

// Southland's key is Y1 (its YU calls begin the island's YU1Z); the fixed
// rules turn YV1AB into Y1 as well, but YV7AB into Y7, so the block YV needs
// its own code for the other call-area digits.
TEST(AtlasGenerator, EveryCallAreaDigitOfATwoLetterBlockFindsItsEntity) {
  FixtureAtlas a(std::string(kFixtureCty) +
                 "Southland:                13:  14:  SA:  -32.50:    62.13:     3.0:  YU:\n"
                 "    Y1,Y2,YU,YV,YW;\n"
                 "Ice Isle:                 13:  73:  SA:  -63.00:    58.00:     3.0:  YU1Z:\n"
                 "    YU1Z;\n");
  ASSERT_EQ(a.run.status, 0) << a.run.err;
  Lookup lookup;
  for (const char* call : {"YV1AB", "YV7AB", "YW0AB", "YU5AB", "YU1AB", "Y25AB"})
    EXPECT_EQ(lookup.Names(call), std::set<std::string>{"SOUTHLAND"}) << call;
  EXPECT_EQ(lookup.Names("YU1ZA"), std::set<std::string>{"ICE ISLE"});
}

// Three characters under which island codes lie that the island's list has
// no room for, while the other calls of those characters belong to a
// country: the calls list both. Middleland's list already holds a text that
// lists both (YA); Eastland's range YE-YG does not list YF5, so its list
// gets the text YF5. Highland's prefix YK9 holds Westland's YK9G and YK9X
// as Asiatic Russia's UA9 holds the European UA9F and UA9G.
TEST(AtlasGenerator, ABeginningSharedWithIslandCodesListsTheCountryAndTheIsland) {
  FixtureAtlas a(std::string(kFixtureCty) +
                 "Middleland:               15:  28:  EU:   45.00:   -12.00:    -1.0:  YA:\n"
                 "    YA,YB;\n"
                 "Rock Isle:                15:  28:  EU:   46.00:   -13.00:    -1.0:  YA5R:\n"
                 "    YA5R,YA5S,YA5T,YA5U;\n"
                 "Eastland:                 14:  27:  EU:   50.00:   -10.00:    -1.0:  YD:\n"
                 "    YD,YE,YF,YG;\n"
                 "Reef Isle:                14:  27:  EU:   51.00:   -11.00:    -1.0:  YF5R:\n"
                 "    YF5R,YF5S,YF5T,YF5U;\n"
                 "Westland:                 16:  29:  EU:   55.00:   -40.00:    -3.0:  YK:\n"
                 "    YK,YL,YK9F,YK9G,YK9X;\n"
                 "Highland:                 17:  30:  AS:   55.00:   -70.00:    -6.0:  YM:\n"
                 "    YM,YK9;\n");
  ASSERT_EQ(a.run.status, 0) << a.run.err;
  EXPECT_EQ(TrimRight(a.Named("EASTLAND").prefixes()), "YD,YF5,YE-YG");
  Lookup lookup;
  const std::vector<std::pair<std::string, std::set<std::string>>> cases = {
      {"YA5AB", {"MIDDLELAND", "ROCK ISLE"}}, {"YA5UX", {"MIDDLELAND", "ROCK ISLE"}},
      {"YA5SX", {"ROCK ISLE"}},               {"YA1AB", {"MIDDLELAND"}},
      {"YB5AB", {"MIDDLELAND"}},              {"YF5AB", {"EASTLAND", "REEF ISLE"}},
      {"YF5TX", {"EASTLAND", "REEF ISLE"}},   {"YF5RX", {"REEF ISLE"}},
      {"YF1AB", {"EASTLAND"}},                {"YE5AB", {"EASTLAND"}},
      {"YK9ABC", {"HIGHLAND", "WESTLAND"}},   {"YK9GAB", {"HIGHLAND", "WESTLAND"}},
      {"YK9FAB", {"WESTLAND"}},               {"YK1AB", {"WESTLAND"}},
      {"YM1AB", {"HIGHLAND"}},
  };
  for (const auto& [call, names] : cases) EXPECT_EQ(lookup.Names(call), names) << call;
}

TEST(AtlasGenerator, SameInputSameBytes) {
  std::string first[3];
  {
    FixtureAtlas a;
    ASSERT_EQ(a.run.status, 0) << a.run.err;
    first[0] = ReadTestFile(kAtlasDataFile);
    first[1] = ReadTestFile(kAtlasIndexFile);
    first[2] = ReadTestFile(kCrossRefFile);
  }
  FixtureAtlas b;
  ASSERT_EQ(b.run.status, 0) << b.run.err;
  EXPECT_EQ(ReadTestFile(kAtlasDataFile), first[0]);
  EXPECT_EQ(ReadTestFile(kAtlasIndexFile), first[1]);
  EXPECT_EQ(ReadTestFile(kCrossRefFile), first[2]);
}

TEST(AtlasGenerator, RefusesBadInputWithAMessage) {
  struct Case {
    std::string cty, regions, message;
  };
  const std::vector<Case> cases = {
      {"Nowhere: 14: 27: EU: 95.00: 0.00: 0.0: QA:\n    QA;\n", "entity QA\n", "out of range"},
      {"Nowhere: 14: 27: EU: 50.00\n    QA;\n", "entity QA\n", "fewer than 8 fields"},
      {"Nowhere: 1e300: 27: EU: 50.00: 0.00: 0.0: QA:\n    QA;\n", "entity QA\n", "CQ zone out of range"},
      {"Nowhere: 14: 27: EU: 50.00: 0.00: 0.0: QA:\n    QA,q b;\n", "entity QA\n", "bad prefix"},
      {kFixtureCty, "entity JQ\nJQ1 | JQ1 | A NAME OF MORE THAN TWENTY-FIVE | 0 | 0 | 1 | 0 | 1\n", "25 characters"},
      {kFixtureCty, "entity JQ\nJQ1 | JR1 | NORTH | 0 | 0 | 1 | 0 | 1\n", "must list the key"},
      {kFixtureCty, "entity XX\n", "no entity with the primary prefix XX"},
  };
  for (const Case& c : cases) {
    FixtureAtlas a(c.cty, c.regions);
    EXPECT_EQ(a.run.status, 1) << c.message;
    EXPECT_NE(a.run.err.find(c.message), std::string::npos) << a.run.err;
    EXPECT_FALSE(test::TestFileExists(kAtlasDataFile)) << "nothing written on bad input";
  }
}

TEST(MapGenerator, RefusesShapefilesItCannotRead) {
  std::vector<std::uint8_t> header(100, 0);
  header[2] = 0x27;
  header[3] = 0x0A;  // 9994, the file code
  EXPECT_THROW(map::ParseShapefile({1, 2, 3}), std::runtime_error);
  std::vector<std::uint8_t> cut = header;
  cut.insert(cut.end(), {0, 0, 0, 1, 0, 0, 0, 40, 5, 0});  // a polygon record longer than the file
  EXPECT_THROW(map::ParseShapefile(cut), std::runtime_error);
  EXPECT_TRUE(map::ParseShapefile(header).empty());
}

// ---------------------------------------------------------------------------
// Regeneration

TEST(Regeneration, GivesTheCommittedBytes) {
  if (!fs::exists(kCtyDat)) GTEST_SKIP() << kCtyDat << " is not installed (package hamradio-files)";
  if (!fs::exists(NaturalEarth())) GTEST_SKIP() << NaturalEarth() << " is not there";
  std::string version = ReadPath(SourcePath("tools/atlas/cty-version.txt"));
  version = version.substr(0, version.find('\n'));
  if (ReadPath(kCtyDat).find("=" + version) == std::string::npos)
    GTEST_SKIP() << "the installed cty.dat is not " << version << "; regenerate data/ with tools/regen-data.sh";
  WorkDir dir;
  test::ToolRun atlas =
      RunTool(Tool("make-atlas"), {kCtyDat, SourcePath("tools/atlas"), ".", SourcePath("tools/map/naturalearth")});
  ASSERT_EQ(atlas.status, 0) << atlas.err;
  test::ToolRun map = RunTool(Tool("make-map"), {NaturalEarth(), "."});
  ASSERT_EQ(map.status, 0) << map.err;
  test::ToolRun land = RunTool(Tool("make-land"), {NaturalEarth(), "."});
  ASSERT_EQ(land.status, 0) << land.err;
  test::ToolRun home = RunTool(Tool("make-home"), {"."});
  ASSERT_EQ(home.status, 0) << home.err;
  for (const char* name : {kAtlasDataFile, kAtlasIndexFile, kCrossRefFile, kMapSouth, kMapNorth, kLandFile,
                           kHomeFile, kSunspotFile, kMainConfigFile, kRotatorSettingFile})
    EXPECT_TRUE(ReadTestFile(name) == ReadPath(SourcePath(std::string("data/") + name)))
        << name << " differs from data/: run tools/regen-data.sh BINDIR data";
}

}  // namespace
}  // namespace hz
