#pragma once
// The SDL2 device: a real, resizable window showing the PC's frame in the 4:3
// shape of the monitors it was made for (nearest-neighbour scaling), the real
// keyboard and mouse, and an audio beep (the sound device is opened for each
// beep and closed when it has played). Nothing outside this folder includes
// SDL.
#include <memory>
#include <string>

#include "common/pc/device.h"

namespace hz {

class SdlDevice : public Device {
 public:
  // Opens the window of the program `name` (the name its messages on
  // standard error begin with), titled "Horizonet" and the program's role
  // ("Horizonet - home editor"; "Horizonet" alone when the role is empty),
  // of the window class "horizonet" that the desktop entry names. Without a
  // display it prints why on standard error and ends the process with status 1.
  SdlDevice(const std::string& name, const std::string& role);
  ~SdlDevice() override;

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
  // The pointer's place in frame pixels when it is over the picture
  // (PointerOverPicture) and the window has the input focus as well
  // (PointerInside).
  bool PointerOverPicture(int& fx, int& fy);
  void WindowSize(int& w, int& h);
  bool PointerInside(int& fx, int& fy);
  // Puts the pointer into the queue: its place and buttons while it is
  // inside, or only that it is not.
  void TakePointer(InputQueue& queue);
  void ToggleFullscreen();
  bool OpenAudio();
  void CloseAudioWhenDone();
  void CloseAudio();
  std::unique_ptr<State> s_;
};

// The window title of a program of this role, as SdlDevice sets it.
std::string WindowTitle(const std::string& role);

// Runs a program on a new SDL device: the whole of a program's executable.
// The printer port's jobs go to `printer` (none: the program cannot print).
int RunOnWindow(const std::string& name, const std::string& role, int (*program)(class Pc&),
                class PrinterPort* printer = nullptr);

}  // namespace hz
