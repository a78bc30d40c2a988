/*
 * Draws a one-page azimuthal equidistant world map centred on a given station and returns the PDF
 * as a string of bytes. RenderWallMap loads two font faces, works out the layout from the paper
 * size and paints from back to front: first the layers inside the map circle, then, with the
 * circular clip lifted, the home mark, the rim and the items below the map. The drawing functions
 * share one cairo context through Page, so colour, font and line width carry over from call to
 * call unless saved and restored. Label boxes gather in one vector, which home and the rings fill
 * before the places are tested against it.
 */
#include "print/pdf/wall_map_pdf.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <cstdio>
#include <cstdlib>

#include "common/pc/cp437.h"
#include "common/pc/printer_port.h"
#include "core/angles.h"
#include "core/azimuthal_land.h"
#include "core/great_circle.h"

namespace hz {
namespace {

constexpr const char* kSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kSansBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr double kDeg = std::numbers::pi / 180;
// The circles, their labels and the scale bar step by this value. DrawScale also counts on eight
// steps making 20000 km, and its caption spells out 2500, so these must change together.
constexpr double kRingKm = 2500;

struct Rgb {
  double r, g, b;
};
constexpr Rgb kSea{0.80, 0.89, 0.97};
constexpr Rgb kLand{0.87, 0.92, 0.76};
constexpr Rgb kCoast{0.25, 0.38, 0.45};
constexpr Rgb kBorder{0.55, 0.55, 0.55};
constexpr Rgb kRing{0.45, 0.50, 0.60};
constexpr Rgb kInk{0.10, 0.10, 0.15};
constexpr Rgb kPlace{0.55, 0.10, 0.10};
constexpr Rgb kHome{0.85, 0.05, 0.05};
constexpr Rgb kGrey{0.95, 0.55, 0.05};

// Cairo calls this for each piece of output. The closure is the string in RenderWallMap, which has
// to stay alive and in place until the surface is finished.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Cairo tells one piece of user data from another by the address of its key, so the value held
// here is never looked at.
const cairo_user_data_key_t kFaceKey{};
// Runs when the last reference to the cairo face goes. That can be later than the destroy call in
// RenderWallMap, because cairo may keep fonts in its own caches.
void DoneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

// Opened on first use and kept for the life of the process, since faces that cairo still holds
// depend on it. A failed start is remembered as null, which LoadFont reports as a font that cannot
// be read.
FT_Library FreeType() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return library;
}

// The cairo face returned carries the FreeType face with it, so the caller only has to drop its
// one reference. The file is looked up first so that a missing font gets its own message with the
// package to install.
cairo_font_face_t* LoadFont(const std::string& file) {
  struct stat st;
  if (::stat(file.c_str(), &st) != 0)
    throw PrinterFault{"The PDF font " + file + " is missing; install fonts-dejavu-core"};
  FT_Face face = nullptr;
  if (!FreeType() || FT_New_Face(FreeType(), file.c_str(), 0, &face) != 0)
    throw PrinterFault{"The PDF font " + file + " cannot be read"};
  cairo_font_face_t* font = cairo_ft_font_face_create_for_ft_face(face, 0);
  // Until this succeeds cairo does not own the FreeType face, so the failure path releases both by
  // hand, the cairo face first because it refers to the other.
  if (cairo_font_face_set_user_data(font, &kFaceKey, face, DoneFace) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(font);
    FT_Done_Face(face);
    throw PrinterFault{"The PDF font " + file + " cannot be used"};
  }
  return font;
}

// Strips spaces only, not tabs or line ends. A string of nothing but spaces comes back empty,
// which RenderWallMap treats as not given.
std::string Trim(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return s.substr(a, b - a);
}

std::string PositionText(double lat, double lon) {
  const DegreesMinutes la = LatitudeDisplay(static_cast<float>(lat));
  const DegreesMinutes lo = LongitudeDisplay(static_cast<float>(lon));
  char buf[64];
  // The two escaped bytes are the degree sign in UTF-8, the encoding cairo's text calls expect.
  // Minutes are padded to two digits, so 5 degrees 3 minutes prints as 5, the sign, then 03'.
  std::snprintf(buf, sizeof buf, "%d\xC2\xB0%02d'%c  %d\xC2\xB0%02d'%c", la.degrees, la.minutes, la.hemisphere,
                lo.degrees, lo.minutes, lo.hemisphere);
  return buf;
}

// A label's rectangle in page points with y growing downwards, x0 below x1 and y0 below y1. The
// comparisons are strict, so boxes that merely share an edge do not overlap.
struct Box {
  double x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Borrows the context and both fonts; RenderWallMap owns and destroys them. Colour and Font stay
// in force until the next call, and Width measures in the font set last, so the font must be set
// before text is measured or aligned.
class Page {
 public:
  Page(cairo_t* cr, cairo_font_face_t* sans, cairo_font_face_t* bold) : cr_(cr), sans_(sans), bold_(bold) {}
  void Colour(const Rgb& c, double alpha = 1) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha); }
  void Font(double size, bool isBold = false) {
    cairo_set_font_face(cr_, isBold ? bold_ : sans_);
    cairo_set_font_size(cr_, size);
  }
  double Width(const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr_, text.c_str(), &e);
    // The advance is used rather than the inked width, so spaces at the ends of the text count as
    // well.
    return e.x_advance;
  }
  // Text with its baseline's left end at (x, y); align 0 left, 0.5 centre, 1 right.
  void Text(double x, double y, const std::string& text, double align = 0) {
    // With align 0.5, an x of 100 and a text 40 wide, the text starts at 80; with align 1 it would
    // start at 60.
    cairo_move_to(cr_, x - Width(text) * align, y);
    cairo_show_text(cr_, text.c_str());
    // Text leaves a current point; the next shape must not start from it.
    cairo_new_path(cr_);
  }
  // Text with a thin halo of the sea's colour, so that it reads over lines.
  void HaloText(double x, double y, const std::string& text, double align = 0) {
    // The saved state brings back the caller's colour and pen, so the letters drawn by Text at the
    // end are not in the halo's colour. The stroke is centred on the outline, so 0.8 of its 1.6
    // shows outside each letter.
    cairo_save(cr_);
    cairo_move_to(cr_, x - Width(text) * align, y);
    cairo_text_path(cr_, text.c_str());
    Colour(Rgb{1, 1, 1}, 0.85);
    cairo_set_line_width(cr_, 1.6);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr_);
    cairo_restore(cr_);
    Text(x, y, text, align);
  }
  // Only adds to the current path and paints nothing, so a caller can gather many lines into one
  // fill or stroke. Each line begins with a move and is not joined to the one before; an empty
  // line adds nothing.
  void Path(const FrameLine& line, bool close) {
    if (line.empty()) return;
    cairo_move_to(cr_, line[0].x, line[0].y);
    for (std::size_t i = 1; i < line.size(); ++i) cairo_line_to(cr_, line[i].x, line[i].y);
    if (close) cairo_close_path(cr_);
  }
  cairo_t* cr() { return cr_; }

 private:
  cairo_t* cr_;
  cairo_font_face_t* sans_;
  cairo_font_face_t* bold_;
};

