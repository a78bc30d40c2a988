#pragma once
// The main program hznt: start-up, then the command loop until the user
// leaves or a companion program is started.
namespace hz {

class Pc;

int RunMain(Pc& pc);

}  // namespace hz
