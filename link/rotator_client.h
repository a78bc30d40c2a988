#pragma once
// The client of one rotctld: the orders of the antenna menu (turn, park,
// halt) and the heading polls of the map, carried out over a Stream without
// ever waiting longer than the caller allows. Requests are queued and sent
// one at a time (a halt goes out at once, even behind a request still
// waiting for its reply); Pump() does the input and output that is possible
// now. A daemon that refuses the connection, does not answer within
// kAnswerMs, answers with an error code, sends what is not a reply or closes
// the connection ends everything queued with a fault message naming
// HOST:PORT and what came back; the next order connects again.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "core/rotor_aim.h"
#include "link/rotator_setting.h"
#include "link/stream.h"

namespace hz {

inline constexpr int kAnswerMs = 2000;     // for a connection and for each reply
inline constexpr int kPollEveryMs = 1000;  // heading polls while someone looks
inline constexpr int kRetryAfterFaultMs = 10000;  // polls after a fault

struct RotatorReport {
  bool headingKnown = false;
  float heading = 0;  // as the rotor counts (may be below 0 or above 360)
  enum Motion { kStill, kTurning, kParking } motion = kStill;
  float turningTo = 0;  // as the rotor counts, while kTurning
  // What became of the last turn or park: sent, or kept back by the range rule.
  enum Outcome { kNoOrder, kSent, kUnreachable, kTooSmall } outcome = kNoOrder;
  std::string message;  // the outcome of the last order, or the last fault; "" for none
  bool fault = false;   // the message tells of a fault
  unsigned serial = 0;  // changes with every change of the report
};

class RotatorClient {
 public:
  using Clock = std::function<long long()>;  // milliseconds, never going back
  RotatorClient(RotatorSetting setting, Connector& connector, Clock clock = {});
  ~RotatorClient();
  RotatorClient(const RotatorClient&) = delete;
  RotatorClient& operator=(const RotatorClient&) = delete;

  const RotatorSetting& Setting() const { return setting_; }
  // "127.0.0.1:4533" ("[::1]:4533" for an IPv6 address).
  std::string Where() const;

  // Turns to a compass bearing by the range rule (core/rotor_aim.h): the
  // range (the setting's, or asked of the daemon once), the present heading,
  // then set_pos, or a message that the bearing is out of range or the move
  // too small. Drops orders not yet sent.
  void Turn(float bearing);
  // Parks: set_pos to the setting's park azimuth, or the daemon's park.
  void Park();
  // Halts: stop, sent at once; every order not yet sent is dropped.
  void Halt();
  // Asks for the heading (get_pos) unless something is queued or waits.
  void AskHeading();
  // Whether a heading poll is due: nothing queued or waiting, kPollEveryMs
  // since the last one, and kRetryAfterFaultMs since a fault.
  bool PollDue() const;

  // Does what can be done within budgetMs: connects, sends, reads and
  // handles replies, and notices deadlines that have passed.
  void Pump(int budgetMs);
  // Something is queued or waits for a reply.
  bool Busy() const { return !queue_.empty() || !sent_.empty(); }

  const RotatorReport& Report() const { return report_; }

 private:
  struct Step {
    enum Kind { kCaps, kGetPos, kAim, kSetPos, kPark, kStop } kind = kGetPos;
    float value = 0;  // the bearing of kAim, the azimuth of kSetPos
  };
  struct Sent {
    Step step;
    std::string command;  // the long name the reply echoes
    long long deadline = 0;
  };
  long long Now() const;
  void Order(std::deque<Step> steps);
  bool SendNext();
  void Handle(const Sent& sent, const struct RotctldReply& reply);
  void RunLocalSteps();
  void Fault(const std::string& what);
  void SetMessage(std::string message, bool fault);
  void Changed() { ++report_.serial; }

  RotatorSetting setting_;
  Connector& connector_;
  Clock clock_;
  std::unique_ptr<Stream> stream_;
  Stream::State streamState_ = Stream::State::kClosed;
  long long connectDeadline_ = 0;
  std::string in_;
  std::deque<Step> queue_;
  std::deque<Sent> sent_;
  bool rangeKnown_ = false;
  RotorRange range_;
  long long lastAsk_ = -1000000;
  long long lastFault_ = -1000000;
  int stillPolls_ = 0;  // polls in a row that found a turning rotor where it was
  RotatorReport report_;
};

}  // namespace hz