// The terminator, the circle 90 degrees from the point opposite the sun, as
// map points every half degree.
FrameLine Terminator(const AzimuthalHome& home, const AzimuthalFrame& frame, const GeoPosition& sun) {
  // The point opposite the sun: for a sun at 10 N, 30 E it is 10 S, 210 E. Longitudes are not
  // brought back into the range -180 to 180, so Project is handed values beyond it.
  const double aLat = -sun.lat * kDeg, aLon = (sun.lon + 180) * kDeg;
  FrameLine out;
  for (int k = 0; k < 720; ++k) {
    const double t = k * 0.5 * kDeg;
    // The great-circle formula for the point at bearing t and a distance of 90 degrees; the cosine
    // of that distance is 0 and its sine 1, which leaves these short forms. With the starting
    // point on the equator, t = 0 gives asin(1), the north pole, and t = 90 gives a point on the
    // equator a quarter turn east.
    const double lat = std::asin(std::cos(aLat) * std::cos(t));
    const double lon = aLon + std::atan2(std::sin(t) * std::cos(aLat), -std::sin(aLat) * std::sin(lat));
    out.push_back(ToFrame(frame, Project(home, lat / kDeg, lon / kDeg)));
  }
  return out;
}

void DrawNight(Page& page, const AzimuthalHome& home, const AzimuthalFrame& frame, const GeoPosition& sun) {
  cairo_t* cr = page.cr();
  const FrameLine term = Terminator(home, frame, sun);
  const SunOverMap s = SunOverHome(home, SunDirection(sun.lat, sun.lon));
  // The clip, the even-odd rule and the pen set below end with the restore, so the fills that
  // follow this function are not affected.
  cairo_save(cr);
  cairo_arc(cr, frame.cx, frame.cy, frame.rx, 0, 2 * std::numbers::pi);
  cairo_clip(cr);
  cairo_new_path(cr);
  // Home by day: the night holds the antipode and reaches the rim.
  page.Path(term, true);
  // Even-odd filling paints what lies inside an odd number of outlines. With the extra circle, a
  // point between terminator and rim is inside one and gets painted, while home is inside both and
  // stays clear. Without it the terminator's own loop, which surrounds a dark home, is the night.
  // The circle is 1 larger than the map and the clip cuts off the surplus.
  if (s.atHome >= 0) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, frame.cx, frame.cy, frame.rx + 1, 0, 2 * std::numbers::pi);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  page.Colour(Rgb{0.05, 0.08, 0.30}, 0.30);
  cairo_fill(cr);
  // The grey line itself, left open where it jumps across the antipode.
  page.Colour(kGrey);
  cairo_set_line_width(cr, 1.2);
  // Samples lie half a degree apart, about 0.7 points on a radius of 250, but near the antipode
  // two neighbours can land on opposite sides of the rim. A step longer than a tenth of the
  // radius, here 25 points, is taken for such a jump and not drawn. The modulo below joins the
  // last sample to the first.
  const double jump = 0.1 * frame.rx;
  for (std::size_t i = 0; i < term.size(); ++i) {
    const FramePoint& a = term[i];
    const FramePoint& b = term[(i + 1) % term.size()];
    if (std::hypot(b.x - a.x, b.y - a.y) > jump) continue;
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawRingsAndSpokes(Page& page, const AzimuthalFrame& frame, std::vector<Box>& taken) {
  cairo_t* cr = page.cr();
  const double dash[] = {2.5, 2.0};
  cairo_save(cr);
  page.Colour(kRing, 0.8);
  cairo_set_line_width(cr, 0.5);
  cairo_set_dash(cr, dash, 2, 0);
  // Distance from the centre is proportional to kilometres. With the rim at the 19993 km named in
  // the scale's caption, the last circle is the one for 17500 km, as the next step of 20000 falls
  // outside.
  for (double km = kRingKm; km < kAzimuthalRimKm; km += kRingKm) {
    // Without a new sub-path, cairo would draw a straight line from the end of one circle to the
    // start of the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, frame.cx, frame.cy, frame.rx * km / kAzimuthalRimKm, 0, 2 * std::numbers::pi);
  }
  cairo_stroke(cr);
  const double dots[] = {0.6, 2.4};
  cairo_set_dash(cr, dots, 2, 0);
  cairo_set_line_width(cr, 0.4);
  for (int b = 0; b < 360; b += 30) {
    cairo_move_to(cr, frame.cx, frame.cy);
    // Bearings run clockwise from north while y grows downwards, hence the sine for x and the
    // minus before the cosine for y: bearing 90 ends at cx + rx, straight to the right of home.
    cairo_line_to(cr, frame.cx + frame.rx * std::sin(b * kDeg), frame.cy - frame.rx * std::cos(b * kDeg));
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  // Labels along the south-south-east radius: km above the ring, miles below.
  page.Font(6.5);
  page.Colour(kInk);
  // This bearing falls between the spokes at 150 and 180, so the labels do not start on either of
  // them.
  const double b = 168 * kDeg;
  for (int k = 1; k * kRingKm < kAzimuthalRimKm; ++k) {
    const double km = k * kRingKm;
    const double r = frame.rx * km / kAzimuthalRimKm;
    const double x = frame.cx + r * std::sin(b) + 2, y = frame.cy - r * std::cos(b);
    char kmText[32], miText[32];
    std::snprintf(kmText, sizeof kmText, "%d km", static_cast<int>(km));
    std::snprintf(miText, sizeof miText, "%ld mi", std::lround(km / KmPerStatuteMile));
    page.HaloText(x, y - 1.5, kmText);
    page.HaloText(x, y + 6.5, miText);
    // One box covers both lines of the label, from 8 above the ring to 8 below, and makes place
    // names give way to the distances.
    taken.push_back(Box{x - 1, y - 8, x + page.Width(miText) + 4, y + 8});
  }
}

// The ticks and bearings lie outside the circle, so this has to run after the map's clip is lifted
// or they would be cut away.
void DrawRim(Page& page, const AzimuthalFrame& frame) {
  cairo_t* cr = page.cr();
  page.Colour(kInk);
  cairo_set_line_width(cr, 1.2);
  cairo_arc(cr, frame.cx, frame.cy, frame.rx, 0, 2 * std::numbers::pi);
  cairo_stroke(cr);
  for (int b = 0; b < 360; b += 2) {
    // Bearing 120 gets a tick of 9, bearing 40 one of 6 and bearing 44 one of 3. The ticks gather
    // in one path and are stroked together.
    const double len = b % 30 == 0 ? 9 : (b % 10 == 0 ? 6 : 3);
    const double s = std::sin(b * kDeg), c = std::cos(b * kDeg);
    cairo_move_to(cr, frame.cx + frame.rx * s, frame.cy - frame.rx * c);
    cairo_line_to(cr, frame.cx + (frame.rx + len) * s, frame.cy - (frame.rx + len) * c);
  }
  cairo_set_line_width(cr, 0.5);
  cairo_stroke(cr);
  static const char* const kCardinal[] = {"N", "E", "S", "W"};
  for (int b = 0; b < 360; b += 10) {
    const bool cardinal = b % 90 == 0;
    const std::string text = cardinal ? kCardinal[b / 90] : std::to_string(b);
    page.Font(cardinal ? 12 : 7, cardinal);
    const double s = std::sin(b * kDeg), c = std::cos(b * kDeg);
    const double r = frame.rx + (cardinal ? 16 : 13);
    // A rough letter height for the font size chosen above. Moving the baseline down by half of it
    // centres the text vertically on its point, as align 0.5 does across; for the bearing numbers
    // the shift is 2.5.
    const double h = cardinal ? 8.6 : 5;
    page.Text(frame.cx + r * s, frame.cy - r * c + h / 2, text, 0.5);
  }
}

// Labels are placed greedily in the order of the list: an earlier place takes its spot and later
// ones must fit around it, so that order decides who gets a name. A name that fits on neither side
// is dropped while its dot stays. The dots are painted last, in one fill, so that no halo covers
// them.
void DrawPlaces(Page& page, const AzimuthalHome& home, const AzimuthalFrame& frame,
                const std::vector<WallMapPlace>& places, std::vector<Box>& taken, WallMapReport& report) {
  cairo_t* cr = page.cr();
  page.Font(5.5);
  std::vector<FramePoint> dots;
  for (const WallMapPlace& p : places) {
    const AzimuthalPoint a = Project(home, p.lat, p.lon);
    // A place skipped here gets no dot and counts neither as marked nor as labelled.
    if (a.distanceKm > kAzimuthalRimKm - 150) continue;  // squeezed along the rim
    const FramePoint f = ToFrame(frame, a);
    dots.push_back(f);
    ++report.placesMarked;
    const double w = page.Width(p.prefix);
    // To the right of the mark, else to its left.
    for (double side : {1.0, -1.0}) {
      // The gap of 1.8 clears the dot's radius of 0.75. For a mark at 200 and a name 10 wide, the
      // text starts at 201.8 on the right or at 188.2 on the left, where it ends just short of the
      // dot.
      const double x = side > 0 ? f.x + 1.8 : f.x - 1.8 - w;
      const Box box{x - 0.6, f.y - 4.6, x + w + 0.6, f.y + 1.8};
      // A circle is convex, so the label lies wholly inside it when its farthest corner does;
      // otherwise the clip would cut letters off.
      const double far = std::max({std::hypot(box.x0 - frame.cx, box.y0 - frame.cy),
                                   std::hypot(box.x1 - frame.cx, box.y0 - frame.cy),
                                   std::hypot(box.x0 - frame.cx, box.y1 - frame.cy),
                                   std::hypot(box.x1 - frame.cx, box.y1 - frame.cy)});
      if (far > frame.rx - 1) continue;
      bool free = true;
      for (const Box& t : taken)
        if (t.Overlaps(box)) {
          free = false;
          break;
        }
      if (!free) continue;
      taken.push_back(box);
      page.Colour(kInk);
      page.HaloText(x, f.y + 1.1, p.prefix);
      ++report.placesLabelled;
      break;
    }
  }
  page.Colour(kPlace);
  for (const FramePoint& f : dots) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, f.x, f.y, 0.75, 0, 2 * std::numbers::pi);
  }
  cairo_fill(cr);
}

