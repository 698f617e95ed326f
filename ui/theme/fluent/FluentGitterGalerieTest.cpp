// Column headers drawn by the rasteriser in headless windows: every sort and interaction state in
// the light and the dark theme at 96 and 144 DPI, and the 83-ms colour change under a scripted
// pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "basis/testhilfe/Ausgabe.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"
#include "ui/hosts/windows/bildschirmtest/KopfloseVorlage.h"
#include "ui/theme/fluent/FluentGitter.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/testhilfe/Knopfgalerie.h"
#include "ui/theme/fluent/testhilfe/Kopfgalerie.h"

namespace varnek::ui {
namespace {

// This binary's start-up call, before any theme is built.
const bool verbunden = (FluentStile::Verbinde(), true);

using test::Kopfspalte;

// The device pixels of a header's rectangle (x0, y0, x1, y1 in its own units).
std::vector<std::uint32_t> Ausschnitt(const PixelFlaeche& f, double s, const DataGridColumnHeader& k, double x0,
                                      double y0, double x1, double y1) {
  const Point a = k.LokalZuWurzel().Transform({x0, y0});
  const Point b = k.LokalZuWurzel().Transform({x1, y1});
  std::vector<std::uint32_t> px;
  for (auto y = static_cast<std::size_t>(std::lround(a.Y * s)); y < static_cast<std::size_t>(std::lround(b.Y * s)); ++y)
    for (auto x = static_cast<std::size_t>(std::lround(a.X * s)); x < static_cast<std::size_t>(std::lround(b.X * s));
         ++x)
      px.push_back(f.Pixel()[y * static_cast<std::size_t>(f.Breite()) + x]);
  return px;
}

TEST(FluentGitterGalerie, JederKopfInJedemZustand) {
  VARNEK_PROBEBIBLIOTHEK(schriften);
  for (const auto& [skalierung, dpi] : {std::pair{1.0, 96}, std::pair{1.5, 144}}) {
    SCOPED_TRACE(dpi);
    const auto g = test::BaueKopfgalerie(schriften, true);
    const test::KopfloseVorlage v(g.Seite, test::Kopfseitengroesse(), skalierung);
    const PixelFlaeche& f = v.Bild();
    for (bool dunkel : {false, true}) {
      SCOPED_TRACE(dunkel);
      auto rand = [&](int z, Kopfspalte s) { return Ausschnitt(f, skalierung, g.Kopf(dunkel, z, s), 1, 4, 6, 28); };
      auto ganz = [&](int z, Kopfspalte s) {
        return Ausschnitt(f, skalierung, g.Kopf(dunkel, z, s), 0, 0, test::Kopfbreite, test::Kopfhoehe);
      };
      // The arrow's box: 12 wide, 8 from the right edge (the padding is 12), centred.
      auto pfeil = [&](int z, Kopfspalte s) {
        return Ausschnitt(f, skalierung, g.Kopf(dunkel, z, s), test::Kopfbreite - 20, 10, test::Kopfbreite - 8, 22);
      };
      for (int z = 0; z < test::Kopfzeilen; ++z) {
        SCOPED_TRACE(z);
        EXPECT_EQ(rand(z, Kopfspalte::Aus), rand(z, Kopfspalte::Ruhe));
        EXPECT_NE(rand(z, Kopfspalte::Ueber), rand(z, Kopfspalte::Ruhe));
        EXPECT_NE(rand(z, Kopfspalte::Gedrueckt), rand(z, Kopfspalte::Ueber));
        // Disabled while pressed looks exactly disabled.
        EXPECT_EQ(ganz(z, Kopfspalte::AusGedrueckt), ganz(z, Kopfspalte::Aus));
        // The hovered text takes another colour than the resting one.
        EXPECT_NE(ganz(z, Kopfspalte::Ueber), ganz(z, Kopfspalte::Ruhe));
        // An arrow only where a direction is set.
        const auto box = pfeil(z, Kopfspalte::Ruhe);
        const bool leer = std::all_of(box.begin(), box.end(), [&](std::uint32_t p) { return p == box.front(); });
        EXPECT_EQ(leer, z == 0);
      }
      EXPECT_NE(pfeil(1, Kopfspalte::Ruhe), pfeil(2, Kopfspalte::Ruhe));
    }
    test::SchreibePng(f, basis::test::Ausgabepfad("gitterkopf-" + std::to_string(dpi) + ".png"));
  }
}

TEST(FluentGitterGalerie, FarbwechselDauert83Millisekunden) {
  VARNEK_PROBEBIBLIOTHEK(schriften);
  FluentStile::Verbinde();
  auto theme = Fluent::Standardtheme(false);
  auto kopf = FrameworkElement::Neu<DataGridColumnHeader>();
  kopf->SetContent(u"Name");
  test::Knopfbuehne b(kopf, theme, schriften, 160, 52);
  auto flaeche = kopf->GetTemplateChild<Border>(u"PART_Flaeche", true);
  const auto ueber = FluentVorlagen::Pinsel(*kopf, ThemeFarben::GitterKopfUeber);
  auto farbe = [&] {
    const auto* p = dynamic_cast<const SolidColorBrush*>(flaeche->Background().get());
    return p ? p->Color() : Color{};
  };
  const Color ruhe = farbe();
  EXPECT_EQ(ruhe.A, 0);
  b.Bewege(b.Mitte());
  // The run starts at the frame after the change: two frames in, it is under way.
  b.Takte(2);
  ASSERT_TRUE(kopf->IsPointerOver());
  const Color unterwegs = farbe();
  EXPECT_NE(unterwegs, ruhe);
  EXPECT_NE(unterwegs, static_cast<const SolidColorBrush&>(*ueber).Color());
  // Past 83 ms and the frame the run waited for, it has ended on the hover colour.
  b.Takte(6);
  EXPECT_EQ(farbe(), static_cast<const SolidColorBrush&>(*ueber).Color());
}

}  // namespace
}  // namespace varnek::ui
