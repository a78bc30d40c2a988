/*
 * Carries out orders and heading polls for one rotctld as a state machine that advances only
 * inside Pump. Turn, Park, Halt and AskHeading merely fill queue_; Pump opens the stream, moves
 * steps from queue_ to sent_, and matches the bytes gathered in in_ to the oldest entry of sent_.
 * Handle turns each reply into changes of report_, and RunLocalSteps works out the aim between
 * replies. Any failure goes through Fault, which drops the stream and all pending work, so after a
 * call that may fail, Pump tests stream_ before going on.
 */
#include "link/rotator_client.h"

#include <chrono>
#include <cmath>

#include "link/rotctld_protocol.h"

namespace hz {
namespace {

// The steady clock keeps deadlines and poll intervals right when the system time is set.
long long SteadyNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string Deg(float azimuth) { return std::to_string(ShownDegrees(azimuth)) + "\xF8"; }

// Rounds without folding into one circle, so a range limit of 450 is shown as 450.
std::string RangeDeg(float v) { return std::to_string(static_cast<int>(std::lround(v))) + "\xF8"; }

// Within this of the azimuth asked for, a turn has arrived.
constexpr float kArrived = 1;
// A turning rotor found where it was by this many polls in a row has stopped.
constexpr int kStalledPolls = 3;

}  // namespace

// A range from the setting counts as known from the start, so Turn does not send dump_caps.
RotatorClient::RotatorClient(RotatorSetting setting, Connector& connector, Clock clock)
    : setting_(std::move(setting)), connector_(connector), clock_(std::move(clock)) {
  if (setting_.range) {
    rangeKnown_ = true;
    range_ = *setting_.range;
  }
}

RotatorClient::~RotatorClient() = default;

long long RotatorClient::Now() const { return clock_ ? clock_() : SteadyNowMs(); }

std::string RotatorClient::Where() const {
  const bool v6 = setting_.host.find(':') != std::string::npos;
  return (v6 ? "[" + setting_.host + "]" : setting_.host) + ":" + std::to_string(setting_.port);
}

void RotatorClient::SetMessage(std::string message, bool fault) {
  report_.message = std::move(message);
  report_.fault = fault;
  Changed();
}

// Only steps not yet sent are replaced. A request already in sent_ keeps its place, because its
// reply will still come and must be matched before later ones. Clearing the fault here also ends
// the pause that PollDue keeps after one.
void RotatorClient::Order(std::deque<Step> steps) {
  queue_ = std::move(steps);
  report_.outcome = RotatorReport::kNoOrder;
  SetMessage("", false);
}

void RotatorClient::Turn(float bearing) {
  std::deque<Step> steps;
  // The aim needs both the range and the present heading, so it stands last. With an unknown range
  // the queue is dump_caps, get_pos, aim; the set_pos is added once the aim is worked out.
  if (!rangeKnown_) steps.push_back({Step::kCaps, 0});
  steps.push_back({Step::kGetPos, 0});
  steps.push_back({Step::kAim, bearing});
  Order(std::move(steps));
}

void RotatorClient::Park() {
  // The setting's azimuth goes out as it stands, without the range rule. It is reported as
  // kTurning with a target, whereas the daemon's own park is reported as kParking without one.
  if (setting_.park)
    Order({{Step::kSetPos, *setting_.park}});
  else
    Order({{Step::kPark, 0}});
}

void RotatorClient::Halt() { Order({{Step::kStop, 0}}); }

void RotatorClient::AskHeading() {
  if (Busy()) return;
  lastAsk_ = Now();
  queue_.push_back({Step::kGetPos, 0});
}

bool RotatorClient::PollDue() const {
  if (Busy()) return false;
  const long long now = Now();
  if (report_.fault && now - lastFault_ < kRetryAfterFaultMs) return false;
  return now - lastAsk_ >= kPollEveryMs;
}

// The message is put together first, since it needs the motion and target that are reset below. A
// range learned from the daemon is forgotten, so the next Turn asks again; one from the setting
// stays.
void RotatorClient::Fault(const std::string& what) {
  std::string message = "rotctld at " + Where() + " " + what;
  if (report_.motion == RotatorReport::kTurning) message += " (turning to " + Deg(report_.turningTo) + ")";
  stream_.reset();
  in_.clear();
  queue_.clear();
  sent_.clear();
  report_.headingKnown = false;
  report_.motion = RotatorReport::kStill;
  if (!setting_.range) rangeKnown_ = false;
  lastFault_ = Now();
  SetMessage(message, true);
}

void RotatorClient::RunLocalSteps() {
  // The aim is made once the heading it starts from has come.
  while (!queue_.empty() && queue_.front().kind == Step::kAim && sent_.empty()) {
    const float bearing = queue_.front().value;
    queue_.pop_front();
    // Waiting for sent_ to be empty ensures that the replies to dump_caps and get_pos have already
    // set range_ and report_.heading. An aim that passes becomes a set_pos at the front of the
    // queue, which also ends this loop.
    const RotorAim aim = AimRotor(bearing, report_.heading, range_);
    if (aim.kind == RotorAim::kUnreachable) {
      report_.outcome = RotatorReport::kUnreachable;
      SetMessage(Deg(bearing) + " is outside the rotor's range " + RangeDeg(range_.min) + " to " +
                     RangeDeg(range_.max) + ": not sent",
                 false);
    } else if (aim.kind == RotorAim::kTooSmall) {
      report_.outcome = RotatorReport::kTooSmall;
      SetMessage("Antenna already at " + Deg(bearing) + ": a move under 2\xF8 is not sent", false);
    } else {
      queue_.push_front({Step::kSetPos, aim.azimuth});
    }
  }
}

// Returns true only when a request went out. False can mean nothing to send, a reply still
// awaited, or a fault that has reset stream_.
bool RotatorClient::SendNext() {
  if (queue_.empty() || !stream_) return false;
  const Step step = queue_.front();
  // One request at a time, but a halt goes out behind one still waiting.
  if (!sent_.empty() && step.kind != Step::kStop) return false;
  std::string request;
  switch (step.kind) {
    case Step::kCaps: request = CapsRequest(); break;
    case Step::kGetPos: request = GetPositionRequest(); break;
    case Step::kSetPos: request = SetPositionRequest(step.value); break;
    case Step::kPark: request = ParkRequest(); break;
    case Step::kStop: request = StopRequest(); break;
    case Step::kAim: return false;
  }
  if (!stream_->Send(request)) {
    Fault(stream_->Failure().empty() ? "closed the connection" : stream_->Failure());
    return false;
  }
  queue_.pop_front();
  // Entries are added in sending order with the same allowance, so the front one has the earliest
  // deadline. The command name is kept to check the echo of the reply.
  sent_.push_back({step, CommandOfRequest(request), Now() + kAnswerMs});
  return true;
}

void RotatorClient::Handle(const Sent& sent, const RotctldReply& reply) {
  // A refused set_pos reads, for example, "answered set_pos 332 with RPRT -1 (invalid parameter)".
  // Any nonzero code also closes the connection through Fault.
  if (reply.code != 0) {
    std::string what = "answered " + sent.command;
    if (sent.step.kind == Step::kSetPos) what += " " + std::to_string(static_cast<int>(std::lround(sent.step.value)));
    what += " with RPRT " + std::to_string(reply.code);
    const std::string_view text = HamlibErrorText(reply.code);
    if (!text.empty()) what += " (" + std::string(text) + ")";
    Fault(what);
    return;
  }
  switch (sent.step.kind) {
    case Step::kCaps: {
      const std::optional<RotorRange> r = ReplyRange(reply);
      if (!r) {
        Fault("did not tell the rotor's range: write range MIN MAX in hzntrot.cfg");
        return;
      }
      range_ = *r;
      rangeKnown_ = true;
      break;
    }
    case Step::kGetPos: {
      const std::optional<float> az = ReplyAzimuth(reply);
      if (!az) {
        Fault("sent no azimuth: \"" + ReplyExcerpt(reply.lines.empty() ? reply.echo : reply.lines.front()) + "\"");
        return;
      }
      // A difference under 0.05 degrees from the previous poll counts as standing still: 147.00
      // followed by 147.03 has not moved.
      const bool moved = !report_.headingKnown || std::fabs(*az - report_.heading) >= 0.05f;
      report_.heading = *az;
      report_.headingKnown = true;
      if (report_.fault) {  // it answers again
        report_.message.clear();
        report_.fault = false;
      }
      // With a target of 332, a heading of 331.4 is 0.6 away and ends the turn. Parking has no
      // known target, so it ends only after kStalledPolls polls without movement, as does a turn
      // that stops short.
      if (report_.motion == RotatorReport::kTurning && std::fabs(*az - report_.turningTo) < kArrived) {
        report_.motion = RotatorReport::kStill;
      } else if (report_.motion != RotatorReport::kStill) {
        stillPolls_ = moved ? 0 : stillPolls_ + 1;
        if (stillPolls_ >= kStalledPolls) report_.motion = RotatorReport::kStill;
      }
      Changed();
      break;
    }
    case Step::kSetPos:
      report_.outcome = RotatorReport::kSent;
      report_.motion = RotatorReport::kTurning;
      report_.turningTo = sent.step.value;
      stillPolls_ = 0;
      Changed();
      break;
    case Step::kPark:
      report_.outcome = RotatorReport::kSent;
      report_.motion = RotatorReport::kParking;
      stillPolls_ = 0;
      Changed();
      break;
    case Step::kStop:
      report_.outcome = RotatorReport::kSent;
      report_.motion = RotatorReport::kStill;
      SetMessage("Halt sent", false);
      break;
    case Step::kAim: break;
  }
}

void RotatorClient::Pump(int budgetMs) {
  // A budget of zero or less still gives one full pass without waiting.
  const long long end = Now() + (budgetMs > 0 ? budgetMs : 0);
  for (;;) {
    RunLocalSteps();
    if (!Busy()) return;
    const long long now = Now();
    if (!stream_) {
      stream_ = connector_.Open(setting_.host, setting_.port);
      connectDeadline_ = now + kAnswerMs;
      // Pumping with no wait gets the state at once, so a connection that opens immediately can
      // carry its first request in this same pass.
      streamState_ = stream_->Pump(0, in_);
    }
    if (streamState_ == Stream::State::kOpen) {
      while (SendNext()) {
      }
      if (!stream_) return;  // a send failed
    }
    // Wait for what comes, no longer than the budget or the nearest deadline.
    long long until = end;
    if (streamState_ == Stream::State::kConnecting) until = std::min(until, connectDeadline_);
    if (!sent_.empty()) until = std::min(until, sent_.front().deadline);
    // A deadline already passed gives a wait of 0, never a negative one.
    const int wait = static_cast<int>(std::max(0LL, until - now));
    // A stream that already failed or closed on opening is not pumped again; its state is carried
    // down to the checks below.
    const Stream::State state = streamState_ == Stream::State::kFailed || streamState_ == Stream::State::kClosed
                                    ? streamState_
                                    : stream_->Pump(wait, in_);
    streamState_ = state;
    if (state == Stream::State::kFailed) {
      Fault(stream_->Failure());
      return;
    }
    // Replies are taken before the closed state is looked at, so one that arrived just ahead of
    // the close still counts. Several may be waiting when a halt went out behind another request.
    while (!sent_.empty()) {
      const ReplyScan scan = ScanReply(in_, sent_.front().command);
      if (scan.state == ReplyScan::kIncomplete) break;
      if (scan.state == ReplyScan::kGarbage) {
        // The text of a garbage scan ends in a quoted excerpt; cutting at the first quote keeps
        // just that.
        Fault("sent what is not a reply: " + scan.what.substr(scan.what.find('"')));
        return;
      }
      in_.erase(0, scan.used);
      // Copied before the pop, because Handle needs the entry and a fault inside it clears sent_.
      const Sent done = sent_.front();
      sent_.pop_front();
      Handle(done, scan.reply);
      if (!stream_) return;  // the reply was a fault
      // Settles a Turn whose heading has just come, so its outcome is in the report even if the
      // budget ends with this pass.
      RunLocalSteps();
    }
    // With no request outstanding, leftover bytes belong to no reply and would otherwise be taken
    // for the start of the next one.
    if (sent_.empty() && !in_.empty()) {
      Fault("sent what is not a reply: \"" + ReplyExcerpt(in_) + "\"");
      return;
    }
    if (state == Stream::State::kClosed) {
      Fault("closed the connection");
      return;
    }
    // The clock is read again because the stream may have waited since the last reading.
    const long long after = Now();
    if (state == Stream::State::kConnecting && after >= connectDeadline_) {
      Fault("did not answer within 2 seconds");
      return;
    }
    if (!sent_.empty() && after >= sent_.front().deadline) {
      std::string what = "did not answer " + sent_.front().command + " within 2 seconds";
      if (!in_.empty()) what += ": \"" + ReplyExcerpt(in_) + "\"";
      Fault(what);
      return;
    }
    // Unfinished steps and partial replies stay in queue_, sent_ and in_ for the next call.
    if (after >= end) return;
  }
}

}  // namespace hz
