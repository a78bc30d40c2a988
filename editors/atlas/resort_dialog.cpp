/*
 * Releases the editor's data file, waits for one key and runs the resort only on "Y" or "y".
 * Closing comes before the question, so ResortAtlas replaces a file this editor no longer holds
 * open.
 */
#include "editors/atlas/resort_dialog.h"

#include <string>

#include "editors/atlas/resort.h"
#include "forms/form_screen.h"

namespace hz {

namespace {

constexpr int kDialogColumn = 5;
constexpr const char* kQuestion = "Do you want to resort the Index?  Y/'N'";
constexpr const char* kSorting = "SORTING INDEX - WAIT";

// Ownership moves to a local first, so ed.data is already null if Close throws; a second call does
// nothing.
void CloseEditorFiles(AtlasEditor& ed) {
  if (ed.data) {
    std::unique_ptr<RecordFile> data = std::move(ed.data);
    data->Close();
  }
}

}  // namespace

bool ResortDialog(Pc& pc, AtlasEditor& ed) {
  CloseEditorFiles(ed);
  HideFormCursor(pc);
  pc.Color(colour::kYellow, colour::kBlue);
  pc.PrintAt(kAtlasMessageRow, kDialogColumn, std::string(56, ' '));
  pc.PrintAt(kAtlasMessageRow, kDialogColumn, kQuestion);
  const std::string key = pc.WaitKey();
  if (key != "Y" && key != "y") return false;
  pc.Color(colour::kYellow, colour::kBlue);
  pc.PrintAt(kAtlasMessageRow, kDialogColumn, std::string(58, ' '));
  pc.Color(colour::kBrightWhite + colour::kBlinking, colour::kBlue);
  // The 20 characters and 53 blanks overwrite columns 5 to 77.
  pc.PrintAt(kAtlasMessageRow, kDialogColumn, std::string(kSorting) + std::string(53, ' '));
  pc.Present();  // on the screen while a long resort runs
  ResortAtlas();
  return true;
}

}  // namespace hz
