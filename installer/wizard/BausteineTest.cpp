/*
 * Checks the building blocks first as bare elements, then the buttons' keyboard behaviour inside a
 * host window. The first tests read properties straight from new elements without showing them.
 * The key tests focus a button, alone or as part of a whole wizard, feed it down and up records
 * through Tasten and compare click counters or the page index.
 */
#include "installer/wizard/Bausteine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "installer/wizard/Assistent.h"
#include "installer/wizard/testhilfe/Testseite.h"
#include "ui/controls/fenster/testhilfe/Hostfenster.h"
#include "ui/graphics/Brush.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

// The texts are compared as UTF-16, so "Größe" also shows that umlauts survive the conversion.
TEST(Bausteine, TexteSehenGleichAus) {
  auto t = Bausteine::Titel("Willkommen");
  EXPECT_EQ(*t->TextZeiger(), u"Willkommen");
  EXPECT_EQ(t->GetValue(ui::TextBlock::FontSizeProperty), 22);
  EXPECT_EQ(t->Margin(), (ui::Thickness{0, 0, 0, 12}));
  auto u = Bausteine::Ueberschrift("Größe");
  EXPECT_EQ(*u->TextZeiger(), u"Größe");
  EXPECT_EQ(u->GetValue(ui::TextBlock::FontSizeProperty), 15);
  EXPECT_EQ(u->GetValue(ui::TextBlock::FontWeightProperty), 600);
  EXPECT_EQ(u->Margin(), (ui::Thickness{0, 10, 0, 4}));
  auto h = Bausteine::Hinweis("Ein Hinweis.");
  EXPECT_EQ(h->Opacity(), 0.75);
  EXPECT_EQ(h->GetValue(ui::TextBlock::TextWrappingProperty), ui::TextWrapping::Wrap);
}

// Each case tests one block twice, first as Fehlertext made it and then after ZeigeFehler has
// changed it, so a block that only gets its visibility right at creation would fail.
TEST(Bausteine, FehlertextUndZeigeFehler) {
  struct Fall {
    std::optional<std::string> text;
    std::u16string gezeigt;
    ui::Visibility sichtbar;
  };
  for (const Fall& f : {Fall{"Bitte einen Kanton wählen.", u"Bitte einen Kanton wählen.", ui::Visibility::Visible},
                        Fall{"", u"", ui::Visibility::Collapsed}, Fall{std::nullopt, u"", ui::Visibility::Collapsed}}) {
    auto t = Bausteine::Fehlertext(f.text);
    EXPECT_EQ(*t->TextZeiger(), f.gezeigt);
    EXPECT_EQ(t->Visibility(), f.sichtbar);
    EXPECT_EQ(t->GetValue(ui::TextBlock::TextWrappingProperty), ui::TextWrapping::Wrap);
    const auto* pinsel = dynamic_cast<const ui::SolidColorBrush*>(t->GetValue(ui::TextBlock::ForegroundProperty).get());
    ASSERT_NE(pinsel, nullptr);
    // Written as plain numbers and not through FehlerRot and its neighbours, so a changed constant
    // fails here.
    EXPECT_EQ(pinsel->Color(), (ui::Color{0xFF, 0xC4, 0x2B, 0x1C}));
    // Shown again, the other way round.
    Bausteine::ZeigeFehler(t.get(), f.text ? std::nullopt : std::optional<std::string>("Nein."));
    // The "" case counts as having a text, so it is followed by none and stays collapsed; only the
    // case without a text turns visible, with "Nein.".
    EXPECT_EQ(t->Visibility(), f.text ? ui::Visibility::Collapsed : ui::Visibility::Visible);
  }
  try {
    Bausteine::ZeigeFehler(nullptr, "x");
    FAIL();
  } catch (const basis::ArgumentNullFehler& f) {
    EXPECT_EQ(f.Parameter(), "t");
  }
}

TEST(Bausteine, KnopfUndReihe) {
  int klicks = 0;
  auto k = Bausteine::Knopf("Zurück", [&] { ++klicks; });
  EXPECT_EQ(k->Content().Textform(), u"Zurück");
  EXPECT_EQ(k->MinWidth(), 110);
  EXPECT_EQ(k->GetValue(ui::Control::PaddingProperty), (ui::Thickness{14, 6, 14, 6}));
  k->Klicke();
  EXPECT_EQ(klicks, 1);
  // No action at all: the click must simply return, as an exception would fail the test.
  Bausteine::Knopf("Ohne", nullptr)->Klicke();
  auto v = Bausteine::Vorwaertsknopf("Weiter", nullptr);
  EXPECT_EQ(v->MinWidth(), 110);
  auto r = Bausteine::Reihe({k, nullptr, v});
  EXPECT_EQ(r->Orientation(), ui::Orientation::Horizontal);
  EXPECT_EQ(r->Spacing(), 8);
  // Stops the test here if the count is wrong, since the reads below need both children. The null
  // entry leaves no gap: v sits at 1, not 2.
  ASSERT_EQ(r->Children().Count(), 2);
  EXPECT_EQ(r->Children()[0], k.get());
  EXPECT_EQ(r->Children()[1], v.get());
}

