#include "common/pc/sdl/sdl_device.h"
#include "common/pc/keys.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>

#include "common/dir_lock.h"
#include "common/pc/errors.h"
#include "common/pc/frame_scale.h"
#include "common/pc/cp437.h"
#include "common/pc/pc.h"
#include "common/program.h"
#include "common/pc/sdl/x11_window.h"

namespace hz {

struct SdlDevice::State {
  SDL_Window* window = nullptr;
  X11Window x11;            // the X11 side of the window, when SDL runs on X11
  bool gone = false;        // destroyed from outside
  bool fullRedraw = true;   // the next presentation paints the whole window
  bool mouseKnown = false;  // the pointer has been over the picture once
  int frameW = 640, frameH = 350;
  // The window surface last drawn on and the scaling table made for it.
  SDL_Surface* surface = nullptr;
  int surfaceW = 0, surfaceH = 0;
  std::vector<int> srcX;
  std::vector<SDL_Rect> bands;
  bool fullscreen = false;
  SDL_Rect windowed{};  // the window's place before it covered the screen itself
  bool coveredScreen = false;
  // The sound device is open only while a beep plays.
  SDL_AudioDeviceID audio = 0;
  bool audioFailed = false;  // no sound here: beeps stay silent
  Uint64 beepEndMs = 0;
  std::string name;  // the program's, for messages on standard error
};

namespace {


// The PC key code of a key press that produces no text, or "" for none.
std::string KeyCode(const SDL_Keysym& k) {
  bool numLock = (k.mod & KMOD_NUM) != 0;
  switch (k.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return std::string(1, key::kEnter);
    case SDLK_ESCAPE: return std::string(1, key::kEscape);
    case SDLK_BACKSPACE: return std::string(1, (k.mod & KMOD_CTRL) ? key::kCtrlBackspace : key::kBackspace);
    case SDLK_TAB: return std::string(1, key::kTab);
    case SDLK_UP: return key::Extended(key::kUp);
    case SDLK_DOWN: return key::Extended(key::kDown);
    case SDLK_LEFT: return key::Extended(key::kLeft);
    case SDLK_RIGHT: return key::Extended(key::kRight);
    case SDLK_HOME: return key::Extended(key::kHome);
    case SDLK_END: return key::Extended((k.mod & KMOD_CTRL) ? key::kCtrlEnd : key::kEnd);
    case SDLK_PAGEUP: return key::Extended(key::kPageUp);
    case SDLK_PAGEDOWN: return key::Extended(key::kPageDown);
    case SDLK_INSERT: return key::Extended(key::kInsert);
    case SDLK_DELETE: return key::Extended(key::kDelete);
    default: break;
  }
  if (k.sym >= SDLK_F1 && k.sym <= SDLK_F10) return key::Extended(key::kF1 + (k.sym - SDLK_F1));
  if (!numLock) {  // the keypad's second meaning: the cursor keys
    switch (k.sym) {
      case SDLK_KP_8: return key::Extended(key::kUp);
      case SDLK_KP_2: return key::Extended(key::kDown);
      case SDLK_KP_4: return key::Extended(key::kLeft);
      case SDLK_KP_6: return key::Extended(key::kRight);
      case SDLK_KP_7: return key::Extended(key::kHome);
      case SDLK_KP_1: return key::Extended((k.mod & KMOD_CTRL) ? key::kCtrlEnd : key::kEnd);
      case SDLK_KP_9: return key::Extended(key::kPageUp);
      case SDLK_KP_3: return key::Extended(key::kPageDown);
      case SDLK_KP_0: return key::Extended(key::kInsert);
      case SDLK_KP_PERIOD: return key::Extended(key::kDelete);
      default: break;
    }
  }
  // Ctrl with a letter gives the control code, as on the PC.
  if ((k.mod & KMOD_CTRL) && !(k.mod & KMOD_ALT) && k.sym >= SDLK_a && k.sym <= SDLK_z)
    return std::string(1, static_cast<char>(k.sym - SDLK_a + 1));
  return "";
}

// The 4:3 picture inside the window's drawable area.
SDL_Rect SdlPictureRect(int w, int h) {
  const PixelRect r = hz::PictureRect(w, h);
  return SDL_Rect{r.x, r.y, r.w, r.h};
}

// A frame pixel 0xRRGGBB in a window surface's own pixel format.
std::uint32_t MapPixel(std::uint32_t p, const void* format) {
  return SDL_MapRGB(static_cast<const SDL_PixelFormat*>(format), static_cast<Uint8>(p >> 16),
                    static_cast<Uint8>(p >> 8), static_cast<Uint8>(p));
}

// A 500 Hz square wave for one clock tick (1 / 18.2 second).
void BeepSamples(std::vector<std::int16_t>& samples, int rate) {
  int n = static_cast<int>(rate / 18.2);
  samples.resize(static_cast<std::size_t>(n));
  int half = rate / 1000;  // half period of 500 Hz
  for (int i = 0; i < n; ++i) samples[static_cast<std::size_t>(i)] = ((i / half) % 2) ? 6000 : -6000;
}

constexpr int kAudioRate = 22050;
// After the last sample has been handed over, the sound device plays its
// buffer out before it is closed.
constexpr int kBeepTailMs = 150;

// Keeps what the sound library prints about itself (ALSA's "cannot find card"
// lines on a machine without sound) off the terminal while it is opened and
// closed.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(2);
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, 2);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, 2);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

