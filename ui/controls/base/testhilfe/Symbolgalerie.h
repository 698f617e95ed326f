#pragma once
// Test only: the icon gallery drawn by the software rasteriser, the same picture for the file in
// the build folder (linux) and for the window under Wine.
#include <memory>

#include "ui/controls/base/Symbole.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/Rasterisierer.h"

namespace varnek::ui::test {

inline std::shared_ptr<const Brush> Voll(Color c) { return std::make_shared<SolidColorBrush>(c); }

struct Leinwand {
  PixelFlaeche Flaeche;
  std::shared_ptr<DrawingList> Liste = DrawingList::CreateReusable();
  DrawingContext Dc;

  Leinwand(int breite, int hoehe) : Flaeche(breite, hoehe) {
    Dc.Open(Liste);
    Dc.DrawRectangle(Voll({255, 255, 255, 255}), nullptr, {0, 0, double(breite), double(hoehe)});
  }
  void Symbol(const Symbole::Symbol& g, double x, double y, double groesse, Color farbe, bool gespiegelt = false) {
    const double m = groesse / 16.0;
    Dc.PushTransform({gespiegelt ? -m : m, 0, 0, m, gespiegelt ? x + groesse : x, y});
    Dc.DrawGeometry(Voll(farbe), nullptr, g);
    Dc.Pop();
  }
  void Flaechenfarbe(Rect r, Color c) { Dc.DrawRectangle(Voll(c), nullptr, r); }
  // The 16 grid over a 128 px field, translucent so the shape shows through.
  void Gitter(double x, double y, Color c) {
    for (int k = 0; k <= 16; ++k) {
      Dc.DrawRectangle(Voll(c), nullptr, {x + k * 8.0 - (k == 16), y, 1, 128});
      Dc.DrawRectangle(Voll(c), nullptr, {x, y + k * 8.0 - (k == 16), 128, 1});
    }
  }
  PixelFlaeche& Male() {
    Dc.Close();
    Rasterisierer().Zeichne(*Liste, Flaeche, 1, Flaeche.Gesamt());
    return Flaeche;
  }
};

inline constexpr Color Hell{255, 250, 250, 250}, Tinte{255, 30, 30, 36}, Dunkel{255, 32, 32, 36},
    Weiss{255, 235, 235, 240};

// Per icon a light and a dark field with 16, 24 and 32 px, the directional ones mirrored beneath.
inline PixelFlaeche Symbolgalerie() {
  const int spalten = 7, zelleB = 190, zelleH = 96;
  const int zeilen = (Symbole::Anzahl + spalten - 1) / spalten;
  Leinwand l(spalten * zelleB, zeilen * zelleH);
  for (std::size_t i = 0; i < Symbole::Anzahl; ++i) {
    const double x = double(i % spalten) * zelleB, y = double(i / spalten) * zelleH;
    const auto& g = Symbole::Alle()[i];
    l.Flaechenfarbe({x + 2, y + 2, 88, 90}, Hell);
    l.Flaechenfarbe({x + 94, y + 2, 88, 90}, Dunkel);
    for (int spiegel = 0; spiegel < (Symbole::HatRichtung(g) ? 2 : 1); ++spiegel) {
      double px = 0;
      for (double s : {16.0, 24.0, 32.0}) {
        const double oy = y + 8 + spiegel * 44 + (32 - s);
        l.Symbol(g, x + 6 + px, oy, s, Tinte, spiegel);
        l.Symbol(g, x + 98 + px, oy, s, Weiss, spiegel);
        px += s + 4;
      }
    }
  }
  return std::move(l.Male());
}

}  // namespace varnek::ui::test
