// The indeterminate run in a headless window on a fake clock: a filmstrip of one period, one
// frame per 125 ms, stacked top to bottom; a steady frame allocates nothing and redraws only
// the track.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "basis/Allokationen.h"
#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/more/ProgressBar.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/testhilfe/TestUhr.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"
#include "ui/hosts/Darstellung.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/headless/HeadlessFenster.h"
#include "ui/hosts/headless/HeadlessHost.h"

namespace varnek::ui {
namespace {

constexpr int Breite = 200, Hoehe = 12;
const std::shared_ptr<const Brush> blau = std::make_shared<SolidColorBrush>(Color{255, 0, 95, 184});

std::uint32_t Pixel(const PixelFlaeche& f, int x, int y) {
  return f.Pixel()[static_cast<std::size_t>(y) * static_cast<std::size_t>(f.Breite()) + static_cast<std::size_t>(x)];
}

std::shared_ptr<ProgressBar> NeuerBalken() {
  auto balken = FrameworkElement::Neu<ProgressBar>();
  balken->SetMargin(Thickness{0, 4, 0, 4});
  balken->SetValue(Control::ForegroundProperty, Pinsel(blau));
  balken->SetIsIndeterminate(true);
  return balken;
}

TEST(ProgressBarFilm, OnePeriodOnTheFakeClock) {
  HeadlessHost host;
  FensterOptionen o;
  o.Breite = Breite;
  o.Hoehe = Hoehe;
  auto fenster = host.ErzeugeHeadlessFenster(o);
  auto balken = NeuerBalken();
  Fensterbindung bindung(fenster, balken);
  auto uhr = std::make_shared<test::TestUhr>();
  std::vector<std::vector<std::uint8_t>> streifen;
  const auto bild = [&] {
    ASSERT_TRUE(fenster->Takte(std::chrono::milliseconds(uhr->jetzt.load())));
    ASSERT_TRUE(fenster->LetzteFlaeche());
  };
  bild();
  for (int i = 0; i <= 16; ++i) {
    bild();
    const PixelFlaeche& f = *fenster->LetzteFlaeche();
    streifen.push_back(test::AlsRgba(f));
    // The bar's left end at (phase × 1.4 − 0.4) × 200, 80 long.
    const double links = (i / 16.0 * 1.4 - 0.4) * Breite;
    for (int x = 2; x < Breite; x += 7) {
      const double mitte = x + 0.5;
      if (std::abs(mitte - links) < 1.5 || std::abs(mitte - links - 80) < 1.5) continue;
      const bool drin = mitte > links && mitte < links + 80;
      EXPECT_EQ(Pixel(f, x, 6) == 0xFF005FB8u, drin) << "Bild " << i << " x " << x;
    }
    // Above and below the 4-high track stays the window's white.
    EXPECT_EQ(Pixel(f, Breite / 2, 1), 0xFFFFFFFFu);
    uhr->jetzt += 125;
  }
  const int luecke = 2;
  const int gesamt = static_cast<int>(streifen.size()) * (Hoehe + luecke) - luecke;
  std::vector<std::uint8_t> film(static_cast<std::size_t>(gesamt) * Breite * 4, 0x40);
  for (std::size_t n = 0; n < streifen.size(); ++n)
    std::copy(streifen[n].begin(), streifen[n].end(),
              film.begin() + static_cast<std::ptrdiff_t>(n * (Hoehe + luecke) * Breite * 4));
  basis::test::SchreibePng(basis::test::Ausgabepfad("fortschritt_filmstreifen.png"), film, Breite, gesamt);
}

TEST(ProgressBarFilm, SteadyFrameAllocatesNothingAndRedrawsOnlyTheTrack) {
  auto stapel = FrameworkElement::Neu<StackPanel>();
  auto balken = NeuerBalken();
  stapel->Children().Add(balken);
  // Something else in the window that must not be redrawn.
  auto anderes = FrameworkElement::Neu<Border>();
  anderes->SetHeight(30);
  anderes->SetBackground(std::make_shared<SolidColorBrush>(Color{255, 200, 40, 40}));
  stapel->Children().Add(anderes);
  auto wurzel = std::make_shared<Fensterwurzel>(stapel);
  EingabeVerwaltung verwaltung(wurzel.get());
  Darstellung darstellung(wurzel);
  std::int64_t zeit = 0;
  std::span<const PixelRechteck> bereiche;
  const auto bild = [&] {
    verwaltung.Takt(zeit);
    bereiche = darstellung.Zeichne({Breite, 60}, 1);
    zeit += 16;
  };
  // Two periods warm every pool and the clip.
  for (int i = 0; i < 250; ++i) bild();
  EXPECT_EQ(basis::allokationen::Zaehle(bild).Anforderungen, 0);
  ASSERT_FALSE(bereiche.empty());
  for (const PixelRechteck& r : bereiche) {
    // The track is y 4 to 8; a pixel of smoothing on either side, never the border below.
    EXPECT_GE(r.Y, 3);
    EXPECT_LE(r.Y + r.Hoehe, 9);
  }
  EXPECT_EQ(verwaltung.TaktTeilnehmerZahl(), 1);
}

}  // namespace
}  // namespace varnek::ui
