#pragma once
// The X11 side of the SDL window, used when SDL runs on the X11 video
// driver:
//   - it notices that the window was destroyed from outside (by another
//     client such as `xdotool windowclose`, or by a window manager on its way
//     out) instead of letting the X library end the process on the first
//     error about it;
//   - it draws the picture itself: the server keeps the frame at its own
//     size and scales it into the window, so that only changed rows travel
//     and the process holds no copy of the whole window;
//   - it tells whether a window manager runs, and how large the window
//     really is.
// Elsewhere (another video driver) Open() returns false and the device
// draws through SDL's window surface.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace hz {

class X11Window {
 public:
  X11Window();
  ~X11Window();
  X11Window(const X11Window&) = delete;
  X11Window& operator=(const X11Window&) = delete;

  // Takes the window over; false when it is not an X11 window. Close()
  // gives it back, before the window is destroyed.
  bool Open(SDL_Window* window);
  void Close();
  bool Active() const;

  // Whether the window is gone: an X error named it, or this event (an
  // SDL_SYSWMEVENT; the X events come as those once Open() succeeded)
  // reports its destruction.
  bool Gone() const;
  bool GoneBy(const SDL_Event& event);

  // The window's size as the X server has it.
  void Size(int& width, int& height);
  // Whether a window manager runs on the screen.
  bool HasWindowManager();

  // Shows the frame (width x height pixels 0xRRGGBB) in the window, scaled
  // to the picture rectangle: the rows flagged in rowsChanged, or all of
  // them and black bars round the picture when `full`. The server keeps the
  // frame and scales it (the RENDER extension, nearest pixel): only the
  // changed rows travel, at the frame's own size.
  void Present(const std::vector<std::uint32_t>& rgb, int width, int height,
               const std::vector<std::uint8_t>& rowsChanged, const SDL_Rect& picture, bool full);

  struct State;

 private:
  std::unique_ptr<State> s_;
};

}  // namespace hz
