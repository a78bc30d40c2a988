// make-splash: draws the opening picture of the main program and writes its
// two halves as graphics screen images: hzntlog1.ov1 (rows 0 to 158, put at
// (0, 0)) and hzntlog2.ov1 (rows 159 to 349, put at (0, 159)).
//
//   make-splash SHAPEFILE OUTDIR [PREVIEW.png]
//
// SHAPEFILE is the Natural Earth 1:110m countries (naturalearth_lowres.shp,
// public domain), whose land is drawn on the globe. The picture: the program's
// name in block letters, a list of what it does, and an orthographic globe
// with its day and night sides, the grey line between them and a great-circle
// path from a home station. Everything is computed from fixed values, so the
// output is the same on every run.
#include <cmath>
#include <numbers>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/pc/fonts.h"
#include "common/pc/headless/headless.h"
#include "common/pc/pc.h"
#include "common/pc/png.h"
#include "common/screen_image.h"
#include "main/banner.h"
#include "common/shapefile.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 350;
constexpr int kSplitRow = 159;  // the second image starts here
constexpr int kImageSegment = 0xA000;

// Colours (of the 16).
constexpr int kSky = 8;
constexpr int kStar = 15;
constexpr int kDimStar = 7;
constexpr int kDayOcean = 9;
constexpr int kNightOcean = 1;
constexpr int kDayLand = 10;
constexpr int kNightLand = 2;
constexpr int kGrid = 3;
constexpr int kRim = 11;
constexpr int kGreyLine = 14;
constexpr int kPath = 15;
constexpr int kHome = 12;
constexpr int kTitle = 14;
constexpr int kTitleShadow = 6;

constexpr double kPi = std::numbers::pi;
constexpr double kRad = kPi / 180.0;

// The globe on the screen: centre, and the radii in pixels across and down
// (a 640 by 350 frame on a 4:3 monitor has pixels 0.729 times as wide as
// tall, so a round globe is 0.729 times as many pixels tall as wide).
constexpr double kGlobeX = 468;
constexpr double kGlobeY = 214;
constexpr double kGlobeRx = 158;
constexpr double kGlobeRy = 115;
// The point of the earth at the globe's centre, and the point under the sun.
constexpr double kCentreLat = 25, kCentreLon = -45;
constexpr double kSunLat = 23.4, kSunLon = -112;  // a June evening in Europe
// The path drawn: a station near Boston to Cape Town.
constexpr double kHomeLat = 42.4, kHomeLon = -71.1;
constexpr double kTargetLat = -33.9, kTargetLon = 18.4;

struct Vec {
  double x, y, z;
};

Vec FromLatLon(double lat, double lon) {
  return {std::cos(lat * kRad) * std::cos(lon * kRad), std::cos(lat * kRad) * std::sin(lon * kRad),
          std::sin(lat * kRad)};
}

double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The view: the centre vector and the east and north directions there.
struct View {
  Vec centre, east, north;
};

View MakeView() {
  const double f = kCentreLat * kRad, l = kCentreLon * kRad;
  return {FromLatLon(kCentreLat, kCentreLon),
          {-std::sin(l), std::cos(l), 0},
          {-std::sin(f) * std::cos(l), -std::sin(f) * std::sin(l), std::cos(f)}};
}

// A point of the earth on the screen; false on the far side.
bool Project(const View& v, const Vec& p, int& px, int& py) {
  if (Dot(p, v.centre) < 0) return false;
  px = static_cast<int>(std::lround(kGlobeX + Dot(p, v.east) * kGlobeRx));
  py = static_cast<int>(std::lround(kGlobeY - Dot(p, v.north) * kGlobeRy));
  return true;
}

// Land: even-odd rule per shape, over the rings whose box holds the point.
struct Land {
  struct RingBox {
    const hz::map::Ring* ring;
    double minLon, maxLon, minLat, maxLat;
  };
  std::vector<std::vector<RingBox>> shapes;

  explicit Land(const std::vector<hz::map::Shape>& source) {
    for (const hz::map::Shape& s : source) {
      std::vector<RingBox> boxes;
      for (const hz::map::Ring& r : s) {
        RingBox b{&r, 1e9, -1e9, 1e9, -1e9};
        for (const hz::map::GeoPoint& p : r) {
          b.minLon = std::min(b.minLon, p.lon);
          b.maxLon = std::max(b.maxLon, p.lon);
          b.minLat = std::min(b.minLat, p.lat);
          b.maxLat = std::max(b.maxLat, p.lat);
        }
        boxes.push_back(b);
      }
      shapes.push_back(std::move(boxes));
    }
  }

