/*
 * Delivers a finished print job where the printer setting sends it: a PDF file, the print system
 * through lp, a device, or a plain file. ConfiguredPrinter gathers the bytes between BeginJob and
 * EndJob, and DeliverJob then picks the way by the setting's kind; DeliverPdfJob is the entry for
 * jobs that are PDF already. Success comes back as a sentence for the user, failure as a
 * PrinterFault with its message. Descriptors and temporary files are released before a fault
 * leaves the function that holds them.
 */
#include "print/destination.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/pc/errors.h"
#include "common/files.h"
#include "print/pdf_renderer.h"
#include "print/printer_stream.h"

// POSIX leaves this declaration to the program; RunPrintClient passes the environment on to lp
// with it.
extern char** environ;

namespace hz {
namespace {

// Line ends are taken off at the back only, where fgets leaves them.
std::string Trim(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r' || s[b - 1] == '\n')) --b;
  return std::string(s.substr(a, b - a));
}

// For faults the user mends in the settings file, so its name opens the message. Other failures
// throw PrinterFault directly.
[[noreturn]] void SettingFault(const std::string& what) {
  throw PrinterFault{std::string(kPrinterSettingFile) + ": " + what};
}

std::string SystemReason(int err) { return std::strerror(err); }

// The message of a failed write to `what`.
[[noreturn]] void WriteFault(int err, const std::string& what) {
  // No space left, quota used up and file size limit reached are told to the user as the same
  // thing.
  if (err == ENOSPC || err == EDQUOT || err == EFBIG) throw PrinterFault{"Disk full (" + what + ")"};
  throw PrinterFault{"Cannot write " + what + ": " + SystemReason(err)};
}

// One write may take fewer bytes than it was given, so the loop goes on from `done` until
// everything is out. `what` serves the fault message alone.
void WriteAll(int fd, std::string_view bytes, const std::string& what) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // Interrupted by a signal before a byte was taken: the same piece is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) WriteFault(errno, what);
    // A write that takes nothing would keep the loop turning for ever, so it is reported as an
    // input/output error.
    if (n == 0) WriteFault(EIO, what);
    done += static_cast<std::size_t>(n);
  }
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An unset variable and an empty one look the same to the callers.
std::string EnvironmentValue(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

// A folder as user-dirs.dirs writes it: "$HOME/..." or an absolute path; a
// value of another form names no folder.
std::string UserDirPath(const std::string& value, const std::string& home) {
  if (value == "$HOME") return home;
  // substr(5) keeps the slash: with a home of "/h", "$HOME/Docs" becomes "/h/Docs". Without a home
  // there is no folder to name.
  if (value.rfind("$HOME/", 0) == 0) return home.empty() ? "" : home + value.substr(5);
  if (!value.empty() && value[0] == '/') return value;
  return "";
}

// XDG_DOCUMENTS_DIR as $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/ when that
// is unset or not absolute) sets it: a line XDG_DOCUMENTS_DIR="...".
std::string DocumentsDirFromUserDirs(const std::string& home) {
  std::string config = EnvironmentValue("XDG_CONFIG_HOME");
  if (config.empty() || config[0] != '/') config = home.empty() ? "" : home + "/.config";
  if (config.empty()) return "";
  std::FILE* f = std::fopen((config + "/user-dirs.dirs").c_str(), "r");
  if (f == nullptr) return "";
  std::string found;
  char line[4096];
  while (std::fgets(line, sizeof line, f) != nullptr) {
    std::string_view l = line;
    while (!l.empty() && (l[0] == ' ' || l[0] == '\t')) l.remove_prefix(1);
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
    if (l.substr(0, kKey.size()) != kKey) continue;
    l.remove_prefix(kKey.size());
    std::string value = Trim(l);
    // The length test keeps a single quotation mark from being taken for both the opening and the
    // closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // The loop reads on, so the last such line counts, as it would if a shell read the file. A
    // last line of unusable form leaves no folder.
    found = UserDirPath(value, home);
  }
  std::fclose(f);
  return found;
}

// A path as the user reads it: absolute (the working directory before a
// relative one), and a very long one shortened in its middle, the file name
// kept whole.
std::string ShownPath(const std::string& path) {
  std::string full = path;
  if (full.empty() || full[0] != '/') {
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd) != nullptr) full = std::string(cwd) + "/" + full;
  }
  // The dialog's message rows hold this much beside the words around it.
  constexpr std::size_t kLongest = 150;
  constexpr std::size_t kKept = kLongest - 3;  // around the "..."
  constexpr std::size_t kHead = 40;            // the start of the path, at most
  if (full.size() <= kLongest) return full;
  const std::size_t name = full.size() - full.rfind('/');  // "/" and the file name
  // The tail gets 107 characters, or more if the file name needs them. A path of 200 with a name
  // part of 30 gives 40 + 3 + 107 = 150; a name part of 120 leaves 27 for the head. The limit
  // kKept stops the head's length from going below zero, which would wrap round in an unsigned
  // type.
  const std::size_t tail = std::min(kKept, std::max(name, kKept - kHead));
  return full.substr(0, kKept - tail) + "..." + full.substr(full.size() - tail);
}

