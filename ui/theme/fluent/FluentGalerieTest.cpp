// Every Fluent button kind in every state, drawn by the rasteriser in headless windows after
// scripted pointer and key records: a gallery per theme, a filmstrip of the switch's knob, and
// hovering that reuses the parked colour runs.
#include <gtest/gtest.h>

#include <cmath>

#include "basis/Allokationen.h"
#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "ui/controls/base/Animator.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/theme/fluent/FluentEingabe.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/testhilfe/Knopfgalerie.h"

namespace varnek::ui {
namespace {

using test::Knopfbuehne;
using test::Spalte;

constexpr int Zellbreite = 180, Zellhoehe = 56;

std::uint32_t Pixel(const PixelFlaeche& f, Point p) {
  return f
      .Pixel()[static_cast<std::size_t>(p.Y) * static_cast<std::size_t>(f.Breite()) + static_cast<std::size_t>(p.X)];
}

TEST(FluentGalerie, JederKnopfInJedemZustand) {
  FluentStile::Verbinde();
  VARNEK_PROBEBIBLIOTHEK(schriften);
  for (bool dunkel : {false, true}) {
    auto theme = Fluent::Standardtheme(dunkel);
    std::vector<std::vector<std::vector<std::uint8_t>>> zeilen;
    for (const auto& art : test::Knopfarten()) {
      SCOPED_TRACE(art.Name);
      std::vector<std::vector<std::uint8_t>> zeile;
      std::uint32_t ruhe = 0;
      for (Spalte s : test::Spalten) {
        Knopfbuehne b(art.Mache(), theme, schriften, Zellbreite, Zellhoehe);
        const Point mitte = b.Mitte();
        b.Stelle(s);
        ASSERT_TRUE(b.Fenster->LetzteFlaeche());
        const auto* knopf = dynamic_cast<ButtonBase*>(b.Knopf.get());
        switch (s) {
          case Spalte::Ruhe: ruhe = Pixel(*b.Fenster->LetzteFlaeche(), {12, mitte.Y}); break;
          case Spalte::Ueber: EXPECT_TRUE(b.Knopf->IsPointerOver()); break;
          case Spalte::Gedrueckt:
            if (knopf) {
              EXPECT_TRUE(knopf->IsPressed());
            }
            break;
          case Spalte::Aus: EXPECT_FALSE(b.Knopf->IsEnabled()); break;
          case Spalte::Fokus: EXPECT_TRUE(b.Knopf->IsFocusVisible() || b.Knopf->IsFocused()); break;
        }
        if (s == Spalte::Ruhe) {
          EXPECT_NE(ruhe, 0u);
        }
        zeile.push_back(b.Bild());
      }
      zeilen.push_back(std::move(zeile));
    }
    int w = 0, h = 0;
    const auto bild = test::Zusammensetzen(zeilen, Zellbreite, Zellhoehe, 2, 128, w, h);
    basis::test::SchreibePng(basis::test::Ausgabepfad(dunkel ? "knoepfe_dunkel.png" : "knoepfe_hell.png"), bild, w, h);
  }
}

// The knob slides from 4 to 24 in 167 ms, eased out cubically; the switch's own template
// beside it grows the pressed knob to 14.
TEST(FluentGalerie, SchalterFilmstreifen) {
  FluentStile::Verbinde();
  VARNEK_PROBEBIBLIOTHEK(schriften);
  auto theme = Fluent::Standardtheme(false);
  std::vector<std::vector<std::vector<std::uint8_t>>> zeilen;
  for (bool eigen : {false, true}) {
    SCOPED_TRACE(eigen);
    auto schalter = FrameworkElement::Neu<ToggleSwitch>();
    schalter->SetContent(u"WLAN");
    if (eigen) schalter->SetTemplate(nullptr);
    Knopfbuehne b(schalter, theme, schriften, 120, 44);
    b.Takte(2);
    auto knopf = schalter->GetTemplateChild<Border>(u"PART_Knopf", true);
    ASSERT_TRUE(knopf);
    std::vector<std::vector<std::uint8_t>> zeile;
    zeile.push_back(b.Bild());
    EXPECT_EQ(knopf->Margin().Left, 4);
    const Point p = b.Mitte();
    b.Bewege(p);
    b.Druecke(p);
    b.Takte(1);
    EXPECT_EQ(knopf->Lage().Width, eigen ? 14 : 12);
    zeile.push_back(b.Bild());
    b.Loslassen(p);
    ASSERT_EQ(schalter->IsChecked(), true);
    const std::int64_t start = b.Zeit;
    for (int i = 0; i < 12; ++i) {
      b.Takte(1);
      const double t = std::min(1.0, static_cast<double>(b.Zeit - start) / 167.0);
      const double r = 1 - t;
      // The run starts at the frame after the click, so its clock runs up to one frame behind.
      const double frueher = std::min(1.0, std::max(0.0, static_cast<double>(b.Zeit - start - 16) / 167.0));
      const double lo = 4 + 20 * (1 - std::pow(1 - frueher, 3)), hi = 4 + 20 * (1 - r * r * r);
      EXPECT_GE(knopf->Margin().Left, lo - 1e-9) << i;
      EXPECT_LE(knopf->Margin().Left, hi + 1e-9) << i;
      zeile.push_back(b.Bild());
    }
    EXPECT_EQ(knopf->Margin().Left, 24);
    EXPECT_EQ(knopf->Lage().Width, 12);
    zeilen.push_back(std::move(zeile));
  }
  int w = 0, h = 0;
  const auto bild = test::Zusammensetzen(zeilen, 120, 44, 2, 128, w, h);
  basis::test::SchreibePng(basis::test::Ausgabepfad("kippschalter_filmstreifen.png"), bild, w, h);
}

TEST(FluentGalerie, SchwebenNutztDieGeparktenLaeufe) {
  FluentStile::Verbinde();
  auto theme = Fluent::Standardtheme(false);
  auto knopf = FrameworkElement::Neu<Button>();
  knopf->SetContent(u"Weiter");
  Knopfbuehne b(knopf, theme, nullptr, 160, 60);
  const Point drinnen = b.Mitte(), draussen{2, 2};
  auto runde = [&] {
    b.Bewege(drinnen);
    b.Takte(8);
    b.Bewege(draussen);
    b.Takte(8);
  };
  runde();
  runde();
  auto flaeche = knopf->GetTemplateChild<Border>(u"PART_Flaeche", true);
  ASSERT_TRUE(Animator::LaeufeOhne(*flaeche));
  const auto geparkt = Animator::LaeufeOhne(*flaeche)->Laufablage.size();
  EXPECT_GE(geparkt, 1u);
  // The runs are the parked ones. The headless window records every shown region; emptied
  // here with its room kept, its record does not grow during the counted round.
  b.Fenster->VergissBereiche();
  EXPECT_EQ(basis::allokationen::Zaehle(runde).Anforderungen, 0);
  EXPECT_EQ(Animator::LaeufeOhne(*flaeche)->Laufablage.size(), geparkt);
  EXPECT_FALSE(knopf->IsPointerOver());
}

}  // namespace
}  // namespace varnek::ui
