#!/usr/bin/env python3
"""Sends WSJT-X UDP reports, written from the documented layout of its
NetworkMessage format (big-endian Qt stream: quint32 magic 0xadbccbda,
quint32 schema, quint32 type, utf8 id, then the type's fields; a utf8 text is
a quint32 byte count and the bytes). Independent of the program's own
writer, so that the end-to-end tests do not check the reader against itself.

  wsjtx_send.py HOST PORT status CALL [GRID [ID]]
  wsjtx_send.py HOST PORT heartbeat|garbage
  wsjtx_send.py HOST PORT wait        (waits up to 10 s until a program has
                                       bound the UDP port, then exits 0)
A HOST in 224.0.0.0/4 is sent to as a multicast group over the loopback
interface.
"""
import errno
import socket
import struct
import sys
import time


def utf8(text):
    data = text.encode("utf-8")
    return struct.pack(">I", len(data)) + data


def header(kind, sender="WSJT-X"):
    return struct.pack(">III", 0xADBCCBDA, 2, kind) + utf8(sender)


def status(call, grid, sender):
    return (header(1, sender) + struct.pack(">Q", 14074000) + utf8("FT8") + utf8(call) + utf8("-15")
            + utf8("FT8") + bytes([1, 0, 1]) + struct.pack(">II", 1500, 1500) + utf8("N0CALL")
            + utf8("FN20") + utf8(grid) + bytes([0]) + utf8("") + bytes([0, 0])
            + struct.pack(">II", 0xFFFFFFFF, 15) + utf8("Default"))


def heartbeat():
    return header(0) + struct.pack(">I", 3) + utf8("2.6.1") + utf8("")


def wait_bound(port):
    deadline = time.time() + 10
    while time.time() < deadline:
        probe = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        try:
            probe.bind(("127.0.0.1", port))
        except OSError as e:
            if e.errno == errno.EADDRINUSE:
                return 0
            raise
        finally:
            probe.close()
        time.sleep(0.05)
    return 1


def main(argv):
    host, port, what = argv[1], int(argv[2]), argv[3]
    if what == "wait":
        return wait_bound(port)
    if what == "status":
        grid = argv[5] if len(argv) > 5 else ""
        sender = argv[6] if len(argv) > 6 else "WSJT-X"
        data = status(argv[4], grid, sender)
    elif what == "heartbeat":
        data = heartbeat()
    else:
        data = b"\xad\xbc\xcb\xdb" + b"not a report" * 4
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    if int(host.split(".")[0]) in range(224, 240):
        sock.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_IF, socket.inet_aton("127.0.0.1"))
    sock.sendto(data, (host, port))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
