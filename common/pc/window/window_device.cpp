#include "common/pc/window/window_device.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xrender.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "common/dir_lock.h"
#include "common/pc/errors.h"
#include "common/pc/frame_scale.h"
#include "common/pc/pc.h"
#include "common/pc/window/beep.h"
#include "common/pc/window/window_keys.h"
#include "common/program.h"

namespace hz {

namespace {

// The X library reports errors through one process-wide handler, so what
// the handler looks for and what it found live here rather than in the
// device.
std::atomic<unsigned long> watched{0};
std::atomic<bool> windowGone{false};
std::atomic<bool> probing{false};
std::atomic<bool> probeFailed{false};
XErrorHandler previous = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
  if (probing) {
    probeFailed = true;
    return 0;
  }
  // The window destroyed from outside (`xdotool windowclose`, a window
  // manager on its way out): the program ends as if it had been closed,
  // instead of the X library ending the process on the first error about it.
  const unsigned long w = watched.load();
  if (w != 0 && error->resourceid == w &&
      (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    windowGone = true;
    return 0;
  }
  // A message to another client's window that has gone meanwhile (the
  // window manager's, while it restarts or a window closes) is no fault of
  // this program.
  if (error->request_code == X_SendEvent && error->error_code == BadWindow) return 0;
  // Any other error goes to the handler that was there (the X library's own
  // reports it and ends the process).
  return previous ? previous(display, error) : 0;
}

// The X display, tried again for up to two seconds while one is named: an X
// server that is busy (a program of the chain starting while the one before
// it closes its window, a loaded desk) may refuse the first connection.
Display* OpenDisplay() {
  constexpr int kTries = 10;
  constexpr auto kPause = std::chrono::milliseconds(200);
  const char* named = std::getenv("DISPLAY");
  if (!named || !*named) return nullptr;
  for (int i = 0; i < kTries; ++i) {
    if (Display* d = XOpenDisplay(nullptr)) return d;
    std::this_thread::sleep_for(kPause);
  }
  return nullptr;
}

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

bool SameRect(const PixelRect& a, const PixelRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

struct WindowDevice::State {
  std::string name;  // the program's, for messages on standard error
  Display* display = nullptr;
  int screen = 0;
  Window root = 0;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  Atom wmProtocols = 0, wmDelete = 0, netWmPing = 0, netWmState = 0, netWmStateFullscreen = 0;
  XIM im = nullptr;
  XIC ic = nullptr;
  Cursor blank = 0, arrow = 0;

  int width = 0, height = 0;  // the window, as the server last reported it
  bool gone = false;          // destroyed or closed
  bool fullRedraw = true;     // the next presentation paints the whole window
  int frameW = 640, frameH = 350;  // the PC's frame, as presented last

  // The pointer: whether it is in the window, where (window pixels), its
  // buttons (bit 0 left, 1 right, 2 middle), and whether the window has the
  // input focus.
  bool pointerIn = false, focused = false, mouseKnown = false;
  int pointerX = 0, pointerY = 0;
  int buttons = 0;

  bool fullscreen = false;
  bool coveredScreen = false;
  Rect windowed;  // the window's place before it covered the screen itself

  // Drawing through RENDER: the window's picture, and the frame kept by the
  // server at its own size with the scale it is shown at.
  bool render = false;
  GC gc = nullptr;
  ::Picture target = 0;
  XRenderPictFormat* frameFormat = nullptr;  // 32-bit pixels 0x00RRGGBB
  Pixmap frame = 0;
  ::Picture framePicture = 0;
  GC frameGc = nullptr;
  int serverFrameW = 0, serverFrameH = 0;
  PixelRect shown;
  // Drawing in software where the server has no RENDER: the window's
  // pixels in the process, scaled by frame_scale.h.
  std::vector<std::uint32_t> canvas;
  int canvasW = 0, canvasH = 0;
  std::vector<int> srcX;

  Beeper beeper;

  bool Closed() const { return gone || windowGone.load(); }

  void FreeFrame() {
    if (framePicture) XRenderFreePicture(display, framePicture);
    if (frameGc) XFreeGC(display, frameGc);
    if (frame) XFreePixmap(display, frame);
    framePicture = 0;
    frameGc = nullptr;
    frame = 0;
    serverFrameW = serverFrameH = 0;
  }

  void MakeFrame(int w, int h) {
    FreeFrame();
    frame = XCreatePixmap(display, window, static_cast<unsigned>(w), static_cast<unsigned>(h), 24);
    frameGc = XCreateGC(display, frame, 0, nullptr);
    framePicture = XRenderCreatePicture(display, frame, frameFormat, 0, nullptr);
    // Every window pixel shows the frame pixel its centre falls on.
    XRenderSetPictureFilter(display, framePicture, FilterNearest, nullptr, 0);
    serverFrameW = w;
    serverFrameH = h;
    shown = PixelRect{};
  }

  // Pixels of 32 bits in the server's byte order, `stride` pixels a line,
  // as an image for XPutImage.
  static XImage Image(const std::uint32_t* data, int w, int h, int stride) {
    XImage image{};
    image.width = w;
    image.height = h;
    image.format = ZPixmap;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = 24;
    image.bits_per_pixel = 32;
    image.bytes_per_line = stride * 4;
    image.red_mask = 0xFF0000;
    image.green_mask = 0xFF00;
    image.blue_mask = 0xFF;
    image.data = const_cast<char*>(reinterpret_cast<const char*>(data));
    // The pixels are in this machine's byte order; the X library turns them
    // into the server's.
    const int one = 1;
    image.byte_order = *reinterpret_cast<const char*>(&one) ? LSBFirst : MSBFirst;
    image.bitmap_bit_order = image.byte_order;
    return image;
  }

  void PutImage(Drawable to, GC with, const std::uint32_t* data, int stride, int x, int y, int w, int h) {
    XImage image = Image(data, w, h, stride);
    if (!XInitImage(&image)) return;
    XPutImage(display, to, with, &image, 0, 0, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
  }

  void Bars(const PixelRect& picture) {
    XSetForeground(display, gc, BlackPixel(display, screen));
    const Rect bars[4] = {{0, 0, width, picture.y},
                          {0, picture.y + picture.h, width, height - picture.y - picture.h},
                          {0, picture.y, picture.x, picture.h},
                          {picture.x + picture.w, picture.y, width - picture.x - picture.w, picture.h}};
    for (const Rect& r : bars)
      if (r.w > 0 && r.h > 0)
        XFillRectangle(display, window, gc, r.x, r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h));
  }

  void PresentRender(const std::vector<std::uint32_t>& rgb, int w, int h, const std::vector<std::uint8_t>& rows,
                     const PixelRect& picture, bool full) {
    if (serverFrameW != w || serverFrameH != h) {
      MakeFrame(w, h);
      full = true;
    }
    if (full || !SameRect(picture, shown)) {
      full = true;
      shown = picture;
      XTransform scale{};
      scale.matrix[0][0] = XDoubleToFixed(static_cast<double>(w) / picture.w);
      scale.matrix[1][1] = XDoubleToFixed(static_cast<double>(h) / picture.h);
      scale.matrix[2][2] = XDoubleToFixed(1);
      XRenderSetPictureTransform(display, framePicture, &scale);
      Bars(picture);
    }
    // Runs of changed rows go to the server's copy, and the window lines they
    // cover (one more on each side, where the scale rounds either way) are
    // shown again.
    for (int y = 0; y < h;) {
      if (!full && !rows[static_cast<std::size_t>(y)]) {
        ++y;
        continue;
      }
      int end = y;
      while (end + 1 < h && (full || rows[static_cast<std::size_t>(end + 1)])) ++end;
      PutImage(frame, frameGc, rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w), w, 0, y, w,
               end - y + 1);
      const int first = std::max(static_cast<int>(static_cast<long long>(y) * picture.h / h) - 1, 0);
      const int last = std::min(static_cast<int>(static_cast<long long>(end + 1) * picture.h / h) + 1, picture.h - 1);
      if (first <= last)
        XRenderComposite(display, PictOpSrc, framePicture, None, target, 0, first, 0, 0, picture.x, picture.y + first,
                         static_cast<unsigned>(picture.w), static_cast<unsigned>(last - first + 1));
      y = end + 1;
    }
  }

  void PresentSoftware(const std::vector<std::uint32_t>& rgb, int w, int h, const std::vector<std::uint8_t>& rows,
                       const PixelRect& picture, bool full) {
    if (canvasW != width || canvasH != height) {
      canvasW = width;
      canvasH = height;
      canvas.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
      full = true;
    }
    if (full || static_cast<int>(srcX.size()) != picture.w) srcX = SourceIndex(w, picture.w);
    if (full) Bars(picture);
    const std::vector<PixelRect> bands =
        ScaleFrame(rgb, w, h, rows, full, picture, srcX,
                   WindowPixels{reinterpret_cast<std::uint8_t*>(canvas.data()), canvasW * 4});
    for (const PixelRect& b : bands)
      PutImage(window, gc, canvas.data() + static_cast<std::size_t>(b.y) * static_cast<std::size_t>(canvasW) + b.x,
               canvasW, b.x, b.y, b.w, b.h);
  }

  // Whether a window manager runs on the screen.
  bool HasWindowManager() {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    probing = true;
    probeFailed = false;
    if (XGetWindowProperty(display, root, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        data && count == 1 && format == 32) {
      // A window manager that ended leaves the property behind: its window
      // must still be there.
      const Window wm = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
      XWindowAttributes a;
      found = XGetWindowAttributes(display, wm, &a) != 0;
      XSync(display, False);
      found = found && !probeFailed;
    }
    probing = false;
    if (data) XFree(data);
    return found;
  }

  // The part of the screen windows may use: the window manager's work area,
  // else the whole screen.
  Rect UsableArea() {
    Rect r{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
    const Atom workArea = XInternAtom(display, "_NET_WORKAREA", True);
    if (workArea == None) return r;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, root, workArea, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32 && count >= 4) {
      const long* v = reinterpret_cast<const long*>(data);
      if (v[2] > 0 && v[3] > 0) r = Rect{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                                         static_cast<int>(v[3])};
    }
    if (data) XFree(data);
    return r;
  }

  void SetProperties(const std::string& title) {
    XStoreName(display, window, title.c_str());
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON_NAME", False), utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    // All five programs are one application to the desktop: one window
    // class, the one the desktop entry's StartupWMClass names.
    std::string className = "horizonet";
    XClassHint classHint{className.data(), className.data()};
    XSetClassHint(display, window, &classHint);
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(display, window, &hints);
    const long pid = static_cast<long>(getpid());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) {
      XTextProperty text{};
      char* hostName = host;
      if (XStringListToTextProperty(&hostName, 1, &text)) {
        XSetWMClientMachine(display, window, &text);
        XFree(text.value);
      }
    }
    const Atom normal = XInternAtom(display, "_NET_WM_WINDOW_TYPE_NORMAL", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&normal), 1);
    wmProtocols = XInternAtom(display, "WM_PROTOCOLS", False);
    wmDelete = XInternAtom(display, "WM_DELETE_WINDOW", False);
    netWmPing = XInternAtom(display, "_NET_WM_PING", False);
    Atom protocols[2] = {wmDelete, netWmPing};
    XSetWMProtocols(display, window, protocols, 2);
    netWmState = XInternAtom(display, "_NET_WM_STATE", False);
    netWmStateFullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  }

