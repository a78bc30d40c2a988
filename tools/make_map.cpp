// make-map: renders the world map pictures hzntm.ov1 and hzntm.ov2 from the
// Natural Earth 1:110m country outlines (public domain).
//
//   make-map SHAPEFILE OUTDIR [PREVIEW.png]
//
// The main program draws the map into the viewport x 10 to 629, y 42 to 305
// of the 640 by 350 screen, with the world window -180..180 by -90..90 over
// it. hzntm.ov1 is put with its lower left corner at world point (-180, -90)
// and hzntm.ov2 with its lower left corner at (-180, -1), so ov1 holds the
// rows below the screen row of latitude -1 and ov2 that row and all above it:
// together exactly the 620 by 264 pixels of the viewport. The preview shows
// both as the screen shows them (colour 0 as the magenta background), with a
// sample grey line, home marker and target line drawn over them.
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "common/pc/png.h"
#include "common/screen_image.h"
#include "core/map_geometry.h"
#include "tools/map/render.h"
#include "common/shapefile.h"

namespace {

// Viewport of the map on the 640 by 350 screen (inclusive pixel bounds).
constexpr int kLeft = hz::kMapLeft, kRight = hz::kMapRight, kTop = hz::kMapTop,
              kBottom = hz::kMapBottom;
constexpr int kWidth = hz::kMapWidth;    // 620
constexpr int kHeight = hz::kMapHeight;  // 264
// Screen row of latitude -1, where ov2's lower edge lies (the window mapping
// rounds to the nearest pixel, halves upwards).
constexpr int SplitRow() {
  double v = (90.0 - (-1.0)) * (kBottom - kTop) / 180.0 + 0.5;
  return kTop + static_cast<int>(v);  // v is positive: truncation is floor
}
constexpr int kNorthRows = SplitRow() - kTop + 1;  // rows of ov2: 134
constexpr int kSouthRows = kHeight - kNorthRows;   // rows of ov1: 130

// Colours: a blue sea and green land keep the yellow grey line (14), the red
// home marker (4; colour 20 shows as 4 too) and the bright white target line
// (15) clear. Coasts and borders in light green, a dotted 30-degree graticule
// in cyan over the sea.
constexpr std::uint8_t kSea = 1;
constexpr std::uint8_t kLand = 2;
constexpr std::uint8_t kOutline = 3;
constexpr std::uint8_t kGraticule = 9;
constexpr int kImageSegment = 0xA000;  // the graphics memory the images were saved from

hz::Picture Slice(const hz::map::Canvas& canvas, int firstRow, int rows) {
  hz::Picture p;
  p.width = canvas.width;
  p.height = rows;
  p.pixels.assign(canvas.pixels.begin() + std::ptrdiff_t(firstRow) * canvas.width,
                  canvas.pixels.begin() + std::ptrdiff_t(firstRow + rows) * canvas.width);
  return p;
}

void WriteImage(const std::string& path, const hz::Picture& picture) {
  hz::ScreenImage image;
  image.segment = kImageSegment;
  image.offset = 0;
  image.data = hz::EncodeImageBlock(picture);
  if (image.data.size() > hz::kMaxImageData) throw std::runtime_error(path + ": picture too large");
  std::vector<std::uint8_t> bytes = hz::EncodeScreenImage(image);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

// The map as the screen would show it, with sample drawings over it.
void WritePreview(const std::string& path, const hz::map::Canvas& canvas) {
  static const std::uint32_t kRgb[16] = {0xAA00AA, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                         0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                         0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  hz::map::Canvas shown = canvas;
  // Grey line of a June day, the home marker at 40 N 75 W, a line to Tokyo.
  double prevC = -1, prevR = -1;
  for (int c = 0; c < shown.width; ++c) {
    double lon = shown.LonOf(c);
    double lat = std::atan(-std::cos((lon + 60) * M_PI / 180) / std::tan(23.4 * M_PI / 180)) * 180 / M_PI;
    double r = shown.RowOf(lat);
    if (prevC >= 0) hz::map::PlotLine(shown, prevC, prevR, c, r, 14);
    prevC = c;
    prevR = r;
  }
  double hc = shown.ColumnOf(-75), hr = shown.RowOf(40);
  for (int a = 0; a < 360; ++a) {
    double rad = a * M_PI / 180;
    for (double radius : {1.0, 3.0})
      shown.Set(static_cast<int>(std::lround(hc + radius * 1.72 * std::cos(rad))),
                static_cast<int>(std::lround(hr + radius * 1.2 * std::sin(rad))), 4);
  }
  hz::map::PlotLine(shown, hc, hr, shown.ColumnOf(139), shown.RowOf(35), 15);
  std::vector<std::uint32_t> rgb(shown.pixels.size());
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = kRgb[shown.pixels[i] & 15];
  if (!hz::WritePng(path, rgb, shown.width, shown.height)) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: make-map SHAPEFILE OUTDIR [PREVIEW.png]\n");
    return 2;
  }
  try {
    std::vector<hz::map::Shape> shapes = hz::map::ReadShapefile(argv[1]);
    hz::map::Canvas canvas(kWidth, kHeight, kSea);
    hz::map::FillShapes(canvas, shapes, kLand);
    hz::map::DrawOutlines(canvas, shapes, kOutline);
    hz::map::DrawGraticule(canvas, 30, kSea, kGraticule);
    std::string dir = argv[2];
    WriteImage(dir + "/hzntm.ov2", Slice(canvas, 0, kNorthRows));
    WriteImage(dir + "/hzntm.ov1", Slice(canvas, kNorthRows, kSouthRows));
    if (argc == 4) WritePreview(argv[3], canvas);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make-map: %s\n", e.what());
    return 1;
  }
  return 0;
}
