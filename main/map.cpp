#include "main/map.h"

#include <algorithm>
#include <cmath>

#include "common/screen_image.h"
#include "core/map_geometry.h"
#include "main/antenna/antenna_link.h"
#include "main/mouse.h"
#include "core/grey_line.h"
#include "core/target_lines.h"

namespace hz {
namespace {

// MapView: the viewport of the world map, as DrawAxes takes its bounds (y
// counted from the bottom of the screen).
constexpr int kMapX1 = kMapLeft;
constexpr int kMapX2 = kMapRight;
constexpr int kMapY1 = kScreenBottomRow - kMapBottom;  // 44
constexpr int kMapY2 = kScreenBottomRow - kMapTop;     // 307

int ScreenY(int fromBottom) { return kScreenBottomRow - fromBottom; }

}  // namespace

int MapDegrees(float v) {
  const double d = std::floor(static_cast<double>(v));
  if (!(d >= -32768.0)) return -32768;
  if (d > 32767.0) return 32767;
  return static_cast<int>(d);
}

void SetWorldWindow(Pc& pc, float xMin, float xMax, float yMin, float yMax, MapScale& scale) {
  pc.SetWindow(xMin, yMin, xMax, yMax);
  scale.x = AxisScale{xMax - xMin, xMin, xMax};
  scale.y = AxisScale{yMax - yMin, yMin, yMax};
}

void DrawAxes(Pc& pc, int fillFlag, int colour, int x1, int x2, int y1, int y2,
              const MapScale& scale, float xStep, float yStep) {
  const AxisScale& sx = scale.x;
  const AxisScale& sy = scale.y;
  x1 = std::clamp(x1, 0, 639);
  x2 = std::clamp(x2, 0, 639);
  y1 = std::clamp(y1, 0, 349);
  y2 = std::clamp(y2, 0, 349);
  pc.SetViewport(x1, ScreenY(y1), x2, ScreenY(y2), -1, colour);
  // A new viewport drops the window; the scale still holds it.
  pc.SetWindow(sx.minimum, sy.minimum, sx.maximum, sy.maximum);
  const double tx = 0.01 * std::fabs(static_cast<double>(sx.range));
  const double ty = 0.01 * std::fabs(static_cast<double>(sy.range));
  const int fg = pc.Foreground();
  // Ticks only for a positive step: a step of 0 or less would never end.
  if (xStep > 0) {
    for (double x = sx.minimum; x <= sx.maximum; x += xStep) {
      pc.Line(x, sy.minimum, x, sy.minimum + ty, fg);
      pc.Line(x, sy.maximum, x, sy.maximum - ty, fg);
    }
  }
  if (yStep > 0) {
    for (double y = sy.minimum; y <= sy.maximum; y += yStep) {
      pc.Line(sx.minimum, y, sx.minimum + tx, y, fg);
      pc.Line(sx.maximum, y, sx.maximum - tx, y, fg);
    }
  }
  if (fillFlag == 0) pc.Paint(1, 1, 2, 7);
}

void DrawPolyline(Pc& pc, int colour, const std::vector<MapPoint>& points, const MapScale& scale) {
  const double maxDx = 0.3 * scale.x.range;
  const double maxDy = 0.3 * scale.y.range;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const MapPoint& from = points[i - 1];
    const MapPoint& to = points[i];
    const double dx = std::fabs(static_cast<double>(to.lon) - from.lon);
    const double dy = std::fabs(static_cast<double>(to.lat) - from.lat);
    if (dx > maxDx || dy > maxDy) continue;
    pc.Line(from.lon, from.lat, to.lon, to.lat, colour);
  }
}

void DrawMapFrame(MainState& state, Pc& pc) {
  pc.Color(colour::kGreen, colour::kBlack);
  SetWorldWindow(pc, -180, 180, -90, 90, state.mapScale);
  DrawAxes(pc, 0, 15, kMapX1, kMapX2, kMapY1, kMapY2, state.mapScale, 30, 15);
  pc.Box(-180, -90, 180, 90, 7);
}

void SelectMapView(MainState& state, Pc& pc) {
  pc.SetViewport(kMapX1, ScreenY(kMapY1), kMapX2, ScreenY(kMapY2));
  const MapScale& s = state.mapScale;
  pc.SetWindow(s.x.minimum, s.y.minimum, s.x.maximum, s.y.maximum);
}

void RedrawMap(MainState& state, Pc& pc) {
  SelectMapView(state, pc);
  state.imageBuffer[0] = LoadPictureImage(kMapSouth);
  state.imageBuffer[1] = LoadPictureImage(kMapNorth);
  pc.PutPicture(-180, -90, state.imageBuffer[0]);
  pc.PutPicture(-180, -1, state.imageBuffer[1]);
  // Show the mouse cursor. Only in ROAM mode: PROMPT mode keeps it hidden
  // (its every pass hides it), also while a chosen target's result waits for
  // a key or the grey line is redrawn in between.
  RoamMouseCall(state, pc, kMouseShow);
  pc.Circle(state.homeLon, state.homeLat, 1, 20);
  pc.Circle(state.homeLon, state.homeLat, 3, 4);
  state.shown = Shown::kMap;
  state.lastGreyMinute = state.clockMinute;
  DrawGreyLine(state, pc);
  DrawTargetLine(state, pc);
  DrawAntennaRay(state, pc);
}

void DrawGreyLine(MainState& state, Pc& pc) {
  // Placed by the computer's UTC: the home, a temporary home and the
  // computer's zone do not move the sun.
  const GreyLine grey = ComputeGreyLineUtc(state.utc.year, state.utc.monthIndex, state.utc.day, state.utc.hours);
  for (const std::vector<MapPoint>& piece : grey.pieces) DrawPolyline(pc, 14, piece, state.mapScale);
  pc.Line(-180, grey.west.lat, grey.west.lon, grey.west.lat, 14);
  pc.Line(180, grey.east.lat, grey.east.lon, grey.east.lat, 14);
}

void DrawTargetLine(MainState& state, Pc& pc) {
  if (state.roamMode || !TargetChosen(state.target.prefix)) return;
  SelectMapView(state, pc);
  pc.Line(state.homeMapLon, state.homeMapLat, MapDegrees(state.target.lon),
          MapDegrees(state.target.lat), 15);
}

}  // namespace hz
