#pragma once
// hzntedhm, the home station editor: one form with the call sign, the QTH,
// the position and the offset from UTC of hzntHOME.DAT. Escape (after the
// form's checks) rewrites the whole file and starts the main program again; F4
// starts it without writing anything. Every file or device fault goes to the
// editor's error handler.
#include <string>

#include "common/home.h"
#include "common/pc/pc.h"
#include "forms/form_def.h"

namespace hz {

constexpr const char* kHomeEditorMain = "hznt.exe";

// The values the form edits.
struct HomeWorkingValues {
  std::string callSign, placeName;
  float latDegrees = 0, latMinutes = 0;
  std::string latLetter;  // "N" or "S"
  float lonDegrees = 0, lonMinutes = 0;
  std::string lonLetter;  // "E" or "W"
  float utcHours = 0, utcMinutes = 0;
  std::string utcLetter;  // "E" or "W"
};

// The program's state.
struct HomeEditor {
  HomeRecord asRead;  // all 22 lines of hzntHOME.DAT as read
  HomeWorkingValues values;
  bool monochrome = false;  // the field colours
  int videoSegment = 0xB800;
  FormEngine engine;
  // The computer's clock when the editor started: its zone is shown beside
  // the offset, so that the operator sees what the clock already knows.
  ClockReading clock;
};

// Where the computer's zone is shown: under the offset's hours field.
inline constexpr int kComputerZoneRow = 15;
inline constexpr int kComputerZoneColumn = 26;

// Line 19's call sign and place name, line 1's position in whole degrees and
// minutes with its letters, line 21's first offset.
HomeWorkingValues HomeValuesOf(const HomeRecord& asRead);

// What the rewrite is made from: the values with the position turned back
// into signed degrees ("S" and "W" negative).
HomeEdit HomeEditOfValues(const HomeWorkingValues& values);

// The form with its hooks: the fill puts the values into the fields (numbers
// as NumberText), the take-back reads them back (numbers with NumberValue, the
// call sign and place name without trailing blanks); F4 leaves the form.
// After the fields are drawn the computer's zone is written beside the
// offset ("the computer says 4 W (summer time)").
FormSpec HomeEditorForm(Pc& pc, HomeEditor& editor);

int RunHomeEditor(Pc& pc, HomeEditor& editor);
int RunHomeEditor(Pc& pc);

}  // namespace hz