std::string DirectoryOf(const std::string& dir) {
  if (dir.empty()) return "";
  if (dir == "~") return std::getenv("HOME") ? std::getenv("HOME") : "";
  // substr(1) keeps the slash after the home directory. A form such as "~name" is not expanded and
  // is used as it stands.
  if (dir.rfind("~/", 0) == 0 && std::getenv("HOME")) return std::string(std::getenv("HOME")) + dir.substr(1);
  return dir;
}

// A PDF of the job in `dir` under its job name (a "-2", "-3" ... when that
// name is taken), written under a temporary name and renamed when complete.
std::string WritePdfFile(const std::string& dir, const PrintJobInfo& job, const std::string& pdf) {
  const std::string base = PdfFileName(job);
  // An empty `dir` stands for the working directory, so it gets no slash, which would make it the
  // root.
  const std::string prefix = dir.empty() ? "" : (dir.back() == '/' ? dir : dir + "/");
  if (!dir.empty()) {
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
      SettingFault("the PDF directory " + dir + " does not exist");
  }
  std::string name;
  for (int n = 1;; ++n) {
    // The number goes in front of the ending: size() - 4 drops ".pdf", and "print.pdf" would
    // become "print-2.pdf".
    name = n == 1 ? base : base.substr(0, base.size() - 4) + "-" + std::to_string(n) + ".pdf";
    struct stat st;
    // lstat looks at the name itself, so a symbolic link that leads nowhere still counts as taken.
    // When lstat fails for another reason the search ends as well, and the write that follows
    // reports the trouble.
    if (::lstat((prefix + name).c_str(), &st) != 0) break;
    if (n > 999) throw PrinterFault{"Too many PDFs named " + base + " in " + (dir.empty() ? "." : dir)};
  }
  WriteWholePdf(prefix + name, pdf, name);
  return prefix + name;
}