  bool Contains(double lon, double lat) const {
    for (const auto& shape : shapes) {
      bool inside = false;
      for (const RingBox& b : shape) {
        if (lon < b.minLon || lon > b.maxLon || lat < b.minLat || lat > b.maxLat) continue;
        const hz::map::Ring& r = *b.ring;
        for (std::size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) {
          if ((r[i].lat > lat) != (r[j].lat > lat) &&
              lon < (r[j].lon - r[i].lon) * (lat - r[i].lat) / (r[j].lat - r[i].lat) + r[i].lon) {
            inside = !inside;
          }
        }
      }
      if (inside) return true;
    }
    return false;
  }
};

bool OnGlobe(double x, double y, double margin) {
  const double u = (x - kGlobeX) / (kGlobeRx + margin), v = (y - kGlobeY) / (kGlobeRy + margin);
  return u * u + v * v <= 1;
}

// A small deterministic generator for the stars.
struct Lcg {
  std::uint32_t state = 20240621;
  std::uint32_t Next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
};

void Plot(hz::Pc& pc, int x, int y, int colour) { pc.PSet(x, y, colour); }

// Text in the font of the 640 by 350 screen, drawn over the picture (only the
// glyphs' own pixels).
void DrawText(hz::Pc& pc, int x, int y, std::string_view text, int colour) {
  for (unsigned char ch : text) {
    const std::uint8_t* glyph = &hz::kFont8x14[ch * 14];
    for (int r = 0; r < 14; ++r) {
      for (int b = 0; b < 8; ++b) {
        if (glyph[r] & (0x80 >> b)) Plot(pc, x + b, y + r, colour);
      }
    }
    x += 8;
  }
}

void DrawSky(hz::Pc& pc) {
  pc.FillBox(0, 0, kWidth - 1, kHeight - 1, kSky);
  Lcg rng;
  for (int i = 0; i < 260; ++i) {
    const int x = static_cast<int>(rng.Next() % kWidth);
    const int y = static_cast<int>(rng.Next() % kHeight);
    const int colour = rng.Next() % 4 == 0 ? kStar : kDimStar;
    if (OnGlobe(x, y, 4)) continue;
    Plot(pc, x, y, colour);
  }
}

void DrawGlobe(hz::Pc& pc, const Land& land) {
  const View view = MakeView();
  const Vec sun = FromLatLon(kSunLat, kSunLon);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const double u = (x - kGlobeX) / kGlobeRx, v = (kGlobeY - y) / kGlobeRy;
      const double rho2 = u * u + v * v;
      if (rho2 > 1) continue;
      const double w = std::sqrt(1 - rho2);
      const Vec p{w * view.centre.x + u * view.east.x + v * view.north.x,
                  w * view.centre.y + u * view.east.y + v * view.north.y,
                  w * view.centre.z + u * view.east.z + v * view.north.z};
      const double lat = std::asin(std::max(-1.0, std::min(1.0, p.z))) / kRad;
      const double lon = std::atan2(p.y, p.x) / kRad;
      const bool day = Dot(p, sun) > 0;
      const bool ground = land.Contains(lon, lat);
      Plot(pc, x, y, ground ? (day ? kDayLand : kNightLand) : (day ? kDayOcean : kNightOcean));
    }
  }
  // Meridians and parallels every 30 degrees.
  int px, py;
  for (int lon = -180; lon < 180; lon += 30) {
    for (double lat = -90; lat <= 90; lat += 0.25) {
      if (Project(view, FromLatLon(lat, lon), px, py)) Plot(pc, px, py, kGrid);
    }
  }
  for (int lat = -60; lat <= 60; lat += 30) {
    for (double lon = -180; lon < 180; lon += 0.25) {
      if (Project(view, FromLatLon(lat, lon), px, py)) Plot(pc, px, py, kGrid);
    }
  }
  // The rim.
  for (int i = 0; i < 2000; ++i) {
    const double a = 2 * kPi * i / 2000;
    Plot(pc, static_cast<int>(std::lround(kGlobeX + std::cos(a) * kGlobeRx)),
         static_cast<int>(std::lround(kGlobeY + std::sin(a) * kGlobeRy)), kRim);
  }
  // The grey line: the great circle 90 degrees from the point under the sun.
  const Vec s = sun;
  const Vec e{-std::sin(kSunLon * kRad), std::cos(kSunLon * kRad), 0};
  const Vec n{s.y * e.z - s.z * e.y, s.z * e.x - s.x * e.z, s.x * e.y - s.y * e.x};
  for (int i = 0; i < 3000; ++i) {
    const double a = 2 * kPi * i / 3000;
    const Vec p{std::cos(a) * e.x + std::sin(a) * n.x, std::cos(a) * e.y + std::sin(a) * n.y,
                std::cos(a) * e.z + std::sin(a) * n.z};
    if (Project(view, p, px, py)) {
      Plot(pc, px, py, kGreyLine);
      Plot(pc, px + 1, py, kGreyLine);
    }
  }
  // The great-circle path from home to the target, and the home marker.
  const Vec h = FromLatLon(kHomeLat, kHomeLon), t = FromLatLon(kTargetLat, kTargetLon);
  const double omega = std::acos(Dot(h, t));
  for (int i = 0; i <= 1500; ++i) {
    const double f = static_cast<double>(i) / 1500;
    const double a = std::sin((1 - f) * omega) / std::sin(omega),
                 b = std::sin(f * omega) / std::sin(omega);
    const Vec p{a * h.x + b * t.x, a * h.y + b * t.y, a * h.z + b * t.z};
    if (Project(view, p, px, py)) {
      Plot(pc, px, py, kPath);
      Plot(pc, px + 1, py, kPath);
    }
  }
  if (Project(view, h, px, py)) {
    for (int i = 0; i < 360; ++i) {
      const double a = i * kRad;
      Plot(pc, px + static_cast<int>(std::lround(std::cos(a) * 5)),
           py + static_cast<int>(std::lround(std::sin(a) * 4)), kHome);
    }
  }
  if (Project(view, t, px, py)) {
    for (int d = -3; d <= 3; ++d) {
      Plot(pc, px + d, py, kPath);
      Plot(pc, px, py + d, kPath);
    }
  }
}

