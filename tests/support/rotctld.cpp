#include "tests/support/rotctld.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "tests/support/run_tool.h"

extern char** environ;

namespace hz::test {
namespace {

constexpr const char* kRotctld = "/usr/bin/rotctld";
constexpr const char* kRotctl = "/usr/bin/rotctl";

// One lock for all FakeRotctld objects; it guards requests_, which the serving thread extends
// while a test copies it.
std::mutex requestsMutex;

// Uses the steady clock, so that setting the system time cannot stretch or cut a deadline.
long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SleepMs(int ms) { poll(nullptr, 0, ms); }

// Port 0 lets the kernel choose a free port, so the number is read back with getsockname. Returns
// -1 and leaves actualPort alone when the socket cannot listen.
int ListenLoopback(int port, int& actualPort) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 8) != 0) {
    close(fd);
    return -1;
  }
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  actualPort = ntohs(a.sin_port);
  return fd;
}

bool Connects(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(fd);
  return ok;
}

// fmod keeps the sign, hence the correction: -28 becomes 332, and 370 becomes 10.
float Bearing(float az) {
  float b = std::fmod(az, 360.0f);
  return b < 0 ? b + 360 : b;
}

}  // namespace

// The port is not reserved once closed, so another process may take it before the caller does.
int FreeLoopbackPort() {
  int port = 0;
  const int fd = ListenLoopback(0, port);
  if (fd >= 0) close(fd);
  return port;
}

bool HamlibInstalled() { return access(kRotctld, X_OK) == 0 && access(kRotctl, X_OK) == 0; }

