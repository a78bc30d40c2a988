// make-icon: draws the program's icon, the globe of the opening picture with
// its day and night sides, the grey line between them and a great-circle path
// from a home station, in the PC's colours, as PNG files with a transparent
// background.
//
//   make-icon SHAPEFILE OUTDIR SIZE...
//
// SHAPEFILE is the Natural Earth 1:110m countries (naturalearth_lowres.shp,
// public domain). Each SIZE gives OUTDIR/SIZExSIZE/horizonet.png, the layout
// of the hicolor icon theme. Every pixel is the mean of 4 x 4 samples, so the
// rim and the lines are smooth at every size; the small sizes leave out what
// would only be noise there (the grid from 64 pixels up, the path and the home
// marker from 32). Everything is computed from fixed values, so the output is
// the same on every run.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <numbers>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/pc/png.h"
#include "common/shapefile.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRad = kPi / 180.0;

// The PC's 16 colours.
constexpr std::uint32_t kPcColour[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
// The colours of the opening picture's globe.
constexpr int kDayOcean = 9, kNightOcean = 1, kDayLand = 10, kNightLand = 2;
constexpr int kGrid = 3, kRim = 11, kGreyLine = 14, kPath = 15, kHome = 12;

// The scene of the opening picture, turned a little east so that the night
// side shows: the point at the globe's
// centre, the point under the sun (a June evening in Europe), and the path
// from a station near Boston to Cape Town.
constexpr double kCentreLat = 20, kCentreLon = -28;
constexpr double kSunLat = 23.4, kSunLon = -112;
constexpr double kHomeLat = 42.4, kHomeLon = -71.1;
constexpr double kTargetLat = -33.9, kTargetLon = 18.4;

constexpr int kSamples = 4;  // per pixel, across and down

struct Vec {
  double x, y, z;
};

Vec FromLatLon(double lat, double lon) {
  return {std::cos(lat * kRad) * std::cos(lon * kRad), std::cos(lat * kRad) * std::sin(lon * kRad),
          std::sin(lat * kRad)};
}
double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(const Vec& a, const Vec& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec Unit(const Vec& v) {
  const double n = std::sqrt(Dot(v, v));
  return {v.x / n, v.y / n, v.z / n};
}

// Land: the even-odd rule per shape, over the rings whose box holds the point.
class Land {
 public:
  explicit Land(const std::vector<hz::map::Shape>& source) {
    for (const hz::map::Shape& s : source) {
      for (const hz::map::Ring& r : s) {
        Box b{&r, shapes_, 1e9, -1e9, 1e9, -1e9};
        for (const hz::map::GeoPoint& p : r) {
          b.minLon = std::min(b.minLon, p.lon);
          b.maxLon = std::max(b.maxLon, p.lon);
          b.minLat = std::min(b.minLat, p.lat);
          b.maxLat = std::max(b.maxLat, p.lat);
        }
        boxes_.push_back(b);
      }
      ++shapes_;
    }
  }

  bool Contains(double lon, double lat) const {
    std::vector<char> inside(static_cast<std::size_t>(shapes_), 0);
    for (const Box& b : boxes_) {
      if (lon < b.minLon || lon > b.maxLon || lat < b.minLat || lat > b.maxLat) continue;
      const hz::map::Ring& r = *b.ring;
      for (std::size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) {
        if ((r[i].lat > lat) != (r[j].lat > lat) &&
            lon < (r[j].lon - r[i].lon) * (lat - r[i].lat) / (r[j].lat - r[i].lat) + r[i].lon)
          inside[static_cast<std::size_t>(b.shape)] ^= 1;
      }
    }
    return std::find(inside.begin(), inside.end(), 1) != inside.end();
  }

 private:
  struct Box {
    const hz::map::Ring* ring;
    int shape;
    double minLon, maxLon, minLat, maxLat;
  };
  std::vector<Box> boxes_;
  int shapes_ = 0;
};

struct Rgb {
  double r = 0, g = 0, b = 0;
  void Add(int colour, double weight) {
    const std::uint32_t c = kPcColour[colour];
    r += weight * ((c >> 16) & 0xFF);
    g += weight * ((c >> 8) & 0xFF);
    b += weight * (c & 0xFF);
  }
};

// One icon of size x size pixels as 0xAARRGGBB.
std::vector<std::uint32_t> DrawIcon(const Land& land, int size) {
  // The globe fills the square but for a small margin; line widths grow with
  // the size and never fall below about one pixel.
  const double radius = size * 0.47;
  const double centre = size / 2.0;
  const double px = 1.0 / radius;  // one pixel, in globe radii at the centre
  const double rimWidth = std::max(1.0, size / 40.0) * px;
  const double greyWidth = std::max(1.2, size / 36.0) * px / 2;
  const double pathWidth = std::max(1.0, size / 56.0) * px / 2;
  const double gridWidth = std::max(0.6, size / 128.0) * px / 2;
  const double homeRadius = std::max(1.5, size / 20.0) * px;
  const bool withPath = size >= 32, withGrid = size >= 64;

  const Vec viewCentre = FromLatLon(kCentreLat, kCentreLon);
  const Vec east{-std::sin(kCentreLon * kRad), std::cos(kCentreLon * kRad), 0};
  const Vec north = Cross(viewCentre, east);
  const Vec sun = FromLatLon(kSunLat, kSunLon);
  const Vec home = FromLatLon(kHomeLat, kHomeLon), target = FromLatLon(kTargetLat, kTargetLon);
  const Vec pathPole = Unit(Cross(home, target));
  const double pathAngle = std::acos(Dot(home, target));

  std::vector<std::uint32_t> out(static_cast<std::size_t>(size) * size, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Rgb sum;
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double u = (x + (sx + 0.5) / kSamples - centre) / radius;
          const double v = (centre - (y + (sy + 0.5) / kSamples)) / radius;
          const double rho2 = u * u + v * v;
          if (rho2 > 1) continue;
          ++covered;
          const double w = std::sqrt(1 - rho2);
          const Vec p{w * viewCentre.x + u * east.x + v * north.x,
                      w * viewCentre.y + u * east.y + v * north.y,
                      w * viewCentre.z + u * east.z + v * north.z};
          // Widths are measured across the picture: a line seen at a slant
          // (near the rim) is widened by 1/w so that it keeps its width.
          const double slant = std::max(w, 0.2);
          int colour;
          const double sunHeight = Dot(p, sun);
          const double lat = std::asin(std::clamp(p.z, -1.0, 1.0)) / kRad;
          const double lon = std::atan2(p.y, p.x) / kRad;
          const bool ground = land.Contains(lon, lat);
          if (sunHeight > 0)
            colour = ground ? kDayLand : kDayOcean;
          else
            colour = ground ? kNightLand : kNightOcean;
          if (withGrid) {
            const double latStep = std::fabs(std::remainder(lat, 30.0)) * kRad;
            const double lonStep =
                std::fabs(std::remainder(lon, 30.0)) * kRad * std::cos(lat * kRad);
            if ((latStep < gridWidth / slant && std::fabs(lat) < 75) || lonStep < gridWidth / slant)
              colour = kGrid;
          }
          if (std::fabs(sunHeight) < greyWidth / slant) colour = kGreyLine;
          if (withPath) {
            const double off = std::fabs(Dot(p, pathPole));
            const double along = std::atan2(Dot(Cross(home, p), pathPole), Dot(home, p));
            if (off < pathWidth / slant && along >= 0 && along <= pathAngle) colour = kPath;
            const Vec d{p.x - home.x, p.y - home.y, p.z - home.z};
            if (Dot(d, d) < homeRadius * homeRadius) colour = kHome;
          }
          if (rho2 > (1 - rimWidth) * (1 - rimWidth)) colour = kRim;
          sum.Add(colour, 1.0);
        }
      }
      if (covered == 0) continue;
      const auto channel = [&](double c) {
        return static_cast<std::uint32_t>(std::lround(c / covered)) & 0xFF;
      };
      const std::uint32_t alpha = static_cast<std::uint32_t>(
          std::lround(255.0 * covered / (kSamples * kSamples)));
      out[static_cast<std::size_t>(y) * size + x] =
          (alpha << 24) | (channel(sum.r) << 16) | (channel(sum.g) << 8) | channel(sum.b);
    }
  }
  return out;
}

void MakeDirectory(const std::string& path) {
  if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
    throw std::runtime_error("cannot make " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: make-icon SHAPEFILE OUTDIR SIZE...\n");
    return 2;
  }
  try {
    std::vector<int> sizes;
    for (int i = 3; i < argc; ++i) {
      char* end = nullptr;
      const long s = std::strtol(argv[i], &end, 10);
      if (*argv[i] == '\0' || *end != '\0' || s < 8 || s > 1024)
        throw std::runtime_error(std::string("a size is a whole number from 8 to 1024: \"") +
                                 argv[i] + "\"");
      sizes.push_back(static_cast<int>(s));
    }
    const std::vector<hz::map::Shape> shapes = hz::map::ReadShapefile(argv[1]);
    const Land land(shapes);
    const std::string dir = argv[2];
    MakeDirectory(dir);
    for (int s : sizes) {
      const std::string sub = dir + "/" + std::to_string(s) + "x" + std::to_string(s);
      MakeDirectory(sub);
      if (!hz::WritePngRgba(sub + "/horizonet.png", DrawIcon(land, s), s, s))
        throw std::runtime_error("cannot write " + sub + "/horizonet.png");
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make-icon: %s\n", e.what());
    return 1;
  }
  return 0;
}