// SDL's video, tried again for up to two seconds while a display is named:
// an X server that is busy (a program of the chain starting while the one
// before it closes its window, a loaded desk) may refuse the first
// connection; a display that is not there at all fails at once.
bool InitVideo() {
  constexpr int kTries = 10;
  constexpr auto kPause = std::chrono::milliseconds(200);
  const bool named = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
  for (int i = 0; i < kTries; ++i) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    if (!named) return false;
    std::this_thread::sleep_for(kPause);
  }
  return false;
}

}  // namespace

std::string WindowTitle(const std::string& role) { return role.empty() ? "Horizonet" : "Horizonet - " + role; }

SdlDevice::SdlDevice(const std::string& name, const std::string& role) : s_(std::make_unique<State>()) {
  s_->name = name;
  std::signal(SIGPIPE, SIG_IGN);
  // All five programs are one application to the desktop: one window class,
  // the one the desktop entry's StartupWMClass names (X11 and Wayland). SDL
  // reads it from the environment; a class the user set there is kept.
  setenv("SDL_VIDEO_X11_WMCLASS", "horizonet", 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", "horizonet", 0);
  SDL_SetHint(SDL_HINT_APP_NAME, "Horizonet");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Without a display SDL would fall back to drawing off screen; a program
  // nobody can see is no use, so say so and stop.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy")) {
    std::fprintf(stderr, "%s: no display (SDL_VIDEODRIVER=%s); use hzplay to run without one\n",
                 name.c_str(), driver);
    std::exit(1);
  }
  if (!InitVideo()) {
    std::fprintf(stderr, "%s: cannot open a window: %s\n", name.c_str(), SDL_GetError());
    std::exit(1);
  }
  const char* used = SDL_GetCurrentVideoDriver();
  if (used && (std::string(used) == "offscreen" || std::string(used) == "dummy")) {
    std::fprintf(stderr, "%s: no display found\n", name.c_str());
    std::exit(1);
  }
  // Open at twice the frame where that fits the display, in the 4:3 shape.
  int w = 1280, h = 960;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    while ((w > usable.w || h > usable.h) && w > 640) {
      w -= 160;
      h -= 120;
    }
    if (w > usable.w || h > usable.h) {
      w = 640;
      h = 480;
    }
  }
  s_->window = SDL_CreateWindow(WindowTitle(role).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE);
  if (!s_->window) {
    std::fprintf(stderr, "%s: cannot open a window: %s\n", name.c_str(), SDL_GetError());
    std::exit(1);
  }
  // On X11 the server scales the frame into the window (x11_window.h);
  // elsewhere frames are drawn in software straight onto the window's surface
  // (framebuffer acceleration is off, so no GPU context is made).
  s_->x11.Open(s_->window);
  if (!s_->x11.Active() && !SDL_GetWindowSurface(s_->window)) {
    std::fprintf(stderr, "%s: cannot draw in the window: %s\n", name.c_str(), SDL_GetError());
    std::exit(1);
  }
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
}

