#pragma once
// hzntedtg, the atlas editor: finds records of hzntATL.DAT by the beginning of
// their prefix list, steps through them, corrects them and adds new ones, on
// three forms: search (hzntedtg.ov1), edit (.ov2) and add (.ov3). On leaving
// it asks whether to resort the data file and rebuild the index, then starts
// the main program. The editor itself never touches the index.
//
// Every record written is flushed to the disk before the next form is shown.
// A file fault (hzntHOME.DAT missing, a write that fails) ends the program
// with the fatal error report; it then returns to the system, not to the
// main program.
#include <memory>
#include <string>

#include "common/files.h"
#include "common/pc/pc.h"
#include "editors/atlas/atlas_values.h"
#include "forms/form_def.h"

namespace hz {

inline constexpr const char* kMainProgram = "hznt.EXE";

// Where the editor writes on its forms.
inline constexpr int kAtlasMessageRow = 23;
inline constexpr int kRrnRow = 18;
inline constexpr int kRrnColumn = 22;

// Record numbers the four-digit record-number field can hold.
inline constexpr int kLastStorableRecord = 9999;

enum class AtlasScreen { kSearch, kEdit, kAdd };

// The program's state.
struct AtlasEditor {
  AtlasValues values;        // the record on the edit or add form
  std::string searchKey;     // the search form's field, 12 characters
  int searchStart = 1;       // where the next search begins
  int shownRecord = 0;       // last loaded by a search or a step; 0 before the first
  int currentRecord = 0;     // shown on the edit or add form; a save writes here
  int nextNewNumber = 0;     // the number of the next added record
  std::unique_ptr<RecordFile> data;  // hzntATL.DAT, open for the whole run
  FormEngine engine;
  // A message for the next form shown (a record that could not be stored).
  std::string pendingMessage;
};

int RunAtlasEditor(Pc& pc);

// Start-up: reads hzntHOME.DAT through (lines 1 to 19; nothing of it is used)
// and opens hzntATL.DAT for record access, creating it empty when missing.
void StartAtlasEditor(AtlasEditor& ed);

// Searches from the search start for the first record whose first bytes are
// the search key without its trailing blanks and control characters (an
// empty key matches any record). Found: the record is loaded (LoadShown) and
// true returned.
bool SearchAtlas(Pc& pc, AtlasEditor& ed);

// Loads record r into the working values; it becomes the shown and the current
// record, and the search start is r + 1. A record past the end reads as blanks.
void LoadShown(AtlasEditor& ed, int r);

// F1 and F2 on the edit form: record shown + 1 (no upper limit); record
// shown - 1 but at least 1, and only when a record was shown (false otherwise).
void NextRecord(AtlasEditor& ed);
bool PreviousRecord(AtlasEditor& ed);

// Opens the add form: the next new number is the record count + 1.
void OpenAddForm(AtlasEditor& ed);
// The add form's starting values at the next new number.
void StartAddForm(AtlasEditor& ed);

// The save of the edit form, and of the add form (which then moves the next
// new number on, written or not). A record whose prefix list is empty is not
// written; nor one whose number the four-digit field cannot hold (a message
// says so on the next form). Returns whether a record was written.
bool SaveEditedRecord(AtlasEditor& ed);
bool SaveAddedRecord(AtlasEditor& ed);

// The three forms with the editor's hooks and function keys.
FormSpec SearchFormOf(Pc& pc, AtlasEditor& ed);
FormSpec EditFormOf(Pc& pc, AtlasEditor& ed);
FormSpec AddFormOf(Pc& pc, AtlasEditor& ed);

}  // namespace hz