void DrawHome(Page& page, const AzimuthalFrame& frame) {
  cairo_t* cr = page.cr();
  page.Colour(kHome);
  cairo_set_line_width(cr, 1.2);
  // An arc is joined by a line to the current point if there is one, so this relies on the calls
  // before it having left the path empty. The ring and the cross are stroked apart because their
  // line widths differ.
  cairo_arc(cr, frame.cx, frame.cy, 3.5, 0, 2 * std::numbers::pi);
  cairo_stroke(cr);
  cairo_move_to(cr, frame.cx - 6, frame.cy);
  cairo_line_to(cr, frame.cx + 6, frame.cy);
  cairo_move_to(cr, frame.cx, frame.cy - 6);
  cairo_line_to(cr, frame.cx, frame.cy + 6);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
}

// The ring scale: 0 to 20000 km in steps of 2500, miles under it.
void DrawScale(Page& page, double x, double y, double width) {
  cairo_t* cr = page.cr();
  page.Font(8, true);
  page.Colour(kInk);
  page.Text(x, y - 14, "Ring scale: distance from home");
  // Comes from the bar's own width, not from the map's radius. A bar 200 wide gives 0.01 points
  // per km, so each step of 2500 km is 25 wide.
  const double perKm = width / 20000;
  for (int k = 0; k < 8; ++k) {
    // Even steps are dark and odd ones white; the frame stroked afterwards is what makes the white
    // ones visible on white paper.
    page.Colour(k % 2 ? Rgb{1, 1, 1} : kInk);
    cairo_rectangle(cr, x + k * kRingKm * perKm, y, kRingKm * perKm, 4);
    cairo_fill(cr);
  }
  page.Colour(kInk);
  cairo_set_line_width(cr, 0.5);
  cairo_rectangle(cr, x, y, width, 4);
  cairo_stroke(cr);
  page.Font(6);
  // Every second boundary is labelled, so the text at 0, 5000 and so on up to 20000 has room. The
  // 5000 mark reads 3107 mi below.
  for (int k = 0; k <= 8; k += 2) {
    const double km = k * kRingKm;
    char a[32], b[32];
    std::snprintf(a, sizeof a, "%d km", static_cast<int>(km));
    std::snprintf(b, sizeof b, "%ld mi", std::lround(km / KmPerStatuteMile));
    page.Text(x + km * perKm, y + 12, a, 0.5);
    page.Text(x + km * perKm, y + 19, b, 0.5);
  }
  page.Font(6.5);
  page.Text(x, y + 31, "Rings every 2500 km (1554 mi); the rim is the antipode, 19993 km (12426 mi).");
}

