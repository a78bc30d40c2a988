#pragma once
// The socket seam of link/: a byte stream to a daemon, opened by a Connector.
// The real one (TcpConnector) is a non-blocking TCP connection; tests put
// their own in its place or point it at a daemon on the loopback address.
// Nothing here waits longer than the milliseconds it is given.
#include <memory>
#include <string>
#include <string_view>

namespace hz {

class Stream {
 public:
  enum class State { kConnecting, kOpen, kFailed, kClosed };
  virtual ~Stream() = default;
  // Moves the connection on, waiting at most waitMs for it to be made (while
  // connecting) or for bytes to arrive (while open). Arrived bytes are
  // appended to `in`. Returns the state afterwards; kFailed comes with
  // Failure(), kClosed means the other end closed the connection.
  virtual State Pump(int waitMs, std::string& in) = 0;
  // Sends the bytes (a request line, small); false, with Failure() set, when
  // they cannot be sent now.
  virtual bool Send(std::string_view bytes) = 0;
  // Why the stream failed: "refused the connection", "is not reachable", ...
  virtual std::string Failure() const = 0;
};

class Connector {
 public:
  virtual ~Connector() = default;
  // Starts a connection to host:port; never waits. The stream may already be
  // kFailed (an address that cannot be used).
  virtual std::unique_ptr<Stream> Open(const std::string& host, int port) = 0;
};

// TCP over IPv4 or IPv6. `host` is an address ("127.0.0.1", "192.168.1.20",
// "::1") or "localhost"; no name is looked up, so nothing waits on a name
// server.
class TcpConnector : public Connector {
 public:
  std::unique_ptr<Stream> Open(const std::string& host, int port) override;
};

// Whether `host` is a form TcpConnector takes.
bool HostAddressUsable(const std::string& host);

}  // namespace hz