  // The keyboard's input method, so that dead keys and compose sequences
  // type what they do elsewhere on the desk; without one, keys are looked
  // up one by one.
  void OpenInputMethod(long& eventMask) {
    // The desk's locale chooses the input method and its compose table; the
    // program itself keeps the C locale it started with.
    const char* was = std::setlocale(LC_CTYPE, nullptr);
    const std::string before = was ? was : "C";
    std::setlocale(LC_CTYPE, "");
    if (!XSupportsLocale()) std::setlocale(LC_CTYPE, "C");
    XSetLocaleModifiers("");
    im = XOpenIM(display, nullptr, nullptr, nullptr);
    if (!im) {
      XSetLocaleModifiers("@im=none");
      im = XOpenIM(display, nullptr, nullptr, nullptr);
    }
    std::setlocale(LC_CTYPE, before.c_str());
    if (!im) return;
    ic = XCreateIC(im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, window, XNFocusWindow,
                   window, nullptr);
    if (!ic) return;
    unsigned long filter = 0;
    if (!XGetICValues(ic, XNFilterEvents, &filter, nullptr)) eventMask |= static_cast<long>(filter);
  }

  // Window pixels of the pointer to frame pixels, when it is over the
  // picture.
  bool PointerOverPicture(int& fx, int& fy) const {
    if (!pointerIn) return false;
    const PixelRect r = PictureRect(width, height);
    if (r.w <= 0 || r.h <= 0 || pointerX < r.x || pointerY < r.y || pointerX >= r.x + r.w ||
        pointerY >= r.y + r.h)
      return false;
    fx = std::clamp(static_cast<int>(static_cast<long>(pointerX - r.x) * frameW / r.w), 0, frameW - 1);
    fy = std::clamp(static_cast<int>(static_cast<long>(pointerY - r.y) * frameH / r.h), 0, frameH - 1);
    return true;
  }

