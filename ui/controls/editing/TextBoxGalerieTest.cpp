// The text box base drawn by the software rasteriser for a person to look at: caret, selection
// with and without focus, composition underline, spelling zigzags, placeholder, right-to-left,
// wrapped and centred text. Every row sits in a window root of its own, so that the caret, the
// focused selection and the composition each hold the keyboard focus in the same picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/editing/testhilfe/Textboxgalerie.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/DrawingList.h"
#include "ui/graphics/Rasterisierer.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"

namespace varnek::ui {
namespace {

using test::Probebox;

constexpr int kBreite = 320;

struct Zeile {
  test::Textboxzeile Teil;
  std::shared_ptr<Probebox> Box;
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<EingabeVerwaltung> Verwaltung;
  int Oben = 0;
  int Hoehe = 0;
  // A point of the box's text view in the whole picture.
  Point ImBild(Point lokal) const {
    const Point p = Box->Ansicht().LokalZuWurzel().Transform(lokal);
    return {p.X, p.Y + Oben};
  }
};

// The gallery's rows one below the other, each in a window root of its own.
struct Galerie {
  std::vector<std::unique_ptr<Zeile>> Zeilen;
  int Hoehe = 0;

  explicit Galerie(const std::shared_ptr<text::Schriftbibliothek>& bib) {
    for (auto& t : test::BaueTextboxgalerie(bib)) {
      auto z = std::make_unique<Zeile>();
      z->Box = t.Box;
      z->Wurzel = std::make_shared<Fensterwurzel>(t.Seite);
      z->Verwaltung = std::make_unique<EingabeVerwaltung>(z->Wurzel.get());
      z->Teil = std::move(t);
      Zeilen.push_back(std::move(z));
    }
  }
  Zeile& operator[](std::size_t i) { return *Zeilen[i]; }

  void Lege() {
    Hoehe = 0;
    for (auto& z : Zeilen) {
      LayoutManager::Aktualisiere(z->Wurzel.get(), {double(kBreite), 200});
      const Visual* aussen = z->Box.get();
      while (aussen->VisualParent() && aussen->VisualParent() != z->Teil.Seite.get()) aussen = aussen->VisualParent();
      z->Oben = Hoehe;
      z->Hoehe = static_cast<int>(std::ceil(aussen->Lage().Y + aussen->Lage().Height));
      Hoehe += z->Hoehe;
    }
    Hoehe += 6;
  }

