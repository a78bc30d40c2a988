/*
 * Two menus of the main loop, each drawn in the dialog box and answered by one key: leaving the
 * program, or starting one of three editors. Both close the atlas file before control leaves; any
 * other answer ticks and redraws the map over the box.
 */
#include "main/commands.h"

#include "common/atlas.h"
#include "common/files.h"
#include "main/dialog.h"
#include "main/tick.h"
#include "main/header.h"
#include "main/map.h"

namespace hz {

// A second call does nothing, since the reset leaves atlasData empty.
void CloseAllFiles(MainState& state) {
  if (state.files.atlasData) {
    state.files.atlasData->Close();
    state.files.atlasData.reset();
  }
}

bool ExitCommand(MainState& state, Pc& pc) {
  DialogBox(state, pc);
  pc.PrintAt(12, 20, "***  Exit to DOS  ***");
  pc.PrintAt(14, 22, "(Y)es; ");
  pc.PrintAt(15, 22, "(N)o");
  const std::string key = WaitMenuKey(state, pc);
  if (IsKey(key, 'Y')) {
    CloseAllFiles(state);
    // Made empty first, so the delete always finds the file.
    OutputFile overflow(kOverflowFile);
    // Closed first, so that the delete does not meet a file still held open here.
    overflow.Close();
    DeleteFile(kOverflowFile);
    pc.Cls();
    return true;
  }
  pc.Color(colour::kYellow, colour::kMagenta);
  Tick(state, pc);
  RedrawMap(state, pc);
  return false;
}

void MasterFileMenu(MainState& state, Pc& pc) {
  DialogBox(state, pc);
  pc.PrintAt(12, 20, "***  Master file edits  ***");
  pc.PrintAt(14, 22, "edit (H)ome qth record");
  pc.PrintAt(15, 22, "edit/add (T)arget qth records");
  pc.PrintAt(16, 22, "edit/add (P)refix x-ref records");
  const std::string key = WaitMenuKey(state, pc);
  // Stays null for any other key, Escape included, which then falls through to the redraw.
  const char* program = nullptr;
  if (IsKey(key, 'H')) program = "hzntedhm.exe";
  if (IsKey(key, 'T')) program = "hzntedtg.exe";
  if (IsKey(key, 'P')) program = "hzntedxr.exe";
  if (program != nullptr) {
    CloseAllFiles(state);
    pc.StartProgram(program);
  }
  Tick(state, pc);
  RedrawMap(state, pc);
}

}  // namespace hz
