#include "main/globe/globe_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/pc/fonts.h"
#include "core/azimuthal_land.h"
#include "core/great_circle.h"

namespace hz {
namespace {

// The area the map fills: the MapView of the main screen.
constexpr int kLeft = 10, kTop = 42, kWidth = 620, kHeight = 264;
constexpr double kCx = 320, kCy = 174, kRx = 151;
// Round on the 4:3 monitor, as Pc::Circle draws: 4/3 * 350/640 of the x radius.
constexpr double kRy = kRx * (4.0 / 3.0) * 350 / 640;
constexpr double kRingKm = 2500;
constexpr double kMajorTick = 1.05;  // the 30-degree ticks reach out to 1.05 of the rim
constexpr double kKmPerMile = KmPerStatuteMile;
constexpr double kDeg = std::numbers::pi / 180;

constexpr int kOutside = colour::kBlack;  // shows as the screen's background
constexpr int kCoast = colour::kCyan;
constexpr int kBorder = colour::kWhite;
constexpr int kRing = colour::kWhite;
constexpr int kRim = colour::kBrightWhite;
constexpr int kTick = colour::kBrightWhite;
constexpr int kBearingLabel = colour::kYellow;
constexpr int kRingLabel = colour::kYellow;
constexpr int kHome = colour::kLightRed;
constexpr int kShortPath = colour::kBrightWhite;
constexpr int kLongPath = colour::kYellow;
constexpr int kTargetMark = colour::kLightRed;
constexpr int kAntenna = colour::kLightMagenta;
// Twilight: the sun less than about 6 degrees below the horizon is drawn as
// a mixture of the day and the night colours, the band the grey line stands for.
constexpr double kTwilight = -0.105;

// The pixels of the map area, drawn into before they are put on the screen.
struct Canvas {
  std::vector<std::uint8_t> px = std::vector<std::uint8_t>(std::size_t(kWidth) * kHeight, kOutside);

  void Set(int x, int y, int c) {
    x -= kLeft;
    y -= kTop;
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    px[std::size_t(y) * kWidth + std::size_t(x)] = static_cast<std::uint8_t>(c);
  }
  // A line between screen points; `dash` > 0 draws `dash` pixels of every
  // 2 * dash.
  void Line(double x1, double y1, double x2, double y2, int c, int dash = 0) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    const double dx = x2 - x1, dy = y2 - y1;
    const int n = std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy)))));
    if (n > 4000) return;
    for (int i = 0; i <= n; ++i) {
      if (dash > 0 && (i / dash) % 2 == 1) continue;
      Set(static_cast<int>(std::lround(x1 + dx * i / n)), static_cast<int>(std::lround(y1 + dy * i / n)), c);
    }
  }
};

FramePoint OnScreen(const AzimuthalPoint& p) { return ToFrame(GlobeScreenFrame(), p); }

FramePoint AtRadius(double bearing, double scale) {
  const double b = bearing * kDeg;
  return FramePoint{kCx + kRx * scale * std::sin(b), kCy - kRy * scale * std::cos(b)};
}

// The land of every pixel row, by the nonzero winding rule over the loops.
std::vector<std::uint8_t> LandMask(const ProjectedLand& land) {
  std::vector<std::vector<std::pair<double, int>>> crossings(kHeight);
  for (const FrameLine& loop : land.loops) {
    for (std::size_t i = 0; i < loop.size(); ++i) {
      const FramePoint& a = loop[i];
      const FramePoint& b = loop[(i + 1) % loop.size()];
      if (a.y == b.y) continue;
      const int dir = b.y > a.y ? 1 : -1;
      const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
      // Rows whose pixel centre lies in [y0, y1).
      const int r0 = std::max(0, static_cast<int>(std::ceil(y0)) - kTop);
      const int r1 = std::min(kHeight - 1, static_cast<int>(std::ceil(y1)) - 1 - kTop);
      for (int r = r0; r <= r1; ++r) {
        const double y = r + kTop;
        const double x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
        crossings[std::size_t(r)].emplace_back(x, dir);
      }
    }
  }
  std::vector<std::uint8_t> mask(std::size_t(kWidth) * kHeight, 0);
  for (int r = 0; r < kHeight; ++r) {
    auto& row = crossings[std::size_t(r)];
    std::sort(row.begin(), row.end());
    int winding = 0;
    for (std::size_t k = 0; k + 1 < row.size(); ++k) {
      winding += row[k].second;
      if (winding == 0) continue;
      const int c0 = std::max(0, static_cast<int>(std::ceil(row[k].first)) - kLeft);
      const int c1 = std::min(kWidth - 1, static_cast<int>(std::ceil(row[k + 1].first)) - 1 - kLeft);
      for (int c = c0; c <= c1; ++c) mask[std::size_t(r) * kWidth + std::size_t(c)] = 1;
    }
  }
  return mask;
}

