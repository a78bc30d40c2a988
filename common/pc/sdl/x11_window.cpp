#include "common/pc/sdl/x11_window.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <atomic>
#include <vector>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(HZ_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#define HZ_X11 1
#endif

namespace hz {

#ifdef HZ_X11

namespace {

// The X library reports errors through one process-wide handler, so what
// the handler looks for and what it found live here rather than in a window.
std::atomic<unsigned long> watched{0};
std::atomic<bool> gone{false};
std::atomic<int> shmOpcode{-1};
std::atomic<bool> shmFailed{false};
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
  if (error->request_code == shmOpcode.load()) {  // no shared memory with this server
    shmFailed = true;
    return 0;
  }
  // Any other error goes to the handler that was there (the X library's own
  // reports it and ends the process).
  return previous ? previous(display, error) : 0;
}

constexpr int kBandLines = 200;  // window lines the image holds

}  // namespace

struct X11Window::State {
  Display* display = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  bool draws = false;  // 32-bit true-colour pixels: drawn here
  bool plain = false;  // and laid out as 0xRRGGBB
  int redShift = 16, greenShift = 8, blueShift = 0;
  int width = 0, height = 0;  // the window, as last asked
  // The image lines are put from: shared memory, or memory of our own.
  XImage* image = nullptr;
  XShmSegmentInfo shm{};
  bool shared = false;
  std::vector<std::uint32_t> own;
  int imageWidth = 0;
  int used = 0;  // image lines holding lines put since the last sync
  // The band being gathered: window place and lines in the image.
  int bandX = 0, bandY = 0, bandWidth = 0, bandStart = 0, bandLines = 0;

  void FreeImage() {
    if (!image) return;
    if (shared) {
      XShmDetach(display, &shm);
      XSync(display, False);
      shmdt(shm.shmaddr);
    }
    image->data = nullptr;  // the memory is not the X library's to free
    XDestroyImage(image);
    image = nullptr;
    shared = false;
    own.clear();
    own.shrink_to_fit();
  }

  bool MakeImage(int w) {
    FreeImage();
    imageWidth = w;
    if (shmOpcode.load() >= 0 && !shmFailed) {
      image = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &shm,
                              static_cast<unsigned>(w), kBandLines);
      if (image) {
        shm.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * kBandLines,
                           IPC_CREAT | 0600);
        void* at = shm.shmid >= 0 ? shmat(shm.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
        if (at != reinterpret_cast<void*>(-1)) {
          shm.shmaddr = image->data = static_cast<char*>(at);
          shm.readOnly = False;
          XShmAttach(display, &shm);
          XSync(display, False);
          shmctl(shm.shmid, IPC_RMID, nullptr);  // gone once both sides let go
          if (!shmFailed) {
            shared = true;
            return true;
          }
          shmdt(at);
        } else if (shm.shmid >= 0) {
          shmctl(shm.shmid, IPC_RMID, nullptr);
        }
        image->data = nullptr;
        XDestroyImage(image);
        image = nullptr;
      }
    }
    own.assign(static_cast<std::size_t>(w) * kBandLines, 0);
    image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                         reinterpret_cast<char*>(own.data()), static_cast<unsigned>(w), kBandLines, 32,
                         w * 4);
    return image != nullptr;
  }

  std::uint32_t* ImageLine(int line) {
    return reinterpret_cast<std::uint32_t*>(image->data + static_cast<std::size_t>(line) * image->bytes_per_line);
  }

  void PutBand() {
    if (bandLines == 0) return;
    if (!plain) {
      for (int l = bandStart; l < bandStart + bandLines; ++l) {
        std::uint32_t* p = ImageLine(l);
        for (int x = 0; x < bandWidth; ++x) {
          const std::uint32_t v = p[x];
          p[x] = (((v >> 16) & 0xFF) << redShift) | (((v >> 8) & 0xFF) << greenShift) | ((v & 0xFF) << blueShift);
        }
      }
    }
    if (shared) {
      XShmPutImage(display, window, gc, image, 0, bandStart, bandX, bandY, static_cast<unsigned>(bandWidth),
                   static_cast<unsigned>(bandLines), False);
    } else {
      XPutImage(display, window, gc, image, 0, bandStart, bandX, bandY, static_cast<unsigned>(bandWidth),
                static_cast<unsigned>(bandLines));
    }
    used = bandStart + bandLines;
    bandLines = 0;
  }

  // The server reads shared memory while it carries the request out: wait
  // for it before the lines are written again.
  void Sync() {
    if (shared && used > 0) XSync(display, False);
    used = 0;
  }
};

