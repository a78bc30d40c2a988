/*
 * Shows the antenna box and turns its keys into rotator orders. AntennaMenu reloads the setting,
 * draws the box and loops: a key is looked up in kAntennaChoices, its run function gives the
 * client an order or leaves a reason in state.antenna.note, Pump works the network for a bounded
 * time, and ShowStatus repaints the two status rows from AntennaStatusText. While it waits for a
 * key, Tick keeps the polling going and a changed report serial triggers a repaint.
 * FollowWithTheBeam gives the short-path order without a key.
 */
#include "main/antenna/antenna_menu.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/great_circle.h"
#include "core/rotor_aim.h"
#include "core/target_lines.h"
#include "link/rotator_setting.h"
#include "main/antenna/antenna_link.h"
#include "main/dialog.h"
#include "main/header.h"
#include "main/map.h"
#include "main/target_display.h"
#include "main/tick.h"

namespace hz {
namespace {

constexpr int kStatusRow = 18;  // the heading; the message below it (or on both rows)
constexpr int kStatusCol = 12;
constexpr int kStatusWidth = 56;
constexpr int kChoiceCol = 22;
constexpr int kOrderBudgetMs = 300;  // network time an order may take at once

const char* const kNoTarget = "No target yet: choose one with (T)arget";

std::string Deg(float bearing) { return std::to_string(ShownDegrees(bearing)) + "\xF8"; }

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  std::size_t a = 0;
  while (a < s.size() && s[a] == ' ') ++a;
  return s.substr(a);
}

// PROMPT mode needs a chosen target; in ROAM mode the target is the point the
// last pass took from the cursor.
bool HasTarget(const MainState& state) { return state.roamMode || TargetChosen(state.target.prefix); }

float ShortPath(const MainState& state) {
  HomeTrigCache cache = state.homeTrig;
  const PathVector v = GreatCircle(cache, state.homeLat, state.homeLon, TargetLat(state), TargetLon(state));
  return CompassBearing(DistanceAndBearing(v).bearing);
}

// The other way round the same great circle. The sum can pass 360, as in 270 + 180 = 450, so it
// goes through CompassBearing again.
float LongPath(const MainState& state) { return CompassBearing(ShortPath(state) + 180); }

std::string TargetText(const MainState& state) {
  if (!HasTarget(state)) return kNoTarget;
  if (state.roamMode) return RoamToLine(state.roamLat, state.roamLon);
  return "To: " + Trimmed(state.target.prefix) + "  " + Trimmed(state.target.name);
}

std::string Fit(std::string s, std::size_t width) {
  if (s.size() > width) s.resize(width);
  return s + std::string(width - s.size(), ' ');
}

// Words of the text in rows of `width`, at most `rows` of them (the last cut
// with "..." when the text is longer).
std::vector<std::string> Wrap(const std::string& text, std::size_t width, std::size_t rows) {
  // Needs a width of at least 3 and at least one row, since the cut below takes width - 3 and
  // out.back().
  std::vector<std::string> out;
  std::string line;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t j = text.find(' ', i);
    if (j == std::string::npos) j = text.size();
    std::string word = text.substr(i, j - i);
    i = j + 1;
    while (word.size() > width) {  // a word longer than a row is broken
      if (!line.empty()) out.push_back(line), line.clear();
      out.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (line.empty()) {
      line = word;
    } else if (line.size() + 1 + word.size() <= width) {
      line += " " + word;
    } else {
      out.push_back(line);
      line = word;
    }
  }
  if (!line.empty()) out.push_back(line);
  if (out.size() > rows) {
    out.resize(rows);
    std::string& last = out.back();
    // Makes room for the dots: at width 56 a row of 55 is cut to 53, and with "..." fills 56.
    if (last.size() + 3 > width) last.resize(width - 3);
    last += "...";
  }
  return out;
}

// ---- The choices -------------------------------------------------------------

// Beeps and says why nothing is sent, when no rotator can take an order.
bool RotatorReady(MainState& state, Pc& pc) {
  // No note is needed: without a client, AntennaStatusText already shows the setting fault or how
  // to set a rotator up.
  if (state.antenna.client) return true;
  pc.Beep();
  return false;
}

void SayNoTarget(MainState& state, Pc& pc) {
  pc.Beep();
  state.antenna.note = kNoTarget;
}

void TurnShort(MainState& state, Pc& pc) {
  if (!HasTarget(state)) return SayNoTarget(state, pc);
  if (RotatorReady(state, pc)) state.antenna.client->Turn(ShortPath(state));
}

void TurnLong(MainState& state, Pc& pc) {
  if (!HasTarget(state)) return SayNoTarget(state, pc);
  if (RotatorReady(state, pc)) state.antenna.client->Turn(LongPath(state));
}

void Park(MainState& state, Pc& pc) {
  if (RotatorReady(state, pc)) state.antenna.client->Park();
}

void Halt(MainState& state, Pc& pc) {
  if (RotatorReady(state, pc)) state.antenna.client->Halt();
}

std::string ShortLabel(const MainState& state) {
  return HasTarget(state) ? "(S)hort path  " + Deg(ShortPath(state)) : "(S)hort path";
}
std::string LongLabel(const MainState& state) {
  return HasTarget(state) ? "(L)ong path   " + Deg(LongPath(state)) : "(L)ong path";
}
std::string ParkLabel(const MainState& state) {
  const RotatorClient* c = state.antenna.client.get();
  return c && c->Setting().park ? "(P)ark at " + Deg(*c->Setting().park) : "(P)ark";
}
std::string HaltLabel(const MainState&) { return "(H)alt"; }
std::string FollowLabel(const MainState& state) {
  // The space after "on" makes both texts equally long, so printing one over the other leaves no
  // stray letter.
  return state.antenna.follow ? "(F)ollow WSJT-X: on " : "(F)ollow WSJT-X: off";
}

void ToggleFollow(MainState& state, Pc& pc) {
  if (!RotatorReady(state, pc)) return;
  if (!state.wsjtx.source) {
    pc.Beep();
    state.antenna.note = "No WSJT-X link: write wsjtx PORT in hzntlink.cfg";
    return;
  }
  state.antenna.follow = !state.antenna.follow;
  state.antenna.note = state.antenna.follow ? "The beam follows the station being worked in WSJT-X" : "";
  // ShowStatus repaints only the status rows, so the label is printed here; the row must match
  // this choice's entry in kAntennaChoices.
  pc.PrintAt(17, kChoiceCol, FollowLabel(state));
}

struct AntennaChoice {
  char key;
  int row;
  std::string (*label)(const MainState&);
  void (*run)(MainState&, Pc&);
};

// Rows 13 to 17 lie between the target text on row 12 and the status rows 18 and 19; a new choice
// must not run into those.
const AntennaChoice kAntennaChoices[] = {
    {'S', 13, ShortLabel, TurnShort},
    {'L', 14, LongLabel, TurnLong},
    {'P', 15, ParkLabel, Park},
    {'H', 16, HaltLabel, Halt},
    {'F', 17, FollowLabel, ToggleFollow},
};

const AntennaChoice* ChoiceOf(const std::string& key) {
  for (const AntennaChoice& c : kAntennaChoices)
    if (IsKey(key, c.key)) return &c;
  return nullptr;
}

void ShowStatus(MainState& state, Pc& pc) {
  const AntennaStatus s = AntennaStatusText(state, kStatusWidth);
  pc.Color(colour::kYellow, colour::kMagenta);
  std::vector<std::string> rows;
  if (!s.heading.empty()) rows.push_back(s.heading);
  for (const std::string& m : s.message) rows.push_back(m);
  if (rows.size() > 2) rows.resize(2);
  // Pads to two rows, so both exist below and an empty one clears old text.
  rows.resize(2);
  PrintUnlessShown(pc, kStatusRow, kStatusCol, Fit(rows[0], kStatusWidth));
  PrintUnlessShown(pc, kStatusRow + 1, kStatusCol, Fit(rows[1], kStatusWidth));
}

void ShowBox(MainState& state, Pc& pc) {
  DialogBox(state, pc);
  pc.PrintAt(11, 20, "***  Antenna rotator  ***");
  pc.PrintAt(12, kStatusCol, Fit(TargetText(state), kStatusWidth));
  for (const AntennaChoice& c : kAntennaChoices) pc.PrintAt(c.row, kChoiceCol, c.label(state));
  ShowStatus(state, pc);
}

}  // namespace

