#include "atlasgen/cities.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/atlas.h"
#include "core/ascii_case.h"

namespace hz::atlasgen {

namespace {

using map::detail::BigEndian32;
using map::detail::LittleEndian32;
using map::detail::LittleEndianDouble;

std::uint16_t LittleEndian16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Even-odd rule over every ring of the shape (outer rings and holes alike).
bool Inside(const map::Shape& shape, double lon, double lat) {
  bool in = false;
  for (const map::Ring& ring : shape) {
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
      const map::GeoPoint& a = ring[i];
      const map::GeoPoint& b = ring[j];
      if ((a.lat > lat) != (b.lat > lat) && lon < (b.lon - a.lon) * (lat - a.lat) / (b.lat - a.lat) + a.lon)
        in = !in;
    }
  }
  return in;
}

int ShapeOf(const std::vector<map::Shape>& shapes, double lon, double lat) {
  for (std::size_t k = 0; k < shapes.size(); ++k)
    if (Inside(shapes[k], lon, lat)) return static_cast<int>(k);
  return -1;
}

// The angle between two positions, in degrees.
double Apart(double lat1, double lon1, double lat2, double lon2) {
  constexpr double kRad = 3.14159265358979323846 / 180;
  const double c = std::sin(lat1 * kRad) * std::sin(lat2 * kRad) +
                   std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::cos((lon1 - lon2) * kRad);
  return std::acos(std::fmax(-1.0, std::fmin(1.0, c))) / kRad;
}

// Entities that are a single site inside another country (a city's
// headquarters, a monastery, a base): a city near them belongs to the
// country around them unless it bears their name.
bool IsSite(const std::string& name) {
  static constexpr std::string_view kSites[] = {"Vatican City",      "Sov Mil Order of Malta",  "ITU HQ",
                                                "United Nations HQ", "Vienna Intl Ctr",         "Mount Athos",
                                                "UK Base Areas on Cyprus"};
  for (std::string_view s : kSites)
    if (name == s) return true;
  return false;
}

std::string Plain(std::string s) {
  for (char& c : s) c = AsciiUpper(c);
  const std::string city = " CITY";
  if (s.size() > city.size() && s.compare(s.size() - city.size(), city.size(), city) == 0) s.resize(s.size() - city.size());
  return s;
}

// Cities whose country the 1:110m outlines and the records' positions do not
// give: a city outside its outline's coarse coast or across a river from it,
// a country filed at sea, a state capital nearer than the city's own (Los
// Angeles lies nearer Phoenix than Sacramento), a capital in another area
// than the state of the area's record (Brasilia in area 2), a city in no
// country of the country file (Hargeisa) or in a part of it that only the
// WAE list counts (Istanbul). By the region key or the entity's primary
// prefix.
struct CityCountry {
  std::string_view city;
  std::string_view key;
};
constexpr CityCountry kCityCountries[] = {
    {"GENEVA", "HB"},      {"TRIPOLI", "5A"}, {"BRAZZAVILLE", "TN"},   {"HARGEISA", "T5"}, {"BAGUIO", "DU"},
    {"HAVANA", "CM"},      {"ISTANBUL", "TA"}, {"LOS ANGELES", "W6"}, {"BRASILIA", "PY2"},
};

// Names that the attribute table gives with letters lost ("?") or only in
// the country's own language.
struct CityName {
  std::string_view given;
  std::string_view name;
};
constexpr CityName kCityNames[] = {
    {"?saka", "OSAKA"}, {"Chi?in?u", "CHISINAU"}, {"K\xf8" "benhavn", "KOBENHAVN (COPENHAGEN)"}};

// The first element of a prefix list: up to the first "," or "-".
std::string FirstPrefix(std::string_view prefixes) {
  std::string p(prefixes.substr(0, prefixes.find_first_of(",-")));
  while (!p.empty() && p.back() == ' ') p.pop_back();
  return p;
}

}  // namespace

std::vector<CityPoint> ParseCityPoints(const std::vector<std::uint8_t>& shp, const std::vector<std::uint8_t>& dbf) {
  if (shp.size() < 100 || BigEndian32(shp, 0) != 9994) throw std::runtime_error("cities: not a shapefile");
  std::vector<CityPoint> points;
  std::size_t at = 100;
  while (at < shp.size()) {
    if (shp.size() - at < 8) throw std::runtime_error("cities: record header cut short");
    const std::size_t length = std::size_t{BigEndian32(shp, at + 4)} * 2;
    const std::size_t content = at + 8;
    if (length < 4 || shp.size() - content < length) throw std::runtime_error("cities: record cut short");
    const std::uint32_t type = LittleEndian32(shp, content);
    if (type != 1 || length < 20) throw std::runtime_error("cities: a shape that is not a point");
    CityPoint p;
    p.lon = LittleEndianDouble(shp, content + 4);
    p.lat = LittleEndianDouble(shp, content + 12);
    if (!(std::fabs(p.lat) <= 90 && std::fabs(p.lon) <= 180)) throw std::runtime_error("cities: a point off the globe");
    points.push_back(p);
    at = content + length;
  }
  // dBASE: the record count, the header and record lengths, then 32-byte
  // field descriptors up to byte 13; the first field is the name.
  if (dbf.size() < 33) throw std::runtime_error("cities: attribute table cut short");
  const std::uint32_t count = LittleEndian32(dbf, 4);
  const std::size_t header = LittleEndian16(dbf, 8), record = LittleEndian16(dbf, 10);
  if (count != points.size()) throw std::runtime_error("cities: attribute table and shapes disagree");
  if (dbf[32] == 0x0d || dbf[32 + 11] != 'C') throw std::runtime_error("cities: the first field is no text");
  const std::size_t width = dbf[32 + 16];
  if (header < 33 || record < 1 + width || dbf.size() < header + std::size_t{count} * record)
    throw std::runtime_error("cities: attribute table cut short");
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t r = header + k * record;
    std::string name(reinterpret_cast<const char*>(dbf.data() + r + 1), width);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
    points[k].name = name;
  }
  return points;
}

