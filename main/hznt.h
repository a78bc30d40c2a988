#pragma once
// The main program hznt: start-up, then the command loop until the user
// leaves or a companion program is started.
#include "tools/programs/programs.h"
