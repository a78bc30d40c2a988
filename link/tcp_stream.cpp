/*
 * Carries bytes to and from a daemon over one non-blocking TCP socket. The constructor parses the
 * address and starts the connection; Pump then finishes it and later drains arrived bytes, while
 * Send works only once the state is open. Each way of ending, by Fail or by the peer closing, goes
 * through CloseFd, and from then on Pump just returns the final state. Socket errors reach the
 * caller as a state and a text, not as exceptions.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "link/stream.h"

namespace hz {
namespace {

// The address of `host` (see HostAddressUsable); false when it is none.
bool ParseAddress(const std::string& host, int port, sockaddr_storage& out, socklen_t& length) {
  std::memset(&out, 0, sizeof out);
  // inet_pton takes numeric addresses only, so localhost is replaced by hand and means the IPv4
  // loopback.
  const std::string h = host == "localhost" ? "127.0.0.1" : host;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&out);
  if (inet_pton(AF_INET, h.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<std::uint16_t>(port));
    length = sizeof(sockaddr_in);
    return true;
  }
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&out);
  if (inet_pton(AF_INET6, h.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<std::uint16_t>(port));
    length = sizeof(sockaddr_in6);
    return true;
  }
  return false;
}

std::string ConnectFailure(int err) {
  switch (err) {
    case ECONNREFUSED: return "refused the connection";
    case ENETUNREACH:
    case EHOSTUNREACH: return "is not reachable";
    case ETIMEDOUT: return "did not answer";
    default: return std::string("could not be reached (") + std::strerror(err) + ")";
  }
}

class TcpStream : public Stream {
 public:
  TcpStream(const std::string& host, int port) {
    sockaddr_storage addr;
    socklen_t length = 0;
    if (!ParseAddress(host, port, addr, length)) {
      Fail("is not an address (write one such as 127.0.0.1)");
      return;
    }
    fd_ = socket(addr.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
      Fail(ConnectFailure(errno));
      return;
    }
    const int one = 1;
    // Sends small request lines at once instead of letting TCP hold them back to join them with
    // later ones.
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&addr), length) == 0) {
      state_ = State::kOpen;
    } else if (errno == EINPROGRESS) {
      state_ = State::kConnecting;
    } else {
      Fail(ConnectFailure(errno));
    }
  }
  ~TcpStream() override { CloseFd(); }

  State Pump(int waitMs, std::string& in) override {
    if (state_ == State::kFailed || state_ == State::kClosed) return state_;
    // A pending connect makes the socket writable when it ends, well or badly; SO_ERROR below
    // tells which.
    pollfd p{fd_, static_cast<short>(state_ == State::kConnecting ? POLLOUT : POLLIN), 0};
    // A negative timeout would make poll wait without end, so it becomes 0.
    const int n = poll(&p, 1, waitMs < 0 ? 0 : waitMs);
    if (n < 0) {
      if (errno != EINTR) Fail(ConnectFailure(errno));
      return state_;
    }
    if (n == 0) return state_;
    if (state_ == State::kConnecting) {
      int err = 0;
      socklen_t len = sizeof err;
      if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
      if (err != 0) {
        Fail(ConnectFailure(err));
        return state_;
      }
      state_ = State::kOpen;
      return state_;
    }
    char buf[4096];
    // Reads until the socket is empty; being non-blocking, recv then reports EAGAIN instead of
    // waiting.
    for (;;) {
      const ssize_t got = recv(fd_, buf, sizeof buf, 0);
      if (got > 0) {
        in.append(buf, static_cast<std::size_t>(got));
        if (in.size() > (1u << 20)) return state_;  // the reader says it is garbage long before
        continue;
      }
      if (got == 0) {
        // Bytes read before the close are already in `in`, so the caller may find data together
        // with kClosed.
        state_ = State::kClosed;
        CloseFd();
        return state_;
      }
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) return state_;
      if (errno == ECONNRESET) {
        state_ = State::kClosed;
        CloseFd();
        return state_;
      }
      Fail(ConnectFailure(errno));
      return state_;
    }
  }

  bool Send(std::string_view bytes) override {
    if (state_ != State::kOpen) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
      // send may take only part of the bytes, hence the offset; MSG_NOSIGNAL turns a broken
      // connection into EPIPE, where SIGPIPE would end the process.
      const ssize_t sent = send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (sent > 0) {
        done += static_cast<std::size_t>(sent);
        continue;
      }
      if (sent < 0 && errno == EINTR) continue;
      if (sent < 0 && (errno == EPIPE || errno == ECONNRESET)) {
        state_ = State::kClosed;
        CloseFd();
        return false;
      }
      // A request line is a few dozen bytes: a full send buffer means the
      // daemon reads nothing.
      Fail(sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? "takes no more requests" : ConnectFailure(errno));
      return false;
    }
    return true;
  }

  std::string Failure() const override { return failure_; }

 private:
  void Fail(std::string why) {
    failure_ = std::move(why);
    state_ = State::kFailed;
    CloseFd();
  }
  void CloseFd() {
    if (fd_ >= 0) close(fd_);
    // With -1 a second call, such as the destructor after Fail, cannot close a descriptor number
    // that has since been reused.
    fd_ = -1;
  }
  int fd_ = -1;
  State state_ = State::kFailed;
  std::string failure_;
};

}  // namespace

bool HostAddressUsable(const std::string& host) {
  sockaddr_storage addr;
  socklen_t length = 0;
  // Port 1 only fills the parameter: no socket is opened, and the result rests on the address
  // alone.
  return ParseAddress(host, 1, addr, length);
}

std::unique_ptr<Stream> TcpConnector::Open(const std::string& host, int port) {
  return std::make_unique<TcpStream>(host, port);
}

}  // namespace hz
