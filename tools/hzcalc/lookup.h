#pragma once
// `hzcalc lookup PREFIX [QTH]`: the target lookup on the atlas of the working
// directory, loaded as the main program's start-up loads it. Prints the lookup
// prefix on the first line, then one line per match: the entry number in the
// selection list, the record number and the entry's text (prefixes, a blank,
// name), separated by single blanks. With --json one object a match:
// {"prefix", "entry", "record", "text"}. Nothing found: a message on standard
// error and status 1.
#include <iosfwd>

namespace hz {

// args[0] is "lookup"; returns the exit status (0 found, 1 nothing found or a file fault, 2 usage).
int CalcLookup(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace hz
