/*
 * Opens an X11 window for GPU tests and reads its picture back from the server. Oeffne connects to
 * the display, creates and maps the window, and returns it only after the server has reported it
 * as mapped. From then on the XFenster owns both the connection and the window and releases them
 * in its destructor.
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "gpu/vulkan/testhilfe/TestFenster.h"

namespace varnek::gpu::test {

namespace {
// The loader unloads the CPU driver at instance destruction; kept loaded, its own caches are
// not reported as leaks of ours.
[[maybe_unused]] const bool lavapipeBleibt = [] {
  // The handle is dropped and a failed load is ignored; RTLD_NODELETE is what keeps the library
  // mapped.
  dlopen("libvulkan_lvp.so", RTLD_NOW | RTLD_NODELETE);
  return true;
}();

class XFenster : public TestFenster {
public:
  XFenster(Display* d, Window w) : d_(d), w_(w) {}
  ~XFenster() override {
    // The window goes first: its id can only be used through the open connection.
    XDestroyWindow(d_, w_);
    XCloseDisplay(d_);
  }
  GpuFenster Fenster() const override {
    return {reinterpret_cast<std::uintptr_t>(d_), static_cast<std::uintptr_t>(w_), GpuFensterArt::X11};
  }
  void Pumpe() override {
    // Waits until the server has handled all requests sent so far, so the events they caused are
    // already queued when the loop drains them.
    XSync(d_, False);
    while (XPending(d_)) {
      XEvent e;
      XNextEvent(d_, &e);
    }
  }
  void Groesse(int breite, int hoehe) override {
    XResizeWindow(d_, w_, static_cast<unsigned>(breite), static_cast<unsigned>(hoehe));
    Pumpe();
  }
  std::vector<std::uint8_t> Bildschirm(int breite, int hoehe) override {
    XSync(d_, False);
    std::vector<std::uint8_t> p(static_cast<std::size_t>(breite) * hoehe * 4);
    XImage* bild =
        XGetImage(d_, w_, 0, 0, static_cast<unsigned>(breite), static_cast<unsigned>(hoehe), AllPlanes, ZPixmap);
    if (!bild) return {};
    for (int y = 0; y < hoehe; ++y)
      for (int x = 0; x < breite; ++x) {
        const unsigned long px = XGetPixel(bild, x, y);
        std::uint8_t* q = &p[(static_cast<std::size_t>(y) * breite + x) * 4];
        // The low byte comes first: pixel value 0x112233 is stored as 33 22 11 FF.
        q[0] = static_cast<std::uint8_t>(px & 0xFF);
        q[1] = static_cast<std::uint8_t>(px >> 8 & 0xFF);
        q[2] = static_cast<std::uint8_t>(px >> 16 & 0xFF);
        q[3] = 255;
      }
    XDestroyImage(bild);
    return p;
  }

private:
  Display* d_;
  Window w_;
};
}  // namespace

std::unique_ptr<TestFenster> TestFenster::Oeffne(int breite, int hoehe, std::string& grund) {
  if (!std::getenv("DISPLAY")) {
    grund = "keine X-Anzeige (DISPLAY fehlt)";
    return nullptr;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    grund = "X-Anzeige nicht erreichbar";
    return nullptr;
  }
  const int bildschirm = DefaultScreen(d);
  // Tests of other processes may open windows on the same display at the same time: the
  // server keeps what an obscured window shows (Xvfb +bs), so XGetImage still reads ours.
  XSetWindowAttributes merkmale{};
  merkmale.backing_store = Always;
  merkmale.background_pixel = 0;
  // Spreads processes over an 8 by 8 grid: pid 1234 gives 18, so column 2 and row 2, at x 400, y
  // 280.
  const int ort = static_cast<int>(getpid() % 64);
  const Window w = XCreateWindow(d, RootWindow(d, bildschirm), ort % 8 * 200, ort / 8 * 140,
                                 static_cast<unsigned>(breite), static_cast<unsigned>(hoehe), 0, CopyFromParent,
                                 InputOutput, CopyFromParent, CWBackingStore | CWBackPixel, &merkmale);
  // Has to precede XMapWindow: without StructureNotifyMask no MapNotify arrives and the loop below
  // never ends.
  XSelectInput(d, w, StructureNotifyMask | ExposureMask);
  XMapWindow(d, w);
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == MapNotify) break;
  }
  auto f = std::make_unique<XFenster>(d, w);
  f->Pumpe();
  return f;
}

}  // namespace varnek::gpu::test
