#include "main/hznt.h"

#include "main/loop.h"
#include "main/startup.h"
#include "main/state.h"

namespace hz {

int RunMain(Pc& pc) {
  MainState state;
  StartUp(state, pc);
  return MainLoop(state, pc);
}

}  // namespace hz
