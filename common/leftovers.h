#pragma once
// What a program stopped in the middle of a write (a kill, a power cut, a full
// disk) may leave in the working directory, tidied when the next program
// starts there: the hidden temporary file of a whole-file rewrite, and the
// work files of an interrupted atlas resort (the pair is completed or undone)
// or atlas update (the whole set likewise).
#include <ctime>

namespace hz {

// The moment the running program started (taken when it was loaded).
timespec ProgramStartTime();

// Removes stale rewrite temporaries older than the running program and
// recovers the atlas set and the atlas pair. Only the program that holds the
// directory's lock calls it. Best effort: a fault (a read-only directory ...)
// is passed over here and met by the program's own file operations.
void TidyWorkingDirectory();

}  // namespace hz