SdlDevice::~SdlDevice() {
  CloseAudio();
  s_->x11.Close();
  // A window destroyed from outside is left alone: SDL would wait for the
  // window system to confirm that it is hidden, which never comes.
  if (s_->gone || s_->x11.Gone()) return;
  if (s_->window) SDL_DestroyWindow(s_->window);
  SDL_Quit();
}

void SdlDevice::WindowSize(int& w, int& h) {
  if (s_->x11.Active()) {
    s_->x11.Size(w, h);
  } else {
    SDL_GetWindowSize(s_->window, &w, &h);
  }
}

void SdlDevice::Present(const std::vector<std::uint32_t>& rgb, int width, int height,
                        const std::vector<std::uint8_t>& rowsChanged, bool) {
  if (s_->gone || s_->x11.Gone()) return;
  if (s_->x11.Active()) {
    int winW = 0, winH = 0;
    s_->x11.Size(winW, winH);
    const bool full = s_->fullRedraw || winW != s_->surfaceW || winH != s_->surfaceH;
    s_->surfaceW = winW;
    s_->surfaceH = winH;
    s_->x11.Present(rgb, width, height, rowsChanged, SdlPictureRect(winW, winH), full);
    s_->fullRedraw = false;
    return;
  }
  SDL_Surface* win = SDL_GetWindowSurface(s_->window);
  if (!win || win->format->BytesPerPixel != 4) return;
  const bool full = s_->fullRedraw || s_->frameW != width || s_->frameH != height || win != s_->surface ||
                    win->w != s_->surfaceW || win->h != s_->surfaceH;
  s_->frameW = width;
  s_->frameH = height;
  s_->surface = win;
  s_->surfaceW = win->w;
  s_->surfaceH = win->h;
  const SDL_Rect dst = SdlPictureRect(win->w, win->h);
  if (dst.w <= 0 || dst.h <= 0) return;
  // Nearest-neighbour scaling by hand, so that a band of frame rows maps to
  // exactly the window lines the whole frame would give them.
  if (full || static_cast<int>(s_->srcX.size()) != dst.w) s_->srcX = SourceIndex(width, dst.w);
  if (SDL_MUSTLOCK(win)) SDL_LockSurface(win);
  const SDL_PixelFormat* f = win->format;
  if (full) {
    // Black bars round the picture where the window is not 4:3.
    const SDL_Rect bars[4] = {{0, 0, win->w, dst.y},
                              {0, dst.y + dst.h, win->w, win->h - dst.y - dst.h},
                              {0, dst.y, dst.x, dst.h},
                              {dst.x + dst.w, dst.y, win->w - dst.x - dst.w, dst.h}};
    for (const SDL_Rect& r : bars)
      if (r.w > 0 && r.h > 0) SDL_FillRect(win, &r, SDL_MapRGB(f, 0, 0, 0));
  }
  const bool plainXrgb = f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF;
  const std::vector<PixelRect> drawn =
      ScaleFrame(rgb, width, height, rowsChanged, full, PixelRect{dst.x, dst.y, dst.w, dst.h}, s_->srcX,
                 WindowPixels{static_cast<std::uint8_t*>(win->pixels), win->pitch},
                 plainXrgb ? nullptr : MapPixel, f);
  std::vector<SDL_Rect>& bands = s_->bands;
  bands.clear();
  for (const PixelRect& r : drawn) bands.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
  if (SDL_MUSTLOCK(win)) SDL_UnlockSurface(win);
  if (full) {
    SDL_UpdateWindowSurface(s_->window);
  } else if (!bands.empty()) {
    SDL_UpdateWindowSurfaceRects(s_->window, bands.data(), static_cast<int>(bands.size()));
  }
  s_->fullRedraw = false;
}

bool SdlDevice::PointerOverPicture(int& fx, int& fy) {
  if (SDL_GetMouseFocus() != s_->window) return false;
  int wx = 0, wy = 0, ww = 0, wh = 0;
  SDL_GetMouseState(&wx, &wy);
  WindowSize(ww, wh);
  const SDL_Rect r = SdlPictureRect(ww, wh);
  if (r.w <= 0 || r.h <= 0 || wx < r.x || wy < r.y || wx >= r.x + r.w || wy >= r.y + r.h) return false;
  // Window points to frame pixels.
  fx = std::clamp(static_cast<int>(static_cast<long>(wx - r.x) * s_->frameW / r.w), 0, s_->frameW - 1);
  fy = std::clamp(static_cast<int>(static_cast<long>(wy - r.y) * s_->frameH / r.h), 0, s_->frameH - 1);
  return true;
}

