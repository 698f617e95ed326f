#pragma once
// A shown X window for the GPU benchmarks; skips the benchmark when there is no display.
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

namespace bank {

struct XFenster {
  Display* d = nullptr;
  Window w = 0;

  // False (and the benchmark skipped) without a reachable display.
  bool Oeffne(benchmark::State& state, unsigned breite, unsigned hoehe) {
    if (!std::getenv("DISPLAY")) {
      state.SkipWithError("keine X-Anzeige");
      return false;
    }
    d = XOpenDisplay(nullptr);
    if (!d) {
      state.SkipWithError("X-Anzeige nicht erreichbar");
      return false;
    }
    w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, breite, hoehe, 0, 0, 0);
    XMapWindow(d, w);
    XSync(d, False);
    return true;
  }
  ~XFenster() {
    if (d) {
      XDestroyWindow(d, w);
      XCloseDisplay(d);
    }
  }
};

}  // namespace bank
