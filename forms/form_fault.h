#pragma once
// A fault in a form definition: a field row that cannot be read, a form with
// more fields than its program's tables hold, or a picture character outside
// the list at the editing position. The engine has shown what it must (for the
// picture character its "EDIT PICTURE TYPE ... NOT FOUND" text); the program
// stops.
#include "common/program.h"

namespace hz {

// The program's top level (RunProgram) shows it, waits for a key and ends.
using FormFault = ProgramStop;

}  // namespace hz
