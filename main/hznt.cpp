#include "main/hznt.h"

#include "common/atlas.h"
#include "common/files.h"
#include "main/commands.h"
#include "main/loop.h"
#include "main/startup.h"
#include "main/state.h"

namespace hz {

int RunMain(Pc& pc) {
  MainState state;
  try {
    StartUp(state, pc);
    return MainLoop(state, pc);
  } catch (const FileError&) {
    // A fatal fault: nothing this run made stays behind.
    RemoveFilesOfThisRun(state.files);
    throw;
  } catch (const InputClosed& closed) {
    // The window was closed: the program ends as its exit command ends it,
    // without the overflow file it made for this run.
    if (closed.reason == "closed") {
      CloseAllFiles(state);
      try {
        DeleteFileIfExists(kOverflowFile);
      } catch (const FileError&) {
        // Nothing to report on the way out.
      }
    }
    throw;
  }
}

}  // namespace hz
