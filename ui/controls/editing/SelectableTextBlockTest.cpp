// The selectable text block: grapheme coercion, one notification per write, clamping after
// trimming, clicks and word drag from scripted input records, keys, copying, rectangles.
#include "ui/controls/editing/SelectableTextBlock.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/IZwischenablage.h"
#include "ui/core/testhilfe/TestElemente.h"

namespace varnek::ui {
namespace {

struct Ablage : IZwischenablage {
  std::optional<std::u16string> LeseText() override { return Text; }
  bool SchreibeText(const std::u16string& t) override {
    ++Schreibungen;
    Text = t;
    return true;
  }
  std::optional<std::u16string> Text;
  int Schreibungen = 0;
};

std::shared_ptr<SelectableTextBlock> Block(const std::shared_ptr<text::Schriftbibliothek>& b, std::u16string_view t) {
  auto s = FrameworkElement::Neu<SelectableTextBlock>();
  s->SetUseLayoutRounding(false);
  s->SetValue(TextElement::SchriftbibliothekProperty, b);
  s->SetFontFamily(u"DejaVu Sans");
  s->SetText(t);
  return s;
}

struct Fenster {
  std::shared_ptr<test::Reihe> Inhalt = FrameworkElement::Neu<test::Reihe>();
  // One child per row, the full width: Reihe gives each a 10-unit column otherwise.
  bool Zeilen = [this] {
    Inhalt->Zeilen = true;
    Inhalt->Schritt = 100;
    return true;
  }();
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<EingabeVerwaltung> Verwaltung;
  std::shared_ptr<Ablage> Zwischenablage = std::make_shared<Ablage>();
  explicit Fenster(const std::shared_ptr<UIElement>& kind) {
    Inhalt->AddVisualChild(kind);
    Wurzel = std::make_shared<Fensterwurzel>(Inhalt);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    Verwaltung->SetzeZwischenablage(Zwischenablage);
    LayoutManager::Aktualisiere(Wurzel.get(), {600, 200});
  }
  void Zeiger(EingabeArt art, Point p, std::int64_t zeit, ModifierKeys m = ModifierKeys::None) {
    const bool druck = art == EingabeArt::ZeigerGedrueckt;
    const bool los = art == EingabeArt::ZeigerLosgelassen;
    Verwaltung->Verarbeite(
        EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, p, druck ? ZeigerTasten::Links : ZeigerTasten::None,
                                druck || los ? ZeigerTasten::Links : ZeigerTasten::None, m, zeit, 0.5f));
  }
  void Klick(Point p, std::int64_t zeit, ModifierKeys m = ModifierKeys::None) {
    Zeiger(EingabeArt::ZeigerGedrueckt, p, zeit, m);
    Zeiger(EingabeArt::ZeigerLosgelassen, p, zeit + 1, m);
  }
  void Taste(Key k, ModifierKeys m) {
    Verwaltung->Verarbeite(EingabeEreignis::Taste(true, k, m, false, 0, 0));
    Verwaltung->Verarbeite(EingabeEreignis::Taste(false, k, m, false, 0, 0));
  }
};

TEST(SelectableTextBlock, EndenRastenAufGraphemgrenzen) {
  auto s = FrameworkElement::Neu<SelectableTextBlock>();
  s->SetText(u"a\U0001F600b e\u0301x");
  s->SetSelectionEnd(2);  // inside the pair: after it
  EXPECT_EQ(s->SelectionEnd(), 3);
  s->SetSelectionStart(2);  // before it
  EXPECT_EQ(s->SelectionStart(), 1);
  s->SetSelectionEnd(7);  // between e and its accent
  EXPECT_EQ(s->SelectionEnd(), 7 + 0);
  s->SetSelectionEnd(6);
  EXPECT_EQ(s->SelectionEnd(), 7);
  s->Select(3, -5);
  EXPECT_EQ(s->SelectionStart(), 3);
  EXPECT_EQ(s->SelectionEnd(), 3);
  EXPECT_FALSE(s->CanCopy());
  s->Select(1, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(s->SelectionEnd(), 8);
  s->Select(-40, 3);
  EXPECT_EQ(s->SelectionStart(), 0);
  // A shorter text clamps the selection.
  s->Select(1, 100);
  s->SetText(u"ab");
  EXPECT_EQ(s->SelectionEnd(), 2);
}

TEST(SelectableTextBlock, EineMeldungJeSchreibungUndBegrenzteVerschachtelung) {
  auto s = FrameworkElement::Neu<SelectableTextBlock>();
  s->SetText(u"Hallo Welt");
  int meldungen = 0;
  auto abo = s->AuswahlGeaendert().Abonniere([&](SelectableTextBlock&) { ++meldungen; });
  s->Select(1, 3);
  EXPECT_EQ(meldungen, 1);
  s->Select(1, 3);
  EXPECT_EQ(meldungen, 1);
  s->SetSelectionEnd(6);
  EXPECT_EQ(meldungen, 2);
  // A handler that writes again nests at most 16 deep.
  int tiefe = 0;
  auto wieder = s->AuswahlGeaendert().Abonniere([&](SelectableTextBlock& b) {
    ++tiefe;
    b.Select(0, (b.SelectionEnd() % 9) + 1);
  });
  s->Select(0, 1);
  EXPECT_LE(tiefe, 16);
  EXPECT_GT(tiefe, 1);
}

TEST(SelectableTextBlock, KuerzungKlemmtDieAuswahl) {
  VARNEK_PROBEBIBLIOTHEK(b);
  auto s = Block(b, u"Ein langer Text, der gekürzt werden muss, damit er passt");
  s->SetTextTrimming(TextTrimming::CharacterEllipsis);
  test::Lege(*s, 1000, 50);
  s->SelectAll();
  EXPECT_EQ(s->SelectionEnd(), static_cast<std::int32_t>(s->Text().size()));
  test::Lege(*s, 100, 50);
  EXPECT_EQ(s->Inhaltstext(), *s->GezeigterText());
  EXPECT_EQ(s->SelectionEnd(), static_cast<std::int32_t>(s->GezeigterText()->size()));
}

TEST(SelectableTextBlock, KlickenDoppelDreifachUndWortZiehen) {
  VARNEK_PROBEBIBLIOTHEK(b);
  auto s = Block(b, u"eins zwei drei vier");
  Fenster f(s);
  const auto& l = *s->Layout();
  auto punkt = [&](std::int32_t i) {
    const Rect c = l.Caret(i);
    return Point{c.X + 1, c.Y + c.Height / 2};
  };
  f.Klick(punkt(6), 1000);
  EXPECT_EQ(f.Verwaltung->Fokus(), s.get());
  EXPECT_EQ(s->Klickzahl(), 1);
  EXPECT_EQ(s->SelectionStart(), 6);
  EXPECT_FALSE(s->CanCopy());
  // Shift+click extends from the anchor.
  f.Klick(punkt(12), 5000, ModifierKeys::Shift);
  EXPECT_EQ(s->SelectionStart(), 6);
  EXPECT_EQ(s->SelectionEnd(), 12);
  // Double click: the word; dragging extends word by word, both ways.
  f.Klick(punkt(6), 9000);
  f.Zeiger(EingabeArt::ZeigerGedrueckt, punkt(6), 9200);
  EXPECT_EQ(s->Klickzahl(), 2);
  EXPECT_EQ(s->Bereich(), std::make_pair(5, 9));
  f.Zeiger(EingabeArt::ZeigerBewegt, punkt(16), 9250);
  EXPECT_EQ(s->Bereich(), std::make_pair(5, 19));
  f.Zeiger(EingabeArt::ZeigerBewegt, punkt(1), 9260);
  EXPECT_EQ(s->Bereich(), std::make_pair(0, 9));
  f.Zeiger(EingabeArt::ZeigerLosgelassen, punkt(1), 9270);
  // Third press: everything, without capture.
  f.Zeiger(EingabeArt::ZeigerGedrueckt, punkt(6), 9400);
  EXPECT_EQ(s->Klickzahl(), 3);
  EXPECT_EQ(s->Bereich(), std::make_pair(0, 19));
  EXPECT_EQ(f.Verwaltung->Fang(1), nullptr);
  f.Zeiger(EingabeArt::ZeigerLosgelassen, punkt(6), 9401);
  // 501 ms apart, or 5 units apart, or an earlier time: single clicks.
  f.Klick(punkt(3), 20000);
  f.Klick(punkt(3), 20501);
  EXPECT_EQ(s->Klickzahl(), 1);
  f.Klick({punkt(3).X + 5, punkt(3).Y}, 20600);
  EXPECT_EQ(s->Klickzahl(), 1);
  f.Klick(punkt(3), 20000);
  EXPECT_EQ(s->Klickzahl(), 1);
}

TEST(SelectableTextBlock, TastenUndKopieren) {
  VARNEK_PROBEBIBLIOTHEK(b);
  auto s = Block(b, u"eins zwei drei");
  Fenster f(s);
  ASSERT_TRUE(f.Verwaltung->Fokussiere(s.get()));
  f.Taste(Key::A, ModifierKeys::Control);
  EXPECT_EQ(s->Bereich(), std::make_pair(0, 14));
  f.Taste(Key::C, ModifierKeys::Control);
  EXPECT_EQ(f.Zwischenablage->Text, u"eins zwei drei");
  f.Taste(Key::Escape, ModifierKeys::None);
  EXPECT_FALSE(s->CanCopy());
  f.Taste(Key::Home, ModifierKeys::Shift);
  EXPECT_EQ(s->Bereich(), std::make_pair(0, 14));
  f.Taste(Key::Right, ModifierKeys::Shift | ModifierKeys::Control);
  EXPECT_EQ(s->SelectionEnd(), 5);
  f.Taste(Key::Right, ModifierKeys::Shift);
  EXPECT_EQ(s->SelectionEnd(), 6);
  f.Taste(Key::Left, ModifierKeys::Shift | ModifierKeys::Control);
  EXPECT_EQ(s->SelectionEnd(), 5);
  f.Taste(Key::Insert, ModifierKeys::Control);
  EXPECT_EQ(f.Zwischenablage->Text, u"zwei drei");
  // A handler that marks the copy handled cancels it.
  auto abbrechen = RoutedEventHandler<RoutedEventArgs>::Neu([](UIElement&, RoutedEventArgs& e) { e.SetHandled(true); });
  s->AddHandler(SelectableTextBlock::CopyingToClipboardEvent, abbrechen);
  EXPECT_FALSE(s->Copy());
  EXPECT_EQ(f.Zwischenablage->Schreibungen, 2);
  s->RemoveHandler(SelectableTextBlock::CopyingToClipboardEvent, abbrechen);
  // Focus elsewhere collapses the selection.
  f.Verwaltung->Fokussiere(nullptr);
  EXPECT_FALSE(s->CanCopy());
  // Outside a window nothing is copied.
  auto frei = Block(b, u"frei");
  frei->SelectAll();
  EXPECT_FALSE(frei->Copy());
}

TEST(SelectableTextBlock, ZeichenRechteck) {
  VARNEK_PROBEBIBLIOTHEK(b);
  auto s = Block(b, u"ab cd");
  EXPECT_EQ(s->ZeichenRechteck(0), Rect{});
  s->SetTextWrapping(TextWrapping::Wrap);
  test::Lege(*s, 18, 200);
  ASSERT_GE(s->Layout()->Zeilen().size(), 2u);
  const Rect a = s->ZeichenRechteck(0);
  EXPECT_GT(a.Width, 1);
  EXPECT_GT(a.Height, 0);
  // The last character of a line (its trailing space): the next boundary starts a new line.
  const Rect ende = s->ZeichenRechteck(2);
  EXPECT_EQ(ende.Width, 1);
  EXPECT_EQ(s->ZeichenRechteck(99), s->ZeichenRechteck(4));
}

}  // namespace
}  // namespace varnek::ui