// Key records as the host delivers them: a first down, then the auto-repeats of a held key.
struct Tasten {
  ui::test::Hostfenster& f;
  // A made-up clock: each record gets the next number, so the times rise strictly without any
  // waiting.
  std::int64_t zeit = 0;
  bool Runter(ui::Key taste, bool wiederholung) {
    return f.Eingabe().Verarbeite(
        ui::EingabeEreignis::Taste(true, taste, ui::ModifierKeys::None, wiederholung, ++zeit, 0));
  }
  void Hoch(ui::Key taste) {
    f.Eingabe().Verarbeite(ui::EingabeEreignis::Taste(false, taste, ui::ModifierKeys::None, false, ++zeit, 0));
  }
};

// A held Enter clicks a forward button once, on its first down; a plain button clicks on every
// repeat (the toolkit's rule elsewhere).
TEST(Bausteine, VorwaertsknopfUeberhoertGehaltenesEnter) {
  int vor = 0, normal = 0;
  auto v = Bausteine::Vorwaertsknopf("Installieren", [&] { ++vor; });
  auto k = Bausteine::Knopf("Zurück", [&] { ++normal; });
  ui::test::Hostfenster f({v, k});
  f.Zeige();
  Tasten t{f};
  ASSERT_TRUE(v->Focus());
  EXPECT_TRUE(t.Runter(ui::Key::Enter, false));
  // The repeats must report true just like the first down, although they add no click.
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(t.Runter(ui::Key::Enter, true));
  t.Hoch(ui::Key::Enter);
  EXPECT_EQ(vor, 1);
  // A held Space: one click at the release, none for the repeats.
  t.Runter(ui::Key::Space, false);
  for (int i = 0; i < 5; ++i) t.Runter(ui::Key::Space, true);
  t.Hoch(ui::Key::Space);
  // The counter runs on from above: one click from Enter and one from Space.
  EXPECT_EQ(vor, 2);
  ASSERT_TRUE(k->Focus());
  t.Runter(ui::Key::Enter, false);
  for (int i = 0; i < 3; ++i) t.Runter(ui::Key::Enter, true);
  // One first down and three repeats make four clicks, so dropping repeats belongs to
  // Vorwaertsknopf and not to Knopf or the window.
  EXPECT_EQ(normal, 4);
}

// Enter held since the first page: the wizard does not walk on, and never reaches the finish
// action; a fresh press moves one page.
TEST(Bausteine, GehaltenesEnterDurchlaeuftDenAssistentenNicht) {
  std::vector<std::shared_ptr<test::Testseite>> seiten;
  Assistent::Seiten liste;
  for (const char* n : {"Ordner", "Port", "Übersicht"}) {
    seiten.push_back(ui::FrameworkElement::Neu<test::Testseite>(n));
    liste.push_back(seiten.back());
  }
  int installiert = 0;
  auto a = ui::FrameworkElement::Neu<Assistent>(liste, "Installieren", [&] { ++installiert; });
  ui::test::Hostfenster f({a});
  f.Zeige();
  Tasten t{f};
  // Focus is set only once; the later presses rely on it staying on this button while the pages
  // change.
  ASSERT_TRUE(a->Weiterknopf()->Focus());
  t.Runter(ui::Key::Enter, false);
  EXPECT_EQ(a->Index(), 1u);
  for (int i = 0; i < 30; ++i) t.Runter(ui::Key::Enter, true);
  // Two clicks would reach the finish action from here, so thirty repeats that got through could
  // not go unnoticed.
  EXPECT_EQ(a->Index(), 1u);
  t.Hoch(ui::Key::Enter);
  t.Runter(ui::Key::Enter, false);
  // After the release a new first down counts again and moves from index 1 to the last page.
  EXPECT_EQ(a->Index(), 2u);
  for (int i = 0; i < 30; ++i) t.Runter(ui::Key::Enter, true);
  // On the last page a click no longer turns a page but runs the finish action, so this is where a
  // held key would start the installation.
  EXPECT_EQ(installiert, 0);
  t.Hoch(ui::Key::Enter);
  t.Runter(ui::Key::Enter, false);
  // The third fresh press finishes: two presses turned pages, this one runs the action exactly
  // once.
  EXPECT_EQ(installiert, 1);
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