  PixelFlaeche Male(const char* name) const {
    PixelFlaeche flaeche(kBreite, Hoehe);
    auto liste = DrawingList::CreateReusable();
    DrawingContext dc;
    dc.Open(liste);
    dc.DrawRectangle(test::boxgalerie::Farbe(0xFFF0F0F0), nullptr, {0, 0, double(kBreite), double(Hoehe)});
    for (const auto& z : Zeilen) {
      dc.PushTransform(Matrix::CreateTranslation(0, z->Oben));
      dc.PushClip(Rect{0, 0, double(kBreite), double(z->Hoehe)});
      z->Wurzel->Zeichne(&dc);
      dc.Pop();
      dc.Pop();
    }
    dc.Close();
    Rasterisierer().Zeichne(liste.get(), &flaeche, 1, flaeche.Gesamt());
    test::SchreibePng(flaeche, basis::test::Ausgabepfad(name));
    return flaeche;
  }
};

std::uint32_t Pixel(const PixelFlaeche& f, Point p) {
  return f.Pixel()[static_cast<std::size_t>(static_cast<int>(p.Y) * f.Breite() + static_cast<int>(p.X))];
}

bool Dunkel(std::uint32_t p) { return ((p >> 16) & 255) < 160 && ((p >> 8) & 255) < 160 && (p & 255) < 160; }

// How much of the text colour (#202020) covers a grey pixel on white: 0 none, 1 all.
double Deckung(std::uint32_t p) { return (255.0 - static_cast<double>(p & 255)) / (255.0 - 0x20); }

TEST(TextBoxGalerie, AlleZustaende) {
  VARNEK_PROBEBIBLIOTHEK(probe);
  Galerie g(test::Galeriebibliothek());
  ASSERT_EQ(g.Zeilen.size(), 9u);
  auto& caret = g[0];
  auto& mitFokus = g[1];
  auto& ohneFokus = g[2];
  auto& komposition = g[3];
  auto& rechtschreibung = g[4];
  auto& platzhalter = g[5];
  auto& rtl = g[6];
  auto& umbruch = g[7];
  auto& mitte = g[8];
  g.Lege();
  for (auto& z : g.Zeilen) ASSERT_TRUE(test::Stelle(z->Teil, *z->Verwaltung)) << z->Teil.Name;
  g.Lege();
  const PixelFlaeche bild = g.Male("textbox_galerie.png");

  // The focused boxes without a selection show their caret: after the last letter, and at the
  // left end of the right-to-left text.
  for (Zeile* z : {&caret, &rtl, &komposition}) {
    const auto& strich = z->Box->Ansicht().Caret();
    EXPECT_EQ(strich.Visibility(), Visibility::Visible);
    const Point mitteStrich = strich.LokalZuWurzel().Transform({0.5, strich.Lage().Height / 2});
    EXPECT_TRUE(Dunkel(Pixel(bild, {mitteStrich.X, mitteStrich.Y + z->Oben})))
        << std::hex << Pixel(bild, {mitteStrich.X, mitteStrich.Y + z->Oben});
  }
  EXPECT_GT(caret.Box->Ansicht().Caret().Lage().X, 80);
  EXPECT_LT(rtl.Box->Ansicht().CaretBei(9).X + 40, rtl.Box->Ansicht().CaretBei(0).X);

  // The focused selection is filled with the accent blue; the unfocused one is not drawn.
  const Rect sel = mitFokus.Box->Ansicht().CaretBei(2);
  const std::uint32_t p = Pixel(bild, mitFokus.ImBild({sel.X + 3, sel.Y + 1.5}));
  EXPECT_GT(p & 255, 150u) << std::hex << p;
  EXPECT_LT((p >> 16) & 255, 60u) << std::hex << p;
  const std::uint32_t q = Pixel(bild, ohneFokus.ImBild({sel.X + 3, sel.Y + 1.5}));
  EXPECT_FALSE((q & 255) > 150 && ((q >> 16) & 255) < 60) << std::hex << q;

  // The composed text is underlined along its whole width, one unit high at the bottom of its
  // line (smeared over two pixel rows where that bottom is not on the pixel grid); the text
  // before it is not.
  const auto [kompAnfang, kompLaenge] = komposition.Box->KompositionsBereich();
  ASSERT_EQ(kompAnfang, 9);
  ASSERT_EQ(kompLaenge, 3);
  const Rect von = komposition.Box->Ansicht().CaretBei(9);
  const Rect bis = komposition.Box->Ansicht().CaretBei(12);
  const auto unterstrich = [&](double x) {
    const double oben = komposition.ImBild({x, von.Y + von.Height - 1}).Y;
    double summe = 0;
    for (double y = std::floor(oben); y < oben + 1; ++y)
      summe += Deckung(Pixel(bild, {komposition.ImBild({x, 0}).X, y}));
    return summe;
  };
  for (double x = von.X + 2; x < bis.X - 1; x += 3) EXPECT_GT(unterstrich(x), 0.7) << x;
  EXPECT_LT(unterstrich(von.X - 4), 0.1);

  // The wrapped box grew to more lines; the centred one starts right of the left edge.
  EXPECT_GT(umbruch.Box->Ansicht().Layout()->Zeilen().size(), 1u);
  EXPECT_GT(mitte.Box->Ansicht().CaretBei(0).X, 50);
  EXPECT_EQ(rechtschreibung.Box->PruefeAlles().size(), 2u);

  // The placeholder shows inside its frame while the text is empty.
  EXPECT_TRUE(platzhalter.Box->PlatzhalterSichtbar());
  const Point ecke = platzhalter.Box->LokalZuWurzel().Transform({-6.5, -4.5});
  EXPECT_TRUE(Dunkel(Pixel(bild, {ecke.X + 20, ecke.Y + platzhalter.Oben})))
      << std::hex << Pixel(bild, {ecke.X + 20, ecke.Y + platzhalter.Oben});
}

}  // namespace
}  // namespace varnek::ui