std::string CityAtlasName(std::string_view latin1) {
  for (const CityName& n : kCityNames)
    if (latin1 == n.given) return FitField(n.name, 25);
  // ISO-8859-1 192 to 255 by their plain letters ("?" for the signs).
  static constexpr std::string_view kPlain = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
  std::string s;
  for (char c : latin1) {
    const unsigned char u = static_cast<unsigned char>(c);
    char p = c;
    if (u >= 192) p = kPlain[u - 192];
    else if (u >= 127 || u < 32 || c == '^' || c == '"') p = ' ';
    if (u == 198 || u == 230) s += 'A', p = 'E';  // AE
    if (u == 223) s += 'S', p = 'S';              // sharp s
    if (p == ' ' && (s.empty() || s.back() == ' ')) continue;
    s += AsciiUpper(p);
  }
  return FitField(s, 25);
}

std::vector<AtlasEntry> CityEntries(const CitySource& cities, const CtyFile& cty,
                                    const std::vector<AtlasEntry>& entries) {
  // Where each record lies: its position east positive, its outline.
  struct Place {
    double lat, lon;
    int shape;
    bool eligible;
  };
  std::vector<Place> places;
  for (const AtlasEntry& a : entries) {
    const CtyEntity& ent = cty.entities[static_cast<std::size_t>(a.entity)];
    Place p{a.fields.lat, -a.fields.lon, -1, true};
    p.shape = ShapeOf(cities.countries, p.lon, p.lat);
    // WAE-only entities (a "*" before the primary prefix) and single sites
    // are no city's country; a country with regions gives its regions.
    p.eligible = !ent.primary.empty() && ent.primary[0] != '*' && !(a.regionKey.empty() && IsSite(ent.name));
    places.push_back(p);
  }
  std::vector<bool> hasRegions(cty.entities.size(), false);
  for (const AtlasEntry& a : entries)
    if (!a.regionKey.empty()) hasRegions[static_cast<std::size_t>(a.entity)] = true;

  std::vector<AtlasEntry> out;
  for (const CityPoint& c : cities.points) {
    const std::string name = CityAtlasName(c.name);
    const std::string plain = Plain(TrimRight(name));
    const int shape = ShapeOf(cities.countries, c.lon, c.lat);
    int best = -1;
    for (const CityCountry& cc : kCityCountries) {
      if (TrimRight(name) != cc.city) continue;
      for (std::size_t k = 0; k < entries.size() && best < 0; ++k) {
        const AtlasEntry& a = entries[k];
        const std::string key =
            a.regionKey.empty() ? CleanPrimary(cty.entities[static_cast<std::size_t>(a.entity)].primary) : a.regionKey;
        if (key == cc.key) best = static_cast<int>(k);
      }
      if (best < 0) throw std::runtime_error("cities: no record " + std::string(cc.key) + " for " + name);
    }
    // A city with the name of an entity (Monaco, Singapore, Kuwait City) is it.
    for (std::size_t k = 0; k < entries.size() && best < 0; ++k)
      if (entries[k].regionKey.empty() &&
          Plain(cty.entities[static_cast<std::size_t>(entries[k].entity)].name) == plain)
        best = static_cast<int>(k);
    auto nearest = [&](auto&& take) {
      int found = -1;
      double d = std::numeric_limits<double>::max();
      for (std::size_t k = 0; k < entries.size(); ++k) {
        if (!take(k)) continue;
        const double a = Apart(c.lat, c.lon, places[k].lat, places[k].lon);
        if (a < d) {
          d = a;
          found = static_cast<int>(k);
        }
      }
      return found;
    };
    if (best < 0 && shape >= 0)
      best = nearest([&](std::size_t k) { return places[k].eligible && places[k].shape == shape; });
    if (best < 0) best = nearest([&](std::size_t k) { return places[k].eligible; });
    if (best < 0) continue;
    // In a country with regions the nearest of its regions (the record found
    // may be a region whose capital lies inside the outline while the city's
    // own region's lies outside it, as Victoria for Vancouver).
    const int entity = entries[static_cast<std::size_t>(best)].entity;
    const bool named = std::any_of(std::begin(kCityCountries), std::end(kCityCountries),
                                   [&](const CityCountry& cc) { return TrimRight(name) == cc.city; });
    if (!named && hasRegions[static_cast<std::size_t>(entity)])
      best = nearest([&](std::size_t k) { return entries[k].entity == entity && !entries[k].regionKey.empty(); });
    const AtlasEntry& of = entries[static_cast<std::size_t>(best)];
    AtlasEntry a = of;
    a.regionKey = of.regionKey;
    a.fields.prefixes = std::string(1, kPlaceOnly) + FirstPrefix(of.fields.prefixes);
    a.fields.placeName = name;
    a.fields.lat = static_cast<float>(c.lat);
    a.fields.lon = static_cast<float>(-c.lon);  // stored positive west
    a.fields.listingMark = ' ';
    a.placeOnly = true;
    out.push_back(std::move(a));
  }
  return out;
}

}  // namespace hz::atlasgen