void DrawWords(hz::Pc& pc) {
  const int left = (kWidth - hz::kBlockNameWidth * 2) / 2;
  hz::DrawBlockName(pc, left + 3, 18 + 3, 2, kTitleShadow);
  hz::DrawBlockName(pc, left, 18, 2, kTitle);
  const std::string_view tagline = "for the radio amateur who works distant stations";
  DrawText(pc, (kWidth - static_cast<int>(tagline.size()) * 8) / 2, 80, tagline, 11);
  const char* lines[] = {"Beam headings and distances", "Grid squares and CQ zones",
                         "Local time and UTC",          "The grey line on a world map",
                         "Usable frequencies by path",  "An antenna bearing chart"};
  int y = 122;
  for (const char* line : lines) {
    DrawText(pc, 24, y, "\xFE", kTitle);
    DrawText(pc, 40, y, line, 15);
    y += 22;
  }
  DrawText(pc, 24, 300, "Loading the station, the atlas", 7);
  DrawText(pc, 24, 316, "and the prefix codes ...", 7);
}

hz::Picture Rows(const std::vector<std::uint8_t>& pixels, int first, int count) {
  hz::Picture p;
  p.width = kWidth;
  p.height = count;
  p.pixels.assign(pixels.begin() + static_cast<std::ptrdiff_t>(first) * kWidth,
                  pixels.begin() + static_cast<std::ptrdiff_t>(first + count) * kWidth);
  return p;
}

void WriteImage(const std::string& path, const hz::Picture& picture) {
  hz::ScreenImage image;
  image.segment = kImageSegment;
  image.offset = 0;
  image.data = hz::EncodeImageBlock(picture);
  if (image.data.size() > hz::kMaxImageData) throw std::runtime_error(path + ": picture too large");
  const std::vector<std::uint8_t> bytes = hz::EncodeScreenImage(image);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: make-splash SHAPEFILE OUTDIR [PREVIEW.png]\n");
    return 2;
  }
  try {
    const std::vector<hz::map::Shape> shapes = hz::map::ReadShapefile(argv[1]);
    const Land land(shapes);  // refers to the shapes' rings
    hz::HeadlessDevice device;
    hz::Pc pc(device);
    pc.SetMode(hz::ScreenMode::kEga350);
    DrawSky(pc);
    DrawGlobe(pc, land);
    DrawWords(pc);
    const std::string dir = argv[2];
    WriteImage(dir + "/hzntlog1.ov1", Rows(pc.Pixels(), 0, kSplitRow));
    WriteImage(dir + "/hzntlog2.ov1", Rows(pc.Pixels(), kSplitRow, kHeight - kSplitRow));
    if (argc == 4) {
      pc.Color(hz::colour::kYellow, hz::colour::kMagenta);  // the colours the program shows the splash in
      std::vector<std::uint32_t> rgb;
      pc.Render(rgb, true);
      if (!hz::WritePng(argv[3], rgb, kWidth, kHeight))
        throw std::runtime_error("cannot write preview");
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make-splash: %s\n", e.what());
    return 1;
  }
  return 0;
}