// Runs the print system's client on a temporary file holding the job; its
// standard output and error are collected. Returns the first line it printed
// (lp says "request id is ...").
std::string RunPrintClient(const std::string& client, const std::vector<std::string>& options,
                           std::string_view job) {
  // Asked beforehand so that a missing client gets a message that says what to install.
  if (::access(client.c_str(), X_OK) != 0)
    throw PrinterFault{"The print system's lp (" + client +
                       ") is not installed; install cups-client, or set another destination "
                       "in hzntlpt.cfg"};
  // An absolute path, so that lp can never take it for an option.
  const char* tmpdir = std::getenv("TMPDIR");
  std::string temp = std::string(tmpdir && tmpdir[0] == '/' ? tmpdir : "/tmp") + "/hznt-job-XXXXXX";
  // mkstemp replaces the X's inside `temp` itself and creates the file with access for its owner
  // alone.
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) throw PrinterFault{"Cannot keep the job for lp: " + SystemReason(errno)};
  try {
    WriteAll(fd, job, temp);
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  ::close(fd);

  int out[2];
  if (::pipe(out) != 0) {
    ::unlink(temp.c_str());
    throw PrinterFault{"Cannot start lp: " + SystemReason(errno)};
  }
  // The first argument is the program's own name by custom; the job file comes last, after the
  // options.
  std::vector<std::string> args{"lp"};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back(temp);
  std::vector<char*> argv;
  // These pointers lead into the strings of `args`, which must stay unchanged until the client is
  // started.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // With no input to read, lp cannot stop to wait for the terminal.
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  // Both outputs go into the one pipe, so an error text is collected as well. The copies have to
  // be made before the pipe's own descriptors are closed in the child.
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_adddup2(&fa, out[1], 2);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  posix_spawn_file_actions_addclose(&fa, out[1]);
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, client.c_str(), &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  ::close(out[1]);
  if (rc != 0) {
    ::close(out[0]);
    ::unlink(temp.c_str());
    // posix_spawn returns its error number and does not promise to set errno, hence `rc` here.
    throw PrinterFault{"Cannot start lp (" + client + "): " + SystemReason(rc)};
  }
  std::string said;
  char buf[512];
  // The parent has closed its own writing end by now; otherwise read would wait for ever instead
  // of returning 0 once the client's end is closed.
  for (;;) {
    const ssize_t n = ::read(out[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // Past 4096 characters the output is still read but dropped: a client facing a full pipe would
    // stop and not finish.
    if (said.size() < 4096) said.append(buf, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  int status = 0;
  // The job file is removed after this wait, since the client may read it until it ends.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  ::unlink(temp.c_str());
  // Without a line end find gives npos, and substr then takes the whole text.
  std::string first = Trim(said.substr(0, said.find('\n')));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw PrinterFault{"lp refused the job" + (first.empty() ? std::string(".") : ": " + first)};
  return first;
}

std::vector<std::string> QueueOptions(const std::string& queue) {
  // Without "-d" lp chooses the default printer itself.
  if (queue.empty()) return {};
  return {"-d", queue};
}

std::string SpoolerReport(const std::string& queue, const std::string& said) {
  std::string where = queue.empty() ? "the default printer" : "printer " + queue;
  return "Handed to the print system for " + where + (said.empty() ? "." : " (" + said + ").");
}

// A printer device or FIFO, opened without creating or truncating anything.
std::string WriteDevice(const std::string& path, std::string_view bytes) {
  // O_NONBLOCK makes a FIFO that nobody reads fail at once with ENXIO instead of holding the
  // program up. O_NOCTTY keeps a serial line from becoming the controlling terminal.
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT) SettingFault("device " + path + " does not exist");
    if (err == EISDIR) SettingFault("device " + path + " is not a printer device (a character device or FIFO)");
    if (err == ENXIO) throw PrinterFault{"The printer " + path + " is not ready (nothing reads it)"};
    throw PrinterFault{"Cannot open the printer " + path + ": " + SystemReason(err)};
  }
  struct stat st;
  // The test is made on the open descriptor, so it concerns the very thing that will be written
  // to.
  if (::fstat(fd, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
    ::close(fd);
    SettingFault("device " + path + " is not a printer device (a character device or FIFO)");
  }
  // The job is written with ordinary waits, as a printer takes it.
  const int flags = ::fcntl(fd, F_GETFL);
  // Left in place, the flag would make a busy printer answer EAGAIN, which WriteAll reports as a
  // fault.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  try {
    WriteAll(fd, bytes, path);
  } catch (...) {
    ::close(fd);
    throw;
  }
  // An error held back from an earlier write can surface at close, so success is reported after
  // it.
  if (::close(fd) != 0) WriteFault(errno, path);
  return "Sent to the printer " + path + ".";
}

std::string AppendToFile(const std::string& name, std::string_view bytes) {
  std::string existing;
  try {
    existing = FindFile(name);
  } catch (const FileError& e) {
    SettingFault("file " + name + ": " + (e.detail.empty() ? e.Message() : e.detail));
  }
  // When FindFile comes back empty, the name is used as given and open creates the file.
  const std::string file = existing.empty() ? name : existing;
  // The job is never appended through a link to a file elsewhere.
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  // ELOOP is how open answers O_NOFOLLOW when the last part of the path is a symbolic link.
  if (fd < 0 && errno == ELOOP)
    SettingFault("file " + name + ": " + file + " is a symbolic link; nothing is written through it");
  if (fd < 0) throw PrinterFault{"Cannot write " + file + ": " + SystemReason(errno)};
  struct stat st;
  // A device or FIFO would open too, but appending is meant for regular files; those others belong
  // to the device setting.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    SettingFault("file " + name + ": " + file + " is no plain file");
  }
  try {
    WriteAll(fd, bytes, file);
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) WriteFault(errno, file);
  return "Added to the file " + file + ".";
}

}  // namespace

