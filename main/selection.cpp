#include "main/selection.h"

#include <algorithm>
#include <cmath>

#include "common/atlas.h"
#include "common/files.h"
#include "core/format.h"
#include "core/number_text.h"
#include "core/rounding.h"
#include "main/dialog.h"
#include "main/tick.h"
#include "main/header.h"
#include "main/map.h"
#include "main/target_display.h"
#include "core/target_lines.h"

namespace hz {
namespace {

constexpr int kPageLength = 5;

void ShowListBox(MainState& state, Pc& pc, int count) {
  DialogBox(state, pc);
  pc.PrintAt(12, 15, ListHeaderText(count));
}

void Notice(MainState& state, Pc& pc, const std::string& text) {
  DialogBox(state, pc);
  pc.PrintAt(12, 15, text);
  pc.PrintAt(14, 15, "hit any key to continue");
  WaitMenuKey(state, pc);
}

// The entry number an answer names: NumberValue rounded to the nearest whole
// number, a half to the even neighbour; 0 when it names none of 1 to count.
int ChosenEntry(const std::string& answer, int count) {
  const double k = RoundHalfEven(NumberValue(answer));
  if (k >= 1 && k <= count) return static_cast<int>(k);
  return 0;
}

bool IsAnswer(const std::string& answer, char upper) {
  return answer.size() == 1 && (answer[0] == upper || answer[0] == upper - 'A' + 'a');
}

AtlasRecord ReadAtlasRecord(MainState& state, int record) {
  if (!state.files.atlasData)
    state.files.atlasData = std::make_unique<RecordFile>(kAtlasDataFile, kAtlasRecordLength);
  // A number outside the file reads as a blank record (no target).
  if (record < 1) return AtlasRecord{};
  return AtlasRecord::FromBytes(state.files.atlasData->Read(record));
}

}  // namespace

std::string ListHeaderText(int count) {
  if (count >= 250) return "System MAX of 250 records selected";
  return FormatTemplate("#### records selected", {count});
}

std::string EntryLineText(int n, const std::string& text) {
  return FormatTemplate("#### \\                                \\", {n, text});
}

TargetTake TakeAtlasTarget(MainState& state, const SelectionEntry& entry) {
  const AtlasRecord rec = ReadAtlasRecord(state, entry.recordNumber);
  // A place only (a city) is the target under its country's prefix, the
  // prefix after its mark.
  std::string prefix(rec.prefixes());
  if (!prefix.empty() && prefix[0] == kPlaceOnly) prefix = prefix.substr(1) + " ";
  // The index names a record that the data file does not hold (past its
  // end, or blank): there is no location to take.
  if (!TargetChosen(prefix)) return TargetTake::kNotInData;
  // The record is another place than the entry names: the index and the
  // data file are out of step (a resort cut short by an older version, or
  // an edit of the prefixes or name not yet resorted). Its position would
  // be the wrong one.
  if (!RecordFitsEntry(rec, entry.prefixes(), entry.name())) return TargetTake::kDisagree;
  CurrentTarget next;
  next.prefix = prefix;
  next.name = TrimRight(rec.placeName()) + " (" + std::string(rec.continent()) + ")";
  next.lat = NumberValue(rec.latText());
  next.lon = -NumberValue(rec.lonText());
  next.cqZone = std::string(rec.cqZone());
  // No bearing leads to the home location itself.
  if (AtHome(state, next.lat, next.lon)) return TargetTake::kHome;
  state.target = next;
  return TargetTake::kTaken;
}

bool AtHome(const MainState& state, float lat, float lon) {
  return std::fabs(static_cast<double>(lon) - state.homeLon) <= 0.1 &&
         std::fabs(static_cast<double>(lat) - state.homeLat) <= 0.1;
}

void ChooseTarget(MainState& state, Pc& pc, const SelectionEntry& entry) {
  switch (TakeAtlasTarget(state, entry)) {
    case TargetTake::kNotInData:
      Notice(state, pc, "Not in the atlas data file: record " + std::to_string(entry.recordNumber));
      return;
    case TargetTake::kDisagree:
      DialogBox(state, pc);
      pc.PrintAt(12, 15, "Index and atlas disagree at record " + std::to_string(entry.recordNumber));
      pc.PrintAt(13, 15, "(a resort in the target editor mends it)");
      pc.PrintAt(14, 15, "hit any key to continue");
      WaitMenuKey(state, pc);
      return;
    case TargetTake::kHome:
      Notice(state, pc, "That is the home QTH: no bearing to show");
      return;
    case TargetTake::kTaken:
      break;
  }
  state.wsjtx.targetFromLink = false;
  state.wsjtx.notice.clear();
  Tick(state, pc);
  RedrawMap(state, pc);
  PrintToLine(state, pc);
  PrintRangeLine(state, pc);
  WaitMenuKey(state, pc);
}

void ShowSelection(MainState& state, Pc& pc, const std::string& lookupPrefix) {
  const int c = static_cast<int>(state.selectionList.entries.size());
  if (c == 0) {
    Notice(state, pc, lookupPrefix + " Not Found   ");
    return;
  }
  ShowListBox(state, pc, c);
  int r = 0;
  int n = 0;
  for (;;) {
    while (n < c) {
      ++n;
      ++r;
      pc.PrintAt(12 + r, 15, EntryLineText(n, state.selectionList.entries[n - 1].text));
      if (r == kPageLength) {
        r = 0;
        pc.PrintAt(18, 15, "Enter selection # - <enter> more  'P' Prev Page");
        pc.PrintAt(19, 15, "'X' to exit ");
        const std::string answer = ReadLineHere(state, pc);
        if (IsAnswer(answer, 'X')) return;
        if (IsAnswer(answer, 'P')) {
          n = std::max(n - 10, 0);
        } else if (int k = ChosenEntry(answer, c); k != 0) {
          ChooseTarget(state, pc, state.selectionList.entries[k - 1]);
          return;
        }
        ShowListBox(state, pc, c);
      }
    }
    // The whole list has been shown.
    n = c + 1;
    pc.PrintAt(18, 15, "Enter selection to retrieve - <enter> to continue");
    pc.PrintAt(19, 15, "'X' to exit  ");
    const std::string answer = ReadLineHere(state, pc);
    if (IsAnswer(answer, 'X')) return;
    if (IsAnswer(answer, 'P')) {
      n = std::max(n - 10, 0);
      r = 0;
      ShowListBox(state, pc, c);
      continue;
    }
    if (int k = ChosenEntry(answer, c); k != 0) {
      ChooseTarget(state, pc, state.selectionList.entries[k - 1]);
      return;
    }
    Notice(state, pc, "End of selections");
    return;
  }
}

}  // namespace hz
