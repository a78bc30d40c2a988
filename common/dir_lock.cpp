#include "common/dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace hz {

namespace {

constexpr const char* kHandOverVariable = "HZ_DIRECTORY_LOCK_FD";

int heldFd = -1;

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether fd is the lock file of the working directory.
bool IsLockFileHere(int fd) {
  struct stat open, named;
  return fd >= 0 && ::fstat(fd, &open) == 0 && ::lstat(kDirectoryLockFile, &named) == 0 &&
         S_ISREG(named.st_mode) && SameFile(open, named);
}

void SetCloseOnExec(int fd, bool on) {
  const int flags = ::fcntl(fd, F_GETFD);
  if (flags >= 0) ::fcntl(fd, F_SETFD, on ? (flags | FD_CLOEXEC) : (flags & ~FD_CLOEXEC));
}

// The lock the program that started this one handed over, when it is the
// lock of this directory.
bool AdoptHandedOverLock() {
  const char* text = std::getenv(kHandOverVariable);
  if (!text) return false;
  char* end = nullptr;
  const long fd = std::strtol(text, &end, 10);
  ::unsetenv(kHandOverVariable);
  if (end == text || *end != '\0' || fd < 0 || fd > 1 << 20) return false;
  const int lockFd = static_cast<int>(fd);
  if (!IsLockFileHere(lockFd)) return false;
  // The same open file: taking its lock again succeeds at once.
  if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) return false;
  SetCloseOnExec(lockFd, true);
  heldFd = lockFd;
  return true;
}

std::string Refusal(int pid) {
  std::string text = "Another Horizonet program is using this directory";
  if (pid > 0) text += " (process " + std::to_string(pid) + ")";
  return text;
}

}  // namespace

int DirectoryLockHolder(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return 0;
  // Lines such as "1: FLOCK  ADVISORY  WRITE 1234 00:2f:5678 0 EOF"; a
  // waiting request has "->" after the number.
  std::ifstream locks("/proc/locks");
  std::string line;
  int onInode = 0;
  while (std::getline(locks, line)) {
    std::istringstream in(line);
    std::string number, kind, advisory, access, where;
    int pid = 0;
    if (!(in >> number >> kind) || kind != "FLOCK") continue;
    if (!(in >> advisory >> access >> pid >> where)) continue;
    unsigned major = 0, minor = 0;
    unsigned long long inode = 0;
    if (std::sscanf(where.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3) continue;
    if (inode != st.st_ino) continue;
    if (major == ::major(st.st_dev) && minor == ::minor(st.st_dev)) return pid;
    onInode = pid;
  }
  return onInode;
}

std::string TakeDirectoryLock() {
  if (heldFd >= 0) {
    if (IsLockFileHere(heldFd)) return "";
    ReleaseDirectoryLock();  // the lock of a directory left behind
  }
  if (AdoptHandedOverLock()) return "";
  int fd = ::open(kDirectoryLockFile, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
    fd = ::open(kDirectoryLockFile, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ELOOP)
      return std::string(kDirectoryLockFile) + " is a symbolic link: it is never written through; remove it";
    return "";  // nothing can be made here, and so nothing changed by anyone
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::string(kDirectoryLockFile) + " is no plain file; remove it";
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) {
      const int pid = DirectoryLockHolder(fd);
      ::close(fd);
      return Refusal(pid);
    }
    // A file system without locks: used as before.
    ::close(fd);
    return "";
  }
  heldFd = fd;
  return "";
}

void ReleaseDirectoryLock() {
  if (heldFd < 0) return;
  ::close(heldFd);
  heldFd = -1;
}

void HandOverDirectoryLock() {
  if (heldFd < 0) {
    ::unsetenv(kHandOverVariable);
    return;
  }
  SetCloseOnExec(heldFd, false);
  ::setenv(kHandOverVariable, std::to_string(heldFd).c_str(), 1);
}

}  // namespace hz
