#pragma once
// Test-only: a real native window for the window-target tests (an Xlib window on Linux, a
// Win32 window under Wine), and a way to read back what the screen shows in it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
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

// B, G, R, A rows as an RGBA PNG file.
void SchreibePng(const std::filesystem::path& datei, const std::vector<std::uint8_t>& bgra,
                 int breite, int hoehe);

}  // namespace varnek::gpu::test