// The disc: sea and land, by day, in twilight and by night.
void ShadeDisc(Canvas& canvas, const std::vector<std::uint8_t>& mask, const AzimuthalHome& home,
               const GeoPosition& sun) {
  const SunOverMap s = SunOverHome(home, SunDirection(sun.lat, sun.lon));
  for (int r = 0; r < kHeight; ++r) {
    const double dy = (kCy - (r + kTop)) / kRy;
    for (int c = 0; c < kWidth; ++c) {
      const double dx = (c + kLeft - kCx) / kRx;
      const double rho = std::hypot(dx, dy);  // 1 at the rim
      if (rho > 1) continue;
      const double angle = rho * std::numbers::pi;
      double h = std::cos(angle) * s.atHome;
      if (rho > 0) h += std::sin(angle) * (dy / rho * s.north + dx / rho * s.east);
      const bool land = mask[std::size_t(r) * kWidth + std::size_t(c)] != 0;
      bool night = h < 0;
      if (h < 0 && h > kTwilight) night = ((r + c) & 1) != 0;
      const int colour = land ? (night ? kGlobeLandNight : kGlobeLandDay) : (night ? kGlobeSeaNight : kGlobeSeaDay);
      canvas.px[std::size_t(r) * kWidth + std::size_t(c)] = static_cast<std::uint8_t>(colour);
    }
  }
}

void DrawLines(Canvas& canvas, const std::vector<FrameLine>& lines, int colour) {
  for (const FrameLine& line : lines)
    for (std::size_t i = 1; i < line.size(); ++i)
      canvas.Line(line[i - 1].x, line[i - 1].y, line[i].x, line[i].y, colour);
}

// An ellipse of the map at `scale` of the rim, dotted when `dot` > 1.
void Ring(Canvas& canvas, double scale, int colour, int dot) {
  const int steps = static_cast<int>(std::ceil(2 * std::numbers::pi * kRx * scale * 1.5));
  for (int i = 0; i < steps; ++i) {
    if (dot > 1 && i % dot != 0) continue;
    const FramePoint p = AtRadius(360.0 * i / steps, scale);
    canvas.Set(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)), colour);
  }
}

void Glyphs(Canvas* canvas, Pc* pc, int x, int y, const std::string& text, int colour, bool tall) {
  const int h = tall ? 14 : 8;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const auto ch = static_cast<std::uint8_t>(text[k]);
    const std::uint8_t* glyph = tall ? &kFont8x14[ch * 14] : &kFont8x8[ch * 8];
    for (int r = 0; r < h; ++r)
      for (int b = 0; b < 8; ++b) {
        if (!(glyph[r] & (0x80 >> b))) continue;
        const int px = x + static_cast<int>(k) * 8 + b, py = y + r;
        if (canvas) canvas->Set(px, py, colour);
        if (pc && px >= 0 && px < 640 && py >= 0 && py < pc->Height()) pc->PSet(px, py, colour);
      }
  }
}

// A label centred on a point.
void Label(Canvas& canvas, double x, double y, const std::string& text, int colour, bool tall) {
  const int w = static_cast<int>(text.size()) * 8, h = tall ? 14 : 8;
  Glyphs(&canvas, nullptr, static_cast<int>(std::lround(x - w / 2.0)), static_cast<int>(std::lround(y - h / 2.0)),
         text, colour, tall);
}

void Graticule(Canvas& canvas) {
  // Rings every 2500 km, the outermost one just inside the rim (20000 km is
  // beyond it), and the directions every 30 degrees, dotted.
  for (double km = kRingKm; km < kAzimuthalRimKm; km += kRingKm) Ring(canvas, km / kAzimuthalRimKm, kRing, 3);
  for (int b = 0; b < 360; b += 30) {
    const FramePoint p = AtRadius(b, 1);
    canvas.Line(kCx, kCy, p.x, p.y, kRing, 1);
  }
}

void Compass(Canvas& canvas) {
  Ring(canvas, 1, kRim, 1);
  for (int b = 0; b < 360; b += 10) {
    const bool major = b % 30 == 0;
    const FramePoint a = AtRadius(b, 1.0), e = AtRadius(b, major ? kMajorTick : 1.03);
    canvas.Line(a.x, a.y, e.x, e.y, kTick);
  }
  for (int b = 0; b < 360; b += 30) {
    static const char* const kCardinal[] = {"N", "E", "S", "W"};
    const bool cardinal = b % 90 == 0;
    const std::string text = cardinal ? kCardinal[b / 90] : std::to_string(b);
    // Out from the tick by the label's half width or height.
    const double s = std::sin(b * kDeg), c = std::cos(b * kDeg);
    const double halfW = static_cast<double>(text.size()) * 4 + 2, halfH = cardinal ? 8 : 5;
    const double x = kCx + (kRx * kMajorTick) * s + halfW * s;
    const double y = kCy - (kRy * kMajorTick) * c - halfH * c;
    Label(canvas, x, y, text, kBearingLabel, cardinal);
  }
}

