// The text display drawn by the software rasteriser into one picture for a person to look at:
// wrapping, both trimmings, the alignments, a right-to-left block, weights and italic, fallback,
// a link, path icons enabled, disabled and mirrored, and a selection with and without focus.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "basis/testhilfe/Ausgabe.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/Symbole.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/base/testhilfe/Probeinline.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/editing/SelectableTextBlock.h"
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

template <typename T = TextBlock>
std::shared_ptr<T> Zeile(StackPanel& p, std::u16string_view text, double breite = NAN) {
  auto t = FrameworkElement::Neu<T>();
  t->SetText(text);
  t->SetWidth(breite);
  t->SetHorizontalAlignment(HorizontalAlignment::Left);
  auto rahmen = FrameworkElement::Neu<Border>();
  rahmen->SetBackground(Farbe(0xFFF4F4F8));
  rahmen->SetMargin({0, 0, 0, 4});
  rahmen->SetHorizontalAlignment(HorizontalAlignment::Left);
  rahmen->SetChild(t);
  p.Children().Add(rahmen);
  return t;
}

TEST(TextGalerie, ZeichnetAlleArten) {
  VARNEK_PROBEBIBLIOTHEK(b);
  auto seite = FrameworkElement::Neu<StackPanel>();
  seite->SetBackground(Farbe(0xFFFFFFFF));
  seite->SetMargin({10, 10, 10, 10});
  seite->SetValue(TextElement::SchriftbibliothekProperty, b);
  seite->SetValue(TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));

  const std::u16string lang =
      u"Der Bescheid vom 3. März ist bis zum 17. April zu beantworten, sonst wird er bestandskräftig.";
  auto umbruch = Zeile(*seite, lang, 300);
  umbruch->SetTextWrapping(TextWrapping::Wrap);
  Zeile(*seite, lang, 300)->SetTextTrimming(TextTrimming::CharacterEllipsis);
  Zeile(*seite, u"C:\\Benutzer\\Anna\\Dokumente\\Briefe\\2026\\Finanzamt\\Bescheid-0417.pdf", 300)
      ->SetTextTrimming(TextTrimming::PathEllipsis);
  for (auto a : {text::TextAusrichtung::Links, text::TextAusrichtung::Mitte, text::TextAusrichtung::Rechts}) {
    auto t = Zeile(*seite, u"Ausrichtung", 300);
    t->SetTextAlignment(a);
  }
  auto block = Zeile(*seite, u"Kurze Zeilen im Blocksatz werden auf die volle Breite gezogen, die letzte nicht.", 300);
  block->SetTextWrapping(TextWrapping::Wrap);
  block->SetTextAlignment(text::TextAusrichtung::Blocksatz);
  auto rtl = Zeile(*seite, u"שלום עולם — مرحبا بالعالم", 300);
  rtl->SetFlowDirection(FlowDirection::RightToLeft);
  auto fett = Zeile(*seite, u"Fett 700");
  fett->SetFontWeight(700);
  auto kursiv = Zeile(*seite, u"Kursiv und fett kursiv");
  kursiv->SetFontStyle(FontStyle::Italic);
  auto gross = Zeile(*seite, u"Gross 22 in Blau");
  gross->SetFontSize(22);
  gross->SetForeground(Farbe(0xFF1F4E9A));
  Zeile(*seite, u"Rückfall: Ελληνικά, Кириллица, עברית")->SetFontFamily(u"Gibt es nicht");

  auto verweis = Zeile(*seite, u"");
  verweis->Inlines().Add(std::make_shared<test::Lauf>(u"Mehr unter "));
  verweis->Inlines().Add(std::make_shared<test::Verweis>(u"dieser Seite"));
  verweis->Inlines().Add(std::make_shared<test::Lauf>(u" nachlesen."));

  auto icons = FrameworkElement::Neu<StackPanel>();
  icons->SetOrientation(Orientation::Horizontal);
  icons->SetSpacing(8);
  icons->SetMargin({0, 4, 0, 4});
  for (int art = 0; art < 4; ++art) {
    auto i = FrameworkElement::Neu<PathIcon>();
    i->SetData(art < 2 ? Symbole::Haken() : Symbole::ChevronRechts());
    i->SetWidth(32);
    i->SetHeight(32);
    if (art == 1) i->SetIsEnabled(false);
    if (art == 3) i->SetFlowDirection(FlowDirection::RightToLeft);
    icons->Children().Add(i);
  }
  seite->Children().Add(icons);

  auto mitFokus = Zeile<SelectableTextBlock>(*seite, u"Auswahl mit Fokus: dieser Teil ist markiert.");
  auto ohneFokus = Zeile<SelectableTextBlock>(*seite, u"Auswahl ohne Fokus: dieser Teil ist markiert.");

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
