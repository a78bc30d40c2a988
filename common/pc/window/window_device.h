#pragma once
// The window device: a real, resizable X11 window showing the PC's frame in
// the 4:3 shape of the monitors it was made for (nearest-neighbour scaling),
// the real keyboard and mouse, and an audio beep (common/pc/window/beep.h).
// It speaks to the X server through Xlib alone: the server keeps the frame
// at its own size and scales it into the window (the RENDER extension), so
// only changed rows travel and the process holds no copy of the window.
// Nothing outside this folder includes X11 or the sound library.
#include <memory>
#include <string>

#include "common/pc/device.h"

namespace hz {

class WindowDevice : public Device {
 public:
  // Opens the window of the program `name` (the name its messages on
  // standard error begin with), titled "Horizonet" and the program's role
  // ("Horizonet - home editor"; "Horizonet" alone when the role is empty),
  // of the window class "horizonet" that the desktop entry names. Without a
  // display it prints why on standard error and ends the process with status 1.
  WindowDevice(const std::string& name, const std::string& role);
  ~WindowDevice() override;
  WindowDevice(const WindowDevice&) = delete;
  WindowDevice& operator=(const WindowDevice&) = delete;

  void Present(const std::vector<std::uint32_t>& rgb, int width, int height,
               const std::vector<std::uint8_t>& rowsChanged, bool blinking) override;
  void WaitInput(InputQueue& queue, int timeoutMs) override;
  void ReadMouse(InputQueue& queue) override;
  void DropPendingKeys() override;
  bool MousePresent() override { return true; }
  void SetMousePosition(int x, int y) override;
  void ShowMouseCursor(bool shown) override;
  ClockReading Clock() override;
  void Beep() override;
  [[noreturn]] void StartProgram(const std::string& name, const std::string& path) override;
  std::string ProgramDirectory() override;

  struct State;

 private:
  std::unique_ptr<State> s_;
};

// The window title of a program of this role, as WindowDevice sets it.
std::string WindowTitle(const std::string& role);

// Runs a program on a new window device: the whole of a program's executable.
// The printer port's jobs go to `printer` (none: the program cannot print).
int RunOnWindow(const std::string& name, const std::string& role, int (*program)(class Pc&),
                class PrinterPort* printer = nullptr);

}  // namespace hz
