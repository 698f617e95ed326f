// The scroll viewer drawn by the window renderer: whole-pixel scrolls of its opaque content move
// the window's pixels under it, and every frame equals a fresh render of the same state.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "basis/testhilfe/Ausgabe.h"
#include "ui/controls/base/ScrollViewer.h"
#include "ui/controls/base/testhilfe/Feste.h"
#include "ui/controls/more/ScrollBar.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/graphics/Brush.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"
#include "ui/hosts/Darstellung.h"
#include "ui/hosts/testhilfe/DarstellungSzene.h"

namespace varnek::ui {
namespace {

struct Zustand {
  Size Fenster{300, 200};
  double Versatz = 0;
  std::uint8_t Ton = 40;
};

// A window whose root is a scroll viewer over 100 opaque stripes of 20 units.
struct Rollfenster {
  explicit Rollfenster(const Zustand& z) : Z(z) {
    Viewer->SetUseLayoutRounding(false);
    Viewer->SetHorizontalScrollBarVisibility(ScrollBarVisibility::Disabled);
    Inhalt = test::Fest(0, 2000);
    Inhalt->Messen = [](Size verfuegbar) { return Size{verfuegbar.Width, 2000}; };
    Male();
    Viewer->SetContent(Inhalt);
    Wurzel = std::make_shared<Fensterwurzel>(Viewer);
    Wurzel->SetUseLayoutRounding(false);
    LayoutManager::Aktualisiere(Wurzel.get(), Z.Fenster);
    if (Z.Versatz != 0) Viewer->ScrolleZu({0, Z.Versatz});
    D = std::make_unique<Darstellung>(Wurzel);
  }
  void Male() {
    const std::uint8_t ton = Z.Ton;
    Inhalt->Malen = [ton, k = Inhalt.get()](DrawingContext& dc) {
      const double breite = k->Lage().Width;
      for (int i = 0; i < 100; ++i) {
        const auto u = static_cast<std::uint8_t>(i * 23);
        dc.DrawRectangle(std::make_shared<SolidColorBrush>(Color{255, u, static_cast<std::uint8_t>(255 - u), ton}),
                         nullptr, {0, 20.0 * i, breite, 20});
        dc.DrawRectangle(std::make_shared<SolidColorBrush>(Color{255, 250, 250, 250}), nullptr,
                         {12, 20.0 * i + 6, 60 + (i % 7) * 20.0, 8});
      }
    };
    Inhalt->InvalidateVisual();
  }
  void Wende(const Zustand& neu) {
    if (neu.Ton != Z.Ton) {
      Z.Ton = neu.Ton;
      Male();
    }
    Z = neu;
    Viewer->ScrolleZu({0, Z.Versatz});
  }
  void Bild() { D->Zeichne(Z.Fenster, 1); }

  Zustand Z;
  std::shared_ptr<ScrollViewer> Viewer = FrameworkElement::Neu<ScrollViewer>();
  std::shared_ptr<test::Knoten> Inhalt;
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<Darstellung> D;
};

TEST(ScrollViewerBild, GanzePixelVerschiebenDasFenster) {
  Rollfenster w({});
  w.Bild();
  ASSERT_NE(w.Viewer->VertikaleLeiste(), nullptr);
  struct Schritt {
    const char* name;
    std::function<void(Zustand&)> aendere;
    bool zug;
  } schritte[] = {
      {"erstes Rollen macht die Ebene", [](Zustand& z) { z.Versatz = 10; }, false},
      {"zehn Pixel", [](Zustand& z) { z.Versatz += 10; }, true},
      {"noch zehn", [](Zustand& z) { z.Versatz += 10; }, true},
      {"drei zurueck", [](Zustand& z) { z.Versatz -= 3; }, true},
      {"Inhalt neu gefaerbt", [](Zustand& z) { z.Ton = 200; }, false},
      {"danach zehn", [](Zustand& z) { z.Versatz += 10; }, true},
      {"halber Pixel", [](Zustand& z) { z.Versatz += 0.5; }, false},
      {"Fenster hoeher",
       [](Zustand& z) {
         z.Fenster = {300, 260};
       },
       false},
      {"hoeher gerollt", [](Zustand& z) { z.Versatz += 9.5; }, false},
      {"hoeher zehn", [](Zustand& z) { z.Versatz += 10; }, true},
      {"ans Ende", [](Zustand& z) { z.Versatz = 5000; }, false},
      {"vom Ende zehn zurueck", [](Zustand& z) { z.Versatz = 2000 - 260 - 10; }, true},
  };
  for (const auto& s : schritte) {
    SCOPED_TRACE(s.name);
    Zustand z = w.Z;
    s.aendere(z);
    w.Wende(z);
    const std::uint64_t vorher = w.D->Zaehlerstand().Fensterzuege;
    w.Bild();
    EXPECT_EQ(w.D->Zaehlerstand().Fensterzuege - vorher, s.zug ? 1u : 0u);
    Rollfenster frisch(w.Z);
    frisch.Bild();
    EXPECT_EQ(Unterschied(*w.D->Flaeche(), *frisch.D->Flaeche()), "");
  }
  test::SchreibePng(*w.D->Flaeche(), basis::test::Ausgabepfad("rollfenster_verschoben.png"));
}

}  // namespace
}  // namespace varnek::ui
