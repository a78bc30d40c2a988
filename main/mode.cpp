/*
 * Runs the mode menu, which switches between PROMPT and ROAM or swaps the home in use for a
 * temporary one. The home fields in the state are what the map is drawn from, while the stored
 * fields hold the values to go back to. After a change of home latitude or longitude,
 * RecomputeHome must run before the map is redrawn, since the target line starts from the derived
 * map point.
 */
#include "main/mode.h"

#include <array>
#include <optional>

#include "common/pc/keys.h"

#include "core/angles.h"
#include "core/grid_square.h"
#include "core/number_text.h"
#include "main/dialog.h"
#include "main/tick.h"
#include "main/header.h"
#include "main/map.h"

namespace hz {

char HemisphereLetter(const std::string& text) {
  // Only a text of exactly one letter names a hemisphere; anything else
  // counts as north or east.
  return text.size() == 1 ? text[0] : 'N';
}

// The limits themselves are accepted, and a NaN is refused because each comparison with it is
// false.
bool TempHomePositionValid(float lat, float lon) {
  return lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180;
}

void RecomputeHome(MainState& state) {
  state.homeMapLon = MapDegrees(state.homeLon);
  state.homeMapLat = MapDegrees(state.homeLat);
  state.homeGrid = GridSquare(state.homeLat, state.homeLon);
}

void EnterTempHome(MainState& state, Pc& pc) {
  DialogBox(state, pc);
  pc.PrintAt(12, 20, "***  Enter temporary home QTH  ***");
  pc.PrintAt(15, 22, "Enter Call: ");
  pc.PrintAt(16, 22, "       QTH: ");
  pc.PrintAt(17, 22, " Longitude:        \xF8    '   E/W");
  pc.PrintAt(18, 22, " Latitude:         \xF8    '   N/S");

  // Escape in any entry gives the temporary home up: the home stays as it was.
  std::array<std::optional<std::string>, 8> typed;
  // Row and column of each field, in the order the entries are used below: call, QTH, longitude
  // degrees, minutes and letter, then the same three for latitude.
  static constexpr std::array<std::array<int, 2>, 8> kEntryAt = {
      {{15, 35}, {16, 35}, {17, 37}, {17, 43}, {17, 48}, {18, 37}, {18, 43}, {18, 48}}};
  for (size_t k = 0; k < typed.size(); ++k) {
    typed[k] = EntryAt(state, pc, kEntryAt[k][0], kEntryAt[k][1]);
    // No home field has been written yet, so leaving here needs no undoing.
    if (!typed[k]) return;
  }
  std::string call = *typed[0];
  std::string qth = *typed[1];
  if (call.empty()) call = state.storedCall;
  if (qth.empty()) qth = state.storedQth;
  float lon = LongitudeFromEntry(NumberValue(*typed[2]), NumberValue(*typed[3]),
                                 HemisphereLetter(*typed[4]));
  float lat = LatitudeFromEntry(NumberValue(*typed[5]), NumberValue(*typed[6]),
                                HemisphereLetter(*typed[7]));

  // A coordinate left empty (or typed as 0) keeps the stored home's value.
  if (lat == 0) lat = state.storedLat;
  if (lon == 0) lon = state.storedLon;
  // Tested after the stored values are filled in, so the pair checked is the pair that would be
  // used: a latitude of 95 is refused even when the longitude was left empty.
  if (!TempHomePositionValid(lat, lon)) {
    // A place off the globe is not taken; the home stays as it was.
    pc.PrintAt(19, 22, "Not on the globe: N/S 0-90, E/W 0-180");
    pc.Beep();
    // Holds the message on the screen until a key comes, as ModeMenu redraws the map straight
    // after the return.
    WaitMenuKey(state, pc);
    return;
  }
  state.homeCall = call;
  state.homeQth = qth;
  state.homeLat = lat;
  state.homeLon = lon;
  state.tempHome = true;
  RecomputeHome(state);
}

void ModeMenu(MainState& state, Pc& pc) {
  DialogBox(state, pc);
  pc.PrintAt(12, 20, "***  Mode select  ***");
  pc.PrintAt(14, 22, state.roamMode ? "Enter 'P' to Change to PROMPT mode"
                                    : "Enter 'R' to change to ROAM mode");
  pc.PrintAt(15, 22, state.tempHome ? "Enter 'T' to quit using temporary home QTH"
                                    : "Enter 'T' to use temporary home QTH");
  const std::string key = WaitMenuKey(state, pc);
  if (IsKey(key, 'P')) state.roamMode = false;
  if (IsKey(key, 'R')) state.roamMode = true;
  if (IsKey(key, 'T')) {
    if (state.tempHome) {
      state.tempHome = false;
      state.homeCall = state.storedCall;
      state.homeQth = state.storedQth;
      state.homeLat = state.storedLat;
      state.homeLon = state.storedLon;
      RecomputeHome(state);
    } else {
      EnterTempHome(state, pc);
    }
  }
  pc.Color(colour::kYellow, colour::kMagenta);
  pc.PrintAt(23, 2, std::string(77, ' '));
  pc.PrintAt(24, 2, std::string(77, ' '));
  Tick(state, pc);
  // Comes last because the home circles and the target line depend on the home and mode settled
  // above.
  RedrawMap(state, pc);
}

std::optional<RoamDirection> RoamDirectionOfScanCode(int scanCode) {
  switch (scanCode) {
    case key::kRight: return RoamDirection::kRight;
    case key::kDown: return RoamDirection::kDown;
    case key::kLeft: return RoamDirection::kLeft;
    case key::kUp: return RoamDirection::kUp;
    default: return std::nullopt;
  }
}

}  // namespace hz
