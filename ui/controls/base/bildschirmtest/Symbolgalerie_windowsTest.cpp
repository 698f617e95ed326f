// The icon gallery shown in a real window on the X server under Wine: the screenshot must equal
// the rasteriser's picture (the one the linux build writes as symbole-galerie.png) within 1 per
// channel.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "ui/controls/base/testhilfe/Symbolgalerie.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/bildschirmtest/Treiber.h"
#include "ui/hosts/windows/fenstertest/Pumpe.h"

namespace varnek::ui {
namespace {

TEST(SymbolgalerieFenster, BildschirmGleichtDemRasterbild) {
  auto treiber = test::Treiber::AusUmgebung();
  if (!treiber) GTEST_SKIP() << "läuft nur mit dem Treiber (treiber.py)";
  Win32::SetProcessDpiAwarenessContext(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)));
  const PixelFlaeche galerie = test::Symbolgalerie();

  FensterOptionen o;
  o.Titel = u"varnek-symbole";
  auto fenster = WindowsFenster::Erzeuge(o);
  const double s = fenster->Skalierung();
  fenster->Dispose();
  o.Breite = galerie.Breite() / s;
  o.Hoehe = galerie.Hoehe() / s;
  fenster = WindowsFenster::Erzeuge(o);
  fenster->Zeige();
  test::PumpeLeer();
  const HWND h = static_cast<HWND>(fenster->Griff());
  RECT c{};
  GetClientRect(h, &c);
  ASSERT_GE(c.right, galerie.Breite());
  ASSERT_GE(c.bottom, galerie.Hoehe());

  auto flaeche = std::make_shared<PixelFlaeche>(c.right, c.bottom);
  for (std::int32_t y = 0; y < galerie.Hoehe(); ++y)
    for (std::int32_t x = 0; x < galerie.Breite(); ++x)
      flaeche->Pixel()[static_cast<std::size_t>(y * c.right + x)] =
          galerie.Pixel()[static_cast<std::size_t>(y * galerie.Breite() + x)];
  const PixelRechteck alles{0, 0, c.right, c.bottom};
  fenster->ZeigeBereiche(std::span(&alles, 1), flaeche);
  test::PumpeLeer();

  auto antwort = treiber->Foto("symbole", h, galerie);
  // The X server may show the paint a moment late: look again a few times.
  for (int versuch = 1; versuch < 4 && !antwort.value("gleich", false); ++versuch) {
    test::PumpeBis([] { return false; }, std::chrono::milliseconds(500));
    antwort = treiber->Foto("symbole-" + std::to_string(versuch), h, galerie);
  }
  EXPECT_TRUE(antwort.value("gleich", false)) << antwort.dump();
  fenster->Dispose();
  test::PumpeLeer();
}

}  // namespace
}  // namespace varnek::ui
