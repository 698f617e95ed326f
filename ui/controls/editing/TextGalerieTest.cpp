// The text display drawn by the software rasteriser into one picture for a person to look at:
// wrapping, both trimmings, the alignments, a right-to-left block, weights and italic, fallback, a
// variable face, a link, path icons enabled, disabled and mirrored, and a selection with and without focus.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "basis/testhilfe/Ausgabe.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/editing/testhilfe/Textgalerie.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/DrawingList.h"
#include "ui/graphics/Rasterisierer.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"

namespace varnek::ui {
namespace {

TEST(TextGalerie, ZeichnetAlleArten) {
  VARNEK_PROBEBIBLIOTHEK(b);
  const auto [seite, mitFokus, ohneFokus] = test::BaueTextgalerie(b);
  auto wurzel = std::make_shared<Fensterwurzel>(seite);
  EingabeVerwaltung verwaltung(wurzel.get());
  const int breite = 340, hoehe = 640;
  LayoutManager::Aktualisiere(wurzel.get(), {double(breite), double(hoehe)});
  mitFokus->Select(20, 10);
  ohneFokus->Select(20, 10);
  ASSERT_TRUE(verwaltung.Fokussiere(mitFokus.get()));
  // The other selection stays while the focus is elsewhere: written after the focus moved.
  ohneFokus->Select(20, 10);
  EXPECT_TRUE(mitFokus->CanCopy());

  PixelFlaeche flaeche(breite, hoehe);
  auto liste = DrawingList::CreateReusable();
  DrawingContext dc;
  dc.Open(liste);
  wurzel->Zeichne(&dc);
  dc.Close();
  Rasterisierer().Zeichne(liste.get(), &flaeche, 1, flaeche.Gesamt());
  test::SchreibePng(flaeche, basis::test::Ausgabepfad("textanzeige_galerie.png"));
  // Something was drawn in the text colour.
  int dunkel = 0;
  for (std::uint32_t p : flaeche.Pixel())
    if (((p >> 16) & 255) < 80 && ((p >> 8) & 255) < 80 && (p & 255) < 80) ++dunkel;
  EXPECT_GT(dunkel, 500);
}

}  // namespace
}  // namespace varnek::ui