bool SdlDevice::PointerInside(int& fx, int& fy) {
  return SDL_GetKeyboardFocus() == s_->window && PointerOverPicture(fx, fy);
}

void SdlDevice::TakePointer(InputQueue& queue) {
  int fx = 0, fy = 0;
  queue.mouseInside = PointerInside(fx, fy);
  if (!queue.mouseInside) {
    queue.mouseButtons = 0;
    return;
  }
  const Uint32 b = SDL_GetMouseState(nullptr, nullptr);
  queue.mouseX = fx;
  queue.mouseY = fy;
  queue.mouseButtons = ((b & SDL_BUTTON_LMASK) ? 1 : 0) | ((b & SDL_BUTTON_RMASK) ? 2 : 0) |
                       ((b & SDL_BUTTON_MMASK) ? 4 : 0);
  s_->mouseKnown = true;
}

void SdlDevice::ReadMouse(InputQueue& queue) {
  SDL_PumpEvents();
  TakePointer(queue);
  if (queue.mouseInside || s_->mouseKnown) return;
  // At the start the window may not have the input focus yet: a pointer
  // resting over the picture is still where the cursor starts. Elsewhere the
  // cursor starts in the middle of the screen, as a mouse driver's reset
  // puts it.
  int fx = 0, fy = 0;
  if (PointerOverPicture(fx, fy)) {
    queue.mouseX = fx;
    queue.mouseY = fy;
  } else {
    queue.mouseX = s_->frameW / 2;
    queue.mouseY = s_->frameH / 2;
  }
}

