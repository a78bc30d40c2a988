#pragma once
// Files of the working directory.
//
// Every data file lives in the working directory (the current directory) and
// is named without a path: a name with "/", "\", a NUL byte, or one that is
// empty, "." or ".." is refused with error 64 ("Bad file name"). Names are
// matched without regard to letter case; a file that exists keeps its spelling,
// a new file is created with the spelling the program uses. When the exact
// spelling is absent and several others exist, none is taken: error 75 with
// "two files differ only in letter case: ..." naming them.
//
// Nothing is ever written through a symbolic link: a file made anew (a work
// file, index.ovf) is created exclusively, every spelling of its name cleared
// first; an output file or a record write at a link is refused with error 75
// naming the link; a rename over a link replaces the link by the file. A data
// file linked here on purpose is still read through its link. Every fault is
// thrown as a FileError with the standard code: 53 missing, 61 disk full,
// 57 device I/O, 70 permission denied, 76 path not found, 62 past the end ...
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/pc/errors.h"
#include "common/items.h"

namespace hz {

// Throws FileError 64 unless name is a plain file name.
void CheckFileName(std::string_view name);

// The spelling of the existing file that matches name without regard to case
// (the exact spelling when that exists), or an empty text when none does.
// Throws FileError 75 when the exact spelling is absent and several exist.
std::string FindFile(std::string_view name);
bool FileExists(std::string_view name);
// Every spelling of name in the working directory, exact or not, sorted.
std::vector<std::string> SpellingsOf(std::string_view name);

// The refusal of a write at a symbolic link, naming it.
FileError LinkRefused(std::string_view spelling);

// Removes every spelling of a work file's name (links are removed, never
// followed): what stands there is a leftover, never the user's.
void ClearWorkFile(std::string_view name);

// Makes a write beyond the file-size limit (ulimit -f) fail with EFBIG,
// reported as "Disk full", instead of ending the program by SIGXFSZ.
void IgnoreFileSizeLimitSignal();

// The FileError for a failed system call with errno err.
FileError ErrnoError(int err, std::string_view name);

// The whole content of a file; 53 when it does not exist.
std::string ReadWholeFile(std::string_view name);

// An item reader over a file, read through a buffer; 53 when it does not exist.
std::unique_ptr<ItemReader> OpenItems(std::string_view name);

// A file opened for reading from its start, for reads of large blocks (no
// buffer of its own); 53 when it does not exist, 75 for a directory.
std::FILE* OpenForReading(std::string_view name);

// Replaces the whole file (or creates it) with bytes: they go to a temporary
// file in the working directory, are flushed to the disk, and the temporary
// file is renamed over the old one, so the old file or the new one is there at
// every moment, never half of one.
void RewriteFile(std::string_view name, std::string_view bytes);

// The hidden temporary files of RewriteFile are named ".hz-rewrite-" and six
// letters or digits. A kill during a rewrite leaves one behind (the old file
// is whole): this removes every regular file of that pattern in the working
// directory last changed before `olderThan` (the start of the running
// program, so that a rewrite another program has under way is left alone).
// Returns how many were removed.
int RemoveStaleRewriteFiles(const timespec& olderThan);
// True for a name of that pattern.
bool IsRewriteTempName(std::string_view name);

// Writes bytes as the whole content of a work file (every spelling of the
// name cleared, then created exclusively, never through a link) and flushes
// it to the disk. It gets the permissions of the file
// `modeOf` when that exists. Not atomic: for work files that are then moved
// into place with RenameOver.
void WriteWorkFile(std::string_view name, std::string_view bytes, std::string_view modeOf);

// Flushes the entries of the working directory (new names, renames, deletes)
// to the disk; a failure is thrown.
void SyncWorkingDirectory();

// Moves the file `from` over `to` in one step (the old `to`, in whatever
// spelling, is replaced; it is never deleted first). 53 when `from` is missing.
void RenameOver(std::string_view from, std::string_view to);

// Deletes a file; 53 when it does not exist.
void DeleteFile(std::string_view name);
// Deletes a file when it exists.
void DeleteFileIfExists(std::string_view name);

// A text file written from its start (an existing file is emptied, a new one
// created), byte by byte in order; a symbolic link at the name is refused.
class OutputFile {
 public:
  explicit OutputFile(std::string_view name);
  ~OutputFile();  // closes without reporting; call Close() to learn of faults
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  void Write(std::string_view bytes);
  void WriteLine(std::string_view line);  // with CR LF
  void Close();

 private:
  std::FILE* file_ = nullptr;
  std::string name_;
};

// A file of fixed-length records numbered from 1, opened for reading and
// writing (created empty when it does not exist). Record n occupies bytes
// (n - 1) * length to n * length - 1; the record count is the file length
// divided by the record length, rounded down.
class RecordFile {
 public:
  RecordFile(std::string_view name, int recordLength);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  int Count() const;
  // Record n; a record at or beyond the end of the file (a partial last record
  // included) reads as blanks. n below 1 throws 63 ("Bad record number").
  std::string Read(int n) const;
  // Records first, first + 1 ... first + count - 1 as one run of bytes in
  // `out` (count * length bytes; records at or beyond the end read as
  // blanks), with one look at the file's size and one read.
  void ReadRun(int first, int count, std::string& out) const;
  // How many records this object has written: a copy of records read before
  // a write is known to be out of date (RecordBlocks).
  unsigned long long Writes() const { return writes_; }
  // Writes record n (bytes cut or blank-padded to the record length); writing
  // past the end extends the file.
  void Write(int n, std::string_view bytes);
  // Flushes what was written to the disk.
  void Sync();
  // Whether the file held open is still the one at its name (the same device
  // and inode): false once another program replaced or removed it.
  bool StillAtName() const;
  void Close();
  const std::string& Name() const { return name_; }
  int Length() const { return length_; }

 private:
  int fd_ = -1;
  int length_;
  std::string name_;
  std::string linkName_;  // the spelling when the file was opened through a link
  unsigned long long writes_ = 0;
};

// The records of a RecordFile read a block at a time, for a job that walks
// the file (the atlas editor's search, the bearing chart): one read brings
// the next records, where RecordFile::Read looks at the file's size and reads
// for each record alone. A block is read again when this program has written
// to the file since (RecordFile::Writes), so a walk never sees a record older
// than the program's own last write.
class RecordBlocks {
 public:
  explicit RecordBlocks(const RecordFile& file, int blockBytes = 64 * 1024);
  // Record n as RecordFile::Read gives it; the view holds until the next call.
  std::string_view Read(int n);

 private:
  const RecordFile& file_;
  int length_;
  int perBlock_;
  int first_ = 0;  // the first record of the block held; 0: none held
  unsigned long long writes_ = 0;
  std::string block_;
};

}  // namespace hz