// Each of the eight points is two narrow triangles that share the line from centre to tip, one
// white and one dark. With r = 20 the main points are 20 long, those between them 12, and each
// half is 3.2 wide at the centre.
void DrawRose(Page& page, double cx, double cy, double r) {
  cairo_t* cr = page.cr();
  for (int k = 0; k < 8; ++k) {
    const double b = k * 45 * kDeg;
    const double len = k % 2 ? r * 0.6 : r;
    for (int half = 0; half < 2; ++half) {
      // The offset runs at right angles to the point's axis. For north, where b is 0, the first
      // half gets a negative side and lies to the left of the axis, the second to the right.
      const double side = (half ? 1 : -1) * 0.16 * r;
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, cx + len * std::sin(b), cy - len * std::cos(b));
      cairo_line_to(cr, cx + side * std::cos(b), cy + side * std::sin(b));
      cairo_close_path(cr);
      page.Colour(half ? kInk : Rgb{1, 1, 1});
      // Keeps the triangle's path for the outline; the stroke then clears it before the next half
      // begins.
      cairo_fill_preserve(cr);
      page.Colour(kInk);
      cairo_set_line_width(cr, 0.4);
      cairo_stroke(cr);
    }
  }
  static const char* const kCardinal[] = {"N", "E", "S", "W"};
  page.Font(8, true);
  for (int k = 0; k < 4; ++k) {
    const double b = k * 90 * kDeg;
    page.Text(cx + (r + 8) * std::sin(b), cy - (r + 8) * std::cos(b) + 3, kCardinal[k], 0.5);
  }
}