namespace varnek::ui {
namespace {

void Rechtsklick(Fenster& f, Point p) {
  f.Verwaltung->Verarbeite(EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Maus, p,
                                                   ZeigerTasten::Rechts, ZeigerTasten::Rechts, ModifierKeys::None, 0,
                                                   0.5f));
  f.Verwaltung->Verarbeite(EingabeEreignis::Zeiger(EingabeArt::ZeigerLosgelassen, 1, ZeigerArt::Maus, p,
                                                   ZeigerTasten::None, ZeigerTasten::Rechts, ModifierKeys::None, 1,
                                                   0.5f));
}

std::u16string Kopf(const MenuItem& e) { return *e.AnzeigeKopf().Text(); }

TEST(SelectableTextBlock, MenueKopiertUndWaehltAlles) {
  VARNEK_PROBEBIBLIOTHEK(b);
  auto s = Block(b, u"eins zwei drei");
  Fenster f(s);
  ContextMenu& menue = *s->Menue();
  ASSERT_EQ(menue.Items().Count(), 2);
  auto* kopieren = dynamic_cast<MenuItem*>(menue.Items().Element(0).Element());
  auto* alle = dynamic_cast<MenuItem*>(menue.Items().Element(1).Element());
  ASSERT_TRUE(kopieren && alle);

  // Nothing selected: copy is offered disabled.
  Rechtsklick(f, {10, 5});
  ASSERT_TRUE(s->IstMenueOffen());
  EXPECT_EQ(Kopf(*kopieren), u"Kopieren");
  EXPECT_EQ(Kopf(*alle), u"Alles auswählen");
  EXPECT_FALSE(kopieren->IsEnabled());
  // Activated before any layout pass reached the menu, as automation and access keys may do.
  MenuItem::Betaetige(*alle, false);
  EXPECT_EQ(s->Bereich(), std::make_pair(0, 14));
  EXPECT_FALSE(s->IstMenueOffen());

  // A selection survives the focus going into the menu, and copy takes it.
  s->Select(5, 4);
  ASSERT_TRUE(f.Verwaltung->Fokussiere(s.get()));
  Rechtsklick(f, {10, 5});
  ASSERT_TRUE(s->IstMenueOffen());
  EXPECT_TRUE(kopieren->IsEnabled());
  EXPECT_EQ(s->Bereich(), std::make_pair(5, 9));
  MenuItem::Betaetige(*kopieren, false);
  EXPECT_EQ(f.Zwischenablage->Text, u"zwei");
  EXPECT_FALSE(s->IstMenueOffen());
  EXPECT_EQ(f.Verwaltung->Fokus(), s.get());
}

TEST(SelectableTextBlock, BeruehrungWaehltDasWortBeimOeffnen) {
  VARNEK_PROBEBIBLIOTHEK(b);
  auto s = Block(b, u"eins zwei drei");
  Fenster f(s);
  const Rect zwei = s->ZeichenRechteck(6);
  const Point p{zwei.X + 1, zwei.Y + zwei.Height / 2};
  auto beruehre = [&](EingabeArt art, ZeigerTasten tasten) {
    f.Verwaltung->Verarbeite(
        EingabeEreignis::Zeiger(art, 2, ZeigerArt::Touch, p, tasten, ZeigerTasten::Links, ModifierKeys::None, 0, 0.5f));
  };
  // A lifted finger leaves no word pending.
  beruehre(EingabeArt::ZeigerGedrueckt, ZeigerTasten::Links);
  beruehre(EingabeArt::ZeigerLosgelassen, ZeigerTasten::None);
  ContextMenuService::Oeffne(*s->Menue(), s.get(), PlacementMode::Bottom, {});
  ASSERT_TRUE(s->IstMenueOffen());
  EXPECT_FALSE(s->CanCopy());
  s->Menue()->SetIsOpen(false);
  // A held finger: the menu opens over the word and selects it.
  beruehre(EingabeArt::ZeigerGedrueckt, ZeigerTasten::Links);
  ContextMenuService::Oeffne(*s->Menue(), s.get(), PlacementMode::Bottom, {});
  EXPECT_EQ(s->Bereich(), std::make_pair(5, 9));
  auto* kopieren = dynamic_cast<MenuItem*>(s->Menue()->Items().Element(0).Element());
  ASSERT_TRUE(kopieren);
  EXPECT_TRUE(kopieren->IsEnabled());
}

TEST(SelectableTextBlock, MenueUeberlebtDenBlock) {
  auto s = FrameworkElement::Neu<SelectableTextBlock>();
  s->SetText(u"weg");
  std::shared_ptr<ContextMenu> menue = s->Menue();
  auto* alle = dynamic_cast<MenuItem*>(menue->Items().Element(1).Element());
  ASSERT_TRUE(alle);
  s.reset();
  // The entries no longer reach the block that is gone (the sanitizer build sees any access).
  EXPECT_NO_THROW(MenuItem::Betaetige(*alle, false));
  EXPECT_EQ(menue->Items().Count(), 2);
}

}  // namespace
}  // namespace varnek::ui
