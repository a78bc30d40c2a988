// The five programs by name, for the scripted runner and the program tests.
#include "common/pc/program.h"

namespace hz {
// Each program's entry point lives in its own library; a program that is not
// linked in is simply not known by name.
int RunMain(Pc& pc) __attribute__((weak));
int RunHomeEditor(Pc& pc) __attribute__((weak));
int RunAtlasEditor(Pc& pc) __attribute__((weak));
int RunXrefEditor(Pc& pc) __attribute__((weak));
int RunPrinterSelect(Pc& pc) __attribute__((weak));

ProgramFunction ProgramByName(const std::string& name) {
  struct Entry {
    const char* name;
    int (*run)(Pc&);
  };
  const Entry entries[] = {{"hznt", RunMain},
                           {"hzntedhm", RunHomeEditor},
                           {"hzntedtg", RunAtlasEditor},
                           {"hzntedxr", RunXrefEditor},
                           {"hzntslpr", RunPrinterSelect}};
  for (const Entry& e : entries) {
    if (name == e.name && e.run != nullptr) return e.run;
  }
  return {};
}

}  // namespace hz
