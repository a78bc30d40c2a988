#pragma once
// The cities of the delivered atlas: the Natural Earth populated places
// (public domain; capitals and large cities, points with a name) as places
// that the lookup finds by name. Each gets its own position and the prefix,
// zones, UTC offset and continent of the record of its country: the atlas
// record whose position lies in the same Natural Earth country outline and
// is nearest (a region record where the country has regions), or, where no
// outline holds the city or no record lies in it, the nearest record.
//
// A city record's prefix field begins with the place-only byte (kPlaceOnly):
// the index carries it, so a search by name finds the city, but no prefix a
// call reduces to begins with it, and the bearing chart passes over records
// that begin with a control byte, so that no country is printed twice.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "atlasgen/cty.h"
#include "atlasgen/records.h"
#include "common/shapefile.h"

namespace hz::atlasgen {

struct CityPoint {
  std::string name;  // as the attribute table gives it (ISO-8859-1)
  double lat = 0;    // north positive
  double lon = 0;    // east positive
};

struct CitySource {
  std::vector<CityPoint> points;
  std::vector<map::Shape> countries;  // the country outlines
};

// The points of a point shapefile (type 1) with the first text field of its
// dBASE attribute table; throws std::runtime_error naming the fault.
std::vector<CityPoint> ParseCityPoints(const std::vector<std::uint8_t>& shp, const std::vector<std::uint8_t>& dbf);

// A city name as the atlas stores it: ISO-8859-1 letters with accents taken
// to their plain letters, upper case, runs of blanks made one, at most 25.
std::string CityAtlasName(std::string_view latin1);

// One place-only entry per city, from the entries of the country file's
// entities and the regions.
std::vector<AtlasEntry> CityEntries(const CitySource& cities, const CtyFile& cty,
                                    const std::vector<AtlasEntry>& entries);

}  // namespace hz::atlasgen
