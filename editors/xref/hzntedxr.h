#pragma once
// hzntedxr, the prefix cross-reference editor: a form of a prefix code and a
// target code, shown again after every entry. Esc, the character DEL or Enter
// in the target adds the entry to the user lines of the line table
// (editors/xref/xref_entry.h); F1 rewrites hzntATL.XRF (its first 45 lines)
// and starts the main program again; F4 starts it without writing anything.
// Every file or device fault goes to the editor's error handler.
#include <string>

#include "common/pc/pc.h"
#include "editors/xref/xref_entry.h"
#include "forms/form_def.h"

namespace hz {

constexpr const char* kXrefEditorMain = "hznt.exe";

// The program's state.
struct XrefEditor {
  XrefTable table;          // hzntATL.XRF as read, with the entries added
  bool monochrome = false;  // line 19 of hzntHOME.DAT: the field colours
  int videoSegment = 0xB800;
  FormEngine engine;
  std::string code, target;  // the field texts of the last entry
  // What became of the last entry that was not ignored, as row 14 of the form
  // shows it ("Added: 4X -> 4Z (translation)", or "Not added, its lines are
  // full: ..."), and the count of entries added since the start.
  std::string lastEntryReport;
  int entriesAdded = 0;
};

// The form with its hooks: both fields emptied each time it is shown, the
// report of the last entry drawn on row 14, the texts taken back, an entry
// that would break the file refused with its message; F1 and F4 leave it.
FormSpec XrefEditorForm(Pc& pc, XrefEditor& editor);

int RunXrefEditor(Pc& pc, XrefEditor& editor);
int RunXrefEditor(Pc& pc);

}  // namespace hz
