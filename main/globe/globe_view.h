#pragma once
// The picture of the globe screen: the azimuthal-equidistant map centred on
// home in a circle on the 640x350 sixteen-colour screen (the rim is the
// antipode), land and borders, the night side for the sun given, rings every
// 2500 km labelled in km and miles, bearing ticks every 10 degrees with
// labels every 30 and N E S W, the target with its short and long path, and
// the antenna's heading when one is known. Drawing only: the screen
// (globe_screen.h) says what to draw and when.
#include <optional>

#include "common/land_outline.h"
#include "common/pc/pc.h"
#include "core/azimuthal.h"

namespace hz {

// The map on the screen: centred at pixel (320, 174), the rim 151 pixels to
// each side and 110 up and down (round on the 4:3 monitor), so that the
// labels N and S fit above and below it inside the map's frame.
AzimuthalFrame GlobeScreenFrame();

struct GlobeTarget {
  double lat = 0;
  double lon = 0;
};

struct GlobeContent {
  double homeLat = 0;
  double homeLon = 0;
  GeoPosition sun;                      // the point under the sun
  std::optional<GlobeTarget> target;    // the current target, when there is one
  std::optional<double> antennaHeading; // degrees, when a rotator reports one
};

// The colours of the map.
inline constexpr int kGlobeSeaDay = colour::kLightBlue;
inline constexpr int kGlobeSeaNight = colour::kBlue;
inline constexpr int kGlobeLandDay = colour::kLightGreen;
inline constexpr int kGlobeLandNight = colour::kGreen;

// Draws the map over the MapView area (pixels x 10 to 629, y 42 to 305),
// which it fills; the panels beside the circle are left to the screen. The
// graphics state (viewport, window, colours) is left as the screen's whole.
void DrawGlobe(Pc& pc, const GlobeContent& content, const LandOutline& land);

// The antenna's heading as a ray from home (the rotator's hook).
void DrawAntennaHeading(Pc& pc, double heading);

// Text in the 8x8 or 8x14 font at a pixel position (its top left corner),
// drawing only the glyphs' set pixels, clipped to the screen.
void DrawPixelText(Pc& pc, int x, int y, const std::string& text, int colour, bool tall = false);

}  // namespace hz