  bool PointerInside(int& fx, int& fy) const { return focused && PointerOverPicture(fx, fy); }

  // Puts the pointer into the queue: its place and buttons while it is
  // inside, or only that it is not.
  void TakePointer(InputQueue& queue) {
    int fx = 0, fy = 0;
    queue.mouseInside = PointerInside(fx, fy);
    if (!queue.mouseInside) {
      queue.mouseButtons = 0;
      return;
    }
    queue.mouseX = fx;
    queue.mouseY = fy;
    queue.mouseButtons = buttons;
    mouseKnown = true;
  }

  static int ButtonsOf(unsigned state) {
    return ((state & Button1Mask) ? 1 : 0) | ((state & Button3Mask) ? 2 : 0) | ((state & Button2Mask) ? 4 : 0);
  }

  // The pointer's place (window pixels) and buttons as an event reports them.
  void PointerAt(int x, int y, unsigned state) {
    pointerX = x;
    pointerY = y;
    buttons = ButtonsOf(state);
  }

  static int ButtonBit(unsigned button) {
    switch (button) {
      case Button1: return 1;
      case Button3: return 2;
      case Button2: return 4;
      default: return 0;  // the wheel
    }
  }

  void ToggleFullscreen() {
    fullscreen = !fullscreen;
    fullRedraw = true;
    if (fullscreen && !HasWindowManager()) {
      // Without a window manager nobody makes a window full screen: it
      // covers the screen by its own place and size, and gets them back
      // after.
      Window child = 0;
      int x = 0, y = 0;
      XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
      windowed = Rect{x, y, width, height};
      XMoveResizeWindow(display, window, 0, 0, static_cast<unsigned>(DisplayWidth(display, screen)),
                        static_cast<unsigned>(DisplayHeight(display, screen)));
      coveredScreen = true;
      XFlush(display);
      return;
    }
    if (!fullscreen && coveredScreen) {
      coveredScreen = false;
      XMoveResizeWindow(display, window, windowed.x, windowed.y, static_cast<unsigned>(windowed.w),
                        static_cast<unsigned>(windowed.h));
      XFlush(display);
      return;
    }
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = netWmState;
    e.xclient.format = 32;
    e.xclient.data.l[0] = fullscreen ? 1 : 0;  // add, remove
    e.xclient.data.l[1] = static_cast<long>(netWmStateFullscreen);
    e.xclient.data.l[3] = 1;  // asked by a normal application
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(display);
  }

