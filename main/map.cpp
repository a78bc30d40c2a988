#include "main/map.h"

#include <algorithm>
#include <cmath>

#include "common/screen_image.h"
#include "main/mouse.h"
#include "core/grey_line.h"
#include "core/target_lines.h"

namespace hz {
namespace {

// MapView: the viewport of the world map, as DrawAxes takes its bounds (y
// counted from the bottom of the screen).
constexpr int kMapX1 = 10;
constexpr int kMapX2 = 629;
constexpr int kMapY1 = 44;
constexpr int kMapY2 = 307;

int ScreenY(int fromBottom) { return 349 - fromBottom; }

}  // namespace

int MapDegrees(float v) {
  const double d = std::floor(static_cast<double>(v));
  if (!(d >= -32768.0)) return -32768;
  if (d > 32767.0) return 32767;
  return static_cast<int>(d);
}

void SetWorldWindow(Pc& pc, float xMin, float xMax, float yMin, float yMax, MapScale& sx,
                    MapScale& sy) {
  pc.SetWindow(xMin, yMin, xMax, yMax);
  sx[1] = xMax - xMin;
  sx[2] = xMin;
  sx[3] = xMax;
  sy[1] = yMax - yMin;
  sy[2] = yMin;
  sy[3] = yMax;
}

void DrawAxes(Pc& pc, int fillFlag, int colour, int x1, int x2, int y1, int y2, const MapScale& sx,
              const MapScale& sy, float xStep, float yStep) {
  x1 = std::clamp(x1, 0, 639);
  x2 = std::clamp(x2, 0, 639);
  y1 = std::clamp(y1, 0, 349);
  y2 = std::clamp(y2, 0, 349);
  pc.SetViewport(x1, ScreenY(y1), x2, ScreenY(y2), -1, colour);
  // A new viewport drops the window; the scale tables still hold it.
  pc.SetWindow(sx[2], sy[2], sx[3], sy[3]);
  const double tx = 0.01 * std::fabs(static_cast<double>(sx[1]));
  const double ty = 0.01 * std::fabs(static_cast<double>(sy[1]));
  const int fg = pc.Foreground();
  // Ticks only for a positive step: a step of 0 or less would never end.
  if (xStep > 0) {
    for (double x = sx[2]; x <= sx[3]; x += xStep) {
      pc.Line(x, sy[2], x, sy[2] + ty, fg);
      pc.Line(x, sy[3], x, sy[3] - ty, fg);
    }
  }
  if (yStep > 0) {
    for (double y = sy[2]; y <= sy[3]; y += yStep) {
      pc.Line(sx[2], y, sx[2] + tx, y, fg);
      pc.Line(sx[3], y, sx[3] - tx, y, fg);
    }
  }
  if (fillFlag == 0) pc.Paint(1, 1, 2, 7);
}

void DrawPolyline(Pc& pc, int colour, const std::vector<float>& xs, const std::vector<float>& ys,
                  int count, const MapScale& sx, const MapScale& sy) {
  const double maxDx = 0.3 * sx[1];
  const double maxDy = 0.3 * sy[1];
  const int last =
      std::min({count, static_cast<int>(xs.size()) - 1, static_cast<int>(ys.size()) - 1});
  for (int i = 2; i <= last; ++i) {
    const double dx = std::fabs(static_cast<double>(xs[i]) - xs[i - 1]);
    const double dy = std::fabs(static_cast<double>(ys[i]) - ys[i - 1]);
    if (dx > maxDx || dy > maxDy) continue;
    pc.Line(xs[i - 1], ys[i - 1], xs[i], ys[i], colour);
  }
}

void DrawMapFrame(MainState& state, Pc& pc) {
  pc.Color(2, 0);
  SetWorldWindow(pc, -180, 180, -90, 90, state.mapScaleX, state.mapScaleY);
  DrawAxes(pc, 0, 15, kMapX1, kMapX2, kMapY1, kMapY2, state.mapScaleX, state.mapScaleY, 30, 15);
  pc.Box(-180, -90, 180, 90, 7);
}

void SelectMapView(MainState& state, Pc& pc) {
  pc.SetViewport(kMapX1, ScreenY(kMapY1), kMapX2, ScreenY(kMapY2));
  pc.SetWindow(state.mapScaleX[2], state.mapScaleY[2], state.mapScaleX[3], state.mapScaleY[3]);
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
  RoamMouseCall(state, pc, 1);
  pc.Circle(state.homeLon, state.homeLat, 1, 20);
  pc.Circle(state.homeLon, state.homeLat, 3, 4);
  state.shown = Shown::kMap;
  state.lastGreyMinute = state.clockMinute;
  DrawGreyLine(state, pc);
  DrawTargetLine(state, pc);
}

void DrawGreyLine(MainState& state, Pc& pc) {
  const GreyLine grey = ComputeGreyLine(state.m0, state.day, state.hours, state.homeLon);
  std::vector<float> xs, ys;
  for (const std::vector<MapPoint>& piece : grey.pieces) {
    xs.assign(1, 0);
    ys.assign(1, 0);
    for (const MapPoint& p : piece) {
      xs.push_back(p.lon);
      ys.push_back(p.lat);
    }
    DrawPolyline(pc, 14, xs, ys, static_cast<int>(piece.size()), state.mapScaleX, state.mapScaleY);
  }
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
