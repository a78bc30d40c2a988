// window_frames: watches a program's window in a running X server and reports
// when it appeared and every picture it showed until it settled.
//
//   window_frames NAME START_NS [--timeout MS] [--quiet MS]
//                 [--first-band Y0 Y1] [--check-box X0 Y0 X1 Y1] [--ignore-band Y0 Y1]
//                 [--save DIR]
//
// NAME is the window's exact title; START_NS the moment the program was
// started (nanoseconds of the real-time clock, as `date +%s%N` prints it).
// The X server reports every drawing in the window (the DAMAGE extension), and
// the picture is read after each; each picture that differs from the one
// before is a frame (window lines of --ignore-band, a
// ticking clock for instance, are left out of the comparison). The picture has settled when it has
// not changed for --quiet milliseconds (default 400). Printed, in
// milliseconds after START_NS:
//   window T        the window is mapped
//   first T         the first frame that shows the settled picture's
//                   --first-band (window lines Y0 to Y1 as fractions of the
//                   height), or without that option the first frame that is
//                   not one colour
//   settled T       the last change before the quiet time
//   frames N        the number of frames seen
//   wrong N         frames from the first one on whose --check-box (a part
//                   of the window, as fractions of its width and height) is
//                   neither one colour nor what the settled picture shows
// With --save every frame is written to DIR as frame-N.ppm, to look at.
// Exit status 1 when the window did not appear or did not settle in
// --timeout milliseconds (default 20000).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

long long NowNs() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

[[maybe_unused]] void SleepMs(double ms) {
  timespec ts{0, static_cast<long>(ms * 1e6)};
  nanosleep(&ts, nullptr);
}

bool HasName(Display* d, Window w, const std::string& name) {
  char* n = nullptr;
  bool same = false;
  if (XFetchName(d, w, &n) && n) {
    same = name == n;
    XFree(n);
  }
  return same;
}

// The mapped window titled `name` anywhere under `w`, or 0.
Window Find(Display* d, Window w, const std::string& name) {
  if (HasName(d, w, name)) {
    XWindowAttributes a;
    if (XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) return w;
  }
  Window root, parent, *kids = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, w, &root, &parent, &kids, &n)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < n && !found; ++i) found = Find(d, kids[i], name);
  if (kids) XFree(kids);
  return found;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

struct Frame {
  long long ns = 0;
  std::uint64_t hash = 0;
  std::vector<std::uint32_t> first, check;  // the two bands
  std::vector<std::uint32_t> all;           // the whole picture, with --save
  bool uniform = false;
};

std::uint64_t Hash(const std::uint32_t* p, std::size_t n) {
  std::uint64_t h = 1469598103934665603ULL;
  for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ULL;
  return h;
}