  void OnKeyPress(XKeyEvent& key, InputQueue& queue) {
    char buffer[64];
    std::vector<char> large;
    char* text = buffer;
    KeySym sym = NoSymbol;
    int length = 0;
    if (ic) {
      Status status = 0;
      length = Xutf8LookupString(ic, &key, buffer, sizeof buffer, &sym, &status);
      if (status == XBufferOverflow) {
        large.resize(static_cast<std::size_t>(length) + 1);
        text = large.data();
        length = Xutf8LookupString(ic, &key, text, length + 1, &sym, &status);
      }
      if (status != XLookupChars && status != XLookupBoth) length = 0;
      if (status != XLookupKeySym && status != XLookupBoth) sym = NoSymbol;
    } else {
      length = XLookupString(&key, buffer, sizeof buffer, &sym, nullptr);
      // Latin-1, as the X library's own lookup gives it, to UTF-8.
      std::string utf8;
      for (int i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(buffer[i]);
        if (c < 0x80) {
          utf8 += static_cast<char>(c);
        } else {
          utf8 += static_cast<char>(0xC0 | (c >> 6));
          utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
      }
      large.assign(utf8.begin(), utf8.end());
      text = large.data();
      length = static_cast<int>(large.size());
    }
    const bool ctrl = (key.state & ControlMask) != 0;
    const bool alt = (key.state & Mod1Mask) != 0;
    if ((sym == XK_Return || sym == XK_KP_Enter) && alt) {
      ToggleFullscreen();
      queue.redrawAll = true;
      return;
    }
    std::string code = sym != NoSymbol ? PcKeyCode(sym, ctrl, alt) : "";
    if (!code.empty()) {
      queue.keys.push_back(code);
      return;
    }
    if (length <= 0) return;
    for (char c : TypedBytes(std::string_view(text, static_cast<std::size_t>(length))))
      queue.keys.push_back(std::string(1, c));
  }

  // One event from the X server. Throws InputClosed when the window was
  // closed or destroyed.
  void Handle(XEvent& e, InputQueue& queue) {
    if (XFilterEvent(&e, None)) return;  // taken by the input method
    switch (e.type) {
      case KeyPress:
        if (e.xkey.window == window) OnKeyPress(e.xkey, queue);
        break;
      case ButtonPress:
      case ButtonRelease:
        if (e.xbutton.window != window) break;
        PointerAt(e.xbutton.x, e.xbutton.y, e.xbutton.state);
        if (e.type == ButtonPress) {
          buttons |= ButtonBit(e.xbutton.button);
        } else {
          buttons &= ~ButtonBit(e.xbutton.button);
        }
        TakePointer(queue);
        break;
      case MotionNotify:
        if (e.xmotion.window != window) break;
        PointerAt(e.xmotion.x, e.xmotion.y, e.xmotion.state);
        TakePointer(queue);
        break;
      case EnterNotify:
      case LeaveNotify:
        if (e.xcrossing.window != window) break;
        // A grab taken or given back (a window manager's move, a global
        // hot key) neither brings the pointer in nor takes it out.
        if (e.xcrossing.mode == NotifyGrab || e.xcrossing.mode == NotifyUngrab) break;
        if (e.type == LeaveNotify && e.xcrossing.detail == NotifyInferior) break;
        pointerIn = e.type == EnterNotify;
        PointerAt(e.xcrossing.x, e.xcrossing.y, e.xcrossing.state);
        TakePointer(queue);
        break;
      case FocusIn:
      case FocusOut:
        if (e.xfocus.window != window) break;
        if (e.xfocus.mode == NotifyGrab || e.xfocus.mode == NotifyUngrab) break;
        if (e.xfocus.detail == NotifyInferior || e.xfocus.detail == NotifyPointer) break;
        focused = e.type == FocusIn;
        if (ic) {
          if (focused) {
            XSetICFocus(ic);
          } else {
            XUnsetICFocus(ic);
          }
        }
        TakePointer(queue);
        break;
      case Expose:
        if (e.xexpose.window == window && e.xexpose.count == 0) {
          fullRedraw = true;
          queue.redrawAll = true;
        }
        break;
      case ConfigureNotify:
        if (e.xconfigure.window != window) break;
        if (e.xconfigure.width != width || e.xconfigure.height != height) {
          width = e.xconfigure.width;
          height = e.xconfigure.height;
          fullRedraw = true;
          queue.redrawAll = true;
        }
        break;
      case DestroyNotify:
        if (e.xdestroywindow.window == window) {
          gone = true;
          throw InputClosed{"closed"};
        }
        break;
      case MappingNotify:
        // A changed keyboard map (xdotool types a character the layout
        // lacks through a spare key it maps for the moment).
        XRefreshKeyboardMapping(&e.xmapping);
        break;
      case ClientMessage:
        if (e.xclient.message_type != wmProtocols || e.xclient.format != 32) break;
        if (static_cast<Atom>(e.xclient.data.l[0]) == wmDelete) throw InputClosed{"closed"};
        if (static_cast<Atom>(e.xclient.data.l[0]) == netWmPing) {
          // The window manager asks whether the program still answers.
          XEvent reply = e;
          reply.xclient.window = root;
          XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &reply);
          XFlush(display);
        }
        break;
      default:
        break;
    }
  }

