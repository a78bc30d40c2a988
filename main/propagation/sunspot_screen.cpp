#include "main/propagation/sunspot_screen.h"

#include <optional>
#include <string>

#include "common/pc/errors.h"
#include "common/files.h"
#include "core/rounding.h"
#include "core/sunspot.h"
#include "main/dialog.h"

namespace hz {
namespace {

// Columns 22 to 68 of the dialog box hold a message line.
constexpr std::size_t kMessageWidth = 47;
constexpr int kEntryWidth = 10;

// Two message lines at rows 18 and 19, a beep, and a key.
void Refuse(MainState& state, Pc& pc, const std::string& first, const std::string& second) {
  pc.Color(colour::kYellow, colour::kMagenta);
  pc.PrintAt(18, 22, first.substr(0, kMessageWidth));
  pc.PrintAt(19, 22, second.substr(0, kMessageWidth));
  pc.Beep();
  WaitMenuKey(state, pc);
}

std::string StaysText(float number) {
  return "SS# stays " + SunspotShownText(number) + ".  Press any key";
}

}  // namespace

void ChangeSunspotScreen(MainState& state, Pc& pc) {
  DialogBox(state, pc);
  pc.PrintAt(12, 20, "***  Change Sunspot #  ***");
  pc.PrintAt(14, 22, "Current SS# = " + SunspotShownText(state.sunspotNumber));
  pc.PrintAt(16, 22, "Enter SS# (enter as - if Solar Flux) ");
  // The entry ends at the box's right edge (columns 59 to 68). Escape gives
  // the change up: the number and the file stay as they were.
  const std::optional<std::string> typed = EntryHere(state, pc, kEntryWidth);
  if (!typed) return;
  const std::string& entry = *typed;

  const ScreenSunspotEntry read = SunspotFromScreenEntry(entry, state.sunspotNumber);
  if (read.notANumber) {
    Refuse(state, pc, "Not taken: type a number, or - and the flux", StaysText(state.sunspotNumber));
    return;
  }
  const SunspotEntry& taken = read.entry;
  if (!taken.accepted) {
    const double rounded = RoundHalfEven(EntryNumber(entry));
    const bool fluxTooHigh = !entry.empty() && rounded >= -32768 && rounded <= 32767;
    Refuse(state, pc,
           fluxTooHigh ? "Not taken: the flux converts beyond 32767"
                       : "Not taken: SS# must lie from -32768 to 32767",
           StaysText(state.sunspotNumber));
    return;
  }
  try {
    RewriteFile(kSunspotFileWritten, SunspotFileText(taken.number));
  } catch (const FileError& e) {
    Refuse(state, pc, "Not saved: " + e.Describe(), StaysText(state.sunspotNumber));
    return;
  }
  state.sunspotNumber = static_cast<float>(taken.number);
  // The number taken, as the estimates will use it, before the box closes.
  pc.Color(colour::kYellow, colour::kMagenta);
  pc.PrintAt(18, 22, "SS# is now " + SunspotShownText(state.sunspotNumber) + ".  Press any key");
  WaitMenuKey(state, pc);
}

}  // namespace hz