void RingLabels(Canvas& canvas) {
  // Kilometres along the south radius, statute miles along the north one,
  // each just right of the line and above its ring.
  for (int k = 1; k * kRingKm < kAzimuthalRimKm - kRingKm / 2; ++k) {
    const double km = k * kRingKm;
    const double dy = kRy * km / kAzimuthalRimKm;
    const std::string kmText = std::to_string(static_cast<int>(km)) + (k == 1 ? " km" : "");
    const std::string miText = std::to_string(static_cast<int>(std::lround(km / kKmPerMile))) + (k == 1 ? " mi" : "");
    const int x = static_cast<int>(kCx) + 3;
    Glyphs(&canvas, nullptr, x, static_cast<int>(std::lround(kCy + dy)) - 9, kmText, kRingLabel, false);
    Glyphs(&canvas, nullptr, x, static_cast<int>(std::lround(kCy - dy)) - 9, miText, kRingLabel, false);
  }
}

void HomeMark(Canvas& canvas) {
  canvas.Line(kCx - 4, kCy, kCx + 4, kCy, kHome);
  canvas.Line(kCx, kCy - 3, kCx, kCy + 3, kHome);
}

void Paths(Canvas& canvas, const AzimuthalHome& home, const GlobeTarget& t) {
  const AzimuthalPoint p = Project(home, t.lat, t.lon);
  const FramePoint at = OnScreen(p);
  // The long path: out to the rim the other way, in again from the rim
  // beyond the target.
  const FramePoint back = AtRadius(p.bearing + 180, 1), beyond = AtRadius(p.bearing, 1);
  canvas.Line(kCx, kCy, back.x, back.y, kLongPath, 2);
  if (!p.antipode) canvas.Line(beyond.x, beyond.y, at.x, at.y, kLongPath, 2);
  canvas.Line(kCx, kCy, at.x, at.y, kShortPath);
  for (int a = 0; a < 24; ++a) {
    const double r = a * 15 * kDeg;
    canvas.Set(static_cast<int>(std::lround(at.x + 3.5 * std::cos(r))),
               static_cast<int>(std::lround(at.y + 2.6 * std::sin(r))), kTargetMark);
  }
}

}  // namespace

AzimuthalFrame GlobeScreenFrame() { return AzimuthalFrame{kCx, kCy, kRx, kRy}; }

void DrawPixelText(Pc& pc, int x, int y, const std::string& text, int colour, bool tall) {
  Glyphs(nullptr, &pc, x, y, text, colour, tall);
}

void DrawGlobe(Pc& pc, const GlobeContent& content, const LandOutline& land) {
  const AzimuthalHome home = MakeAzimuthalHome(content.homeLat, content.homeLon);
  const ProjectedLand projected = ProjectLand(home, GlobeScreenFrame(), land.rings, 3);
  Canvas canvas;
  ShadeDisc(canvas, LandMask(projected), home, content.sun);
  DrawLines(canvas, projected.borders, kBorder);
  DrawLines(canvas, projected.coasts, kCoast);
  Graticule(canvas);
  Compass(canvas);
  RingLabels(canvas);
  if (content.target) Paths(canvas, home, *content.target);
  HomeMark(canvas);
  Picture picture{kWidth, kHeight, std::move(canvas.px)};
  pc.ResetViewport();
  pc.ResetWindow();
  pc.PutPicture(kLeft, kTop, picture);
  if (content.antennaHeading) DrawAntennaHeading(pc, *content.antennaHeading);
}

void DrawAntennaHeading(Pc& pc, double heading) {
  const FramePoint end = AtRadius(heading, 0.4);
  const FramePoint l = AtRadius(heading - 4, 0.36), r = AtRadius(heading + 4, 0.36);
  pc.ResetViewport();
  pc.ResetWindow();
  // Two pixels wide, as the map's ray.
  for (int dx = 0; dx <= 1; ++dx) {
    pc.Line(kCx + dx, kCy, end.x + dx, end.y, kAntenna);
    pc.Line(end.x + dx, end.y, l.x + dx, l.y, kAntenna);
    pc.Line(end.x + dx, end.y, r.x + dx, r.y, kAntenna);
  }
}

}  // namespace hz
