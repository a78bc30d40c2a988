#pragma once
// The window device's beep: a 500 Hz tone for one clock tick of the PC
// (1 / 18.2 second) on the computer's sound device. The sound library
// (SDL2's audio, which finds PulseAudio, PipeWire or ALSA) is loaded at the
// first beep, not at the start: a program that never beeps maps none of its
// libraries. The sound device is open only while a beep plays. Where there is
// no sound library or no sound device the beep is simply not heard.
#include <memory>

namespace hz {

class Beeper {
 public:
  Beeper();
  ~Beeper();
  Beeper(const Beeper&) = delete;
  Beeper& operator=(const Beeper&) = delete;

  void Beep();
  // Whether a beep is playing: the device is open, to be closed when it is
  // over by CloseWhenDone().
  bool Playing() const;
  // Milliseconds until the beep is over (0 when none plays).
  int MillisecondsLeft() const;
  void CloseWhenDone();
  void Close();

  struct State;

 private:
  std::unique_ptr<State> s_;
};

}  // namespace hz
