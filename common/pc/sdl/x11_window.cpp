#include "common/pc/sdl/x11_window.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <atomic>
#include <vector>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(HZ_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrender.h>
#define HZ_X11 1
#endif

namespace hz {

#ifdef HZ_X11

namespace {

// The X library reports errors through one process-wide handler, so what
// the handler looks for and what it found live here rather than in a window.
std::atomic<unsigned long> watched{0};
std::atomic<bool> gone{false};
std::atomic<bool> probing{false};
std::atomic<bool> probeFailed{false};
XErrorHandler previous = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
  if (probing) {
    probeFailed = true;
    return 0;
  }
  const unsigned long w = watched.load();
  if (w != 0 && error->resourceid == w &&
      (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    gone = true;
    return 0;
  }
  // A message to another client's window that has gone meanwhile (the
  // window manager's, while it restarts or a window closes) is no fault of
  // this program: the X library's own handler would end the process for it.
  if (error->request_code == X_SendEvent && error->error_code == BadWindow) return 0;
  // Any other error goes to the handler that was there (the X library's own
  // reports it and ends the process).
  return previous ? previous(display, error) : 0;
}

}  // namespace

struct X11Window::State {
  Display* display = nullptr;
  Window window = 0;
  int width = 0, height = 0;  // the window, as the server last reported it
  bool draws = false;         // the picture is drawn here (the RENDER extension is there)
  GC gc = nullptr;
  Picture target = 0;         // the window
  XRenderPictFormat* frameFormat = nullptr;  // 32-bit pixels 0x00RRGGBB
  // The frame, kept by the server at its own size, and the scale it is
  // shown at.
  Pixmap frame = 0;
  Picture framePicture = 0;
  GC frameGc = nullptr;
  int frameW = 0, frameH = 0;
  SDL_Rect shown{0, 0, 0, 0};

  void FreeFrame() {
    if (framePicture) XRenderFreePicture(display, framePicture);
    if (frameGc) XFreeGC(display, frameGc);
    if (frame) XFreePixmap(display, frame);
    framePicture = 0;
    frameGc = nullptr;
    frame = 0;
    frameW = frameH = 0;
  }

  void MakeFrame(int w, int h) {
    FreeFrame();
    frame = XCreatePixmap(display, window, static_cast<unsigned>(w), static_cast<unsigned>(h), 24);
    frameGc = XCreateGC(display, frame, 0, nullptr);
    framePicture = XRenderCreatePicture(display, frame, frameFormat, 0, nullptr);
    // Every window pixel shows the frame pixel its centre falls on.
    XRenderSetPictureFilter(display, framePicture, FilterNearest, nullptr, 0);
    frameW = w;
    frameH = h;
    shown = SDL_Rect{0, 0, 0, 0};
  }

  // Frame rows y1 to y2 of the 0xRRGGBB pixels to the server's copy.
  void SendRows(const std::uint32_t* rgb, int y1, int y2) {
    const int rows = y2 - y1 + 1;
    const std::uint32_t* data = rgb + static_cast<std::size_t>(y1) * frameW;
    XImage image{};
    image.width = frameW;
    image.height = rows;
    image.format = ZPixmap;
    image.byte_order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = 24;
    image.bits_per_pixel = 32;
    image.bytes_per_line = frameW * 4;
    image.red_mask = 0xFF0000;
    image.green_mask = 0xFF00;
    image.blue_mask = 0xFF;
    image.data = const_cast<char*>(reinterpret_cast<const char*>(data));
    if (!XInitImage(&image)) return;
    XPutImage(display, frame, frameGc, &image, 0, 0, 0, y1, static_cast<unsigned>(frameW),
              static_cast<unsigned>(rows));
  }

  // Shows the window lines from y1 to y2 (relative to the picture) scaled
  // from the frame.
  void Show(int y1, int y2) {
    y1 = std::max(y1, 0);
    y2 = std::min(y2, shown.h - 1);
    if (y1 > y2) return;
    XRenderComposite(display, PictOpSrc, framePicture, None, target, 0, y1, 0, 0, shown.x, shown.y + y1,
                     static_cast<unsigned>(shown.w), static_cast<unsigned>(y2 - y1 + 1));
  }
};

X11Window::X11Window() : s_(std::make_unique<State>()) {}

X11Window::~X11Window() { Close(); }

void X11Window::Close() {
  State& s = *s_;
  if (!s.display) return;
  if (!gone) {
    s.FreeFrame();
    if (s.target) XRenderFreePicture(s.display, s.target);
    if (s.gc) XFreeGC(s.display, s.gc);
  }
  s.target = 0;
  s.gc = nullptr;
  s.draws = false;
  s.display = nullptr;
  // The window stays watched: destroying a window that is gone already
  // must not end the process either.
}

bool X11Window::Open(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  State& s = *s_;
  s.display = info.info.x11.display;
  s.window = info.info.x11.window;
  watched = static_cast<unsigned long>(s.window);
  gone = false;
  XErrorHandler old = XSetErrorHandler(OnXError);
  if (old != OnXError) previous = old;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);

