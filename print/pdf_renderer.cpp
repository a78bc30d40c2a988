/*
 * Makes PDFs by starting a separate program whose standard streams are files in memory. Both
 * public calls end in RunRenderer, which fills the input file, starts the program with a mode
 * argument, waits for its end and then returns what it wrote or throws a PrinterFault. Parent and
 * child share each file's position, so the parent reads and writes at explicit offsets.
 */
#include "print/pdf_renderer.h"

#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/pc/device.h"
#include "common/pc/printer_port.h"

extern char** environ;

namespace hz {
namespace {

// A file in memory (no name on any disk), closed when the object goes.
struct MemoryFile {
  int fd = -1;
  explicit MemoryFile(const char* name) : fd(::memfd_create(name, MFD_CLOEXEC)) {}
  ~MemoryFile() {
    if (fd >= 0) ::close(fd);
  }
  // A copy would hold the same descriptor, and it would be closed twice.
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
};

[[noreturn]] void RendererFault(const std::string& renderer, const std::string& what) {
  throw PrinterFault{"The PDF renderer " + renderer + " " + what};
}

// Writing at offsets leaves the shared file position at 0, so the child reads the job from its
// first byte without a seek.
void WriteAllAt(int fd, std::string_view bytes, const std::string& renderer) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) RendererFault(renderer, std::string("cannot be given the job: ") + std::strerror(errno));
    done += static_cast<std::size_t>(n);
  }
}

// Meant for after the child has ended, when the size no longer changes. The child's writes have
// moved the shared position to the end, which pread ignores. An error gives a short or empty
// string, not an exception.
std::string ReadAllFrom(int fd) {
  std::string out;
  struct stat st;
  if (::fstat(fd, &st) != 0 || st.st_size <= 0) return out;
  out.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  out.resize(done);
  return out;
}

// Runs `renderer MODE` with `input` on its standard input; the PDF it wrote.
std::string RunRenderer(const std::string& renderer, const char* mode, std::string_view input) {
  if (::access(renderer.c_str(), X_OK) != 0) RendererFault(renderer, "is missing; reinstall Horizonet");
  // The job, the PDF and the renderer's message go through files in memory,
  // so that neither side waits for the other on a full pipe.
  MemoryFile in("hz-pdf-job"), out("hz-pdf"), said("hz-pdf-message");
  if (in.fd < 0 || out.fd < 0 || said.fd < 0)
    RendererFault(renderer, std::string("cannot be started: ") + std::strerror(errno));
  WriteAllAt(in.fd, input, renderer);

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // The files are opened close-on-exec, but the copies made on 0, 1 and 2 do not inherit that
  // flag, so the child keeps just these copies of them.
  posix_spawn_file_actions_adddup2(&fa, in.fd, 0);
  posix_spawn_file_actions_adddup2(&fa, out.fd, 1);
  posix_spawn_file_actions_adddup2(&fa, said.fd, 2);
  char* args[] = {const_cast<char*>(kPdfRendererName), const_cast<char*>(mode), nullptr};
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, renderer.c_str(), &fa, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&fa);
  // posix_spawn returns its error number instead of setting errno.
  if (rc != 0) RendererFault(renderer, std::string("cannot be started: ") + std::strerror(rc));
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return ReadAllFrom(out.fd);
  std::string message = ReadAllFrom(said.fd);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  // Exit code 1 with a single line counts as the renderer's own report and is passed on as it is.
  // Any other failure, such as death by a signal or a message of two lines, is wrapped in a text
  // that names the renderer.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 1 && !message.empty() &&
      message.find('\n') == std::string::npos)
    throw PrinterFault{message};
  RendererFault(renderer, "failed" + (message.empty() ? std::string() : ": " + message));
}

}  // namespace

std::string PdfRendererPath() { return ExecutableDirectory() + "/" + kPdfRendererName; }

std::string RenderPdfApart(std::string_view stream, const std::string& renderer) {
  return RunRenderer(renderer, "--stream", stream);
}

std::string RenderWallMapApart(const WallMapRequest& request, const std::string& renderer) {
  return RunRenderer(renderer, "--wall-map", EncodeWallMapRequest(request));
}

}  // namespace hz
