#pragma once
// The working directory belongs to one program chain at a time.
//
// Each of the five programs, while it runs, and hzcalc's writers hold an
// advisory lock (flock) on the lock file hznt.lck in the working directory.
// A program that replaces itself with the next one of the chain hands its
// lock over: the open lock file stays open across the exec (its descriptor
// number in HZ_DIRECTORY_LOCK_FD), and the next program takes that very lock,
// so no other program can come in between. A program that finds the lock
// held by another ends at once and touches nothing. hzcalc's readers take no
// lock and change nothing.
#include <string>

namespace hz {

inline constexpr const char* kDirectoryLockFile = "hznt.lck";

// The refusal when another program holds the lock: "Another Horizonet program
// is using this directory (process 1234)". Empty when the lock is held now.
// A directory in which the lock file can neither be made nor opened (a
// read-only one) is used without a lock: no program can change it either.
// A symbolic link at the lock file's name is refused too.
std::string TakeDirectoryLock();

// Lets go of the lock (the program is done with the directory).
void ReleaseDirectoryLock();

// Just before the program replaces itself with the next one: the lock stays
// open across the exec and the next program finds it.
void HandOverDirectoryLock();

// The process holding the lock on the lock file open at fd, or 0 when it
// cannot be told.
int DirectoryLockHolder(int fd);

}  // namespace hz
