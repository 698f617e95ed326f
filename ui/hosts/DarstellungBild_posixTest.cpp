// Renders a real element tree at scale 1 and 1.5 and writes PNG files a person can open (in the
// temporary folder); pngcheck checks them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "ui/core/OverlayEbene.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"
#include "ui/hosts/testhilfe/DarstellungSzene.h"

namespace varnek::ui {
namespace {

namespace fs = std::filesystem;

class Hinweis : public OverlayEintrag {
public:
  VARNEK_TYP(Hinweis, OverlayEintrag)
  using OverlayEintrag::OverlayEintrag;
};

std::shared_ptr<const BitmapSource> Schachbrett() {
  std::vector<std::uint32_t> pixel(16 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      pixel[static_cast<std::size_t>(y * 16 + x)] = ((x / 4 + y / 4) % 2) ? 0xFF2050C0u : 0xFFF0E0A0u;
  return BitmapSource::Create(16, 16, pixel, 96, 96);
}

struct Bildszene {
  explicit Bildszene(Szenenzustand z = Anfang()) {
    szene = std::make_unique<Szene>(z);
    auto& l = *szene->Leinwand;
    // A rounded panel with a stroke behind a half-transparent one.
    auto platte = l.Setze(test::Knoten::Neu(), {10, 150, 100, 80});
    auto grund = Vollfarbe(230, 235, 245);
    auto rand = std::make_shared<Pen>(Vollfarbe(60, 70, 90), 3.0);
    platte->Malen = [grund, rand](DrawingContext& dc) {
      dc.DrawRoundedRectangle(grund, rand, {1.5, 1.5, 97, 77}, 12, 12);
    };
    auto schleier = l.Setze(test::Knoten::Neu(), {60, 170, 90, 50});
    schleier->SetOpacity(0.6);
    auto rot = Vollfarbe(220, 40, 40);
    schleier->Malen = [rot](DrawingContext& dc) { dc.DrawRoundedRectangle(rot, nullptr, {0, 0, 90, 50}, 25, 25); };
    // An image, scaled up.
    auto bild = l.Setze(test::Knoten::Neu(), {20, 160, 32, 32});
    auto schach = Schachbrett();
    bild->Malen = [schach](DrawingContext& dc) { dc.DrawImage(schach, {0, 0, 32, 32}, BitmapScalingMode::Linear); };
    // A radial gradient clipped to a circle.
    auto kreis = l.Setze(test::Knoten::Neu(), {290, 150, 60, 60});
    kreis->SetClip(PathGeometry::Ellipse({30, 30}, 30, 30));
    const GradientStop stufen[] = {{0, Color{255, 255, 255, 120}}, {1, Color{255, 160, 20, 140}}};
    auto radial = std::make_shared<RadialGradientBrush>(stufen, Point{30, 30}, 30, 30);
    kreis->Malen = [radial](DrawingContext& dc) { dc.DrawRectangle(radial, nullptr, {0, 0, 60, 60}); };
    // An overlay entry owned by the first panel, above everything.
    hinweis = std::make_shared<Hinweis>(szene->A.get());
    auto kind = test::Knoten::Neu();
    auto gelb = Vollfarbe(255, 240, 150);
    auto linie = std::make_shared<Pen>(Vollfarbe(120, 100, 20), 1.0);
    kind->Malen = [gelb, linie](DrawingContext& dc) { dc.DrawRoundedRectangle(gelb, linie, {0.5, 0.5, 79, 23}, 4, 4); };
    kind->SetWidth(80);
    kind->SetHeight(24);
    hinweis->SetChild(kind);
    hinweis->SetPosition({40, 40});
    OverlayEbene::Von(szene->A.get())->Oeffne(hinweis);
  }
  static Szenenzustand Anfang() {
    Szenenzustand z;
    z.Groesse = {360, 240};
    z.Rollen = 36;
    return z;
  }
  // A second entry over the scroll element, which its scrolls pass under.
  void HinweisUeberRollfeld() {
    ueber = std::make_shared<Hinweis>(szene->Rollfeld.get());
    auto kind = test::Knoten::Neu();
    auto blau = Vollfarbe(40, 60, 160, 200);
    kind->Malen = [blau](DrawingContext& dc) { dc.DrawRoundedRectangle(blau, nullptr, {0, 0, 90, 30}, 6, 6); };
    kind->SetWidth(90);
    kind->SetHeight(30);
    ueber->SetChild(kind);
    ueber->SetPosition({150, 70});
    OverlayEbene::Von(szene->A.get())->Oeffne(ueber);
  }
  std::unique_ptr<Szene> szene;
  std::shared_ptr<Hinweis> hinweis, ueber;
};

std::uint32_t Pixel(const PixelFlaeche& f, double x, double y, double s) {
  return f.Pixel()[static_cast<std::size_t>(static_cast<int>(y * s)) * static_cast<std::size_t>(f.Breite()) +
                   static_cast<std::size_t>(static_cast<int>(x * s))];
}

TEST(DarstellungBild, EchterBaumAlsPng) {
  for (const double s : {1.0, 1.5}) {
    SCOPED_TRACE(s);
    Bildszene b;
    Darstellung d(b.szene->Wurzel);
    d.Zeichne({360, 240}, s);
    d.Zeichne({360, 240}, s);  // the layer now has its pixels
    ASSERT_EQ(d.Ebenen().size(), 1u);
    const PixelFlaeche& f = *d.Flaeche();
    EXPECT_EQ(f.Breite(), static_cast<int>(360 * s));
    EXPECT_EQ(Pixel(f, 355, 5, s), 0xFFFFFFFFu) << "background";
    EXPECT_EQ(Pixel(f, 60, 50, s), 0xFFFFF096u) << "the overlay entry lies on top";
    EXPECT_EQ(Pixel(f, 292, 152, s), 0xFFFFFFFFu) << "outside the clip";
    EXPECT_EQ(Pixel(f, 22, 162, s), 0xFFF0E0A0u) << "the image";
    // The layer shows the content scrolled by 36: content row 1 (y 20..40) at viewer y −16..4.
    const Verschiebeebene& e = *d.Ebenen()[0];
    EXPECT_EQ(e.Flaeche()->Pixel()[static_cast<std::size_t>(e.Flaeche()->Breite()) + 60],
              PixelFlaeche::Vormultipliziert(Color{255, 37, 250, 120}));
    const std::string name = s == 1 ? "fristwerk-darstellung-1.png" : "fristwerk-darstellung-1,5.png";
    const fs::path pfad = fs::temp_directory_path() / name;
    test::SchreibePng(f, pfad);
    const std::string befehl = "pngcheck -q '" + pfad.string() + "' > /dev/null";
    EXPECT_EQ(std::system(befehl.c_str()), 0) << pfad;
  }
}

// A window scrolled by whole pixels under a translucent bar and an overlay entry: the window's
// pixels moved, and the picture equals a fresh render of the same state.
TEST(DarstellungBild, GerolltesFensterAlsPng) {
  Szenenzustand z = Bildszene::Anfang();
  z.Leiste = true;
  Bildszene b(z);
  b.HinweisUeberRollfeld();
  Darstellung d(b.szene->Wurzel);
  d.Zeichne(z.Groesse, 1);
  for (const double um : {10.0, 10.0, -3.0, 10.0, 10.0}) {
    b.szene->Z.Rollen += um;
    b.szene->Z.DaumenY += um / 4;
    b.szene->Wende();
    d.Zeichne(z.Groesse, 1);
  }
  EXPECT_EQ(d.Zaehlerstand().Fensterzuege, 5u);
  Bildszene frisch(b.szene->Z);
  frisch.HinweisUeberRollfeld();
  Darstellung f(frisch.szene->Wurzel);
  f.Zeichne(z.Groesse, 1);
  EXPECT_EQ(Unterschied(*d.Flaeche(), *f.Flaeche()), "");
  test::SchreibePng(*d.Flaeche(), basis::test::Ausgabepfad("darstellung-gerollt.png"));
}

}  // namespace
}  // namespace varnek::ui
