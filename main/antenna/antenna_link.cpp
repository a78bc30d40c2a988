#include "main/antenna/antenna_link.h"

#include <algorithm>

#include "core/bearing_ray.h"
#include "core/rotor_aim.h"
#include "main/map.h"

namespace hz {
namespace {

// The map view's pixels (MapView).
constexpr int kViewX1 = 10, kViewX2 = 629, kViewY1 = 42, kViewY2 = 305;

bool HeadingKnown(const MainState& state) {
  return state.antenna.client && state.antenna.client->Report().headingKnown;
}

// Puts back the pixels the ray covers.
void EraseRay(MainState& state, Pc& pc) {
  AntennaState& a = state.antenna;
  if (!a.rayShown) return;
  a.rayShown = false;
  pc.ResetViewport();
  pc.ResetWindow();
  pc.PutPicture(a.underX, a.underY, a.under);
  SelectMapView(state, pc);
}

void DrawRay(MainState& state, Pc& pc, float heading) {
  AntennaState& a = state.antenna;
  SelectMapView(state, pc);
  const std::vector<MapPoint> ray = BearingRay(state.homeLat, state.homeLon, CompassBearing(heading), kRayArc, 3);
  // The pixels under the ray (two pixels wide), saved to be put back.
  int x1 = kViewX2, x2 = kViewX1, y1 = kViewY2, y2 = kViewY1;
  for (const MapPoint& p : ray) {
    const int x = pc.MapX(p.lon), y = pc.MapY(p.lat);
    x1 = std::min(x1, x - 1);
    x2 = std::max(x2, x + 2);
    y1 = std::min(y1, y - 1);
    y2 = std::max(y2, y + 1);
  }
  // A ray across the date line reaches both edges: its box is the whole width.
  for (std::size_t i = 1; i < ray.size(); ++i)
    if (!PolylineSegmentDrawn(ray[i - 1], ray[i])) x1 = kViewX1, x2 = kViewX2;
  x1 = std::clamp(x1, kViewX1, kViewX2);
  x2 = std::clamp(x2, kViewX1, kViewX2);
  y1 = std::clamp(y1, kViewY1, kViewY2);
  y2 = std::clamp(y2, kViewY1, kViewY2);
  a.under.width = x2 - x1 + 1;
  a.under.height = y2 - y1 + 1;
  a.under.pixels.resize(static_cast<std::size_t>(a.under.width) * static_cast<std::size_t>(a.under.height));
  const std::vector<std::uint8_t>& frame = pc.Pixels();
  for (int y = y1; y <= y2; ++y)
    std::copy_n(frame.begin() + y * Pc::kWidth + x1, a.under.width,
                a.under.pixels.begin() + (y - y1) * a.under.width);
  a.underX = x1;
  a.underY = y1;
  DrawPolyline(pc, kRayColour, ray, state.mapScale);
  // The second pixel of its width, one pixel to the east.
  const float pixel = state.mapScale.x.range / static_cast<float>(kViewX2 - kViewX1 + 1);
  std::vector<MapPoint> beside = ray;
  for (MapPoint& p : beside) p.lon += pixel;
  DrawPolyline(pc, kRayColour, beside, state.mapScale);
  a.rayShown = true;
  a.rayDegrees = ShownDegrees(heading);
}

}  // namespace

void LoadRotatorSetting(MainState& state) {
  AntennaState& a = state.antenna;
  a.loaded = true;
  a.settingFault.clear();
  RotatorSetting setting;
  try {
    setting = ReadRotatorSetting();
  } catch (const RotatorSettingFault& f) {
    a.settingFault = f.message;
    a.client.reset();
    return;
  }
  if (!setting.enabled) {
    a.client.reset();
    return;
  }
  if (a.client && a.client->Setting() == setting) return;
  if (!a.connector) a.connector = std::make_unique<TcpConnector>();
  a.client = std::make_unique<RotatorClient>(setting, *a.connector);
}

void AntennaTick(MainState& state, Pc& pc) {
  AntennaState& a = state.antenna;
  if (!a.loaded) LoadRotatorSetting(state);
  if (!a.client) return;
  // The globe shows the heading too.
  const bool looking = state.shown == Shown::kMap || state.shown == Shown::kGlobe || a.boxOpen;
  if (looking && a.client->PollDue()) a.client->AskHeading();
  if (a.client->Busy()) a.client->Pump(kTickBudgetMs);
  if (state.shown != Shown::kMap) return;
  const bool known = HeadingKnown(state);
  const float heading = known ? a.client->Report().heading : 0;
  if (known && a.rayShown && a.rayDegrees == ShownDegrees(heading)) return;
  if (!known && !a.rayShown) return;
  EraseRay(state, pc);
  if (known) DrawRay(state, pc, heading);
}

void DrawAntennaRay(MainState& state, Pc& pc) {
  // The map under the old ray has just been drawn anew.
  state.antenna.rayShown = false;
  if (HeadingKnown(state)) DrawRay(state, pc, state.antenna.client->Report().heading);
}

}  // namespace hz
