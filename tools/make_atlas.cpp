// make-atlas: writes the delivered atlas hzntATL.DAT, hzntATL.IDX and
// hzntATL.XRF from the amateur-radio country file cty.dat and the region
// tables of tools/atlas/.
//
//   make-atlas CTY.DAT REGIONDIR OUTDIR [NATURALEARTHDIR]
//
// Every file "regions-*.txt" of REGIONDIR is read, in name order. With
// NATURALEARTHDIR, the populated places naturalearth_cities.shp and .dbf of
// it become place-only records, placed in their countries by the outlines of
// naturalearth_lowres.shp. The records
// are written in sort order and the index is made by the atlas editor's own
// resort and index rebuild, run in OUTDIR; the cross-reference file gets the
// designed lines 1 to 9, the user lines 10 to 37 empty ("!") and lines 38 to
// 45 empty as well. The same input always gives the same bytes.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/atlas.h"
#include "common/pc/errors.h"
#include "common/files.h"
#include "editors/atlas/resort.h"
#include "atlasgen/delivered.h"
#include "atlasgen/regions.h"

namespace {

std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + p.string());
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<hz::atlasgen::RegionTable> ReadRegionTables(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("regions-", 0) == 0 && entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<hz::atlasgen::RegionTable> tables;
  for (const auto& f : files) tables.push_back(hz::atlasgen::ParseRegionTable(ReadText(f), f.filename().string()));
  return tables;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: make-atlas CTY.DAT REGIONDIR OUTDIR [NATURALEARTHDIR]\n");
    return 2;
  }
  try {
    using namespace hz::atlasgen;
    CitySource cities;
    if (argc == 5) {
      const std::filesystem::path ne = argv[4];
      auto bytes = [&](const char* name) {
        const std::string t = ReadText(ne / name);
        return std::vector<std::uint8_t>(t.begin(), t.end());
      };
      cities.points = ParseCityPoints(bytes("naturalearth_cities.shp"), bytes("naturalearth_cities.dbf"));
      cities.countries = hz::map::ParseShapefile(bytes("naturalearth_lowres.shp"));
    }
    const DeliveredAtlas atlas =
        MakeDeliveredAtlas(ReadText(argv[1]), ReadRegionTables(argv[2]), argc == 5 ? &cities : nullptr);

    std::filesystem::current_path(argv[3]);
    hz::DeleteFileIfExists(hz::kAtlasDataFile);
    {
      hz::RecordFile data(hz::kAtlasDataFile, hz::kAtlasRecordLength);
      for (size_t k = 0; k < atlas.records.size(); ++k) data.Write(static_cast<int>(k + 1), atlas.records[k].bytes);
      data.Close();
    }
    hz::ResortResult r = hz::ResortAtlas();
    hz::CrossRefTable xref;
    for (int k = 1; k <= hz::kCrossRefLines; ++k) xref.lines.push_back(k <= 9 ? atlas.crossRef[static_cast<size_t>(k)] : "!");
    hz::RewriteFile(hz::kCrossRefFile, hz::CrossRefFileText(xref));
    std::printf(
        "make-atlas: %d records (%zu entities, %zu regions, %zu cities), %d indexed, %zu cross-reference codes\n",
        r.recordsAfter, atlas.entities, atlas.regions, atlas.places, r.indexed, atlas.codes);
  } catch (const hz::FileError& e) {
    std::fprintf(stderr, "make-atlas: %s: %s\n", e.file.c_str(), e.Message().c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make-atlas: %s\n", e.what());
    return 1;
  }
  return 0;
}