X11Window::X11Window() : s_(std::make_unique<State>()) {}

X11Window::~X11Window() { Close(); }

void X11Window::Close() {
  State& s = *s_;
  if (!s.display) return;
  s.FreeImage();
  if (s.gc) XFreeGC(s.display, s.gc);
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
  s.visual = a.visual;
  s.depth = a.depth;
  s.width = a.width;
  s.height = a.height;
  XVisualInfo want{};
  want.visualid = XVisualIDFromVisual(a.visual);
  int n = 0;
  XVisualInfo* vi = XGetVisualInfo(s.display, VisualIDMask, &want, &n);
  // Colours straight in the pixel (what SDL's own drawing takes as well).
  const bool trueColour = vi && n > 0 && (vi->c_class == TrueColor || vi->c_class == DirectColor);
  if (vi) XFree(vi);
  // Pixels of 32 bits with 8 bits a colour; anything else is SDL's to draw.
  int formats = 0;
  XPixmapFormatValues* pf = XListPixmapFormats(s.display, &formats);
  int bits = 0;
  for (int i = 0; i < formats; ++i)
    if (pf[i].depth == a.depth) bits = pf[i].bits_per_pixel;
  if (pf) XFree(pf);
  auto shiftOf = [](unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
      mask >>= 1;
      ++shift;
    }
    return mask == 0xFF ? shift : -1;
  };
  s.redShift = shiftOf(a.visual->red_mask);
  s.greenShift = shiftOf(a.visual->green_mask);
  s.blueShift = shiftOf(a.visual->blue_mask);
  const bool eightBits = s.redShift >= 0 && s.greenShift >= 0 && s.blueShift >= 0;
  if (!trueColour || bits != 32 || !eightBits) return true;
  int major = 0, event = 0, error = 0;
  if (XShmQueryExtension(s.display) && XQueryExtension(s.display, "MIT-SHM", &major, &event, &error))
    shmOpcode = major;
  s.gc = XCreateGC(s.display, s.window, 0, nullptr);
  s.draws = s.gc != nullptr && s.MakeImage(std::max(a.width, 640));
  if (s.draws) {
    s.plain = s.redShift == 16 && s.greenShift == 8 && s.blueShift == 0 && s.image->byte_order == LSBFirst &&
              SDL_BYTEORDER == SDL_LIL_ENDIAN;
  }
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
    const Window wm = *reinterpret_cast<Window*>(data);
    XWindowAttributes a;
    found = XGetWindowAttributes(s.display, wm, &a) != 0;
    XSync(s.display, False);
    found = found && !probeFailed;
  }
  probing = false;
  if (data) XFree(data);
  return found;
}

std::uint32_t* X11Window::Line(int y, int x, int width) {
  State& s = *s_;
  const bool follows = s.bandLines > 0 && y == s.bandY + s.bandLines && x == s.bandX && width == s.bandWidth &&
                       s.bandStart + s.bandLines < kBandLines;
  if (!follows) {
    s.PutBand();
    if (width > s.imageWidth) {
      s.Sync();
      if (!s.MakeImage(width)) {
        s.draws = false;
        return nullptr;
      }
    }
    if (s.used >= kBandLines) s.Sync();
    s.bandX = x;
    s.bandY = y;
    s.bandWidth = width;
    s.bandStart = s.used;
  }
  return s.ImageLine(s.bandStart + s.bandLines++);
}

void X11Window::Fill(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  XSetForeground(s_->display, s_->gc, 0);
  XFillRectangle(s_->display, s_->window, s_->gc, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
}

void X11Window::Flush() {
  s_->PutBand();
  s_->Sync();
  XFlush(s_->display);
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
std::uint32_t* X11Window::Line(int, int, int) { return nullptr; }
void X11Window::Fill(int, int, int, int) {}
void X11Window::Flush() {}

#endif

}  // namespace hz