// Puts the file in place whole or not at all: the bytes go to a temporary file, and `path` is
// touched by the closing rename alone. `name` is what the messages call the file.
void WriteWholePdf(const std::string& path, std::string_view bytes, const std::string& name) {
  // The temporary name of the whole-file rewrite, in the file's own
  // directory, so that whatever clears those away after a crash clears this
  // one too.
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  // The same directory also means the same file system, without which rename would fail.
  std::string temp = dir + ".hz-rewrite-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    const int err = errno;
    if (err == ENOSPC || err == EDQUOT || err == EFBIG) throw PrinterFault{"Disk full (" + name + ")"};
    throw PrinterFault{"Cannot write a PDF in " + (dir.empty() ? std::string("the working directory") : dir) +
                       ": " + SystemReason(err)};
  }
  try {
    WriteAll(fd, bytes, name);
    // mkstemp gave the file to its owner alone, so the usual read rights are added here. fsync
    // comes before the rename, so that the final name does not appear ahead of the data if the
    // system stops.
    if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) WriteFault(errno, name);
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    // Saved first, because unlink may change errno.
    const int err = errno;
    ::unlink(temp.c_str());
    WriteFault(err, name);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    WriteFault(err, name);
  }
}

// Tries the environment, then user-dirs.dirs, then Documents in the home directory. A folder that
// is named but does not exist is passed over for the last of these. The empty result makes
// WritePdfFile use the working directory.
std::string DefaultPdfDirectory() {
  const std::string home = EnvironmentValue("HOME");
  std::string documents = UserDirPath(EnvironmentValue("XDG_DOCUMENTS_DIR"), home);
  if (documents.empty()) documents = DocumentsDirFromUserDirs(home);
  if (IsDirectory(documents)) return documents;
  if (!home.empty() && IsDirectory(home + "/Documents")) return home + "/Documents";
  return "";
}

std::string PdfFileName(const PrintJobInfo& job) {
  char when[32];
  // The remainders hold the fields to their widths, 17 characters together for a normal time, so
  // that the text fits the buffer and names sort by time.
  std::snprintf(when, sizeof when, "%04d-%02d-%02d-%02d%02d%02d", job.start.year % 10000,
                job.start.month % 100, job.start.day % 100, job.start.hour % 100,
                job.start.minute % 100, job.start.second % 100);
  std::string title;
  for (char c : job.title) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    // A slash becomes "-" like other unlisted characters, so a title cannot point into another
    // directory: "A/B 1" gives "A-B-1".
    title += ok ? c : '-';
  }
  if (title.empty()) title = "print";
  return title + "-" + when + ".pdf";
}

