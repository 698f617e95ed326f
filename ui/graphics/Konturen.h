#pragma once
// Polygons in device pixels, filled by the flattener and the stroker, read by the coverage stage.
#include <cstdint>
#include <string>
#include <vector>

namespace varnek::ui {

// Consecutive points; a closed contour does not repeat its first point. Every contour is
// filled as if closed.
struct Kontur {
  std::int32_t Anfang = 0;
  std::int32_t Anzahl = 0;
  bool Geschlossen = false;

  bool operator==(const Kontur&) const = default;
  std::string Text() const;
};

class Konturen {
public:
  Konturen() : XWerte(256), YWerte(256) {}

  // Both arrays always have the same length and only grow (doubling).
  std::vector<float> XWerte;
  std::vector<float> YWerte;
  std::int32_t Anzahl = 0;
  std::vector<Kontur> Konturliste;

  void Punkt(float x, float y) {
    if (static_cast<std::size_t>(Anzahl) == XWerte.size()) Wachse();
    XWerte[static_cast<std::size_t>(Anzahl)] = x;
    YWerte[static_cast<std::size_t>(Anzahl)] = y;
    ++Anzahl;
  }
  void BeendeKontur(std::int32_t anfang, bool geschlossen) {
    if (anfang < Anzahl) Konturliste.push_back({anfang, Anzahl - anfang, geschlossen});
  }
  void Leere() {
    Anzahl = 0;
    Konturliste.clear();
  }

private:
  void Wachse();
};

}  // namespace varnek::ui