bool Uniform(const std::vector<std::uint32_t>& v) {
  for (std::uint32_t p : v)
    if ((p & 0xFFFFFF) != (v[0] & 0xFFFFFF)) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: window_frames NAME START_NS [--timeout MS] [--quiet MS] "
                 "[--first-band Y0 Y1] [--check-band Y0 Y1]\n");
    return 2;
  }
  std::string name = argv[1];
  long long start = std::atoll(argv[2]);
  double timeoutMs = 20000, quietMs = 400;
  double fb0 = -1, fb1 = -1, cb0 = -1, cb1 = -1, cx0 = 0, cx1 = 1, ib0 = -1, ib1 = -1;
  std::string save;
  for (int i = 3; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--timeout" && i + 1 < argc) timeoutMs = std::atof(argv[++i]);
    else if (a == "--quiet" && i + 1 < argc) quietMs = std::atof(argv[++i]);
    else if (a == "--first-band" && i + 2 < argc) { fb0 = std::atof(argv[++i]); fb1 = std::atof(argv[++i]); }
    else if (a == "--check-box" && i + 4 < argc) {
      cx0 = std::atof(argv[++i]);
      cb0 = std::atof(argv[++i]);
      cx1 = std::atof(argv[++i]);
      cb1 = std::atof(argv[++i]);
    }
    else if (a == "--save" && i + 1 < argc) save = argv[++i];
    else if (a == "--ignore-band" && i + 2 < argc) { ib0 = std::atof(argv[++i]); ib1 = std::atof(argv[++i]); }
    else { std::fprintf(stderr, "window_frames: bad argument %s\n", a.c_str()); return 2; }
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) { std::fprintf(stderr, "window_frames: no display\n"); return 2; }
  XSetErrorHandler(IgnoreErrors);
  auto ms = [&](long long ns) { return static_cast<double>(ns - start) / 1e6; };
  long long deadline = start + static_cast<long long>(timeoutMs * 1e6);

  Window win = 0;
  while (!win) {
    win = Find(d, DefaultRootWindow(d), name);
    if (win) break;
    if (NowNs() > deadline) { std::printf("window none\n"); return 1; }
    SleepMs(1);
  }
  std::printf("window %.1f\n", ms(NowNs()));

  XWindowAttributes attr;
  XGetWindowAttributes(d, win, &attr);
  int w = attr.width, h = attr.height;
  XShmSegmentInfo shm{};
  XImage* img = XShmCreateImage(d, attr.visual, attr.depth, ZPixmap, nullptr, &shm, w, h);
  if (!img) { std::fprintf(stderr, "window_frames: no shared memory images\n"); return 2; }
  shm.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(img->bytes_per_line) * h, IPC_CREAT | 0600);
  shm.shmaddr = img->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
  shm.readOnly = False;
  XShmAttach(d, &shm);
  XSync(d, False);
  shmctl(shm.shmid, IPC_RMID, nullptr);

  auto band = [&](double y0, double y1, std::vector<std::uint32_t>& out, double x0 = 0, double x1 = 1) {
    out.clear();
    if (y0 < 0) return;
    int a = static_cast<int>(y0 * h), b = static_cast<int>(y1 * h);
    int l = static_cast<int>(x0 * w), r = std::min(w, static_cast<int>(x1 * w));
    for (int y = a; y < b && y < h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(img->data + static_cast<std::size_t>(y) * img->bytes_per_line);
      out.insert(out.end(), row + l, row + r);
    }
  };

  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(d, &damageEvent, &damageError)) {
    std::fprintf(stderr, "window_frames: the X server has no DAMAGE extension\n");
    return 2;
  }
  Damage damage = XDamageCreate(d, win, XDamageReportNonEmpty);
  XSync(d, False);

  std::vector<Frame> frames;
  long long lastChange = 0;
  bool grab = true;  // the picture as it is when watching begins
  for (;;) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == damageEvent + XDamageNotify) grab = true;
    }
    long long now = NowNs();
    if (grab) {
      grab = false;
      XDamageSubtract(d, damage, None, None);
      if (!XShmGetImage(d, win, img, 0, 0, AllPlanes)) {
        std::printf("window gone\n");
        return 1;
      }
      std::uint64_t hash = 0;
      for (int y = 0; y < h; ++y) {
        if (ib0 >= 0 && y >= static_cast<int>(ib0 * h) && y < static_cast<int>(ib1 * h)) continue;
        const auto* row = reinterpret_cast<const std::uint32_t*>(img->data + static_cast<std::size_t>(y) * img->bytes_per_line);
        hash = hash * 31 + Hash(row, static_cast<std::size_t>(w));
      }
      if (frames.empty() || frames.back().hash != hash) {
        Frame f;
        f.ns = now;
        f.hash = hash;
        std::vector<std::uint32_t> all;
        band(0, 1, all);
        f.uniform = Uniform(all);
        band(fb0, fb1, f.first);
        band(cb0, cb1, f.check, cx0, cx1);
        if (!save.empty()) f.all = all;  // written once the picture has settled
        frames.push_back(std::move(f));
        lastChange = now;
      }
      continue;  // drawings that came meanwhile are reported already
    }
    if (!frames.empty() && !frames.back().uniform && static_cast<double>(now - lastChange) / 1e6 >= quietMs) break;
    if (now > deadline) { std::printf("settled none\n"); return 1; }
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    poll(&p, 1, 5);
  }
  const Frame& last = frames.back();
  double first = -1;
  for (const Frame& f : frames) {
    bool shows = fb0 >= 0 ? f.first == last.first : !f.uniform;
    if (shows) { first = ms(f.ns); break; }
  }
  int wrong = 0;
  if (cb0 >= 0)
    for (const Frame& f : frames)
      if (ms(f.ns) >= first && !f.check.empty() && !Uniform(f.check) && f.check != last.check) ++wrong;
  for (std::size_t i = 0; i < frames.size() && !save.empty(); ++i) {
    std::string path = save + "/frame-" + std::to_string(i) + ".ppm";
    std::string bytes;
    bytes.reserve(frames[i].all.size() * 3);
    for (std::uint32_t p : frames[i].all) {
      bytes += static_cast<char>(p >> 16);
      bytes += static_cast<char>(p >> 8);
      bytes += static_cast<char>(p);
    }
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
      std::fprintf(out, "P6 %d %d 255\n", w, h);
      std::fwrite(bytes.data(), 1, bytes.size(), out);
      std::fclose(out);
    }
    std::printf("frame %zu at %.1f\n", i, ms(frames[i].ns));
  }
  std::printf("first %.1f\nsettled %.1f\nframes %zu\nwrong %d\n", first, ms(last.ns), frames.size(), wrong);
  XDamageDestroy(d, damage);
  XShmDetach(d, &shm);
  shmdt(shm.shmaddr);
  XCloseDisplay(d);
  return 0;
}
