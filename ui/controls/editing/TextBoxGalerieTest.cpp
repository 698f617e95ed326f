// The text box base drawn by the software rasteriser for a person to look at: caret, selection
// with and without focus, composition underline, spelling zigzags, placeholder, right-to-left,
// wrapped and centred text.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "ui/controls/base/StackPanel.h"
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

std::shared_ptr<const Brush> Farbe(std::uint32_t argb) {
  return std::make_shared<SolidColorBrush>(
      Color{static_cast<std::uint8_t>(argb >> 24), static_cast<std::uint8_t>(argb >> 16),
            static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb)});
}

struct Galerie {
  std::shared_ptr<StackPanel> Seite = FrameworkElement::Neu<StackPanel>();
  std::vector<std::shared_ptr<test::Probebox>> Boxen;

  std::shared_ptr<test::Probebox> Neu(const std::shared_ptr<text::Schriftbibliothek>& bib, std::u16string_view text,
                                      double breite = 280) {
    auto b = FrameworkElement::Neu<test::Probebox>();
    b->SetUseLayoutRounding(false);
    b->SetValue(TextElement::SchriftbibliothekProperty, bib);
    b->SetValue(TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));
    b->SetValue(TextElement::FontSizeProperty, 16.0);
    b->SetValue(TextElement::ForegroundProperty, Farbe(0xFF202020));
    b->SetBackground(Farbe(0xFFFFFFFF));
    b->SetBorderBrush(Farbe(0xFF8A8A8A));
    b->SetBorderThickness({1, 1, 1, 1});
    b->SetPadding({6, 4, 6, 4});
    b->SetMargin({8, 6, 8, 0});
    b->SetWidth(breite);
    b->SetHorizontalAlignment(HorizontalAlignment::Left);
    b->SetzeTextVonAussen(text);
    Seite->Children().Add(b);
    Boxen.push_back(b);
    return b;
  }
};

void Male(const std::shared_ptr<Fensterwurzel>& wurzel, int breite, int hoehe, const char* name,
          PixelFlaeche* aus = nullptr) {
  PixelFlaeche flaeche(breite, hoehe);
  auto liste = DrawingList::CreateReusable();
  DrawingContext dc;
  dc.Open(liste);
  wurzel->Zeichne(&dc);
  dc.Close();
  Rasterisierer().Zeichne(liste.get(), &flaeche, 1, flaeche.Gesamt());
  test::SchreibePng(flaeche, basis::test::Ausgabepfad(name));
  if (aus) *aus = flaeche;
}

std::uint32_t Pixel(const PixelFlaeche& f, int x, int y) {
  return f.Pixel()[static_cast<std::size_t>(y * f.Breite() + x)];
}

TEST(TextBoxGalerie, AlleZustaende) {
  VARNEK_PROBEBIBLIOTHEK(bib);
  Galerie g;
  g.Seite->SetBackground(Farbe(0xFFF0F0F0));
  auto caret = g.Neu(bib, u"Caret am Ende");
  auto mitFokus = g.Neu(bib, u"Auswahl mit Fokus");
  auto ohneFokus = g.Neu(bib, u"Auswahl ohne Fokus");
  auto komposition = g.Neu(bib, u"Eingabe: ");
  auto rechtschreibung = g.Neu(bib, u"Ein Satz mit Fehlre und Tipfehlern");
  auto platzhalter = g.Neu(bib, u"");
  auto rtl = g.Neu(bib, u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD");
  auto umbruch = g.Neu(bib, u"Ein langer Text, der in dieser schmalen Box auf mehrere Zeilen umbricht.", 200);
  auto mitte = g.Neu(bib, u"zentriert");
  platzhalter->SetTemplate(TextBoxBase::PlatzhalterVorlage());
  platzhalter->SetPlaceholderText(std::make_shared<const std::u16string>(u"Name eingeben"));
  rtl->SetFlowDirection(FlowDirection::RightToLeft);
  umbruch->SetTextWrapping(TextWrapping::Wrap);
  mitte->SetTextAlignment(text::TextAusrichtung::Mitte);
  auto liste = std::make_shared<test::Wortliste>(std::vector<std::u16string>{u"Ein", u"Satz", u"mit", u"und"});
  rechtschreibung->SetSpellCheckDictionary(liste);
  rechtschreibung->SetIsSpellCheckEnabled(true);

  auto wurzel = std::make_shared<Fensterwurzel>(g.Seite);
  EingabeVerwaltung verwaltung(wurzel.get());
  const int breite = 320, hoehe = 420;
  LayoutManager::Aktualisiere(wurzel.get(), {double(breite), double(hoehe)});
  ohneFokus->Select(0, 7);
  ASSERT_TRUE(verwaltung.Fokussiere(mitFokus.get()));
  mitFokus->Select(0, 7);
  LayoutManager::Aktualisiere(wurzel.get(), {double(breite), double(hoehe)});
  PixelFlaeche bild(1, 1);
  Male(wurzel, breite, hoehe, "textbox_galerie.png", &bild);

  // The focused selection is filled with the accent blue; the unfocused one is not drawn.
  const Rect sel = mitFokus->Ansicht().CaretBei(2);
  const Point in = mitFokus->Ansicht().LokalZuWurzel().Transform({sel.X + 3, sel.Y + 1.5});
  const std::uint32_t p = Pixel(bild, static_cast<int>(in.X), static_cast<int>(in.Y));
  EXPECT_GT(p & 255, 150u) << std::hex << p;
  EXPECT_LT((p >> 16) & 255, 60u) << std::hex << p;
  const Point aus = ohneFokus->Ansicht().LokalZuWurzel().Transform({sel.X + 3, sel.Y + 1.5});
  const std::uint32_t q = Pixel(bild, static_cast<int>(aus.X), static_cast<int>(aus.Y));
  EXPECT_FALSE((q & 255) > 150 && ((q >> 16) & 255) < 60) << std::hex << q;
  // The wrapped box grew to more lines; the centred one starts right of the left edge.
  EXPECT_GT(umbruch->Ansicht().Layout()->Zeilen().size(), 1u);
  EXPECT_GT(mitte->Ansicht().CaretBei(0).X, 50);
  EXPECT_TRUE(platzhalter->PlatzhalterSichtbar());
  EXPECT_EQ(rechtschreibung->PruefeAlles().size(), 2u);

  // Second picture: the caret and a running composition in the focused box.
  ASSERT_TRUE(verwaltung.Fokussiere(komposition.get()));
  komposition->Select(9, 0);
  TextCompositionEventArgs e(UIElement::TextCompositionEvent);
  e.SetPhase(1);
  e.SetText(u"\u306B\u307B\u3093");
  e.SetCursor(3);
  komposition->Komposition(e);
  LayoutManager::Aktualisiere(wurzel.get(), {double(breite), double(hoehe)});
  Male(wurzel, breite, hoehe, "textbox_komposition.png", &bild);
  EXPECT_EQ(komposition->Ansicht().Caret().Visibility(), Visibility::Visible);
  const Rect c = komposition->Ansicht().Caret().Lage();
  const Point oben = komposition->Ansicht().Caret().LokalZuWurzel().Transform({0.5, c.Height / 2});
  const std::uint32_t strich = Pixel(bild, static_cast<int>(oben.X), static_cast<int>(oben.Y));
  EXPECT_LT((strich >> 16) & 255, 200u) << std::hex << strich;
}

}  // namespace
}  // namespace varnek::ui
