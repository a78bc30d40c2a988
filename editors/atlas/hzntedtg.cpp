#include "editors/atlas/hzntedtg.h"

#include <algorithm>
#include <string>

#include "common/atlas.h"
#include "common/pc/errors.h"
#include "common/files.h"
#include "common/home.h"
#include "core/number_text.h"
#include "editors/atlas/atlas_fields.h"
#include "editors/atlas/resort_dialog.h"
#include "forms/form_screen.h"
#include "forms/run_form.h"

namespace hz {

namespace {

constexpr const char* kSearching = ">>> SEARCHING <<<";

// The search key as the search compares it: trailing blanks and control
// characters (every byte up to 32) removed; leading blanks stay.
std::string TrimmedKey(const std::string& key) {
  size_t n = key.size();
  while (n > 0 && static_cast<unsigned char>(key[n - 1]) <= 32) --n;
  return key.substr(0, n);
}

std::string NotStorableMessage(int n) {
  return " Record " + std::to_string(n) + " is not saved: record numbers end at " +
         std::to_string(kLastStorableRecord) + ". ";
}

// Writes the record and flushes it to the disk, so that it is there before the
// next form is shown. A data file that another program replaced meanwhile (a
// resort) is not written: the record would go into a file no one reads, or at
// a number that now names another place.
void WriteRecord(AtlasEditor& ed, int n, const AtlasRecord& rec) {
  if (!ed.data->StillAtName())
    throw FileError{kPathFileAccessError, ed.data->Name(),
                    "replaced by another program since it was opened: the record is not saved"};
  ed.data->Write(n, rec.bytes);
  ed.data->Sync();
}

// What every form shows after its fields: the message line cleared, on the
// edit and add forms the record number, then a message left for it.
void AfterDraw(Pc& pc, AtlasEditor& ed, bool showNumber) {
  HideFormCursor(pc);
  pc.Color(colour::kYellow, colour::kBlue);
  pc.PrintAt(kAtlasMessageRow, 4, std::string(72, ' '));
  if (showNumber) {
    // Padded, so that a longer number shown before leaves nothing behind.
    std::string rrn = "(RRN -" + NumberText(static_cast<float>(ed.currentRecord)) + " )";
    rrn.resize(std::max<size_t>(rrn.size(), 20), ' ');
    pc.Color(colour::kBrightWhite, colour::kBlue);
    pc.PrintAt(kRrnRow, kRrnColumn, rrn);
  }
  if (!ed.pendingMessage.empty()) {
    const std::string message = std::move(ed.pendingMessage);
    ed.pendingMessage.clear();
    ShowFormMessage(pc, ed.engine, message);
  }
}

FunctionKeyAction Leave() {
  return [](FormEngine&) { return KeyOutcome::kLeaveForm; };
}

void RecordForm(Pc& pc, AtlasEditor& ed, FormSpec& form) {
  form.fill = [&ed](FormEngine& e) { e.fieldText = FieldTextsOf(ed.values); };
  form.afterDraw = [&pc, &ed](FormEngine&) { AfterDraw(pc, ed, true); };
  form.takeBack = [&ed](FormEngine& e) { ed.values = ValuesOfFieldTexts(e.fieldText, ed.values); };
}

[[noreturn]] void LeaveEditor(Pc& pc, AtlasEditor& ed) {
  ResortDialog(pc, ed);
  ed.data.reset();
  pc.StartProgram(kMainProgram);
}

}  // namespace

void StartAtlasEditor(AtlasEditor& ed) {
  LoadHomeRecord(kHomeLinesAtlasSide);
  ed.data = std::make_unique<RecordFile>(kAtlasDataFile, kAtlasRecordLength);
}

void LoadShown(AtlasEditor& ed, int r) {
  ed.values = ValuesOfRecord(AtlasRecord::FromBytes(ed.data->Read(r)));
  ed.shownRecord = r;
  ed.currentRecord = r;
  ed.searchStart = r + 1;
}

bool SearchAtlas(Pc& pc, AtlasEditor& ed) {
  const std::string key = TrimmedKey(ed.searchKey);
  HideFormCursor(pc);
  pc.Color(colour::kBrightWhite + colour::kBlinking, colour::kBlue);
  pc.PrintAt(kAtlasMessageRow, 3, kSearching);
  int found = 0;
  const int count = ed.data->Count();
  RecordBlocks records(*ed.data);
  for (int r = std::max(ed.searchStart, 1); r <= count && found == 0; ++r) {
    if (records.Read(r).compare(0, key.size(), key) == 0) found = r;
  }
  // The searching text goes in either case: the search form shown again keeps
  // its image and clears the message line only from column 4.
  pc.Color(colour::kBrightWhite, colour::kBlue);
  pc.PrintAt(kAtlasMessageRow, 2, std::string(19, ' '));
  if (found == 0) return false;
  LoadShown(ed, found);
  return true;
}

void NextRecord(AtlasEditor& ed) { LoadShown(ed, ed.shownRecord + 1); }

bool PreviousRecord(AtlasEditor& ed) {
  if (ed.shownRecord <= 0) return false;
  LoadShown(ed, std::max(ed.shownRecord - 1, 1));
  return true;
}

void StartAddForm(AtlasEditor& ed) {
  ed.values = AddFormStartingValues();
  ed.currentRecord = ed.nextNewNumber;
}

void OpenAddForm(AtlasEditor& ed) {
  ed.nextNewNumber = ed.data->Count() + 1;
  StartAddForm(ed);
}

bool SaveEditedRecord(AtlasEditor& ed) {
  const AtlasRecord rec = RecordOfValues(ed.values, ed.currentRecord);
  if (IsEmptyRecord(rec)) return false;
  if (ed.currentRecord > kLastStorableRecord) {
    ed.pendingMessage = NotStorableMessage(ed.currentRecord);
    return false;
  }
  WriteRecord(ed, ed.currentRecord, rec);
  return true;
}

bool SaveAddedRecord(AtlasEditor& ed) {
  const AtlasRecord rec = RecordOfValues(ed.values, ed.currentRecord);
  bool written = false;
  if (!IsEmptyRecord(rec)) {
    if (rec.recordNumberValue() == static_cast<float>(ed.currentRecord)) {
      WriteRecord(ed, ed.currentRecord, rec);
      written = true;
    } else {
      ed.pendingMessage = NotStorableMessage(ed.currentRecord);
    }
  }
  ed.nextNewNumber = ed.currentRecord + 1;
  StartAddForm(ed);
  return written;
}

FormSpec SearchFormOf(Pc& pc, AtlasEditor& ed) {
  FormSpec form = AtlasSearchForm();
  form.prepare = [&ed](FormEngine&) {
    ed.searchKey = std::string(12, ' ');
    ed.searchStart = 1;
  };
  form.fill = [&ed](FormEngine& e) { e.fieldText = {ed.searchKey}; };
  form.afterDraw = [&pc, &ed](FormEngine&) { AfterDraw(pc, ed, false); };
  form.takeBack = [&ed](FormEngine& e) { ed.searchKey = e.fieldText.at(0); };
  form.functionKeys[1] = Leave();  // F2: the add form
  form.functionKeys[6] = Leave();  // F7: the resort question, then the main program
  return form;
}

FormSpec EditFormOf(Pc& pc, AtlasEditor& ed) {
  FormSpec form = AtlasEditForm();
  RecordForm(pc, ed, form);
  form.functionKeys[0] = Leave();  // F1: the next record
  form.functionKeys[1] = [&ed](FormEngine&) {  // F2: the previous record, once one was shown
    return ed.shownRecord > 0 ? KeyOutcome::kLeaveForm : KeyOutcome::kStay;
  };
  form.functionKeys[2] = Leave();  // F3: the add form
  form.functionKeys[3] = Leave();  // F4: back to the search form
  return form;
}

FormSpec AddFormOf(Pc& pc, AtlasEditor& ed) {
  FormSpec form = AtlasAddForm();
  RecordForm(pc, ed, form);
  form.functionKeys[1] = Leave();  // F2: back to the search form
  form.functionKeys[3] = Leave();  // F4: the edit form for the new number
  form.functionKeys[6] = Leave();  // F7: the resort question, then the main program
  return form;
}

int RunAtlasEditor(Pc& pc) {
  AtlasEditor ed;
  ed.engine.options = AtlasFormOptions();
  pc.SetCursor(false);
  StartAtlasEditor(ed);
  const FormSpec search = SearchFormOf(pc, ed);
  const FormSpec edit = EditFormOf(pc, ed);
  const FormSpec add = AddFormOf(pc, ed);
  AtlasScreen screen = AtlasScreen::kSearch;
  for (;;) {
    switch (screen) {
      case AtlasScreen::kSearch: {
        const FormResult r = RunForm(pc, ed.engine, search);
        if (r.finished) {
          screen = SearchAtlas(pc, ed) ? AtlasScreen::kEdit : AtlasScreen::kSearch;
        } else if (r.functionKey == 2) {
          OpenAddForm(ed);
          screen = AtlasScreen::kAdd;
        } else if (r.functionKey == 7) {
          LeaveEditor(pc, ed);
        }
        break;
      }
      case AtlasScreen::kEdit: {
        const FormResult r = RunForm(pc, ed.engine, edit);
        if (r.finished) {
          SaveEditedRecord(ed);
          screen = SearchAtlas(pc, ed) ? AtlasScreen::kEdit : AtlasScreen::kSearch;
        } else if (r.functionKey == 1) {
          NextRecord(ed);
        } else if (r.functionKey == 2) {
          PreviousRecord(ed);
        } else if (r.functionKey == 3) {
          OpenAddForm(ed);
          screen = AtlasScreen::kAdd;
        } else if (r.functionKey == 4) {
          screen = AtlasScreen::kSearch;
        }
        break;
      }
      case AtlasScreen::kAdd: {
        const FormResult r = RunForm(pc, ed.engine, add);
        if (r.finished) {
          SaveAddedRecord(ed);
        } else if (r.functionKey == 2) {
          screen = AtlasScreen::kSearch;
        } else if (r.functionKey == 4) {
          // What was typed is dropped: the starting values at the new number.
          StartAddForm(ed);
          screen = AtlasScreen::kEdit;
        } else if (r.functionKey == 7) {
          LeaveEditor(pc, ed);
        }
        break;
      }
    }
  }
}

}  // namespace hz
