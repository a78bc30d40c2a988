#pragma once
// `hzcalc reindex`: the resort and index rebuild of the atlas of the working
// directory, as the atlas editor runs them after a yes to its question.
#include <iosfwd>

namespace hz {

// args[0] is "reindex"; returns the exit status (0 done, 1 file fault, 2 usage).
int CalcReindex(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace hz
