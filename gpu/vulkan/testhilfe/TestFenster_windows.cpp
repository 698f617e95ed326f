#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "gpu/vulkan/testhilfe/TestFenster.h"

namespace varnek::gpu::test {

namespace {
LRESULT CALLBACK Ablauf(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }

std::uint32_t Gross32(const std::string& s, std::size_t i) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[i + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[i + 2])) << 8 | static_cast<unsigned char>(s[i + 3]);
}

// GDI does not see what Vulkan presents under Wine, so the X screen is read instead: a helper
// outside Wine (gpu/vulkan/xwd-dienst) writes an xwd dump of the root window on request.
std::string Bildschirmabzug() {
  const char* ordner = std::getenv("VARNEK_XWD_ORDNER");
  if (!ordner) return {};
  const std::filesystem::path o = std::filesystem::path("Z:") / ordner;
  std::filesystem::remove(o / "fertig");
  std::ofstream(o / "anfrage") << "1";
  for (int i = 0; i < 200 && !std::filesystem::exists(o / "fertig"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::ifstream f(o / "bild.xwd", std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class Win32Fenster : public TestFenster {
public:
  explicit Win32Fenster(HWND h) : h_(h) {}
  ~Win32Fenster() override { DestroyWindow(h_); }
  GpuFenster Fenster() const override { return {0, reinterpret_cast<std::uintptr_t>(h_), GpuFensterArt::Win32}; }
  void Pumpe() override {
    MSG m;
    for (int runde = 0; runde < 5; ++runde) {
      while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  void Groesse(int breite, int hoehe) override {
    SetWindowPos(h_, nullptr, 0, 0, breite, hoehe, SWP_NOMOVE | SWP_NOZORDER);
    Pumpe();
  }
  std::vector<std::uint8_t> Bildschirm(int breite, int hoehe) override {
    POINT ecke{0, 0};
    ClientToScreen(h_, &ecke);
    const std::string x = Bildschirmabzug();
    if (x.size() < 100) return {};
    const std::uint32_t kopf = Gross32(x, 0), bpp = Gross32(x, 44), zeile = Gross32(x, 48), ordnung = Gross32(x, 28),
                        farben = Gross32(x, 76), w = Gross32(x, 16), h = Gross32(x, 20);
    const std::size_t start = kopf + static_cast<std::size_t>(farben) * 12;
    // Wine's windows make xwd write 3 bytes a pixel, other dumps 4; rows are padded.
    const std::uint32_t pixelbytes = bpp / 8;
    if ((bpp != 24 && bpp != 32) || ordnung != 0 || static_cast<int>(w) < ecke.x + breite ||
        static_cast<int>(h) < ecke.y + hoehe || zeile < w * pixelbytes ||
        x.size() < start + static_cast<std::size_t>(zeile) * h)
      return {};
    std::vector<std::uint8_t> p(static_cast<std::size_t>(breite) * hoehe * 4);
    for (int y = 0; y < hoehe; ++y)
      for (int xx = 0; xx < breite; ++xx) {
        const std::size_t q = start + static_cast<std::size_t>(ecke.y + y) * zeile + (ecke.x + xx) * pixelbytes;
        const std::uint32_t px = static_cast<unsigned char>(x[q]) | static_cast<unsigned char>(x[q + 1]) << 8 |
                                 static_cast<unsigned char>(x[q + 2]) << 16;
        std::uint8_t* z = &p[(static_cast<std::size_t>(y) * breite + xx) * 4];
        z[0] = static_cast<std::uint8_t>(px & 0xFF);
        z[1] = static_cast<std::uint8_t>(px >> 8 & 0xFF);
        z[2] = static_cast<std::uint8_t>(px >> 16 & 0xFF);
        z[3] = 255;
      }
    return p;
  }

private:
  HWND h_;
};
}  // namespace

std::unique_ptr<TestFenster> TestFenster::Oeffne(int breite, int hoehe, std::string& grund) {
  if (!std::getenv("DISPLAY")) {
    grund = "keine X-Anzeige für Wine (DISPLAY fehlt)";
    return nullptr;
  }
  static const bool angemeldet = [] {
    WNDCLASSW k{};
    k.lpfnWndProc = Ablauf;
    k.hInstance = GetModuleHandleW(nullptr);
    k.lpszClassName = L"VarnekGpuTest";
    return RegisterClassW(&k) != 0;
  }();
  if (!angemeldet) {
    grund = "Fensterklasse nicht angemeldet";
    return nullptr;
  }
  // The picture is read from the whole screen, where windows of other tests may lie: this one
  // stays on top, at a place of its own.
  const int ort = static_cast<int>(GetCurrentProcessId() % 64);
  HWND h = CreateWindowExW(WS_EX_TOPMOST, L"VarnekGpuTest", L"gpu", WS_POPUP, ort % 8 * 200, ort / 8 * 140, breite,
                           hoehe, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!h) {
    grund = "CreateWindowExW fehlgeschlagen";
    return nullptr;
  }
  ShowWindow(h, SW_SHOW);
  UpdateWindow(h);
  auto f = std::make_unique<Win32Fenster>(h);
  // The surface shows nothing when it is made before the window was shown and pumped.
  f->Pumpe();
  return f;
}

}  // namespace varnek::gpu::test
