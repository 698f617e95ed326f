// The text box base drawn by the software rasteriser for a person to look at: caret, selection
// with and without focus, composition underline, spelling zigzags, placeholder, right-to-left,
// wrapped and centred text. Every row sits in a window root of its own, so that the caret, the
// focused selection and the composition each hold the keyboard focus in the same picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/editing/testhilfe/Probebox.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/DrawingList.h"
#include "ui/graphics/Rasterisierer.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"

namespace varnek::ui {
namespace {

constexpr int kBreite = 320;

std::shared_ptr<const Brush> Farbe(std::uint32_t argb) {
  return std::make_shared<SolidColorBrush>(
      Color{static_cast<std::uint8_t>(argb >> 24), static_cast<std::uint8_t>(argb >> 16),
            static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb)});
}

// The test faces, and a CJK collection where installed, so that composed kana show as glyphs.
std::shared_ptr<text::Schriftbibliothek> Galeriebibliothek() {
  static const std::shared_ptr<text::Schriftbibliothek> b = []() -> std::shared_ptr<text::Schriftbibliothek> {
    if (!test::Probebibliothek()) return nullptr;
    auto neu = std::make_shared<text::Schriftbibliothek>();
    for (const char* p : {test::kDejaVu, "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf",
                          "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"})
      if (std::filesystem::exists(p)) neu->HinzufuegenDatei(p, 1);
    return neu;
  }();
  return b;
}

struct Zeile {
  std::shared_ptr<test::Probebox> Box;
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

struct Galerie {
  std::shared_ptr<text::Schriftbibliothek> Bibliothek;
  std::vector<std::unique_ptr<Zeile>> Zeilen;
  int Hoehe = 0;

  // A box with a frame of its own; a box given a template without one (the placeholder
  // template) sits in a border that looks the same.
  Zeile& Neu(std::u16string_view text, double breite = 280, const std::shared_ptr<ControlTemplate>& vorlage = {}) {
    auto b = FrameworkElement::Neu<test::Probebox>();
    b->SetUseLayoutRounding(false);
    b->SetValue(TextElement::SchriftbibliothekProperty, Bibliothek);
    b->SetValue(TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));
    b->SetValue(TextElement::FontSizeProperty, 16.0);
    b->SetValue(TextElement::ForegroundProperty, Farbe(0xFF202020));
    b->SetHorizontalAlignment(HorizontalAlignment::Left);
    b->SetVerticalAlignment(VerticalAlignment::Top);
    b->SetzeTextVonAussen(text);
    std::shared_ptr<FrameworkElement> aussen = b;
    Control* rahmen = b.get();
    if (vorlage) {
      b->SetTemplate(vorlage);
      auto r = FrameworkElement::Neu<Border>();
      r->SetBackground(Farbe(0xFFFFFFFF));
      r->SetBorderBrush(Farbe(0xFF8A8A8A));
      r->SetBorderThickness({1, 1, 1, 1});
      r->SetPadding({6, 4, 6, 4});
      r->SetHorizontalAlignment(HorizontalAlignment::Left);
      r->SetVerticalAlignment(VerticalAlignment::Top);
      r->SetChild(b);
      b->SetHorizontalAlignment(HorizontalAlignment::Stretch);
      aussen = r;
      rahmen = nullptr;
    } else {
      rahmen->SetBackground(Farbe(0xFFFFFFFF));
      rahmen->SetBorderBrush(Farbe(0xFF8A8A8A));
      rahmen->SetBorderThickness({1, 1, 1, 1});
      rahmen->SetPadding({6, 4, 6, 4});
    }
    aussen->SetUseLayoutRounding(false);
    aussen->SetMargin({8, 6, 8, 0});
    aussen->SetWidth(breite);
    auto z = std::make_unique<Zeile>();
    z->Box = b;
    z->Wurzel = std::make_shared<Fensterwurzel>(aussen);
    z->Verwaltung = std::make_unique<EingabeVerwaltung>(z->Wurzel.get());
    Zeilen.push_back(std::move(z));
    return *Zeilen.back();
  }

  void Lege() {
    Hoehe = 0;
    for (auto& z : Zeilen) {
      LayoutManager::Aktualisiere(z->Wurzel.get(), {double(kBreite), 200});
      const Visual* aussen = z->Box.get();
      while (aussen->VisualParent() && aussen->VisualParent() != z->Wurzel.get()) aussen = aussen->VisualParent();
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
    dc.DrawRectangle(Farbe(0xFFF0F0F0), nullptr, {0, 0, double(kBreite), double(Hoehe)});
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
  Galerie g;
  g.Bibliothek = Galeriebibliothek();
  auto& caret = g.Neu(u"Caret am Ende");
  auto& mitFokus = g.Neu(u"Auswahl mit Fokus");
  auto& ohneFokus = g.Neu(u"Auswahl ohne Fokus");
  auto& komposition = g.Neu(u"Eingabe: ");
  auto& rechtschreibung = g.Neu(u"Ein Satz mit Fehlre und Tipfehlern");
  auto& platzhalter = g.Neu(u"", 280, TextBoxBase::PlatzhalterVorlage());
  auto& rtl = g.Neu(u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD");
  auto& umbruch = g.Neu(u"Ein langer Text, der in dieser schmalen Box auf mehrere Zeilen umbricht.", 200);
  auto& mitte = g.Neu(u"zentriert");
  platzhalter.Box->SetPlaceholderText(std::make_shared<const std::u16string>(u"Name eingeben"));
  rtl.Box->SetFlowDirection(FlowDirection::RightToLeft);
  umbruch.Box->SetTextWrapping(TextWrapping::Wrap);
  mitte.Box->SetTextAlignment(text::TextAusrichtung::Mitte);
  auto liste = std::make_shared<test::Wortliste>(std::vector<std::u16string>{u"Ein", u"Satz", u"mit", u"und"});
  rechtschreibung.Box->SetSpellCheckDictionary(liste);
  rechtschreibung.Box->SetIsSpellCheckEnabled(true);
  g.Lege();

  for (Zeile* z : {&caret, &mitFokus, &komposition, &rtl}) ASSERT_TRUE(z->Verwaltung->Fokussiere(z->Box.get()));
  caret.Box->Select(13, 0);
  rtl.Box->Select(9, 0);
  mitFokus.Box->Select(0, 7);
  ohneFokus.Box->Select(0, 7);
  komposition.Box->Select(9, 0);
  TextCompositionEventArgs e(UIElement::TextCompositionEvent);
  e.SetPhase(1);
  e.SetText(u"\u306B\u307B\u3093");
  e.SetCursor(3);
  komposition.Box->Komposition(e);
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

  // The placeholder shows inside its frame, in its own colour, while the text is empty.
  EXPECT_TRUE(platzhalter.Box->PlatzhalterSichtbar());
  const Point ecke = platzhalter.Box->LokalZuWurzel().Transform({-6.5, -4.5});
  EXPECT_TRUE(Dunkel(Pixel(bild, {ecke.X + 20, ecke.Y + platzhalter.Oben})))
      << std::hex << Pixel(bild, {ecke.X + 20, ecke.Y + platzhalter.Oben});
}

}  // namespace
}  // namespace varnek::ui
