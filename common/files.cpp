/*
 * Finds, reads, writes and replaces files in the working directory, matching names without regard
 * to ASCII letter case. A name first goes through FindFile or SpellingsOf, which turn it into the
 * spelling on the disk, and the system call then uses that spelling. Content that must not be lost
 * is written to a second file, flushed, and renamed over the old one; RewriteFile does this in one
 * call, while WriteWorkFile, SyncWorkingDirectory and RenameOver let a caller do it for several
 * files in order. RecordFile reads and writes fixed-length records numbered from 1, and
 * RecordBlocks keeps a run of them in memory until the file's write counter moves. System faults
 * are turned into FileError by ErrnoError.
 */
#include "common/files.h"
#include "core/ascii_case.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <algorithm>
#include <climits>
#include <vector>

namespace hz {

namespace {


bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// The spelling to use for name: the existing file's, or name itself.
std::string Resolve(std::string_view name) {
  // FindFile answers with an empty text for a new name, so the caller's own spelling is then used
  // to make the file. For an existing file its spelling on the disk wins, so writing does not make
  // a second file that differs only in case.
  CheckFileName(name);
  std::string found = FindFile(name);
  return found.empty() ? std::string(name) : found;
}

// The umask can only be read by setting it, so it is put back at once. With a umask of 022 the
// result is 0666 & ~022 = 0644.
mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void CheckFileName(std::string_view name) {
  // The length 3 is given so that the zero byte counts as one of the refused characters; without
  // it the text would end before it. With both slashes refused a name cannot lead out of the
  // working directory, and a zero byte would cut the name short in c_str().
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
    throw FileError{kBadFileName, std::string(name)};
}

// Scans the whole directory and returns each entry equal to name but for letter case, links and
// directories included; empty when there is none.
std::vector<std::string> SpellingsOf(std::string_view name) {
  CheckFileName(name);
  DIR* dir = ::opendir(".");
  if (!dir) throw ErrnoError(errno, name);
  std::vector<std::string> found;
  while (dirent* e = ::readdir(dir)) {
    std::string_view entry(e->d_name);
    if (SameNameIgnoringCase(entry, name)) found.emplace_back(entry);
  }
  ::closedir(dir);
  // readdir gives entries in no fixed order; sorting makes the result, and the error text FindFile
  // builds from it, the same each time.
  std::sort(found.begin(), found.end());
  return found;
}

// An exact match wins at once, even when other spellings stand beside it. Without one, a single
// other spelling is taken, two or more throw, and none gives an empty text.
std::string FindFile(std::string_view name) {
  CheckFileName(name);
  struct stat st;
  const std::string exact(name);
  // lstat looks at the name itself, so a link whose target is gone still counts as found.
  if (::lstat(exact.c_str(), &st) == 0) return exact;
  const std::vector<std::string> found = SpellingsOf(name);
  if (found.empty()) return "";
  if (found.size() == 1) return found[0];
  // Which of them the user means cannot be told: none is taken.
  std::string list;
  for (const std::string& f : found) list += (list.empty() ? "" : ", ") + f;
  throw FileError{kPathFileAccessError, exact, "two files differ only in letter case: " + list};
}

FileError LinkRefused(std::string_view spelling) {
  return FileError{kPathFileAccessError, std::string(spelling),
                   "it is a symbolic link: nothing is written through it"};
}

// Removes the name in all its spellings. ENOENT is passed over because an entry may vanish between
// the scan and the unlink; other failures, such as a directory at the name, throw.
void ClearWorkFile(std::string_view name) {
  for (const std::string& spelling : SpellingsOf(name))
    if (::unlink(spelling.c_str()) != 0 && errno != ENOENT) throw ErrnoError(errno, spelling);
}

bool FileExists(std::string_view name) { return !FindFile(name).empty(); }

// Past the file size limit the default action of SIGXFSZ ends the program. Ignored, the write
// fails with EFBIG instead, which ErrnoError reports as kDiskFull.
void IgnoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

// Callers that close a descriptor or make another system call first must save errno before it and
// pass the saved value, as those calls may change it.
FileError ErrnoError(int err, std::string_view name) {
  int code;
  switch (err) {
    case ENOENT: code = kFileNotFound; break;
    case ENOTDIR: code = kPathNotFound; break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: code = kDiskFull; break;
    case EACCES:
    case EPERM:
    case EROFS: code = kPermissionDenied; break;
    case EMFILE:
    case ENFILE: code = kTooManyFiles; break;
    case ENAMETOOLONG: code = kBadFileName; break;
    case EISDIR:
    case ELOOP: code = kPathFileAccessError; break;
    default: code = kDeviceIoError; break;
  }
  return FileError{code, std::string(name)};
}

std::string ReadWholeFile(std::string_view name) {
  std::string real = FindFile(name);
  if (real.empty()) throw FileError{kFileNotFound, std::string(name)};
  int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw ErrnoError(errno, name);
  // Read straight into the text, in one piece when the size is known; a file
  // that grows meanwhile is read on to its end.
  struct stat st;
  size_t size = 0;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) size = static_cast<size_t>(st.st_size);
  // One byte more than the size, so that the end is seen without growing the buffer: for 1000
  // bytes the first read may fill 1000 of 1001, and the next has room for one byte and returns 0.
  std::string out(size + 1, '\0');
  size_t have = 0;
  for (;;) {
    // A read with no room left would return 0 and be taken for the end of the file, so the buffer
    // must grow first.
    if (have == out.size()) out.resize(out.size() * 2 + 65536);
    ssize_t got = ::read(fd, out.data() + have, out.size() - have);
    if (got < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      throw ErrnoError(err, name);
    }
    if (got == 0) break;
    have += static_cast<size_t>(got);
  }
  ::close(fd);
  out.resize(have);
  return out;
}

namespace {

std::FILE* OpenFileForReading(std::string_view name) {
  std::string real = FindFile(name);
  if (real.empty()) throw FileError{kFileNotFound, std::string(name)};
  std::FILE* f = std::fopen(real.c_str(), "rbe");
  if (!f) throw ErrnoError(errno, name);
  struct stat st;
  // fopen opens a directory for reading without complaint and only the reads fail, so it is
  // refused here.
  if (::fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(f);
    throw FileError{kPathFileAccessError, std::string(name)};
  }
  return f;
}

}  // namespace

std::unique_ptr<ItemReader> OpenItems(std::string_view name) {
  return std::make_unique<ItemReader>(std::make_unique<ByteSource>(OpenFileForReading(name), std::string(name)));
}

// The caller owns the stream and must close it. It is set unbuffered before the first read, so
// nothing is read ahead of what the caller asks for.
std::FILE* OpenForReading(std::string_view name) {
  std::FILE* f = OpenFileForReading(name);
  std::setvbuf(f, nullptr, _IONBF, 0);
  return f;
}

namespace {

// write may take only part of the bytes, so the loop goes on from where it stopped. A result of 0
// is reported as a full disk, or the loop would never end.
void WriteAll(int fd, std::string_view bytes, std::string_view name) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw ErrnoError(errno, name);
    }
    if (n == 0) throw FileError{kDiskFull, std::string(name)};
    done += static_cast<size_t>(n);
  }
}

