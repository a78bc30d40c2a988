#include "common/pc/sdl/sdl_device.h"
#include "common/pc/keys.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <algorithm>
#include <memory>

#include "common/errors.h"
#include "common/pc/cp437.h"
#include "common/pc/headless/headless.h"
#include "common/pc/pc.h"
#include "common/pc/printer_port.h"
#include "common/pc/program.h"

namespace hz {

struct SdlDevice::State {
  SDL_Window* window = nullptr;
  bool fullRedraw = true;
  bool mouseKnown = false;  // the pointer's place has been read once
  int frameW = 640, frameH = 350;
  std::vector<std::uint32_t> lastFrame;
  bool fullscreen = false;
  SDL_AudioDeviceID audio = 0;
  std::unique_ptr<PrinterJob> job;
  std::string title;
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
    case SDLK_END: return key::Extended(key::kEnd);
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
      case SDLK_KP_1: return key::Extended(key::kEnd);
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
SDL_Rect PictureRect(int w, int h) {
  SDL_Rect rect;
  if (w * 3 > h * 4) {
    rect.h = h;
    rect.w = h * 4 / 3;
  } else {
    rect.w = w;
    rect.h = w * 3 / 4;
  }
  rect.x = (w - rect.w) / 2;
  rect.y = (h - rect.h) / 2;
  return rect;
}

void BeepCallbackFill(std::vector<std::int16_t>& samples, int rate) {
  // 500 Hz square wave for one clock tick (1 / 18.2 second).
  int n = static_cast<int>(rate / 18.2);
  samples.resize(static_cast<std::size_t>(n));
  int half = rate / 1000;  // half period of 500 Hz
  for (int i = 0; i < n; ++i) samples[static_cast<std::size_t>(i)] = ((i / half) % 2) ? 6000 : -6000;
}

}  // namespace

SdlDevice::SdlDevice(const std::string& title) : s_(std::make_unique<State>()) {
  s_->title = title;
  std::signal(SIGPIPE, SIG_IGN);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Without a display SDL would fall back to drawing off screen; a program
  // nobody can see is no use, so say so and stop.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy")) {
    std::fprintf(stderr, "%s: no display (SDL_VIDEODRIVER=%s); use hzplay to run without one\n",
                 title.c_str(), driver);
    std::exit(1);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "%s: cannot open a window: %s\n", title.c_str(), SDL_GetError());
    std::exit(1);
  }
  const char* used = SDL_GetCurrentVideoDriver();
  if (used && (std::string(used) == "offscreen" || std::string(used) == "dummy")) {
    std::fprintf(stderr, "%s: no display found\n", title.c_str());
    std::exit(1);
  }
  // Audio is set up on its own: a machine without sound still gets its window.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{}, have{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    s_->audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (s_->audio) SDL_PauseAudioDevice(s_->audio, 0);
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
  s_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE);
  if (!s_->window) {
    std::fprintf(stderr, "%s: cannot open a window: %s\n", title.c_str(), SDL_GetError());
    std::exit(1);
  }
  // Frames are drawn in software straight onto the window's surface
  // (framebuffer acceleration is off, so no GPU context is made).
  if (!SDL_GetWindowSurface(s_->window)) {
    std::fprintf(stderr, "%s: cannot draw in the window: %s\n", title.c_str(), SDL_GetError());
    std::exit(1);
  }
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
}

SdlDevice::~SdlDevice() {
  if (s_->window) SDL_DestroyWindow(s_->window);
  if (s_->audio) SDL_CloseAudioDevice(s_->audio);
  SDL_Quit();
}

void SdlDevice::Present(const std::vector<std::uint32_t>& rgb, int width, int height, bool) {
  // Only the rows that changed since the last frame go to the window (a
  // blinking cursor changes a few rows, a ticking clock one).
  int firstRow = 0, lastRow = height - 1;
  bool sameSize = s_->frameW == width && s_->frameH == height && s_->lastFrame.size() == rgb.size();
  if (sameSize && !s_->fullRedraw) {
    firstRow = height;
    lastRow = -1;
    for (int y = 0; y < height; ++y) {
      const std::uint32_t* a = &rgb[static_cast<std::size_t>(y) * width];
      const std::uint32_t* b = &s_->lastFrame[static_cast<std::size_t>(y) * width];
      if (!std::equal(a, a + width, b)) {
        firstRow = std::min(firstRow, y);
        lastRow = y;
      }
    }
    if (lastRow < 0) return;
  }
  s_->frameW = width;
  s_->frameH = height;
  s_->lastFrame = rgb;
  SDL_Surface* win = SDL_GetWindowSurface(s_->window);
  if (!win || win->format->BytesPerPixel != 4) return;
  SDL_Rect dst = PictureRect(win->w, win->h);
  bool full = s_->fullRedraw || !sameSize;
  if (SDL_MUSTLOCK(win)) SDL_LockSurface(win);
  if (full) SDL_FillRect(win, nullptr, SDL_MapRGB(win->format, 0, 0, 0));
  // Nearest-neighbour scaling by hand, so that a band of frame rows maps to
  // exactly the window lines the whole frame would give them.
  std::vector<int> srcX(static_cast<std::size_t>(dst.w));
  for (int x = 0; x < dst.w; ++x) srcX[static_cast<std::size_t>(x)] = static_cast<int>(static_cast<long>(x) * width / dst.w);
  const SDL_PixelFormat* f = win->format;
  bool plainXrgb = f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF;
  int bandTop = -1, bandBottom = -1;
  for (int y = 0; y < dst.h; ++y) {
    int sy = static_cast<int>(static_cast<long>(y) * height / dst.h);
    if (sy < firstRow || sy > lastRow) continue;
    if (bandTop < 0) bandTop = dst.y + y;
    bandBottom = dst.y + y;
    auto* line = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(win->pixels) +
                                                  static_cast<std::size_t>(dst.y + y) * win->pitch) + dst.x;
    const std::uint32_t* src = &s_->lastFrame[static_cast<std::size_t>(sy) * width];
    for (int x = 0; x < dst.w; ++x) {
      std::uint32_t p = src[srcX[static_cast<std::size_t>(x)]];
      line[x] = plainXrgb ? p : SDL_MapRGB(f, static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p));
    }
  }
  if (SDL_MUSTLOCK(win)) SDL_UnlockSurface(win);
  if (full) {
    SDL_UpdateWindowSurface(s_->window);
  } else if (bandTop >= 0) {
    SDL_Rect band{dst.x, bandTop, dst.w, bandBottom - bandTop + 1};
    SDL_UpdateWindowSurfaceRects(s_->window, &band, 1);
  }
  s_->fullRedraw = false;
}

