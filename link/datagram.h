#pragma once
// The socket seam of the WSJT-X link: datagrams that have arrived, taken
// without waiting. The real source is a UDP socket (UdpListener); tests put
// their own in its place or send to the real one on the loopback address.
#include <memory>
#include <optional>
#include <string>

#include "link/wsjtx_setting.h"

namespace hz {

class DatagramSource {
 public:
  virtual ~DatagramSource() = default;
  // The next datagram that has arrived, or nullopt when none waits. Never
  // waits. A datagram longer than kWsjtxDatagramLimit comes back cut to one
  // byte more than the limit, so that the reader refuses it.
  virtual std::optional<std::string> Receive() = 0;
};

// UDP over IPv4, bound to the setting's address and port. For a multicast
// group the socket is bound to the port on every address, shares it with
// other listeners (SO_REUSEADDR), and joins the group on every interface
// that is up (the loopback one included), so that WSJT-X can report to a
// logger and to this program at once. Opening fails with a message naming
// ADDRESS:PORT and the reason ("is in use by another program", ...).
class UdpListener : public DatagramSource {
 public:
  // nullptr, with `failure` set, when the socket cannot be had.
  static std::unique_ptr<UdpListener> Open(const LinkSetting& setting, std::string& failure);
  ~UdpListener() override;
  UdpListener(const UdpListener&) = delete;
  UdpListener& operator=(const UdpListener&) = delete;
  std::optional<std::string> Receive() override;
  // The port bound (the setting's).
  int Port() const { return port_; }

 private:
  UdpListener(int fd, int port) : fd_(fd), port_(port) {}
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace hz
