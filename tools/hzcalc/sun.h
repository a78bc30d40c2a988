#pragma once
// `hzcalc sun LAT LON YYYY-MM-DD` and `hzcalc windows HLAT HLON TLAT TLON
// YYYY-MM-DD [DAYS]`: the sun's times of a day at one place, and the grey-line
// windows of a path (core/sun.h), for scripts and loggers. With `hzcalc
// --json` each result is one JSON object (json.h) instead of a plain line.
#include <iosfwd>

namespace hz {

// argv[0] is the subcommand's name; returns the exit status (0 done, 2 usage).
int CalcSun(int argc, char** argv, std::ostream& out, std::ostream& err);
int CalcWindows(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace hz
