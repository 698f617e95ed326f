#pragma once
// Test-only: a real native window for the window-target tests (an Xlib window on Linux, a
// Win32 window under Wine), and a way to read back what the screen shows in it.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gpu/GpuTypen.h"

namespace varnek::gpu::test {

class TestFenster {
public:
  virtual ~TestFenster() = default;
  // A shown window of that client size, or none (with the reason) when there is no display.
  static std::unique_ptr<TestFenster> Oeffne(int breite, int hoehe, std::string& grund);
  virtual GpuFenster Fenster() const = 0;
  virtual void Pumpe() = 0;
  virtual void Groesse(int breite, int hoehe) = 0;
  // The window's client area as the screen shows it: B, G, R, A (A = 255) rows, top first.
  virtual std::vector<std::uint8_t> Bildschirm(int breite, int hoehe) = 0;
};

// A wait of over a second is written down (VARNEK_TESTLAEUFE), so that the test summary names
// the test: a slow first frame must not hide behind the retries.
void MeldeWarten(std::chrono::steady_clock::duration gewartet);

// Reads the window until `passt` accepts what the screen shows, for at most about five seconds,
// calling `erneut` (when given) before each new reading: on a loaded machine a presented frame
// reaches the X screen late, and a window's first frames can be lost. Answers the last reading
// (empty when the screen cannot be read).
template <class Passt>
std::vector<std::uint8_t> WarteAufBildschirm(TestFenster& f, int breite, int hoehe, Passt passt,
                                             const std::function<void()>& erneut = {}) {
  const auto anfang = std::chrono::steady_clock::now();
  const auto ende = anfang + std::chrono::seconds(5);
  for (;;) {
    std::vector<std::uint8_t> p = f.Bildschirm(breite, hoehe);
    if (p.empty() || passt(p) || std::chrono::steady_clock::now() > ende) {
      MeldeWarten(std::chrono::steady_clock::now() - anfang);
      return p;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (erneut) erneut();
    f.Pumpe();
  }
}

// B, G, R, A rows as an RGBA PNG file.
void SchreibePng(const std::filesystem::path& datei, const std::vector<std::uint8_t>& bgra, int breite, int hoehe);

}  // namespace varnek::gpu::test
