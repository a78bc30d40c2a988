#pragma once
// Rotator daemons for the tests, on the loopback address only: Hamlib's own
// rotctld with its Dummy rotor (model 1, about 6 degrees a second; it parks
// at 0), and a small fake daemon in a thread of the test that answers as
// told, to show the faults the real one does not make.
#include <atomic>
#include <optional>
#include <string>
#include <thread>

namespace hz::test {

// A TCP port of 127.0.0.1 that nothing listens on (bound once and let go).
int FreeLoopbackPort();

// Whether Hamlib's rotctld and rotctl are installed (package libhamlib-utils).
bool HamlibInstalled();

// `rotctld -m 1 -T 127.0.0.1 -t PORT`, started on a free port and waited for
// (at most 10 s) until it listens; killed when the object goes.
class DummyRotctld {
 public:
  DummyRotctld();
  ~DummyRotctld();
  DummyRotctld(const DummyRotctld&) = delete;
  DummyRotctld& operator=(const DummyRotctld&) = delete;
  bool Listening() const { return listening_; }
  int Port() const { return port_; }
  // The azimuth the daemon reports, read with Hamlib's rotctl (its network
  // client, model 2); nullopt when it does not answer.
  std::optional<float> Azimuth() const;
  // Waits (at most timeoutMs) until the reported azimuth has settled (two
  // readings a quarter of a second apart agree) and, as a compass bearing,
  // is within 1 degree of `bearing`; the last azimuth read.
  std::optional<float> WaitForBearing(float bearing, int timeoutMs) const;
  // Waits (at most timeoutMs) until two readings a second apart agree
  // within 0.1 degree: the rotor stands still. The azimuth it stands at.
  std::optional<float> WaitUntilStill(int timeoutMs) const;

 private:
  int pid_ = -1;
  int port_ = 0;
  bool listening_ = false;
};

// How the fake daemon answers.
enum class FakeBehaviour {
  kSilent,       // takes the connection and the requests, answers nothing
  kErrorCode,    // answers every request with its echo and "RPRT -1"
  kGarbage,      // answers with a web server's error page
  kDropMidTurn,  // answers as a 0..360 rotor at 10 degrees, accepts set_pos,
                 // then closes the connection at the next request
  kRotor,        // a 0..360 rotor that is at once where set_pos sent it
};

class FakeRotctld {
 public:
  explicit FakeRotctld(FakeBehaviour behaviour);
  ~FakeRotctld();
  FakeRotctld(const FakeRotctld&) = delete;
  FakeRotctld& operator=(const FakeRotctld&) = delete;
  int Port() const { return port_; }
  int Connections() const { return connections_; }
  // Every request line received, in order ("+\set_pos 332.0 0.0" ...), each
  // ended by "\n".
  std::string Requests() const;

 private:
  void Serve();
  FakeBehaviour behaviour_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::string requests_;
  std::thread thread_;
};

}  // namespace hz::test