std::string DeliverJob(const PrintSetting& setting, const PrintJobInfo& job, std::string_view bytes,
                       const std::string& printClient, const std::string& pdfRenderer) {
  switch (setting.kind) {
    case PrintSetting::kPdf:
    case PrintSetting::kSpooler: {
      // Asked before the renderer is started, so an empty job makes no file and reaches no queue.
      if (ReadPrinterStream(bytes).pages.empty()) return "The job held nothing to print; no PDF was made.";
      const std::string pdf = RenderPdfApart(bytes, pdfRenderer);
      if (setting.kind == PrintSetting::kPdf) {
        const std::string dir = setting.target.empty() ? DefaultPdfDirectory() : DirectoryOf(setting.target);
        const std::string file = WritePdfFile(dir, job, pdf);
        return "The PDF is " + ShownPath(file);
      }
      std::vector<std::string> options = QueueOptions(setting.target);
      // The title lp is given is the file name the PDF would have had on disk.
      options.push_back("-t");
      options.push_back(PdfFileName(job));
      return SpoolerReport(setting.target, RunPrintClient(printClient, options, pdf));
    }
    case PrintSetting::kRaw: {
      std::vector<std::string> options = QueueOptions(setting.target);
      // The printer's own bytes go out unrendered, and this option asks the print system to pass
      // them on without converting them.
      options.push_back("-o");
      options.push_back("raw");
      return SpoolerReport(setting.target, RunPrintClient(printClient, options, bytes));
    }
    case PrintSetting::kDevice:
      return WriteDevice(setting.target, bytes);
    case PrintSetting::kFile:
      return AppendToFile(setting.target, bytes);
  }
  return {};
}

bool TakesPdf(const PrintSetting& setting) {
  return setting.kind == PrintSetting::kPdf || setting.kind == PrintSetting::kSpooler;
}

const char* PrintSettingName(const PrintSetting& setting) {
  switch (setting.kind) {
    case PrintSetting::kPdf: return "pdf";
    case PrintSetting::kSpooler: return "spooler";
    case PrintSetting::kRaw: return "raw";
    case PrintSetting::kDevice: return "device";
    case PrintSetting::kFile: return "file";
  }
  return "";
}

std::string DeliverPdfJob(const PrintSetting& setting, const PrintJobInfo& job, std::string_view pdf,
                          const std::string& what, const std::string& printClient) {
  if (setting.kind == PrintSetting::kPdf) {
    const std::string dir = setting.target.empty() ? DefaultPdfDirectory() : DirectoryOf(setting.target);
    const std::string file = WritePdfFile(dir, job, std::string(pdf));
    return "The PDF is " + ShownPath(file);
  }
  if (setting.kind == PrintSetting::kSpooler) {
    std::vector<std::string> options = QueueOptions(setting.target);
    options.push_back("-t");
    options.push_back(PdfFileName(job));
    return SpoolerReport(setting.target, RunPrintClient(printClient, options, pdf));
  }
  // The raw, device and file settings take a printer's byte stream, which a finished PDF is not,
  // so the user is told which settings will do.
  throw PrinterFault{what + " prints as PDF only: " + kPrinterSettingFile + " says \"" + PrintSettingName(setting) +
                     "\"; set it to pdf or spooler"};
}

void ConfiguredPrinter::BeginJob(const PrintJobInfo& job) {
  // Closed first and opened last: if reading the setting throws, no job is open, Write drops its
  // bytes and EndJob returns an empty text.
  open_ = false;
  bytes_.clear();
  setting_ = ReadPrintSetting();
  job_ = job;
  open_ = true;
}

void ConfiguredPrinter::Write(std::string_view bytes) {
  if (open_) bytes_.append(bytes);
}

std::string ConfiguredPrinter::EndJob() {
  if (!open_) return {};
  open_ = false;
  // The job is closed and its bytes moved out before delivery, so a fault thrown there leaves the
  // printer ready for another BeginJob. The clear matters because a moved-from string has no
  // specified content.
  std::string bytes = std::move(bytes_);
  bytes_.clear();
  return DeliverJob(setting_, job_, bytes, client_);
}

// Nothing has to be called back: until EndJob the bytes exist in memory alone.
void ConfiguredPrinter::AbandonJob() {
  open_ = false;
  bytes_.clear();
}

}  // namespace hz