void FollowWithTheBeam(MainState& state) {
  // Unlike the S key, this neither beeps nor leaves a note when follow is off or the client or
  // target is absent.
  if (state.antenna.follow && state.antenna.client && HasTarget(state)) state.antenna.client->Turn(ShortPath(state));
}

AntennaStatus AntennaStatusText(const MainState& state, int width) {
  AntennaStatus s;
  const std::size_t w = static_cast<std::size_t>(width);
  const AntennaState& a = state.antenna;
  if (!a.settingFault.empty()) {
    // A note, the answer to the last key, goes before the standing message, here and in the cases
    // below.
    s.message = Wrap(a.note.empty() ? a.settingFault : a.note, w, 2);
    return s;
  }
  if (!a.client) {
    s.message = Wrap(a.note.empty() ? "No rotator set up: write rotctld HOST PORT in hzntrot.cfg" : a.note, w, 2);
    return s;
  }
  const RotatorReport& r = a.client->Report();
  if (r.headingKnown) {
    s.heading = "Antenna at " + Deg(r.heading);
    if (r.motion == RotatorReport::kTurning) s.heading += ", turning to " + Deg(r.turningTo);
    if (r.motion == RotatorReport::kParking) s.heading += ", parking";
  } else if (!r.fault) {
    s.heading = "Asking rotctld at " + a.client->Where() + " for the heading";
  }
  const std::string& message = a.note.empty() ? r.message : a.note;
  // The two status rows are shared: a heading line leaves one for the message, otherwise it gets
  // both.
  if (!message.empty()) s.message = Wrap(message, w, s.heading.empty() ? 2 : 1);
  return s;
}

