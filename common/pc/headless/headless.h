#pragma once
// The headless device: no window. Keys and mouse moves come from a script, the
// clock can be fixed, printer bytes and the "start program" request are
// captured, and the last frame can be written out. The tests and the scripted
// runner hzplay use it.
//
// Script syntax: printable characters as they are; {Enter} {Esc} {Bksp} {Tab}
// {F1} ... {F10} {Up} {Down} {Left} {Right} {Home} {End} {Ins} {Del} {PgUp}
// {PgDn}; {{} for a brace; {Mouse X Y B} moves the mouse to frame pixel X,Y
// with button mask B (a point outside the 640 x 350 frame takes the pointer
// out of the window: the mouse driver's cursor stays where it was and no
// button is seen); {Wait MS} lets MS milliseconds pass with no key.
//
// The script is fed one item per key poll that finds no key waiting: a key is
// delivered, a mouse move is made (the poll then sees no key), a wait lets its
// time pass in steps while the polls see no key. Once the script is used up,
// the next polls see no key, and the third one in a row ends the run
// (InputClosed "keys-used-up"): the program is waiting for one more key. A
// look without waiting (Pc::PollKey) takes script items as a poll does, but
// once the script is used up it only finds no key.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/pc/device.h"
#include "common/pc/printer_port.h"

namespace hz {

struct ScriptItem {
  enum Kind { kKey, kMouse, kWait } kind = kKey;
  std::string key;  // PC key code
  int x = 0, y = 0, buttons = 0;
  int ms = 0;
};

// Parses a key script; on a syntax error returns nullopt and sets *error.
std::optional<std::vector<ScriptItem>> ParseKeyScript(std::string_view text, std::string* error);

class HeadlessDevice : public Device {
 public:
  HeadlessDevice();

  // ---- Set-up ----
  void SetScript(std::vector<ScriptItem> items);
  // Throws std::invalid_argument on a syntax error (for tests).
  void SetKeys(std::string_view script);
  // Fixes the clock: it starts at this local time of the computer's zone (TZ,
  // as on a real machine: the UTC of the instant follows from it, summer
  // time included) and moves only by {Wait}. A local time that the zone
  // skips or has twice (the hour of a change) is taken as mktime takes it.
  void FixClock(const LocalTime& start);
  void SetMousePresent(bool present) { mousePresent_ = present; }
  void SetProgramDirectory(std::string dir) { programDir_ = std::move(dir); }

  // ---- What the run left ----
  // Every byte sent to the printer port, and the same job by job.
  const std::string& Printed() const { return capture_.printed; }
  const std::vector<std::string>& PrintJobs() const { return capture_.jobs; }
  const std::string& StartedProgram() const { return started_; }
  int Beeps() const { return beeps_; }
  bool ScriptUsedUp() const { return next_ >= script_.size(); }
  bool CursorShown() const { return cursorShown_; }

  // ---- Device ----
  void Present(const std::vector<std::uint32_t>& rgb, int width, int height,
               const std::vector<std::uint8_t>& rowsChanged, bool blinking) override;
  // Frames are rendered only when asked for (Pc::Render), not on every poll.
  bool WantsFrames() override { return false; }
  void WaitInput(InputQueue& queue, int timeoutMs) override;
  bool MousePresent() override { return mousePresent_; }
  void SetMousePosition(int x, int y) override;
  void ShowMouseCursor(bool shown) override { cursorShown_ = shown; }
  ClockReading Clock() override;
  void Beep() override { ++beeps_; }
  PrinterPort* Printer() override { return &capture_; }
  [[noreturn]] void StartProgram(const std::string& name, const std::string& path) override;
  std::string ProgramDirectory() override { return programDir_; }

 private:
  std::vector<ScriptItem> script_;
  std::size_t next_ = 0;
  int waitLeft_ = -1;  // ms left of the wait item in progress
  int emptyPolls_ = 0;
  bool clockFixed_ = false;
  long long clockBase_ = 0;  // the start: seconds since the epoch
  long long elapsedMs_ = 0;
  bool mousePresent_ = true;
  bool cursorShown_ = false;
  int mouseX_ = 0, mouseY_ = 0;
  // The printer port's bytes, kept.
  struct Capture : PrinterPort {
    void BeginJob(const PrintJobInfo&) override { jobs.emplace_back(); }
    void Write(std::string_view bytes) override {
      printed.append(bytes);
      jobs.back().append(bytes);
    }
    std::string EndJob() override { return {}; }
    void AbandonJob() override {}
    std::string printed;
    std::vector<std::string> jobs;
  } capture_;
  std::string started_;
  int beeps_ = 0;
  std::string programDir_;
};

}  // namespace hz
