// The switch's own template in a headless window on a fake clock: off, pressed (the knob
// grows), then the knob sliding to the on side frame by frame. The frames go side by side into
// a filmstrip picture in the build folder.
#include <gtest/gtest.h>

#include <chrono>

#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "ui/controls/base/ToggleSwitch.h"
#include "ui/core/DispatcherTimer.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/testhilfe/TestUhr.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/headless/HeadlessFenster.h"
#include "ui/hosts/headless/HeadlessHost.h"

namespace varnek::ui {
namespace {

using namespace std::chrono_literals;

std::uint32_t Pixel(const PixelFlaeche& f, int x, int y) {
  return f.Pixel()[static_cast<std::size_t>(y) * static_cast<std::size_t>(f.Breite()) + static_cast<std::size_t>(x)];
}

TEST(ToggleSwitch, FilmstreifenDesKnopfes) {
  HeadlessHost host;
  FensterOptionen o;
  o.Breite = 60;
  o.Hoehe = 30;
  auto fenster = host.ErzeugeHeadlessFenster(o);
  auto schalter = FrameworkElement::Neu<ToggleSwitch>();
  schalter->SetMargin(Thickness{8, 5, 0, 0});
  schalter->SetValue(Control::ForegroundProperty, Pinsel(std::make_shared<SolidColorBrush>(Color{255, 0, 95, 184})));
  Fensterbindung bindung(fenster, schalter);

  auto uhr = std::make_shared<test::TestUhr>();
  auto dispatcher = Dispatcher::Erzeuge(uhr);
  const std::int64_t beginn = uhr->jetzt;
  DispatcherTimer timer(dispatcher);
  timer.SetInterval(16ms);
  auto abo =
      timer.Tick().Abonniere([&](DispatcherTimer&) { fenster->Takte(std::chrono::milliseconds(uhr->jetzt - beginn)); });
  timer.Starte();
  std::vector<std::vector<std::uint8_t>> streifen;
  const auto schritt = [&] {
    uhr->jetzt += 16;
    dispatcher->Abarbeiten();
    ASSERT_TRUE(fenster->LetzteFlaeche());
    streifen.push_back(test::AlsRgba(*fenster->LetzteFlaeche()));
  };
  const auto zeiger = [&](EingabeArt art) {
    const ZeigerTasten taste = art == EingabeArt::ZeigerGedrueckt ? ZeigerTasten::Links : ZeigerTasten::None;
    fenster->Eingabe().Ausloesen(EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, {18, 15}, taste, ZeigerTasten::Links,
                                                         ModifierKeys::None, 0, 0.5f));
  };
  for (int i = 0; i < 3; ++i) schritt();
  const auto knopf = schalter->GetTemplateChild<FrameworkElement>(u"PART_Knopf", true);
  ASSERT_TRUE(knopf);
  // Off: the knob's left edge 8 + 4 from the window edge, the pill's inside at the right is empty.
  EXPECT_NE(Pixel(*fenster->LetzteFlaeche(), 18, 15), 0xFFFFFFFFu);
  zeiger(EingabeArt::ZeigerGedrueckt);
  schritt();
  EXPECT_EQ(knopf->Width(), 14);
  zeiger(EingabeArt::ZeigerLosgelassen);
  for (int i = 0; i < 13; ++i) schritt();
  EXPECT_EQ(schalter->IsChecked(), std::optional<bool>(true));
  EXPECT_EQ(knopf->Margin().Left, 24);
  // On: the knob is white at its new place, the pill filled with the foreground beside it.
  const PixelFlaeche& an = *fenster->LetzteFlaeche();
  EXPECT_EQ(Pixel(an, 8 + 24 + 6, 15), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(an, 8 + 6, 15), 0xFF005FB8u);

  const int breite = 60, hoehe = 30, luecke = 2;
  const int gesamt = static_cast<int>(streifen.size()) * (breite + luecke) - luecke;
  std::vector<std::uint8_t> bild(static_cast<std::size_t>(gesamt) * hoehe * 4, 255);
  for (std::size_t n = 0; n < streifen.size(); ++n)
    for (int y = 0; y < hoehe; ++y)
      for (int x = 0; x < breite; ++x)
        for (int k = 0; k < 4; ++k)
          bild[(static_cast<std::size_t>(y) * gesamt + n * (breite + luecke) + static_cast<std::size_t>(x)) * 4 +
               static_cast<std::size_t>(k)] =
              streifen[n][(static_cast<std::size_t>(y) * breite + static_cast<std::size_t>(x)) * 4 +
                          static_cast<std::size_t>(k)];
  basis::test::SchreibePng(basis::test::Ausgabepfad("kippschalter_filmstreifen.png"), bild, gesamt, hoehe);
}

}  // namespace
}  // namespace varnek::ui
