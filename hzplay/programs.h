#pragma once
// The programs of the system, each a function over a PC. The library of each
// program defines its entry point; its executable is a few lines that open
// the window and call it. A program listed here whose library is not linked
// fails the build.
#include <string>

#include "common/pc/program.h"

namespace hz {

class Pc;

int RunMain(Pc& pc);           // hznt: main/hznt.cpp
int RunHomeEditor(Pc& pc);     // hzntedhm: editors/home/hzntedhm.cpp
int RunAtlasEditor(Pc& pc);    // hzntedtg: editors/atlas/hzntedtg.cpp
int RunXrefEditor(Pc& pc);     // hzntedxr: editors/xref/hzntedxr.cpp
int RunPrinterSelect(Pc& pc);  // hzntslpr: printsel/hzntslpr.cpp

// The programs by name (letter case ignored), for the scripted runner and
// the tests; empty when the name is not one of them.
ProgramFunction ProgramByName(const std::string& name);

}  // namespace hz