// Flushes the directory's entries as far as it can and ignores failures: its callers have already
// renamed, and an error now would look as if the change had not been made.
void SyncDirectory() {
  int dfd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

}  // namespace

void SyncWorkingDirectory() {
  // Here the caller makes a change on the strength of the names being on the
  // disk: a failure is reported.
  int dfd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) throw ErrnoError(errno, "the working directory");
  if (::fsync(dfd) != 0) {
    const int err = errno;
    ::close(dfd);
    throw ErrnoError(err, "the working directory");
  }
  ::close(dfd);
}

namespace {

// The mode a new file gets in place of `modeOf`: that file's when it exists.
mode_t ModeInPlaceOf(std::string_view modeOf) {
  const std::string real = FindFile(modeOf);
  struct stat st;
  // The mask 07777 keeps the permission bits and drops the file type. A link or other special file
  // at the name does not lend its mode.
  if (!real.empty() && ::lstat(real.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  return NewFileMode();
}

}  // namespace

// On return the content is flushed, but the new directory entry is not; a caller relying on the
// name must call SyncWorkingDirectory before its rename. After a fault in writing, the partial
// file stays for the caller to clear.
void WriteWorkFile(std::string_view name, std::string_view bytes, std::string_view modeOf) {
  // Whatever stands at the name in any spelling (a kill's leftover, a link)
  // goes, and the file is made new: nothing is written into what was there.
  ClearWorkFile(name);
  const std::string real(name);
  const mode_t mode = ModeInPlaceOf(modeOf);
  // O_EXCL makes the open fail if something took the name since it was cleared. The file starts as
  // 0600 and gets its final mode only once the content is written.
  int fd = ::open(real.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int err = errno;
    struct stat st;
    if (err == EEXIST && ::lstat(real.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) throw LinkRefused(real);
    if (err == EEXIST) throw FileError{kFileAlreadyExists, real, "made by another program meanwhile"};
    throw ErrnoError(err, name);
  }
  try {
    WriteAll(fd, bytes, name);
    (void)::fchmod(fd, mode);  // keeping the mode is a nicety; the content matters
    // Flushed before the caller renames it; otherwise a crash could leave the final name on a file
    // whose content never reached the disk.
    if (::fsync(fd) != 0) throw ErrnoError(errno, name);
    const int done = fd;
    // Cleared before the close, so that the handler below does not close the same number a second
    // time when close fails.
    fd = -1;
    if (::close(done) != 0) throw ErrnoError(errno, name);
  } catch (...) {
    if (fd >= 0) ::close(fd);
    throw;
  }
}

// Matches the names mkstemp makes from RewriteFile's template: the 12 characters of the stem and 6
// letters or digits, 18 in all. The template and this stem must be changed together.
bool IsRewriteTempName(std::string_view name) {
  constexpr std::string_view kStem = ".hz-rewrite-";
  if (name.size() != kStem.size() + 6 || name.substr(0, kStem.size()) != kStem) return false;
  for (char c : name.substr(kStem.size()))
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// Names are gathered first and deleted after the scan, so the directory does not change while it
// is read. A file with exactly the time olderThan is kept. Failed deletes are skipped, and the
// result counts those that succeeded.
int RemoveStaleRewriteFiles(const timespec& olderThan) {
  DIR* dir = ::opendir(".");
  if (!dir) throw ErrnoError(errno, ".");
  std::vector<std::string> stale;
  while (dirent* e = ::readdir(dir)) {
    if (!IsRewriteTempName(e->d_name)) continue;
    struct stat st;
    // A symbolic link of that name is removed too, never followed.
    if (::lstat(e->d_name, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) continue;
    const bool older = st.st_mtim.tv_sec < olderThan.tv_sec ||
                       (st.st_mtim.tv_sec == olderThan.tv_sec && st.st_mtim.tv_nsec < olderThan.tv_nsec);
    if (older) stale.emplace_back(e->d_name);
  }
  ::closedir(dir);
  int removed = 0;
  for (const std::string& name : stale)
    if (::unlink(name.c_str()) == 0) ++removed;
  return removed;
}

// Readers see either the old content or the new, never a part, since the new file takes the name
// by a rename. The temporary file is made in the same directory because rename does not work
// across file systems.
void RewriteFile(std::string_view name, std::string_view bytes) {
  const std::string target = Resolve(name);
  mode_t mode = NewFileMode();
  struct stat st;
  // A symbolic link at the name is replaced by the file (the rename never
  // writes through it), with the mode a new file gets.
  if (::lstat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) throw FileError{kPathFileAccessError, std::string(name)};
    if (S_ISREG(st.st_mode)) mode = st.st_mode & 07777;
  }
  std::string temp = ".hz-rewrite-XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) throw ErrnoError(errno, name);
  try {
    WriteAll(fd, bytes, name);
    if (::fchmod(fd, mode) != 0) {
      // Keeping the old mode is a nicety; the content matters.
    }
    if (::fsync(fd) != 0) throw ErrnoError(errno, name);
    if (::close(fd) != 0) {
      fd = -1;
      throw ErrnoError(errno, name);
    }
    fd = -1;
    // Only after the flush and the close, so a fault up to here leaves the old file as it was and
    // the handler removes the temporary one.
    if (::rename(temp.c_str(), target.c_str()) != 0) throw ErrnoError(errno, name);
  } catch (...) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  SyncDirectory();
}

// An existing target keeps its spelling on the disk, whatever the case of `to`.
void RenameOver(std::string_view from, std::string_view to) {
  std::string source = FindFile(from);
  if (source.empty()) throw FileError{kFileNotFound, std::string(from)};
  // Only a file is moved into place, never a link that names another one;
  // a link at the target is replaced by the file.
  struct stat st;
  if (::lstat(source.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (S_ISLNK(st.st_mode)) throw LinkRefused(source);
    throw FileError{kPathFileAccessError, source};
  }
  const std::string target = Resolve(to);
  // Reached also when the two names differ only in case and just the source exists: Resolve then
  // finds the source itself, and the file keeps its old spelling.
  if (source == target) return;
  if (::rename(source.c_str(), target.c_str()) != 0) throw ErrnoError(errno, to);
  SyncDirectory();
}

void DeleteFile(std::string_view name) {
  std::string real = FindFile(name);
  if (real.empty()) throw FileError{kFileNotFound, std::string(name)};
  if (::unlink(real.c_str()) != 0) throw ErrnoError(errno, name);
}

void DeleteFileIfExists(std::string_view name) {
  std::string real = FindFile(name);
  if (!real.empty() && ::unlink(real.c_str()) != 0 && errno != ENOENT) throw ErrnoError(errno, name);
}

// Empties an existing file at once, unlike RewriteFile, so a later fault leaves it cut short.
// O_NOFOLLOW makes a link at the name fail with ELOOP.
OutputFile::OutputFile(std::string_view name) : name_(name) {
  const std::string real = Resolve(name);
  const int fd = ::open(real.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == ELOOP) throw LinkRefused(real);
    throw ErrnoError(errno, name);
  }
  struct stat st;
  if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw FileError{kPathFileAccessError, std::string(name)};
  }
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    const int err = errno;
    ::close(fd);
    throw ErrnoError(err, name);
  }
}

// A fault in writing out the last buffered bytes is lost here; a caller that must know calls Close
// first.
OutputFile::~OutputFile() {
  if (file_) std::fclose(file_);
}

void OutputFile::Write(std::string_view bytes) {
  if (!file_) throw FileError{kBadFileNumber, name_};
  if (bytes.empty()) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) throw ErrnoError(errno, name_);
}

void OutputFile::WriteLine(std::string_view line) {
  Write(line);
  Write("\r\n");
}

// Buffered bytes may fail only now, so this is where a full disk can first show. The stream is
// closed even when the flush failed, and the first error is the one thrown. A second call does
// nothing.
void OutputFile::Close() {
  if (!file_) return;
  std::FILE* f = file_;
  file_ = nullptr;
  bool bad = std::fflush(f) != 0;
  int err = errno;
  if (std::fclose(f) != 0 && !bad) {
    bad = true;
    err = errno;
  }
  if (bad) throw ErrnoError(err, name_);
}

RecordFile::RecordFile(std::string_view name, int recordLength)
    : length_(recordLength), name_(name) {
  if (recordLength < 1) throw FileError{kBadFileMode, name_};
  const std::string real = Resolve(name);
  // Tried without O_CREAT first, so that a link (ELOOP) and a file not there (ENOENT) can be told
  // apart and handled each in its own way.
  fd_ = ::open(real.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd_ < 0 && errno == ELOOP) {
    // A data file the user linked here on purpose is read through the link;
    // no record is ever written through it.
    linkName_ = real;
    fd_ = ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
  } else if (fd_ < 0 && errno == ENOENT) {
    fd_ = ::open(real.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  }
  if (fd_ < 0) throw ErrnoError(errno, name);
  struct stat st;
  if (::fstat(fd_, &st) == 0 && !S_ISREG(st.st_mode)) {
    ::close(fd_);
    // The destructor does not run when the constructor throws, so the descriptor is closed here.
    fd_ = -1;
    throw FileError{kPathFileAccessError, name_};
  }
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

// Counts whole records: 1000 bytes with a length of 128 give 7, and the last 104 bytes are left
// out. The size is asked anew on each call, so growth shows at once.
int RecordFile::Count() const {
  if (fd_ < 0) throw FileError{kBadFileNumber, name_};
  struct stat st;
  if (::fstat(fd_, &st) != 0) throw ErrnoError(errno, name_);
  long long count = static_cast<long long>(st.st_size) / length_;
  return count > INT_MAX ? INT_MAX : static_cast<int>(count);
}

std::string RecordFile::Read(int n) const {
  std::string rec;
  ReadRun(n, 1, rec);
  return rec;
}

// Fills `out` with exactly count records, blank where the file has none; reading past the end is
// no error. With 10 records in the file, first 9 and count 3 read two records and leave the third
// blank.
void RecordFile::ReadRun(int first, int count, std::string& out) const {
  if (fd_ < 0) throw FileError{kBadFileNumber, name_};
  if (first < 1) throw FileError{kBadRecordNumber, name_};
  out.assign(static_cast<size_t>(std::max(count, 0)) * static_cast<size_t>(length_), ' ');
  // Only whole records that are there are read; a partial last record reads
  // as blanks.
  const long long there = std::min<long long>(static_cast<long long>(Count()) - first + 1, count);
  if (there <= 0) return;
  const size_t want = static_cast<size_t>(there) * static_cast<size_t>(length_);
  // Records count from 1: with a length of 128, record 3 starts at byte 256. The cast comes before
  // the multiplication, so that large files do not overflow an int.
  const off_t at = static_cast<off_t>(first - 1) * length_;
  size_t done = 0;
  while (done < want) {
    ssize_t got = ::pread(fd_, out.data() + done, want - done, at + static_cast<off_t>(done));
    if (got < 0) {
      if (errno == EINTR) continue;
      throw ErrnoError(errno, name_);
    }
    if (got == 0) {
      // The file shrank under us: what is missing reads as blanks.
      std::fill(out.begin() + static_cast<long>(done), out.end(), ' ');
      break;
    }
    done += static_cast<size_t>(got);
  }
}

void RecordFile::Write(int n, std::string_view bytes) {
  if (fd_ < 0) throw FileError{kBadFileNumber, name_};
  if (n < 1) throw FileError{kBadRecordNumber, name_};
  if (!linkName_.empty()) throw LinkRefused(linkName_);
  // Counted before the write, so that RecordBlocks reads again even after a write that failed
  // halfway.
  ++writes_;
  // Longer bytes are cut to the record length and shorter ones filled with blanks, so the
  // neighbouring records are not touched.
  std::string rec(bytes.substr(0, static_cast<size_t>(length_)));
  rec.resize(static_cast<size_t>(length_), ' ');
  off_t at = static_cast<off_t>(n - 1) * length_;
  size_t done = 0;
  while (done < rec.size()) {
    ssize_t put = ::pwrite(fd_, rec.data() + done, rec.size() - done, at + static_cast<off_t>(done));
    if (put < 0) {
      if (errno == EINTR) continue;
      throw ErrnoError(errno, name_);
    }
    if (put == 0) throw FileError{kDiskFull, name_};
    done += static_cast<size_t>(put);
  }
}

RecordBlocks::RecordBlocks(const RecordFile& file, int blockBytes)
    : file_(file), length_(file.Length()), perBlock_(std::max(1, blockBytes / file.Length())) {}

// The view points into the block held here, so it holds only until a later Read fills the block
// again.
std::string_view RecordBlocks::Read(int n) {
  if (n < 1) throw FileError{kBadRecordNumber, file_.Name()};
  // A first_ of 0 means no block yet. Blocks start at the record asked for, so reading forward
  // profits: with 7 records to a block, asking for 5 loads 5 to 11, but asking for 4 next loads
  // again. Writes made through another RecordFile or program do not move this counter.
  if (first_ == 0 || n < first_ || n >= first_ + perBlock_ || writes_ != file_.Writes()) {
    writes_ = file_.Writes();
    file_.ReadRun(n, perBlock_, block_);
    first_ = n;
  }
  return std::string_view(block_).substr(static_cast<size_t>(n - first_) * static_cast<size_t>(length_),
                                         static_cast<size_t>(length_));
}

// Tells whether the name still leads to the open file, by device and inode. It uses stat, which
// follows links, since the file may have been opened through one. Failures, an ambiguous name
// among them, count as no.
bool RecordFile::StillAtName() const {
  if (fd_ < 0) return false;
  struct stat held, named;
  if (::fstat(fd_, &held) != 0) return false;
  std::string real;
  try {
    real = FindFile(name_);
  } catch (const FileError&) {
    return false;
  }
  return !real.empty() && ::stat(real.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

void RecordFile::Sync() {
  if (fd_ < 0) throw FileError{kBadFileNumber, name_};
  if (::fsync(fd_) != 0) throw ErrnoError(errno, name_);
}

void RecordFile::Close() {
  if (fd_ < 0) return;
  int fd = fd_;
  // Cleared first, so that the destructor does not close the number again if close reports a
  // fault.
  fd_ = -1;
  if (::close(fd) != 0) throw ErrnoError(errno, name_);
}

}  // namespace hz
