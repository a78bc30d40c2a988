// The five programs by name, for the scripted runner and the program tests.
// The build defines HZ_HAVE_<PROGRAM> for every program whose executable it
// makes; a program that is not built is simply not known by name.
#include "common/pc/program.h"

namespace hz {

#ifdef HZ_HAVE_HZNT
int RunMain(Pc& pc);
#endif
#ifdef HZ_HAVE_HZNTEDHM
int RunHomeEditor(Pc& pc);
#endif
#ifdef HZ_HAVE_HZNTEDTG
int RunAtlasEditor(Pc& pc);
#endif
#ifdef HZ_HAVE_HZNTEDXR
int RunXrefEditor(Pc& pc);
#endif
#ifdef HZ_HAVE_HZNTSLPR
int RunPrinterSelect(Pc& pc);
#endif

ProgramFunction ProgramByName(const std::string& name) {
  struct Entry {
    const char* name;
    int (*run)(Pc&);
  };
  const Entry entries[] = {
#ifdef HZ_HAVE_HZNT
      {"hznt", RunMain},
#endif
#ifdef HZ_HAVE_HZNTEDHM
      {"hzntedhm", RunHomeEditor},
#endif
#ifdef HZ_HAVE_HZNTEDTG
      {"hzntedtg", RunAtlasEditor},
#endif
#ifdef HZ_HAVE_HZNTEDXR
      {"hzntedxr", RunXrefEditor},
#endif
#ifdef HZ_HAVE_HZNTSLPR
      {"hzntslpr", RunPrinterSelect},
#endif
      {"", nullptr},
  };
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const Entry& e : entries) {
    if (e.run != nullptr && lower == e.name) return e.run;
  }
  return {};
}

}  // namespace hz
