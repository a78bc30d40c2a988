/*
 * Opens a UDP socket on one IPv4 address and port and hands out the datagrams that arrive there.
 * Open makes and binds the socket, joins the group for a multicast setting, and gives either a
 * listener that owns the socket or a null pointer with a failure text. Receive returns at once
 * when nothing is waiting, and the destructor closes the socket.
 */
#include "link/datagram.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "link/wsjtx_message.h"

namespace hz {
namespace {

std::string Reason(int err) {
  switch (err) {
    case EADDRINUSE: return "is in use by another program";
    case EADDRNOTAVAIL: return "is not an address of this computer";
    case EACCES: return "may not be used (a port below 1024?)";
    default: return std::strerror(err);
  }
}

// Joins the group on every IPv4 interface that is up and takes multicast;
// true when at least one join succeeded.
bool JoinGroup(int fd, in_addr group) {
  ifaddrs* list = nullptr;
  bool joined = false;
  if (getifaddrs(&list) == 0) {
    for (ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
      if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET || (i->ifa_flags & IFF_UP) == 0) continue;
      ip_mreq m{};
      m.imr_multiaddr = group;
      m.imr_interface = reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr;
      if (setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &m, sizeof m) == 0) joined = true;
    }
    freeifaddrs(list);
  }
  // If no interface took the group, the system is left to choose one. Being last, this call also
  // sets the errno that Open reports.
  if (!joined) {
    ip_mreq m{};
    m.imr_multiaddr = group;
    m.imr_interface.s_addr = htonl(INADDR_ANY);
    joined = setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &m, sizeof m) == 0;
  }
  return joined;
}

}  // namespace

std::unique_ptr<UdpListener> UdpListener::Open(const LinkSetting& setting, std::string& failure) {
  const std::string where = LinkWhere(setting);
  in_addr address{};
  if (inet_pton(AF_INET, setting.address.c_str(), &address) != 1) {
    failure = where + " is not an IPv4 address and port";
    return nullptr;
  }
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    failure = "no UDP socket for " + where + ": " + std::strerror(errno);
    return nullptr;
  }
  sockaddr_in bound{};
  bound.sin_family = AF_INET;
  bound.sin_port = htons(static_cast<std::uint16_t>(setting.port));
  bound.sin_addr = address;
  if (setting.multicast) {
    const int on = 1;
    // Must come before bind; on Linux it lets several programs on this computer listen to the same
    // group and port.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  }
  if (bind(fd, reinterpret_cast<const sockaddr*>(&bound), sizeof bound) != 0) {
    failure = where + " " + Reason(errno);
    close(fd);
    return nullptr;
  }
  if (setting.multicast && !JoinGroup(fd, address)) {
    failure = "the multicast group " + where + " cannot be joined: " + std::strerror(errno);
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<UdpListener>(new UdpListener(fd, setting.port));
}

UdpListener::~UdpListener() {
  if (fd_ >= 0) close(fd_);
}

std::optional<std::string> UdpListener::Receive() {
  // The extra byte marks an oversized datagram: MSG_TRUNC reports its full length, which is cut to
  // the limit plus 1, so the result is longer than the limit. An empty datagram gives an empty
  // string, not nullopt.
  std::string buffer(kWsjtxDatagramLimit + 1, '\0');
  for (;;) {
    const ssize_t n = recv(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT | MSG_TRUNC);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    buffer.resize(std::min(static_cast<std::size_t>(n), buffer.size()));
    return buffer;
  }
}

}  // namespace hz
