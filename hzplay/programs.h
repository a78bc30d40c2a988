#pragma once
// The five programs by name, for the scripted runner. Each program's own
// header declares its entry point, a function over a PC.
#include <string>

#include "common/program.h"

namespace hz {

// The programs by name (letter case ignored); empty when the name is not one
// of them.
ProgramFunction ProgramByName(const std::string& name);

}  // namespace hz