  // Waits (up to two seconds) until the window is on the screen, so that
  // the program starts drawing in, and other clients find, a window that
  // can take the focus. A window manager maps it when it has framed it.
  void WaitMapped() {
    constexpr int kWaitMs = 2000;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    auto isMap = [](Display*, XEvent* e, XPointer w) -> Bool {
      return e->type == MapNotify && e->xmap.window == *reinterpret_cast<Window*>(w);
    };
    XFlush(display);
    for (;;) {
      XEvent e;
      if (XCheckIfEvent(display, &e, isMap, reinterpret_cast<XPointer>(&window))) return;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0 || windowGone.load()) return;
      pollfd p{ConnectionNumber(display), POLLIN, 0};
      poll(&p, 1, static_cast<int>(left.count()));
    }
  }

  // Every event the X server has sent.
  void HandlePending(InputQueue& queue) {
    while (!Closed() && XPending(display) > 0) {
      XEvent e;
      XNextEvent(display, &e);
      Handle(e, queue);
    }
    if (Closed()) {
      gone = true;
      throw InputClosed{"closed"};
    }
  }
};

std::string WindowTitle(const std::string& role) { return role.empty() ? "Horizonet" : "Horizonet - " + role; }

WindowDevice::WindowDevice(const std::string& name, const std::string& role) : s_(std::make_unique<State>()) {
  State& s = *s_;
  s.name = name;
  std::signal(SIGPIPE, SIG_IGN);
  s.display = OpenDisplay();
  if (!s.display) {
    const char* named = std::getenv("DISPLAY");
    if (!named || !*named) {
      std::fprintf(stderr, "%s: cannot open a window: no display (DISPLAY is not set); use hzplay to run without one\n",
                   name.c_str());
    } else {
      std::fprintf(stderr, "%s: cannot open a window: the X display %s does not answer\n", name.c_str(), named);
    }
    std::exit(1);
  }
  XErrorHandler old = XSetErrorHandler(OnXError);
  if (old != OnXError) previous = old;
  s.screen = DefaultScreen(s.display);
  s.root = RootWindow(s.display, s.screen);
  s.visual = DefaultVisual(s.display, s.screen);
  s.depth = DefaultDepth(s.display, s.screen);
  if (s.visual->c_class != TrueColor || s.depth < 24) {
    std::fprintf(stderr, "%s: cannot draw in the window: the display has no 24-bit colour\n", name.c_str());
    std::exit(1);
  }

  // Open at twice the frame where that fits the usable area, in the 4:3
  // shape, in its middle.
  const Rect usable = s.UsableArea();
  int w = 1280, h = 960;
  while ((w > usable.w || h > usable.h) && w > 640) {
    w -= 160;
    h -= 120;
  }
  if (w > usable.w || h > usable.h) {
    w = 640;
    h = 480;
  }
  const int x = usable.x + std::max(0, (usable.w - w) / 2);
  const int y = usable.y + std::max(0, (usable.h - h) / 2);

  long eventMask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                   EnterWindowMask | LeaveWindowMask | FocusChangeMask | StructureNotifyMask | ExposureMask;
  XSetWindowAttributes attributes{};
  attributes.background_pixel = BlackPixel(s.display, s.screen);
  attributes.border_pixel = 0;
  attributes.event_mask = eventMask;
  s.window = XCreateWindow(s.display, s.root, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), 0, s.depth,
                           InputOutput, s.visual, CWBackPixel | CWBorderPixel | CWEventMask, &attributes);
  if (!s.window) {
    std::fprintf(stderr, "%s: cannot open a window\n", name.c_str());
    std::exit(1);
  }
  watched = static_cast<unsigned long>(s.window);
  windowGone = false;
  s.width = w;
  s.height = h;
  s.OpenInputMethod(eventMask);
  XSelectInput(s.display, s.window, eventMask);

  // The pointer is hidden over the window until a program shows the mouse
  // cursor.
  static const char none[1] = {0};
  Pixmap empty = XCreateBitmapFromData(s.display, s.window, none, 1, 1);
  XColor black{};
  s.blank = XCreatePixmapCursor(s.display, empty, empty, &black, &black, 0, 0);
  XFreePixmap(s.display, empty);
  s.arrow = XCreateFontCursor(s.display, XC_left_ptr);
  XDefineCursor(s.display, s.window, s.blank);

  s.gc = XCreateGC(s.display, s.window, 0, nullptr);
  int event = 0, error = 0;
  if (XRenderQueryExtension(s.display, &event, &error)) {
    XRenderPictFormat* windowFormat = XRenderFindVisualFormat(s.display, s.visual);
    s.frameFormat = XRenderFindStandardFormat(s.display, PictStandardRGB24);
    if (windowFormat && s.frameFormat) s.target = XRenderCreatePicture(s.display, s.window, windowFormat, 0, nullptr);
    s.render = s.target != 0;
  }
  // The window's names and hints last, right before it is mapped: other
  // clients that look for it by its title find it on the screen.
  s.SetProperties(WindowTitle(role));
  XSizeHints* size = XAllocSizeHints();
  if (size) {
    size->flags = USPosition | PSize | PMinSize;
    size->x = x;
    size->y = y;
    size->width = w;
    size->height = h;
    size->min_width = 160;
    size->min_height = 120;
    XSetWMNormalHints(s.display, s.window, size);
    XFree(size);
  }
  XMapWindow(s.display, s.window);
  s.WaitMapped();
}

