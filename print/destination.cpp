#include "print/destination.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "common/errors.h"
#include "common/files.h"

extern char** environ;

namespace hz {
namespace {

std::string Trim(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r' || s[b - 1] == '\n')) --b;
  return std::string(s.substr(a, b - a));
}

bool QueueNameOk(const std::string& q) {
  for (char c : q) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '.' || c == '-' || c == '@';
    if (!ok) return false;
  }
  return q.empty() || q[0] != '-';
}

}  // namespace

PrinterDestination ParsePrinterSetting(std::string_view firstLine) {
  std::string line = Trim(firstLine);
  std::size_t sp = line.find_first_of(" \t");
  std::string kind = line.substr(0, sp);
  std::string target = sp == std::string::npos ? "" : Trim(line.substr(sp));
  for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  PrinterDestination d;
  if (kind.empty() || kind == "file") {
    d.kind = PrinterDestination::kFile;
    d.target = target.empty() ? kDefaultSpoolFile : target;
    CheckFileName(d.target);
  } else if (kind == "device") {
    d.kind = PrinterDestination::kDevice;
    if (target.empty()) throw FileError{kBadFileName, kPrinterSettingFile};
    d.target = target;
  } else if (kind == "spooler") {
    d.kind = PrinterDestination::kSpooler;
    if (!QueueNameOk(target)) throw FileError{kBadFileName, kPrinterSettingFile};
    d.target = target;
  } else {
    throw FileError{kBadFileName, kPrinterSettingFile};
  }
  return d;
}

PrinterDestination ReadPrinterSetting() {
  if (!FileExists(kPrinterSettingFile)) return ParsePrinterSetting("");
  std::string content = ReadWholeFile(kPrinterSettingFile);
  std::size_t nl = content.find('\n');
  return ParsePrinterSetting(content.substr(0, nl));
}

PrinterJob::PrinterJob(const PrinterDestination& destination) : dest_(destination) {
  if (dest_.kind == PrinterDestination::kFile) {
    std::string existing = FindFile(dest_.target);
    std::string name = existing.empty() ? dest_.target : existing;
    file_ = std::fopen(name.c_str(), "ab");
    if (!file_) throw ErrnoError(errno, name);
  } else if (dest_.kind == PrinterDestination::kDevice) {
    file_ = std::fopen(dest_.target.c_str(), "wb");
    if (!file_) throw FileError{errno == ENOENT || errno == ENXIO || errno == ENODEV ? kDeviceUnavailable
                                                                                      : kDeviceIoError,
                                dest_.target};
  }
}

PrinterJob::~PrinterJob() {
  if (file_) std::fclose(file_);
}

void PrinterJob::Write(std::string_view bytes) {
  if (closed_) return;
  if (dest_.kind == PrinterDestination::kSpooler) {
    buffer_.append(bytes);
    return;
  }
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
    throw FileError{errno == ENOSPC ? kDiskFull : kDeviceIoError, dest_.target};
}

void PrinterJob::Close() {
  if (closed_) return;
  closed_ = true;
  if (file_) {
    int rc = std::fclose(file_);
    file_ = nullptr;
    if (rc != 0) throw FileError{errno == ENOSPC ? kDiskFull : kDeviceIoError, dest_.target};
    return;
  }
  if (dest_.kind != PrinterDestination::kSpooler) return;
  // lp reads the job from a pipe; no shell is involved.
  int fds[2];
  if (pipe(fds) != 0) throw FileError{kDeviceIoError, "lp"};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[0], 0);
  posix_spawn_file_actions_addclose(&fa, fds[1]);
  std::vector<std::string> args{"lp", "-s", "-o", "raw"};
  if (!dest_.target.empty()) {
    args.push_back("-d");
    args.push_back(dest_.target);
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  int rc = posix_spawnp(&pid, "lp", &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(fds[0]);
  if (rc != 0) {
    close(fds[1]);
    throw FileError{kDeviceUnavailable, "lp"};
  }
  std::size_t done = 0;
  bool writeFailed = false;
  while (done < buffer_.size()) {
    ssize_t n = write(fds[1], buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      writeFailed = true;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  close(fds[1]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (writeFailed || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw FileError{kDeviceIoError, "lp"};
}

void ConfiguredPrinter::BeginJob(const PrintJobInfo&) {
  job_.reset();
  job_ = std::make_unique<PrinterJob>(ReadPrinterSetting());
}

void ConfiguredPrinter::Write(std::string_view bytes) {
  if (job_) job_->Write(bytes);
}

std::string ConfiguredPrinter::EndJob() {
  std::unique_ptr<PrinterJob> job = std::move(job_);
  if (job) job->Close();
  return {};
}

void ConfiguredPrinter::AbandonJob() { job_.reset(); }

}  // namespace hz
