#pragma once
// The selection list of a target search: shown five entries to a page in the
// dialog box, paged forward and back, left, or an entry chosen by number.
#include <string>

#include "common/pc/pc.h"
#include "main/state.h"

namespace hz {

// The list header: "#### records selected", or the 250 limit's text.
std::string ListHeaderText(int count);
// The line of entry n: its number in four columns, a blank, the text in 34.
std::string EntryLineText(int n, const std::string& text);

// Shows the selection list; a choice becomes the current target and its
// result is shown until a key is pressed. An empty list is reported as not
// found with the lookup prefix.
void ShowSelection(MainState& state, Pc& pc, const std::string& lookupPrefix);

// Makes the atlas record a selection entry names the current target and
// shows it (the map with the line to it and the target lines), then waits for
// a key. A record that lies within 0.1 degree of home in both coordinates,
// that the data file does not hold (a blank record, or one past its end), or
// that is not the place its index entry names (another prefix list or name:
// index and data file out of step) is not taken: a short message says so and
// the previous target stays.
void ChooseTarget(MainState& state, Pc& pc, const SelectionEntry& entry);

// The part of ChooseTarget that takes the record, without a screen: the
// current target becomes the record's place (kTaken), or stays as it was for
// the reasons above.
enum class TargetTake { kTaken, kNotInData, kDisagree, kHome };
TargetTake TakeAtlasTarget(MainState& state, const SelectionEntry& entry);

// Within 0.1 degree of the home location in both coordinates.
bool AtHome(const MainState& state, float lat, float lon);

}  // namespace hz