WindowDevice::~WindowDevice() {
  State& s = *s_;
  s.beeper.Close();
  if (!s.display) return;
  // A window destroyed from outside is left alone.
  if (!s.Closed()) {
    s.FreeFrame();
    if (s.target) XRenderFreePicture(s.display, s.target);
    if (s.gc) XFreeGC(s.display, s.gc);
    if (s.ic) XDestroyIC(s.ic);
    XDestroyWindow(s.display, s.window);
  }
  if (s.im) XCloseIM(s.im);
  XCloseDisplay(s.display);
  s.display = nullptr;
}

void WindowDevice::Present(const std::vector<std::uint32_t>& rgb, int width, int height,
                           const std::vector<std::uint8_t>& rowsChanged, bool) {
  State& s = *s_;
  if (s.Closed()) return;
  const bool full = s.fullRedraw || s.frameW != width || s.frameH != height;
  s.frameW = width;
  s.frameH = height;
  const PixelRect picture = PictureRect(s.width, s.height);
  if (picture.w <= 0 || picture.h <= 0) return;
  if (s.render) {
    s.PresentRender(rgb, width, height, rowsChanged, picture, full);
  } else {
    s.PresentSoftware(rgb, width, height, rowsChanged, picture, full);
  }
  s.fullRedraw = false;
  XFlush(s.display);
}

