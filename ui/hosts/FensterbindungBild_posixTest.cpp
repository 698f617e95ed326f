// A headless window runs a real element tree through the binding, at scale 1 and 1.5, and
// writes what it was shown as PNG files a person can open (in the temporary folder);
// pngcheck checks them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/OverlayEbene.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/headless/HeadlessFenster.h"
#include "ui/hosts/headless/HeadlessHost.h"
#include "ui/hosts/testhilfe/DarstellungSzene.h"

namespace varnek::ui {
namespace {

namespace fs = std::filesystem;

class Notiz : public OverlayEintrag {
public:
  VARNEK_TYP(Notiz, OverlayEintrag)
  using OverlayEintrag::OverlayEintrag;
};

// A 12 × 12 bitmap of four coloured quarters.
std::shared_ptr<const BitmapSource> Viertel() {
  std::vector<std::uint32_t> pixel(144);
  static constexpr std::uint32_t farben[] = {0xFFD03030u, 0xFF30A040u, 0xFF3050D0u, 0xFFE0C020u};
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) pixel[static_cast<std::size_t>(y * 12 + x)] = farben[(y / 6) * 2 + x / 6];
  return BitmapSource::Create(12, 12, pixel, 96, 96);
}

std::uint32_t Pixel(const PixelFlaeche& f, double x, double y, double s) {
  return f.Pixel()[static_cast<std::size_t>(static_cast<int>(y * s)) * static_cast<std::size_t>(f.Breite()) +
                   static_cast<std::size_t>(static_cast<int>(x * s))];
}

// The renderer's scene (a rounded panel with a stroke, gradients, a half-transparent panel, a
// scrolled element with a layer) without its own root, an image, a clipped gradient and, once
// the tree is in a window, an overlay entry.
struct Baum {
  explicit Baum(const Szenenzustand& z) : szene(z) {
    szene.Wurzel->LoeseInhalt();
    szene.Wurzel.reset();
    auto& l = *szene.Leinwand;
    auto bild = l.Setze(test::Knoten::Neu(), {120, 160, 48, 48});
    auto viertel = Viertel();
    bild->Malen = [viertel](DrawingContext& dc) { dc.DrawImage(viertel, {0, 0, 48, 48}, BitmapScalingMode::Linear); };
    auto geschnitten = l.Setze(test::Knoten::Neu(), {190, 160, 80, 60});
    geschnitten->SetClip(PathGeometry::Ellipse({40, 30}, 40, 24));
    const GradientStop stufen[] = {{0, Color{255, 20, 20, 60}}, {1, Color{255, 240, 120, 200}}};
    auto verlauf = std::make_shared<LinearGradientBrush>(stufen, Point{0, 0}, Point{80, 0});
    geschnitten->Malen = [verlauf](DrawingContext& dc) { dc.DrawRectangle(verlauf, nullptr, {0, 0, 80, 60}); };
  }
  void OeffneNotiz() {
    notiz = std::make_shared<Notiz>(szene.A.get());
    auto kind = test::Knoten::Neu();
    auto blau = Vollfarbe(200, 225, 255);
    auto rand = std::make_shared<Pen>(Vollfarbe(30, 60, 120), 1.0);
    kind->Malen = [blau, rand](DrawingContext& dc) { dc.DrawRoundedRectangle(blau, rand, {0.5, 0.5, 89, 21}, 6, 6); };
    kind->SetWidth(90);
    kind->SetHeight(22);
    notiz->SetChild(kind);
    notiz->SetPosition({30, 34});
    OverlayEbene::Von(szene.A.get())->Oeffne(notiz);
  }
  Szene szene;
  std::shared_ptr<Notiz> notiz;
};

TEST(FensterbindungBild, EchterBaumImHeadlessFenster) {
  for (const double s : {1.0, 1.5}) {
    SCOPED_TRACE(s);
    HeadlessHost host;
    FensterOptionen o;
    o.Breite = 360;
    o.Hoehe = 240;
    auto fenster = host.ErzeugeHeadlessFenster(o);
    fenster->SetzeSkalierung(s);
    Szenenzustand z;
    z.Groesse = {360, 240};
    z.Rollen = 50;
    z.DeckkraftD = 0.5;
    Baum baum(z);
    Fensterbindung bindung(fenster, baum.szene.Leinwand);
    baum.OeffneNotiz();

    int bilder = 0;
    while (bilder < 10 && fenster->Takte(std::chrono::milliseconds(16 * bilder))) ++bilder;
    EXPECT_GE(bilder, 1);
    // Scrolling again gives the layer its pixels.
    baum.szene.Rollfeld->ScrolleZu({0, 60});
    while (bilder < 10 && fenster->Takte(std::chrono::milliseconds(16 * bilder))) ++bilder;
    EXPECT_LT(bilder, 10) << "the frames never come to rest";
    ASSERT_EQ(bindung.Darstellung().Ebenen().size(), 1u);
    ASSERT_TRUE(fenster->LetzteFlaeche());
    const PixelFlaeche& f = *fenster->LetzteFlaeche();
    EXPECT_EQ(f.Breite(), static_cast<int>(360 * s));
    EXPECT_EQ(f.Hoehe(), static_cast<int>(240 * s));
    EXPECT_EQ(Pixel(f, 350, 230, s), 0xFFFFFFFFu) << "background";
    EXPECT_EQ(Pixel(f, 60, 45, s), 0xFFC8E1FFu) << "the overlay entry lies on top";
    EXPECT_EQ(Pixel(f, 122, 162, s), 0xFFD03030u) << "the image";
    EXPECT_EQ(Pixel(f, 192, 162, s), 0xFFFFFFFFu) << "outside the clip";
    EXPECT_NE(Pixel(f, 230, 190, s), 0xFFFFFFFFu) << "inside the clip";

    // What the window was shown is what a fresh renderer draws of the same tree at once.
    z.Rollen = 60;
    Baum zwilling(z);
    auto wurzel = std::make_shared<Fensterwurzel>(zwilling.szene.Leinwand);
    EingabeVerwaltung eingabe(wurzel.get());
    zwilling.OeffneNotiz();
    Darstellung frisch(wurzel);
    frisch.Zeichne({360, 240}, s);
    EXPECT_EQ(Unterschied(f, *frisch.Flaeche()), "");

    const std::string name = s == 1 ? "fristwerk-fensterbindung-1.png" : "fristwerk-fensterbindung-1,5.png";
    const fs::path pfad = fs::temp_directory_path() / name;
    test::SchreibePng(f, pfad);
    const std::string befehl = "pngcheck -q '" + pfad.string() + "' > /dev/null";
    EXPECT_EQ(std::system(befehl.c_str()), 0) << pfad;
  }
}

}  // namespace
}  // namespace varnek::ui