void AntennaMenu(MainState& state, Pc& pc) {
  LoadRotatorSetting(state);  // a change of hzntrot.cfg counts from here
  AntennaState& a = state.antenna;
  // Keeps AntennaTick asking for the heading whatever view state.shown names.
  a.boxOpen = true;
  // Asked and pumped before the box is drawn, so that a quick answer is already in the first
  // picture.
  if (a.client && a.client->PollDue()) a.client->AskHeading();
  if (a.client) a.client->Pump(kOrderBudgetMs);
  ShowBox(state, pc);
  unsigned shown = a.client ? a.client->Report().serial : 0;
  for (;;) {
    const std::string key = pc.WaitKey([&] {
      Tick(state, pc);
      // The serial is compared so that the rows are repainted only for a new report, not on each
      // tick.
      if (a.client && a.client->Report().serial != shown) {
        shown = a.client->Report().serial;
        ShowStatus(state, pc);
      }
    });
    const AntennaChoice* choice = ChoiceOf(key);
    if (!choice) break;
    // Cleared before run, which may set a new note for ShowStatus to show.
    a.note.clear();
    choice->run(state, pc);
    if (a.client) {
      a.client->Pump(kOrderBudgetMs);
      // Taken over here because ShowStatus follows at once; otherwise the next tick would repaint
      // the same report.
      shown = a.client->Report().serial;
    }
    ShowStatus(state, pc);
  }
  a.boxOpen = false;
  a.note.clear();
  Tick(state, pc);
  // Brings back the map under the box and, through DrawAntennaRay, the ray.
  RedrawMap(state, pc);
}

}  // namespace hz