void WindowDevice::ReadMouse(InputQueue& queue) {
  State& s = *s_;
  s.HandlePending(queue);
  s.TakePointer(queue);
  if (queue.mouseInside || s.mouseKnown) return;
  // At the start the window may not have the input focus yet: a pointer
  // resting over the picture is still where the cursor starts. Elsewhere the
  // cursor starts in the middle of the screen, as a mouse driver's reset
  // puts it.
  Window rootReturn = 0, child = 0;
  int rootX = 0, rootY = 0, wx = 0, wy = 0;
  unsigned mask = 0;
  int fx = 0, fy = 0;
  if (XQueryPointer(s.display, s.window, &rootReturn, &child, &rootX, &rootY, &wx, &wy, &mask) && wx >= 0 &&
      wy >= 0 && wx < s.width && wy < s.height) {
    s.pointerIn = true;
    s.pointerX = wx;
    s.pointerY = wy;
  }
  if (s.PointerOverPicture(fx, fy)) {
    queue.mouseX = fx;
    queue.mouseY = fy;
  } else {
    queue.mouseX = s.frameW / 2;
    queue.mouseY = s.frameH / 2;
  }
}

void WindowDevice::WaitInput(InputQueue& queue, int timeoutMs) {
  State& s = *s_;
  if (s.Closed()) {
    s.gone = true;
    throw InputClosed{"closed"};
  }
  if (s.beeper.Playing() && timeoutMs > 0) {
    // Wake up to close the sound device when the beep is over.
    timeoutMs = std::max(1, std::min(timeoutMs, s.beeper.MillisecondsLeft() + 1));
  }
  if (XPending(s.display) == 0 && timeoutMs > 0) {
    pollfd p{ConnectionNumber(s.display), POLLIN, 0};
    const int ready = poll(&p, 1, timeoutMs);
    if (ready < 0 && errno != EINTR) {
      std::fprintf(stderr, "%s: the connection to the X display failed: %s\n", s.name.c_str(), std::strerror(errno));
      throw InputClosed{"closed"};
    }
  }
  if (s.beeper.Playing()) s.beeper.CloseWhenDone();
  s.HandlePending(queue);
}