void DrawLegend(Page& page, double x, double y, bool greyLine) {
  cairo_t* cr = page.cr();
  page.Font(7);
  // The height passed in is the text's baseline; the box, 7 high, begins 6 above it and so reaches
  // 1 below.
  auto swatch = [&](double yy, const Rgb& fill, double alpha, const char* text) {
    page.Colour(fill, alpha);
    cairo_rectangle(cr, x, yy - 6, 10, 7);
    cairo_fill(cr);
    page.Colour(kInk);
    page.Text(x + 14, yy, text);
  };
  swatch(y, kLand, 1, "land (coasts and borders)");
  swatch(y + 11, kSea, 1, "sea");
  // Colour and opacity repeat those of the fill in DrawNight and must change with them. When this
  // row is left out its space stays empty, so the last entry keeps its place.
  if (greyLine) swatch(y + 22, Rgb{0.05, 0.08, 0.30}, 0.30, "night side; orange: the grey line");
  page.Colour(kPlace);
  cairo_arc(cr, x + 5, y + 31, 1, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  page.Colour(kInk);
  page.Text(x + 14, y + 33, "atlas entity, with its prefix where it has room");
}

}  // namespace

std::string RenderWallMap(const WallMapRequest& request, WallMapReport* report) {
  WallMapReport local;
  WallMapReport& rep = report ? *report : local;
  // Cleared before the fonts are loaded, so a run that fails there does not leave the counts of an
  // earlier one. The local report serves when the caller passes null.
  rep = WallMapReport{};
  cairo_font_face_t* sans = LoadFont(kSansFile);
  cairo_font_face_t* bold = nullptr;
  try {
    bold = LoadFont(kSansBoldFile);
  } catch (...) {
    // The first font is already owned here, so it is released before the fault for the second goes
    // on to the caller.
    cairo_font_face_destroy(sans);
    throw;
  }
  const double W = request.paper.width, H = request.paper.height;
  const double margin = 0.055 * W;
  std::string out;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendBytes, &out, W, H);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Horizonet");
  const std::string call = Trim(Cp437ToUtf8(request.call)), place = Trim(Cp437ToUtf8(request.place));
  // Call and place are joined by a dash when both are given, and one alone stands by itself. With
  // neither, the title is empty and the page's heading uses the grid, or the position if there is
  // no grid either.
  const std::string title = call.empty() ? place : (place.empty() ? call : call + "  \xE2\x80\x94  " + place);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, ("The world from " + title).c_str());
  cairo_t* cr = cairo_create(surface);
  Page page(cr, sans, bold);
  const double scale = W / kA4.width;  // type grows with the paper

  // The map is as large as the page's width allows (less on a short page);
  // the title above it and the scale, the legend and the rose below it, the
  // whole block centred on the page.
  const double titleHeight = 57 * scale;
  const double bottomHeight = 66 * scale;
  // Not multiplied by the scale, because DrawRim sets its ticks and bearings at fixed distances
  // from the rim, with the cardinal letters centred 16 out.
  const double labelRoom = 24;
  // Takes the smaller of what the width and the height allow. On A4, about 595 by 842 points, the
  // width gives 297.5 - 32.7 - 24 = 240.8 and the height 302.8, so the width decides.
  const double radius =
      std::min(W / 2 - margin - labelRoom, (H - 2 * margin - titleHeight - bottomHeight) / 2 - labelRoom);
  const double block = titleHeight + 2 * (labelRoom + radius) + bottomHeight;
  // Half of the spare height goes above the block. On A4 the block is about 652.6 of 776.6, which
  // leaves 62 on top, and the first baseline is then at 112.7. The max holds the block at the
  // margin when nothing is spare.
  double y = margin + std::max(0.0, (H - 2 * margin - block) / 2) + 18 * scale;
  page.Colour(kInk);
  page.Font(20 * scale, true);
  page.Text(W / 2, y, title.empty() ? "The world from " + (request.grid.empty() ? PositionText(request.lat, request.lon) : request.grid) : title, 0.5);
  page.Font(10 * scale);
  y += 16 * scale;
  std::string sub = PositionText(request.lat, request.lon);
  if (!request.grid.empty()) sub += "   " + request.grid;
  sub += "   \xC2\xB7   azimuthal equidistant map centred on the station";
  page.Text(W / 2, y, sub, 0.5);
  y += 13 * scale;
  page.Font(8.5 * scale);
  page.Text(W / 2, y,
            request.greyLine ? "Night side and grey line at " + request.utcText
                          : std::string("Great circles from home are straight lines: the bearing is the angle, "
                                        "the distance the radius"),
            0.5);
  // The steps 18, 16, 13 and 10 add up to the 57 of titleHeight; a change to one of them has to be
  // made in that sum as well, or the block is no longer centred.
  const double top = y + 10 * scale;
  const AzimuthalFrame frame{W / 2, top + labelRoom + radius, radius, radius};
  const AzimuthalHome home = MakeAzimuthalHome(request.lat, request.lon);

  // Up to the matching restore everything is cut off at the rim. The circle's path is kept after
  // the sea is filled, so that the same outline becomes the clip.
  cairo_save(cr);
  cairo_arc(cr, frame.cx, frame.cy, radius, 0, 2 * std::numbers::pi);
  page.Colour(kSea);
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  const ProjectedLand land = ProjectLand(home, frame, request.land.rings, 1.5);
  cairo_new_path(cr);
  for (const FrameLine& loop : land.loops) {
    cairo_new_sub_path(cr);
    page.Path(loop, true);
  }
  // All loops are filled as one path. Under the winding rule, loops that overlap and turn the same
  // way stay solid, where even-odd would leave holes.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  page.Colour(kLand);
  cairo_fill(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  page.Colour(kBorder);
  cairo_set_line_width(cr, 0.3);
  for (const FrameLine& line : land.borders) page.Path(line, false);
  cairo_stroke(cr);
  page.Colour(kCoast);
  cairo_set_line_width(cr, 0.45);
  for (const FrameLine& line : land.coasts) page.Path(line, false);
  cairo_stroke(cr);
  // The night is translucent and goes over the finished land, so coasts show through it, but under
  // the rings and names, which keep their full colour.
  if (request.greyLine) DrawNight(page, home, frame, request.sun);
  std::vector<Box> taken;
  // Goes in first to keep place names off the home mark, which is drawn later; its arms reach 6
  // from the centre and so fit in the 8.
  taken.push_back(Box{frame.cx - 8, frame.cy - 8, frame.cx + 8, frame.cy + 8});
  DrawRingsAndSpokes(page, frame, taken);
  DrawPlaces(page, home, frame, request.places, taken, rep);
  cairo_restore(cr);
  DrawHome(page, frame);
  DrawRim(page, frame);

  // Below the map: the ring scale, the legend, the compass rose.
  const double below = frame.cy + radius + labelRoom + 18 * scale;
  DrawScale(page, margin, below, (W - 2 * margin) * 0.42);
  DrawLegend(page, margin + (W - 2 * margin) * 0.50, below - 4, request.greyLine);
  DrawRose(page, W - margin - 26 * scale, below + 8 * scale, 20 * scale);
  page.Font(6);
  page.Colour(kInk);
  char footer[160];
  std::snprintf(footer, sizeof footer,
                "Horizonet  \xC2\xB7  land and borders: Natural Earth 1:110m (public domain)  \xC2\xB7  %s paper",
                PaperName(request.paper));
  page.Text(margin, H - margin * 0.55, footer);

  cairo_show_page(cr);
  cairo_destroy(cr);
  // Finishing sends the remaining bytes to AppendBytes, so it comes before the status is read and
  // the string is returned. The status is read while the surface still exists, and everything is
  // released before a possible throw.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  cairo_font_face_destroy(sans);
  cairo_font_face_destroy(bold);
  if (status != CAIRO_STATUS_SUCCESS)
    throw PrinterFault{std::string("The wall map could not be made: ") + cairo_status_to_string(status)};
  return out;
}

}  // namespace hz