  XWindowAttributes a;
  if (!XGetWindowAttributes(s.display, s.window, &a)) return true;  // watched, drawn by SDL
  s.width = a.width;
  s.height = a.height;
  int event = 0, error = 0;
  if (!XRenderQueryExtension(s.display, &event, &error)) return true;
  XRenderPictFormat* windowFormat = XRenderFindVisualFormat(s.display, a.visual);
  s.frameFormat = XRenderFindStandardFormat(s.display, PictStandardRGB24);
  if (!windowFormat || !s.frameFormat) return true;
  s.target = XRenderCreatePicture(s.display, s.window, windowFormat, 0, nullptr);
  s.gc = XCreateGC(s.display, s.window, 0, nullptr);
  s.draws = s.target != 0 && s.gc != nullptr;
  return true;
}

bool X11Window::Active() const { return s_->draws && !gone; }

bool X11Window::Gone() const { return gone.load(); }

bool X11Window::GoneBy(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
    return gone.load();
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type == DestroyNotify && x.xdestroywindow.window == watched.load()) gone = true;
  if (x.type == ConfigureNotify && x.xconfigure.window == s_->window) {
    s_->width = x.xconfigure.width;
    s_->height = x.xconfigure.height;
  }
  return gone.load();
}

void X11Window::Size(int& width, int& height) {
  width = s_->width;
  height = s_->height;
}

bool X11Window::HasWindowManager() {
  State& s = *s_;
  if (!s.display) return false;
  const Atom check = XInternAtom(s.display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  probing = true;
  probeFailed = false;
  if (XGetWindowProperty(s.display, DefaultRootWindow(s.display), check, 0, 1, False, XA_WINDOW, &type, &format,
                         &count, &after, &data) == Success &&
      data && count == 1 && format == 32) {
    // A window manager that ended leaves the property behind: its window
    // must still be there.
    const Window wm = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
    XWindowAttributes a;
    found = XGetWindowAttributes(s.display, wm, &a) != 0;
    XSync(s.display, False);
    found = found && !probeFailed;
  }
  probing = false;
  if (data) XFree(data);
  return found;
}

void X11Window::Present(const std::vector<std::uint32_t>& rgb, int width, int height,
                        const std::vector<std::uint8_t>& rowsChanged, const SDL_Rect& picture, bool full) {
  State& s = *s_;
  if (!s.draws || picture.w <= 0 || picture.h <= 0) return;
  if (s.frameW != width || s.frameH != height) {
    s.MakeFrame(width, height);
    full = true;
  }
  if (full || picture.x != s.shown.x || picture.y != s.shown.y || picture.w != s.shown.w ||
      picture.h != s.shown.h) {
    full = true;
    s.shown = picture;
    XTransform scale{};
    scale.matrix[0][0] = XDoubleToFixed(static_cast<double>(width) / picture.w);
    scale.matrix[1][1] = XDoubleToFixed(static_cast<double>(height) / picture.h);
    scale.matrix[2][2] = XDoubleToFixed(1);
    XRenderSetPictureTransform(s.display, s.framePicture, &scale);
    // Black bars round the picture where the window is not 4:3.
    XSetForeground(s.display, s.gc, BlackPixel(s.display, DefaultScreen(s.display)));
    const SDL_Rect bars[4] = {{0, 0, s.width, picture.y},
                              {0, picture.y + picture.h, s.width, s.height - picture.y - picture.h},
                              {0, picture.y, picture.x, picture.h},
                              {picture.x + picture.w, picture.y, s.width - picture.x - picture.w, picture.h}};
    for (const SDL_Rect& r : bars)
      if (r.w > 0 && r.h > 0)
        XFillRectangle(s.display, s.window, s.gc, r.x, r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h));
  }
  // Runs of changed rows go to the server's copy, and the window lines they
  // cover (one more on each side, where the scale rounds either way) are
  // shown again.
  for (int y = 0; y < height;) {
    if (!full && !rowsChanged[static_cast<std::size_t>(y)]) {
      ++y;
      continue;
    }
    int end = y;
    while (end + 1 < height && (full || rowsChanged[static_cast<std::size_t>(end + 1)])) ++end;
    s.SendRows(rgb.data(), y, end);
    const int first = static_cast<int>(static_cast<long long>(y) * picture.h / height) - 1;
    const int last = static_cast<int>(static_cast<long long>(end + 1) * picture.h / height) + 1;
    s.Show(first, last);
    y = end + 1;
  }
  XFlush(s.display);
}

#else  // no X11: the device draws through SDL and nothing is watched

struct X11Window::State {};
X11Window::X11Window() : s_(std::make_unique<State>()) {}
X11Window::~X11Window() = default;
bool X11Window::Open(SDL_Window*) { return false; }
void X11Window::Close() {}
bool X11Window::Active() const { return false; }
bool X11Window::Gone() const { return false; }
bool X11Window::GoneBy(const SDL_Event&) { return false; }
void X11Window::Size(int& width, int& height) { width = height = 0; }
bool X11Window::HasWindowManager() { return true; }
void X11Window::Present(const std::vector<std::uint32_t>&, int, int, const std::vector<std::uint8_t>&,
                        const SDL_Rect&, bool) {}

#endif

}  // namespace hz