void WindowDevice::DropPendingKeys() {
  State& s = *s_;
  if (s.Closed()) return;
  XSync(s.display, False);
  XEvent e;
  while (XCheckWindowEvent(s.display, s.window, KeyPressMask | KeyReleaseMask, &e)) {
  }
}

void WindowDevice::SetMousePosition(int x, int y) {
  State& s = *s_;
  // The pointer is moved only where it already is over the picture of the
  // focused window: elsewhere it belongs to the rest of the desktop.
  int fx = 0, fy = 0;
  if (s.Closed() || !s.PointerInside(fx, fy)) return;
  const PixelRect r = PictureRect(s.width, s.height);
  const int px = r.x + static_cast<int>((x + 0.5) * r.w / s.frameW);
  const int py = r.y + static_cast<int>((y + 0.5) * r.h / s.frameH);
  XWarpPointer(s.display, None, s.window, 0, 0, 0, 0, px, py);
  XFlush(s.display);
  s.pointerX = px;
  s.pointerY = py;
}

void WindowDevice::ShowMouseCursor(bool shown) {
  State& s = *s_;
  if (s.Closed()) return;
  XDefineCursor(s.display, s.window, shown ? s.arrow : s.blank);
  XFlush(s.display);
}

ClockReading WindowDevice::Clock() { return SystemClock(); }

void WindowDevice::Beep() { s_->beeper.Beep(); }

void WindowDevice::StartProgram(const std::string& name, const std::string& path) {
  State& s = *s_;
  // The window goes with the program; the next one opens its own.
  s.beeper.Close();
  if (s.display) {
    if (!s.Closed() && s.window) XDestroyWindow(s.display, s.window);
    XCloseDisplay(s.display);
    s.display = nullptr;
  }
  std::fflush(nullptr);
  // The next program of the chain takes over this one's directory lock.
  HandOverDirectoryLock();
  char* argv[] = {const_cast<char*>(name.c_str()), nullptr};
  execv(path.c_str(), argv);
  std::fprintf(stderr, "%s: cannot start %s\n", s.name.c_str(), path.c_str());
  std::_Exit(1);
}

std::string WindowDevice::ProgramDirectory() { return ExecutableDirectory(); }

int RunOnWindow(const std::string& name, const std::string& role, int (*program)(Pc&), PrinterPort* printer) {
  WindowDevice device(name, role);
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
