// The table of the programs by name.
#include "hzplay/programs.h"

#include <cctype>

#include "editors/atlas/hzntedtg.h"
#include "editors/home/hzntedhm.h"
#include "editors/xref/hzntedxr.h"
#include "main/hznt.h"
#include "printsel/hzntslpr.h"
#include "core/ascii_case.h"

namespace hz {

ProgramFunction ProgramByName(const std::string& name) {
  struct Entry {
    const char* name;
    int (*run)(Pc&);
  };
  // The names here must be in lower case, as only the name asked for is lowered before the
  // comparison.
  static constexpr Entry kPrograms[] = {
      {"hznt", RunMain},
      {"hzntedhm", RunHomeEditor},
      {"hzntedtg", RunAtlasEditor},
      {"hzntedxr", RunXrefEditor},
      {"hzntslpr", RunPrinterSelect},
  };
  const std::string lower = LowerCase(name);
  for (const Entry& e : kPrograms) {
    if (lower == e.name) return e.run;
  }
  // An empty function, not an error: hzplay tests for it and prints its unknown-program message.
  return {};
}

}  // namespace hz