DummyRotctld::DummyRotctld() {
  if (!HamlibInstalled()) return;
  // Each attempt picks a new port, since the last one may have been lost between its release and
  // the daemon's bind.
  for (int attempt = 0; attempt < 3 && !listening_; ++attempt) {
    port_ = FreeLoopbackPort();
    const std::string portText = std::to_string(port_);
    // The array points into portText, which must therefore outlive the spawn call.
    std::vector<char*> argv = {const_cast<char*>(kRotctld), const_cast<char*>("-m"), const_cast<char*>("1"),
                               const_cast<char*>("-T"), const_cast<char*>("127.0.0.1"), const_cast<char*>("-t"),
                               const_cast<char*>(portText.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, kRotctld, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return;
    pid_ = pid;
    const long long until = NowMs() + 10000;
    while (NowMs() < until) {
      if (Connects(port_)) {
        listening_ = true;
        break;
      }
      int status = 0;
      // WNOHANG has already reaped the child here, so pid_ is cleared to keep the destructor from
      // signalling a number that may be reused.
      if (waitpid(pid_, &status, WNOHANG) == pid_) {  // it ended: the port was taken meanwhile
        pid_ = -1;
        break;
      }
      SleepMs(20);
    }
    // Still running but not reachable within the 10 seconds: end and reap it before the next
    // attempt overwrites pid_.
    if (!listening_ && pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }
}

DummyRotctld::~DummyRotctld() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

std::optional<float> DummyRotctld::Azimuth() const {
  const ToolRun r = RunTool(kRotctl, {"-m", "2", "-r", "127.0.0.1:" + std::to_string(port_), "p"});
  if (r.status != 0) return std::nullopt;
  char* end = nullptr;
  const float az = std::strtof(r.out.c_str(), &end);
  // Without this, output that holds no number would pass for an azimuth of 0.
  if (end == r.out.c_str()) return std::nullopt;
  return az;
}

std::optional<float> DummyRotctld::WaitForBearing(float bearing, int timeoutMs) const {
  const long long until = NowMs() + timeoutMs;
  std::optional<float> az, before;
  for (;;) {
    az = Azimuth();
    // Needs two successive readings, so a rotor merely passing through the bearing is not
    // accepted: at 6 degrees a second it moves about 1.5 between them.
    if (az && before && std::fabs(*az - *before) < 0.1f) {
      float d = std::fabs(Bearing(*az) - Bearing(bearing));
      // Takes the short way round: 359.5 against 0.2 differs by 359.3, which becomes 0.7 and is
      // accepted.
      if (d > 180) d = 360 - d;
      if (d < 1) return az;
    }
    before = az;
    // On timeout the last reading is returned even if it is far off or empty, so the caller has to
    // check it.
    if (NowMs() >= until) return az;
    SleepMs(250);
  }
}

std::optional<float> DummyRotctld::WaitUntilStill(int timeoutMs) const {
  const long long until = NowMs() + timeoutMs;
  std::optional<float> last = Azimuth();
  for (;;) {
    SleepMs(1000);
    const std::optional<float> now = Azimuth();
    if (now && last && std::fabs(*now - *last) < 0.1f) return now;
    last = now;
    // Unlike WaitForBearing, a timeout gives nullopt. At least one full second is spent, even with
    // a timeout of 0.
    if (NowMs() >= until) return std::nullopt;
  }
}

// ---- The fake daemon -----------------------------------------------------------

FakeRotctld::FakeRotctld(FakeBehaviour behaviour) : behaviour_(behaviour) {
  // Listening starts before the thread does, so Port() is valid and clients can queue as soon as
  // the constructor returns.
  listenFd_ = ListenLoopback(0, port_);
  thread_ = std::thread([this] { Serve(); });
}

FakeRotctld::~FakeRotctld() {
  stop_ = true;
  // Serve sees the flag within one 20 ms poll when idle; joining first keeps the listener open
  // while the loop still uses it.
  thread_.join();
  if (listenFd_ >= 0) close(listenFd_);
}

std::string FakeRotctld::Requests() const {
  std::lock_guard<std::mutex> lock(requestsMutex);
  return requests_;
}

void FakeRotctld::Serve() {
  struct Client {
    int fd;
    std::string in;
    bool turned = false;
  };
  std::vector<Client> clients;
  // Shared by all connections, so a position set on one is reported on the others.
  float azimuth = 10;
  while (!stop_) {
    std::vector<pollfd> fds{{listenFd_, POLLIN, 0}};
    for (const Client& c : clients) fds.push_back({c.fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), 20) <= 0) continue;
    if (fds[0].revents & POLLIN) {
      const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) {
        clients.push_back({fd, "", false});
        ++connections_;
      }
    }
    for (std::size_t i = 0; i < clients.size(); ++i) {
      // fds[i + 1] belongs to clients[i]. A client accepted in this round has no entry yet and
      // waits for the next poll.
      if (i + 1 >= fds.size() || !(fds[i + 1].revents & (POLLIN | POLLHUP))) continue;
      Client& c = clients[i];
      char buf[1024];
      const ssize_t n = read(c.fd, buf, sizeof buf);
      bool drop = n <= 0;
      if (n > 0) c.in.append(buf, static_cast<std::size_t>(n));
      std::size_t nl;
      // One read may bring several requests or part of one; an unfinished line stays in c.in until
      // its newline arrives.
      while (!drop && (nl = c.in.find('\n')) != std::string::npos) {
        const std::string line = c.in.substr(0, nl);
        c.in.erase(0, nl + 1);
        {
          std::lock_guard<std::mutex> lock(requestsMutex);
          requests_ += line + "\n";
        }
        // "+\set_pos 332.0 0.0" gives the name "set_pos" and the arguments "332.0 0.0". With no
        // backslash, npos + 1 wraps to 0 and the whole line is kept.
        std::string name = line.substr(line.find('\\') + 1);
        const std::string args = name.find(' ') == std::string::npos ? "" : name.substr(name.find(' ') + 1);
        name = name.substr(0, name.find(' '));
        std::string reply;
        switch (behaviour_) {
          case FakeBehaviour::kSilent: break;
          case FakeBehaviour::kErrorCode: reply = name + ": " + args + "\nRPRT -1\n"; break;
          case FakeBehaviour::kGarbage:
            reply = "HTTP/1.0 400 Bad Request\r\nContent-Type: text/html\r\n\r\n<html>Bad Request</html>\r\n";
            break;
          case FakeBehaviour::kDropMidTurn:
          case FakeBehaviour::kRotor:
            // The request after set_pos is already logged, but it gets no reply and ends the
            // connection.
            if (behaviour_ == FakeBehaviour::kDropMidTurn && c.turned) {
              drop = true;
              break;
            }
            if (name == "get_pos") {
              reply = "get_pos:\nAzimuth: " + std::to_string(azimuth) + "\nElevation: 0.000000\nRPRT 0\n";
            } else if (name == "dump_caps") {
              reply = "dump_caps:\nModel name:\tFake\nMin Azimuth:\t\t0.00\nMax Azimuth:\t\t360.00\nRPRT 0\n";
            } else if (name == "set_pos") {
              reply = "set_pos: " + args + "\nRPRT 0\n";
              c.turned = true;
              // strtof stops at the blank, so "332.0 0.0" sets 332. Under kDropMidTurn the azimuth
              // stays at 10.
              if (behaviour_ == FakeBehaviour::kRotor) azimuth = std::strtof(args.c_str(), nullptr);
            } else {
              reply = name + ":\nRPRT 0\n";
            }
            break;
        }
        if (!reply.empty()) (void)!write(c.fd, reply.data(), reply.size());
      }
      if (drop) {
        close(c.fd);
        c.fd = -1;
      }
    }
    // Closed clients are removed only after the loop, because erasing inside it would shift the
    // indexes away from fds.
    std::erase_if(clients, [](const Client& c) { return c.fd < 0; });
  }
  for (const Client& c : clients) close(c.fd);
}

}  // namespace hz::test
