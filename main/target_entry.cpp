/*
 * Asks for a prefix and a place in a dialog box, looks them up in the atlas and hands the matches
 * to ShowSelection through state.selectionList.
 */
#include "main/target_entry.h"

#include "main/dialog.h"
#include "main/tick.h"
#include "main/header.h"
#include "main/lookup.h"
#include "main/map.h"
#include "main/selection.h"

namespace hz {

bool EnterTarget(MainState& state, Pc& pc) {
  state.selectionList.entries.clear();
  DialogBox(state, pc);
  pc.PrintAt(12, 20, "***  Enter target QTH  ***");
  pc.PrintAt(15, 22, "Locate PREFIX: ");
  pc.PrintAt(17, 22, "       QTH: ");
  // Escape in either entry gives the lookup up: the target stays as it was.
  std::optional<std::string> prefix = EntryAt(state, pc, 15, 37);
  std::optional<std::string> place;
  if (prefix) place = EntryAt(state, pc, 17, 37);
  pc.Color(colour::kYellow, colour::kMagenta);
  // One of the two entries is enough for a lookup; with both empty the box just closes, and the
  // result is still true.
  if (place && (!prefix->empty() || !place->empty())) {
    UpperCase(*prefix);
    UpperCase(*place);
    const std::string lookupPrefix = ReducePrefix(*prefix, state.files.atlas.crossRef);
    FindTargets(lookupPrefix, *place, state.files.atlas, state.selectionList);
    ShowSelection(state, pc, lookupPrefix);
  }
  // Done after Escape too, because the box has covered the map.
  Tick(state, pc);
  RedrawMap(state, pc);
  return place.has_value();
}

}  // namespace hz
