#pragma once
// The device behind the PC: what differs between a real window and the
// headless runs of the tests. The PC (common/pc/pc.h) holds all screen state
// and does all drawing; a device only shows frames, delivers input, keeps the
// time and carries out the few requests that leave the process.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace hz {

struct LocalTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  int millisecond = 0;
};

// One reading of the computer's clock: its local date and time and the UTC
// of the same instant, with what the computer's time zone made of it. The
// sky (the header's UTC, the grey line, the propagation estimates) takes the
// UTC; the local time is what the header shows as "Time".
struct ClockReading {
  LocalTime local;
  LocalTime utc;
  // Local time minus UTC in minutes: east of Greenwich positive (New York
  // in winter -300, Kolkata 330, Lord Howe in summer 660).
  int zoneMinutes = 0;
  bool summerTime = false;  // the zone keeps daylight-saving time now
};

// The reading for an instant (seconds since the epoch, and the milliseconds
// of its second) in the zone of the process: TZ as the C library reads it,
// else the system's /etc/localtime.
ClockReading ClockReadingAt(long long epochSeconds, int millisecond);

// Thrown out of a program when its input is gone for good: the window was
// closed, or the headless script was used up while the program waited for a
// key. The program's top level ends the program without saving anything.
struct InputClosed {
  std::string reason;  // "closed" or "keys-used-up"
};

// Thrown (headless only) when the program asked to start another program; the
// run ends there.
struct ProgramStarted {
  std::string program;
};

// Input the device has collected and the PC consumes.
struct InputQueue {
  std::deque<std::string> keys;  // PC key codes: one byte, or "\0" + scan code
  int mouseX = 0, mouseY = 0, mouseButtons = 0;
  // Whether the pointer is over the window's picture while the window has the
  // input focus. While it is not, the device leaves mouseX and mouseY where
  // they were and reports no button: the mouse driver's cursor stays put.
  bool mouseInside = true;
  // Set by the device when the window lost its picture (exposed, resized,
  // full screen): the next presentation sends every row.
  bool redrawAll = false;
};

// The directory of the running executable.
std::string ExecutableDirectory();
// The system clock now, in the computer's time zone.
ClockReading SystemClock();
// The system's local date and time (SystemClock().local).
LocalTime SystemLocalTime();

class Device {
 public:
  virtual ~Device() = default;

  // Shows a frame of 0xRRGGBB pixels, width x height (640 x 350 or 640 x 200).
  // Called only when the picture changed: rowsChanged[y] is non-zero for
  // every frame row that differs from the frame presented last (all of them
  // for the first frame, after a change of size and after redrawAll). The
  // other rows of rgb hold what was presented before. `blinking` tells
  // whether some text cell blinks.
  virtual void Present(const std::vector<std::uint32_t>& rgb, int width, int height,
                       const std::vector<std::uint8_t>& rowsChanged, bool blinking) = 0;
  // Whether Present wants the frames at all (a device without a screen
  // renders on demand instead).
  virtual bool WantsFrames() { return true; }
  // Waits at most timeoutMs for input and adds it to the queue (0: takes what
  // has come, without waiting). Must sleep in the operating system's wait
  // when nothing arrives (no busy waiting); may end sooner for work of its
  // own (ending a beep). May throw InputClosed.
  virtual void WaitInput(InputQueue& queue, int timeoutMs) = 0;
  // Puts the pointer's present place into the queue without waiting (the
  // mouse driver's reset reads it, so that the first pass sees it).
  virtual void ReadMouse(InputQueue& queue) {}
  // Drops the key presses the device holds but has not delivered yet (a
  // keyboard flush reaches keys still waiting in the window system).
  virtual void DropPendingKeys() {}
  // Whether a mouse is there, and moving its pointer (frame pixels); the
  // pointer is moved only while it is over the picture of a focused window.
  virtual bool MousePresent() = 0;
  virtual void SetMousePosition(int x, int y) = 0;
  virtual void ShowMouseCursor(bool shown) = 0;
  // The clock: local time and UTC of one instant.
  virtual ClockReading Clock() = 0;
  virtual void Beep() = 0;
  // The device's own end of the printer port, used when the program's
  // executable connects none (common/pc/printer_port.h); nullptr for none.
  virtual class PrinterPort* Printer() { return nullptr; }
  // Starts the named program (already resolved to an executable path) in
  // place of the running one; does not return on success. Throws FileError
  // when it cannot. The headless device records the request and throws
  // ProgramStarted.
  [[noreturn]] virtual void StartProgram(const std::string& name, const std::string& path) = 0;
  // The directory programs are started from (that of the running executable).
  virtual std::string ProgramDirectory() = 0;
};

}  // namespace hz
