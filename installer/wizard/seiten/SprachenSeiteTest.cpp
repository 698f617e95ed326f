/*
 * Checks the language page through its check boxes and the shared WahlZustand behind them.
 * Clicking a box edits the list of codes in the choice: checking appends, unchecking removes, so
 * the list records the order of the clicks and not that of the boxes. The error text is read from
 * the choice, which a test can therefore also set directly. The last test walks the page's element
 * tree and pins each box to its grid cell.
 */
#include "installer/wizard/seiten/SprachenSeite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/wizard/Zeichenwandel.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/ScrollViewer.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

// Finds a box by its visible caption, so the tests do not depend on its position in the list. An
// unknown caption throws and ends the test with that name in the message.
ui::CheckBox& Box(SprachenSeite& s, const char16_t* name) {
  for (const auto& b : s.Haekchen())
    if (b->Content().Textform() == name) return *b;
  throw std::runtime_error("keine Sprache " + Zeichenwandel::Utf8(name));
}

TEST(SprachenSeite, ReihenfolgeDesAnkreuzens) {
  WahlZustand z(nullptr, Installationswahl{});
  auto s = ui::FrameworkElement::Neu<SprachenSeite>(&z);
  int meldungen = 0;
  // The subscription is kept in a variable for the length of the test, while the clicks below are
  // counted.
  auto abo = s->Geaendert().Abonniere([&](AssistentSeite&) { ++meldungen; });
  EXPECT_EQ(s->Titel(), "Sprachen");
  ASSERT_EQ(s->Haekchen().size(), 29u);
  EXPECT_EQ(Box(*s, u"Deutsch").IsChecked(), true);
  EXPECT_EQ(Box(*s, u"Englisch").IsChecked(), false);
  EXPECT_EQ(s->Fehler(), std::nullopt);

  Box(*s, u"Englisch").SetIsChecked(true);
  Box(*s, u"Französisch").SetIsChecked(true);
  EXPECT_EQ(z.Wahl.Sprachen, (std::vector<std::string>{"de", "en", "fr"}));
  Box(*s, u"Deutsch").SetIsChecked(false);
  EXPECT_EQ(z.Wahl.Sprachen, (std::vector<std::string>{"en", "fr"}));
  // One report for each click so far: English on, French on, German off.
  EXPECT_EQ(meldungen, 3);
  EXPECT_EQ(s->Fehler(), std::nullopt);
  // Checked again, German comes last.
  Box(*s, u"Deutsch").SetIsChecked(true);
  EXPECT_EQ(z.Wahl.Sprachen, (std::vector<std::string>{"en", "fr", "de"}));

  for (const char16_t* n : {u"Englisch", u"Französisch", u"Deutsch"}) Box(*s, n).SetIsChecked(false);
  EXPECT_TRUE(z.Wahl.Sprachen.empty());
  EXPECT_EQ(s->Fehler(), "Bitte mindestens eine Sprache der Briefe wählen.");
}

// A language the choice already holds is not added twice, and its place stays.
TEST(SprachenSeite, SchonGewaehltBleibtAnSeinemPlatz) {
  Installationswahl w;
  w.Sprachen = {"it", "de"};
  WahlZustand z(nullptr, w);
  auto s = ui::FrameworkElement::Neu<SprachenSeite>(&z);
  EXPECT_EQ(Box(*s, u"Italienisch").IsChecked(), true);
  EXPECT_EQ(Box(*s, u"Deutsch").IsChecked(), true);
  // Another page changed the choice behind this one's back; the box still shows unchecked.
  z.Wahl.Sprachen = {"it", "de", "en"};
  Box(*s, u"Englisch").SetIsChecked(true);
  EXPECT_EQ(z.Wahl.Sprachen, (std::vector<std::string>{"it", "de", "en"}));

  // The boxes still show Italian and German here, so the message proves that the check reads the
  // codes in the choice.
  z.Wahl.Sprachen = {"xx"};
  EXPECT_EQ(s->Fehler(), "Die Sprache „xx“ kennt Fristwerk nicht.");
}

// Three equal columns, one automatic row per three languages, in the list's order.
TEST(SprachenSeite, Raster) {
  WahlZustand z(nullptr, Installationswahl{});
  auto s = ui::FrameworkElement::Neu<SprachenSeite>(&z);
  auto* rolle = dynamic_cast<ui::ScrollViewer*>(s->Content().Element());
  ASSERT_NE(rolle, nullptr);
  auto* p = dynamic_cast<ui::StackPanel*>(rolle->Content());
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->Children().Count(), 3);
  auto* g = dynamic_cast<ui::Grid*>(p->Children()[2]);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->ColumnDefinitions().Count(), 3);
  for (std::int32_t c = 0; c < 3; ++c) EXPECT_EQ(g->ColumnDefinitions()[c].Width(), ui::GridLength::Star(1));
  // 29 boxes in three columns need ten rows; the last one holds two.
  ASSERT_EQ(g->RowDefinitions().Count(), 10);
  EXPECT_TRUE(g->RowDefinitions()[9].Height().IsAuto());
  struct Platz {
    const char16_t* name;
    std::int32_t zeile, spalte;
  };
  // Row is index / 3 and column is index % 3: Hindi, the last at index 28, lands in row 9, column
  // 1.
  for (const Platz& f : {Platz{u"Deutsch", 0, 0}, Platz{u"Italienisch", 0, 2}, Platz{u"Englisch", 1, 0},
                         Platz{u"Filipino", 7, 1}, Platz{u"Hindi", 9, 1}}) {
    SCOPED_TRACE(Zeichenwandel::Utf8(f.name));
    ui::CheckBox& b = Box(*s, f.name);
    EXPECT_EQ(b.GetValue(ui::Grid::RowProperty), f.zeile);
    EXPECT_EQ(b.GetValue(ui::Grid::ColumnProperty), f.spalte);
    EXPECT_EQ(b.Margin(), (ui::Thickness{0, 2, 0, 2}));
  }
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
