#pragma once
// The question on leaving the atlas editor: "Do you want to resort the
// Index?  Y/'N'" on the message line. "Y" or "y" resorts the data file and
// rebuilds the index (ResortAtlas) while "SORTING INDEX - WAIT" blinks there;
// any other key, function and cursor keys included, changes nothing.
#include "common/pc/pc.h"
#include "editors/atlas/hzntedtg.h"

namespace hz {

// Closes the editor's files first; they are closed on return. Returns whether
// the resort ran. A file fault of the resort is passed on (FileError).
bool ResortDialog(Pc& pc, AtlasEditor& ed);

}  // namespace hz