void SdlDevice::ReadMouse(InputQueue& queue) {
  int wx = 0, wy = 0;
  Uint32 b = SDL_GetMouseState(&wx, &wy);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(s_->window, &ww, &wh);
  SDL_Rect r = PictureRect(ww, wh);
  if (r.w > 0 && r.h > 0) {
    // Window points to frame pixels.
    int fx = static_cast<int>(static_cast<long>(wx - r.x) * s_->frameW / r.w);
    int fy = static_cast<int>(static_cast<long>(wy - r.y) * s_->frameH / r.h);
    queue.mouseX = std::clamp(fx, 0, s_->frameW - 1);
    queue.mouseY = std::clamp(fy, 0, s_->frameH - 1);
  }
  queue.mouseButtons = ((b & SDL_BUTTON_LMASK) ? 1 : 0) | ((b & SDL_BUTTON_RMASK) ? 2 : 0) |
                       ((b & SDL_BUTTON_MMASK) ? 4 : 0);
  s_->mouseKnown = true;
}

void SdlDevice::WaitInput(InputQueue& queue, int timeoutMs) {
  if (!s_->mouseKnown && SDL_GetMouseFocus() == s_->window) ReadMouse(queue);
  SDL_Event e;
  if (!SDL_WaitEventTimeout(&e, timeoutMs)) return;
  do {
    switch (e.type) {
      case SDL_QUIT:
        throw InputClosed{"closed"};
      case SDL_KEYDOWN: {
        const SDL_Keysym& k = e.key.keysym;
        if ((k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER) && (k.mod & KMOD_ALT)) {
          s_->fullscreen = !s_->fullscreen;
          SDL_SetWindowFullscreen(s_->window, s_->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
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
        ReadMouse(queue);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          s_->fullRedraw = true;
          if (!s_->lastFrame.empty()) {
            std::vector<std::uint32_t> frame = s_->lastFrame;
            Present(frame, s_->frameW, s_->frameH, false);
          }
        }
        break;
      default:
        break;
    }
  } while (SDL_PollEvent(&e));
}

void SdlDevice::DropPendingKeys() {
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
}

void SdlDevice::SetMousePosition(int x, int y) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(s_->window, &ww, &wh);
  SDL_Rect r = PictureRect(ww, wh);
  int px = r.x + static_cast<int>((x + 0.5) * r.w / s_->frameW);
  int py = r.y + static_cast<int>((y + 0.5) * r.h / s_->frameH);
  if (SDL_GetKeyboardFocus() == s_->window || SDL_GetMouseFocus() == s_->window)
    SDL_WarpMouseInWindow(s_->window, px, py);
}

void SdlDevice::ShowMouseCursor(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

LocalTime SdlDevice::Now() { return SystemLocalTime(); }

void SdlDevice::Beep() {
  if (!s_->audio) return;  // no sound device: the beep is simply not heard
  std::vector<std::int16_t> samples;
  BeepCallbackFill(samples, 22050);
  SDL_QueueAudio(s_->audio, samples.data(), static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
}

void SdlDevice::PrinterOpen() {
  if (s_->job) s_->job->Close();
  s_->job = std::make_unique<PrinterJob>(ReadPrinterSetting());
}

void SdlDevice::PrinterWrite(std::string_view bytes) {
  if (!s_->job) PrinterOpen();
  s_->job->Write(bytes);
}

void SdlDevice::PrinterClose() {
  if (!s_->job) return;
  std::unique_ptr<PrinterJob> job = std::move(s_->job);
  job->Close();
}

void SdlDevice::StartProgram(const std::string& name, const std::string& path) {
  if (s_->job) {
    s_->job->Close();
    s_->job.reset();
  }
  // The window goes with the program; the next one opens its own.
  if (s_->window) SDL_DestroyWindow(s_->window);
  if (s_->audio) SDL_CloseAudioDevice(s_->audio);
  s_->window = nullptr;
  s_->audio = 0;
  SDL_Quit();
  std::fflush(nullptr);
  char* argv[] = {const_cast<char*>(name.c_str()), nullptr};
  execv(path.c_str(), argv);
  std::fprintf(stderr, "%s: cannot start %s\n", s_->title.c_str(), path.c_str());
  std::_Exit(1);
}

std::string SdlDevice::ProgramDirectory() { return ExecutableDirectory(); }

int RunOnWindow(const std::string& title, int (*program)(Pc&)) {
  SdlDevice device(title);
  Pc pc(device);
  RunResult r = RunProgram(pc, program);
  switch (r.end) {
    case RunEnd::kExit: return r.exitCode;
    case RunEnd::kError:
    case RunEnd::kStopped: return 1;
    default: return 0;
  }
}

}  // namespace hz
