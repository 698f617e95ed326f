#pragma once
// Windows side of the screen tests: asks the Linux-side driver (treiber.py) for screenshots
// and input through files in the handover folder, pumping window messages while it waits.
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "ui/graphics/PixelFlaeche.h"
#include "ui/graphics/PixelRechteck.h"

namespace varnek::ui::test {

class Treiber {
public:
  // None when the test runs without the driver.
  static std::optional<Treiber> AusUmgebung() {
    const char* o = std::getenv("VARNEK_TREIBER");
    if (!o || !*o) return std::nullopt;
    std::string pfad = o;
    // The driver names a Linux folder; Wine shows the Linux root as drive Z.
    if (pfad.front() == '/') pfad = "Z:" + pfad;
    return Treiber(pfad);
  }

  // Hands the step over and waits for the answer, dispatching messages meanwhile.
  nlohmann::json Frage(nlohmann::json schritt) {
    const int n = ++Nummer();
    Schreibe("schritt-" + std::to_string(n) + ".json", schritt.dump());
    const std::filesystem::path antwort = ordner_ / ("antwort-" + std::to_string(n) + ".json");
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(50);
    MSG m;
    while (!std::filesystem::exists(antwort)) {
      if (std::chrono::steady_clock::now() > ende) return {{"fehler", "der Treiber antwortet nicht"}};
      // One message at a time: while an animation runs (a tooltip's wait) every frame asks for
      // the next, the queue never runs dry, and the answer would wait until it ends.
      if (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
        continue;
      }
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    std::ifstream ein(antwort);
    return nlohmann::json::parse(ein, nullptr, false);
  }

  nlohmann::json Xdotool(nlohmann::json args) { return Frage({{"aktion", "xdotool"}, {"args", std::move(args)}}); }

  // Compares the client area of `hwnd` (from its top-left corner, `erwartet`'s size) with the
  // pixels of `erwartet`.
  nlohmann::json Foto(const std::string& name, HWND hwnd, const PixelFlaeche& erwartet) {
    // In a mirrored window client x = width is the left edge on screen.
    RECT c{};
    GetClientRect(hwnd, &c);
    POINT p{(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) ? c.right : 0, 0};
    ClientToScreen(hwnd, &p);
    const std::string datei = name + ".bgra";
    std::ofstream aus(ordner_ / datei, std::ios::binary);
    aus.write(reinterpret_cast<const char*>(erwartet.Pixel().data()),
              static_cast<std::streamsize>(erwartet.Pixel().size() * 4));
    aus.close();
    return Frage({{"aktion", "foto"},
                  {"name", name},
                  {"x", p.x},
                  {"y", p.y},
                  {"w", erwartet.Breite()},
                  {"h", erwartet.Hoehe()},
                  {"erwartet", datei}});
  }

  // The text on the X clipboard ("text"), which Wine takes from the Windows clipboard.
  nlohmann::json Ablage() { return Frage({{"aktion", "ablage"}}); }
  // The clipboard's text once it is the expected one, looked at again for two seconds at most:
  // Wine hands the Windows clipboard on to X a moment later.
  std::string LiesAblage(const std::string& erwartet) {
    std::string gelesen;
    for (int versuch = 0; versuch < 10 && gelesen != erwartet; ++versuch) {
      gelesen = Ablage().value("text", std::string());
      if (gelesen != erwartet) Warte(0.2);
    }
    return gelesen;
  }
  // Puts UTF-8 text on the X clipboard (xclip -i); "rc" 0 when set.
  nlohmann::json SetzeAblage(const std::string& text) { return Frage({{"aktion", "setze_ablage"}, {"text", text}}); }

  void Warte(double sekunden) { Frage({{"aktion", "warte"}, {"sekunden", sekunden}}); }

  // The X server's key repeat (off on the test screen); "rc" 0 when switched.
  nlohmann::json Tastenwiederholung(bool an) { return Frage({{"aktion", "tastenwiederholung"}, {"an", an}}); }

private:
  explicit Treiber(std::filesystem::path ordner) : ordner_(std::move(ordner)) {}
  void Schreibe(const std::string& name, const std::string& inhalt) {
    const std::filesystem::path tmp = ordner_ / (name + ".tmp");
    {
      std::ofstream aus(tmp, std::ios::binary);
      aus << inhalt;
    }
    std::filesystem::rename(tmp, ordner_ / name);
  }

  // One count for the whole process: every test talks to the same driver.
  static int& Nummer() {
    static int n = 0;
    return n;
  }

  std::filesystem::path ordner_;
};

}  // namespace varnek::ui::test
