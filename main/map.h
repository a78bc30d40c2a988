#pragma once
// The world map of the main screen: its frame, the three graphics helpers
// the map is drawn with, and RedrawMap (the map pictures, the home marker,
// the grey line and the line from home to the target).
#include <vector>

#include "core/grey_line.h"

#include "common/pc/pc.h"
#include "main/state.h"

namespace hz {

// The map pictures: the southern part and the northern part of the map.
inline constexpr const char* kMapSouth = "hzntm.ov1";
inline constexpr const char* kMapNorth = "hzntm.ov2";

// Sets the world window to the bounds (y growing upwards) and keeps them in
// the scale.
void SetWorldWindow(Pc& pc, float xMin, float xMax, float yMin, float yMax, MapScale& scale);

// The viewport from pixel (x1, 349 - y1) to (x2, 349 - y2) (y1 and y2 count
// from the bottom; all bounds limited to the screen) with a border in
// `colour`, the world window of the scale tables over it, tick marks every
// xStep and yStep in the current foreground colour, and, when fillFlag is 0,
// the inside flood-filled with colour 2 bounded by colour 7.
void DrawAxes(Pc& pc, int fillFlag, int colour, int x1, int x2, int y1, int y2,
              const MapScale& scale, float xStep, float yStep);

// Lines from each point to the next, leaving out every segment longer than
// 0.3 of the window's range in x or in y.
void DrawPolyline(Pc& pc, int colour, const std::vector<MapPoint>& points, const MapScale& scale);

// The map frame of start-up: world window, the MapView viewport with its
// ticks, filled green, and the window rectangle in white.
void DrawMapFrame(MainState& state, Pc& pc);

// Makes the map viewport and its world window current again (no drawing).
void SelectMapView(MainState& state, Pc& pc);

// The whole map: pictures, home marker, grey line and (PROMPT mode, with a
// target) the line from home to the target. Clears MapHidden and remembers
// the minute of the clock as the last grey-line minute.
void RedrawMap(MainState& state, Pc& pc);

// The line from the home map point to the target, in PROMPT mode when the
// target prefix begins with a character above a blank.
void DrawTargetLine(MainState& state, Pc& pc);

// A coordinate rounded down to whole degrees, as the map's points take it
// (kept within 16-bit range, so that a value far off the globe stays defined).
int MapDegrees(float v);

// The grey line of the present clock values, as RedrawMap draws it.
void DrawGreyLine(MainState& state, Pc& pc);

}  // namespace hz