void SdlDevice::WaitInput(InputQueue& queue, int timeoutMs) {
  if (s_->gone || s_->x11.Gone()) {
    s_->gone = true;
    throw InputClosed{"closed"};
  }
  if (s_->audio && timeoutMs > 0) {
    // Wake up to close the sound device when the beep is over.
    const Uint64 now = SDL_GetTicks64();
    const int left = s_->beepEndMs > now ? static_cast<int>(s_->beepEndMs - now) : 0;
    timeoutMs = std::max(1, std::min(timeoutMs, left + 1));
  }
  SDL_Event e;
  const bool any = (timeoutMs > 0 ? SDL_WaitEventTimeout(&e, timeoutMs) : SDL_PollEvent(&e)) != 0;
  if (s_->audio) CloseAudioWhenDone();
  if (!any) return;
  do {
    switch (e.type) {
      case SDL_QUIT:
        throw InputClosed{"closed"};
      case SDL_SYSWMEVENT:
        if (s_->x11.GoneBy(e)) {
          s_->gone = true;
          throw InputClosed{"closed"};
        }
        break;
      case SDL_KEYDOWN: {
        const SDL_Keysym& k = e.key.keysym;
        if ((k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER) && (k.mod & KMOD_ALT)) {
          ToggleFullscreen();
          queue.redrawAll = true;
          break;
        }
        std::string code = KeyCode(k);
        if (!code.empty()) queue.keys.push_back(code);
        break;
      }
      case SDL_TEXTINPUT: {
        bool ok = true;
        std::string bytes = Utf8ToCp437(e.text.text, &ok);
        for (char c : bytes) {
          if (c == '?' && !ok && std::string(e.text.text).find('?') == std::string::npos) continue;
          queue.keys.push_back(std::string(1, c));
        }
        break;
      }
      case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        TakePointer(queue);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            s_->fullRedraw = true;
            queue.redrawAll = true;
            break;
          case SDL_WINDOWEVENT_ENTER:
          case SDL_WINDOWEVENT_LEAVE:
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_FOCUS_LOST:
            TakePointer(queue);
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  } while (SDL_PollEvent(&e));
  if (s_->x11.Gone()) {
    s_->gone = true;
    throw InputClosed{"closed"};
  }
}

void SdlDevice::ToggleFullscreen() {
  s_->fullscreen = !s_->fullscreen;
  s_->fullRedraw = true;
  if (s_->fullscreen && s_->x11.Active() && !s_->x11.HasWindowManager()) {
    // Without a window manager nobody makes a window full screen: it covers
    // the screen by its own place and size, and gets them back after.
    SDL_GetWindowPosition(s_->window, &s_->windowed.x, &s_->windowed.y);
    SDL_GetWindowSize(s_->window, &s_->windowed.w, &s_->windowed.h);
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(s_->window)), &screen) != 0) return;
    SDL_SetWindowPosition(s_->window, screen.x, screen.y);
    SDL_SetWindowSize(s_->window, screen.w, screen.h);
    s_->coveredScreen = true;
    return;
  }
  if (!s_->fullscreen && s_->coveredScreen) {
    s_->coveredScreen = false;
    SDL_SetWindowSize(s_->window, s_->windowed.w, s_->windowed.h);
    SDL_SetWindowPosition(s_->window, s_->windowed.x, s_->windowed.y);
    return;
  }
  SDL_SetWindowFullscreen(s_->window, s_->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlDevice::DropPendingKeys() {
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
}

void SdlDevice::SetMousePosition(int x, int y) {
  // The pointer is moved only where it already is over the picture of the
  // focused window: elsewhere it belongs to the rest of the desktop.
  int fx = 0, fy = 0;
  if (s_->gone || !PointerInside(fx, fy)) return;
  int ww = 0, wh = 0;
  WindowSize(ww, wh);
  const SDL_Rect r = SdlPictureRect(ww, wh);
  const int px = r.x + static_cast<int>((x + 0.5) * r.w / s_->frameW);
  const int py = r.y + static_cast<int>((y + 0.5) * r.h / s_->frameH);
  SDL_WarpMouseInWindow(s_->window, px, py);
}

void SdlDevice::ShowMouseCursor(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

ClockReading SdlDevice::Clock() { return SystemClock(); }

void SdlDevice::Beep() {
  if (!OpenAudio()) return;  // no sound device: the beep is simply not heard
  std::vector<std::int16_t> samples;
  BeepSamples(samples, kAudioRate);
  SDL_QueueAudio(s_->audio, samples.data(), static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
  const Uint64 queuedMs = SDL_GetQueuedAudioSize(s_->audio) * 1000ULL / (kAudioRate * sizeof(std::int16_t));
  s_->beepEndMs = SDL_GetTicks64() + queuedMs + kBeepTailMs;
}

bool SdlDevice::OpenAudio() {
  if (s_->audio) return true;
  if (s_->audioFailed) return false;
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    s_->audioFailed = true;
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kAudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  s_->audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!s_->audio) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s_->audioFailed = true;
    return false;
  }
  SDL_PauseAudioDevice(s_->audio, 0);
  return true;
}

void SdlDevice::CloseAudioWhenDone() {
  if (SDL_GetQueuedAudioSize(s_->audio) > 0 || SDL_GetTicks64() < s_->beepEndMs) return;
  CloseAudio();
}

void SdlDevice::CloseAudio() {
  if (!s_->audio) return;
  QuietStderr quiet;
  SDL_CloseAudioDevice(s_->audio);
  s_->audio = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlDevice::StartProgram(const std::string& name, const std::string& path) {
  // The window goes with the program; the next one opens its own.
  CloseAudio();
  s_->x11.Close();
  if (s_->window) SDL_DestroyWindow(s_->window);
  s_->window = nullptr;
  SDL_Quit();
  std::fflush(nullptr);
  // The next program of the chain takes over this one's directory lock.
  HandOverDirectoryLock();
  char* argv[] = {const_cast<char*>(name.c_str()), nullptr};
  execv(path.c_str(), argv);
  std::fprintf(stderr, "%s: cannot start %s\n", s_->name.c_str(), path.c_str());
  std::_Exit(1);
}

std::string SdlDevice::ProgramDirectory() { return ExecutableDirectory(); }

int RunOnWindow(const std::string& name, const std::string& role, int (*program)(Pc&), PrinterPort* printer) {
  SdlDevice device(name, role);
  Pc pc(device);
  pc.ConnectPrinter(printer);
  RunResult r = RunProgram(pc, program);
  switch (r.end) {
    case RunEnd::kExit: return r.exitCode;
    case RunEnd::kError:
    case RunEnd::kStopped:
    case RunEnd::kBusy: return 1;
    default: return 0;
  }
}

}  // namespace hz
