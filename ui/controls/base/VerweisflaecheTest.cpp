// Link areas of a text block: rectangles over wrapped links, reuse across rebuilds, the limit
// of 1000 with one report, focus moved before a focused area goes, and the pointer's press,
// drag-out and release.
#include "ui/controls/base/Verweisflaeche.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/base/testhilfe/Probeinline.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/core/Anwendung.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/testhilfe/TestElemente.h"

namespace varnek::ui {
namespace {

// Builds a block from string parts and keeps its links in Verweise in the order given, so a test
// can still reach a link after it has left the block's inlines.
struct Aufbau {
  std::shared_ptr<TextBlock> Block;
  std::vector<std::shared_ptr<test::Verweis>> Verweise;

  Aufbau(const std::shared_ptr<text::Schriftbibliothek>& b, const std::vector<std::u16string>& teile) {
    Block = FrameworkElement::Neu<TextBlock>();
    Block->SetUseLayoutRounding(false);
    Block->SetValue(TextElement::SchriftbibliothekProperty, b);
    Block->SetFontFamily(u"DejaVu Sans");
    // Parts in brackets are links.
    for (const auto& t : teile) {
      // A part counts as a link if it has more than two units and starts with a bracket; the last
      // unit is cut off without a check. "[weg]" has five units, so substr(1, 3) leaves "weg",
      // while "[]" would be added as plain text.
      if (t.size() > 2 && t.front() == u'[') {
        auto v = std::make_shared<test::Verweis>(t.substr(1, t.size() - 2));
        Verweise.push_back(v);
        Block->Inlines().Add(v);
      } else {
        Block->Inlines().Add(std::make_shared<test::Lauf>(t));
      }
    }
  }
};

TEST(Verweisflaeche, UmbrochenerVerweisZweiRechteckeEineFlaeche) {
  VARNEK_PROBEBIBLIOTHEK(b);
  Aufbau a(b, {u"Mehr dazu unter ", u"[diesem recht langen Verweis]", u" hier."});
  a.Block->SetTextWrapping(TextWrapping::Wrap);
  // At 200 units wide the link has to break across two lines. Each line gives one hit rectangle
  // and one underline, yet the block keeps a single child for both.
  test::Lege(*a.Block, 200, 200);
  ASSERT_EQ(a.Block->Verweise().size(), 1u);
  const auto& f = *a.Block->Verweise()[0];
  EXPECT_EQ(f.Treffer().size(), 2u);
  EXPECT_EQ(f.Unterstriche().size(), 2u);
  EXPECT_EQ(f.Automation().Name(), u"diesem recht langen Verweis");
  EXPECT_EQ(f.Automation().Rolle(), AutomationRolle::Verweis);
  EXPECT_EQ(a.Block->KinderZahl(), 1);
  EXPECT_TRUE(f.Focusable());
  // The same layout and size keep everything; a new layout keeps the area object.
  const auto generation = a.Block->Baugeneration();
  const auto* flaeche = a.Block->Verweise()[0].get();
  // Just the arrange is invalidated and the size stays the same, so the pass must find the areas
  // still valid and leave the build number as it is.
  a.Block->InvalidateArrange();
  test::Lege(*a.Block, 200, 200);
  EXPECT_EQ(a.Block->Baugeneration(), generation);
  a.Block->Inlines().Insert(0, std::make_shared<test::Lauf>(u"Neu: "));
  test::Lege(*a.Block, 200, 200);
  EXPECT_GT(a.Block->Baugeneration(), generation);
  ASSERT_EQ(a.Block->Verweise().size(), 1u);
  EXPECT_EQ(a.Block->Verweise()[0].get(), flaeche);
  // Start counts from the beginning of the block's text: the inserted "Neu: " has 5 units and
  // "Mehr dazu unter " has 16, so the link now begins at 21 and the reused area must have been
  // filled again.
  EXPECT_EQ(a.Block->Verweise()[0]->Start(), 5 + 16);
}

TEST(Verweisflaeche, AusserhalbDesKastensOhneTreffer) {
  VARNEK_PROBEBIBLIOTHEK(b);
  Aufbau a(b, {u"Ein langer Satz davor, dann ", u"[weg]"});
  // The text is measured with a height of 300 but arranged in a box 60 wide and 30 high, so the
  // link at the end of the sentence falls outside the box.
  a.Block->Measure({60, 300});
  a.Block->Arrange({0, 0, 60, 30});
  ASSERT_EQ(a.Block->Verweise().size(), 1u);
  const auto& f = *a.Block->Verweise()[0];
  // The area still exists for its link section, but without rectangles its bounds are empty and it
  // must be left unmeasured.
  EXPECT_TRUE(f.Treffer().empty());
  EXPECT_EQ(f.Grenzen().Width, 0);
  EXPECT_FALSE(f.Gemessen());
}

TEST(Verweisflaeche, TausendFlaechenDannEineMeldung) {
  VARNEK_PROBEBIBLIOTHEK(b);
  std::vector<std::u16string> teile;
  // Five links more than the limit, so the list of areas must stop at 1000.
  for (int i = 0; i < 1005; ++i) teile.push_back(u"[v]");
  Aufbau a(b, teile);
  a.Block->SetTextWrapping(TextWrapping::Wrap);
  std::vector<std::string> meldungen;
  auto abo = Anwendung::UnhandledException().Abonniere([&](UnbehandelteAusnahmeEventArgs& e) {
    try {
      // The event carries the exception as a pointer; throwing it again is what makes its text
      // readable.
      std::rethrow_exception(e.Ausnahme);
    } catch (const std::exception& f) {
      meldungen.push_back(f.what());
    }
    e.Behandelt = true;
  });
  test::Lege(*a.Block, 400, 2000);
  EXPECT_EQ(a.Block->Verweise().size(), 1000u);
  // One more link forces a new build with the limit still exceeded. The message count below must
  // stay at one, so the report does not come once per build.
  a.Block->Inlines().Add(std::make_shared<test::Verweis>(u"w"));
  test::Lege(*a.Block, 400, 2000);
  ASSERT_EQ(meldungen.size(), 1u);
  EXPECT_EQ(meldungen[0], "Der TextBlock hat mehr als 1000 Links; die weiteren sind Text ohne Verweisfläche.");
}

// Puts elements under a window root with an input manager, so that tests send focus and pointer
// events through the manager instead of calling an area's handlers.
struct Fenster {
  std::shared_ptr<test::Reihe> Inhalt = FrameworkElement::Neu<test::Reihe>();
  // One child per row, the full width: Reihe gives each a 10-unit column otherwise.
  bool Zeilen = [this] {
    // Runs as a member initialiser, after Inhalt has been created and before the constructor body
    // adds the children. Declaring Zeilen above Inhalt would use the pointer before it is set.
    Inhalt->Zeilen = true;
    Inhalt->Schritt = 100;
    return true;
  }();
  std::shared_ptr<Fensterwurzel> Wurzel;
  // Built on a raw pointer to Wurzel. Members are destroyed in reverse order, so the manager,
  // declared later, goes before the root.
  std::unique_ptr<EingabeVerwaltung> Verwaltung;
  explicit Fenster(const std::vector<std::shared_ptr<UIElement>>& kinder) {
    for (const auto& k : kinder) Inhalt->AddVisualChild(k);
    Wurzel = std::make_shared<Fensterwurzel>(Inhalt);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    // This layout pass creates the link areas, which the tests look up right after construction.
    LayoutManager::Aktualisiere(Wurzel.get(), {400, 300});
  }
  void Zeiger(EingabeArt art, Point p, ZeigerTasten geaendert, std::int64_t zeit) {
    // Links is reported as held in press events alone. A move between press and release carries
    // None, so a drag is known just from the earlier press.
    const ZeigerTasten gedrueckt = art == EingabeArt::ZeigerGedrueckt ? ZeigerTasten::Links : ZeigerTasten::None;
    Verwaltung->Verarbeite(
        EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, p, gedrueckt, geaendert, ModifierKeys::None, zeit, 0.5f));
  }
};

TEST(Verweisflaeche, FokusGehtWeiterBevorDieFlaecheVerschwindet) {
  VARNEK_PROBEBIBLIOTHEK(b);
  Aufbau a(b, {u"[eins]", u" und ", u"[zwei]"});
  a.Block->SetTextWrapping(TextWrapping::Wrap);
  Fenster f({a.Block});
  ASSERT_EQ(a.Block->Verweise().size(), 2u);
  // Focus enters at the first link area, and moving it this way must also turn on the focus frame.
  ASSERT_TRUE(f.Verwaltung->BewegeFokus(false, true));
  EXPECT_EQ(f.Verwaltung->Fokus(), a.Block->Verweise()[0].get());
  EXPECT_TRUE(a.Block->Verweise()[0]->Fokusrahmen());
  // Enter without modifiers activates; with Shift it does not.
  f.Verwaltung->Verarbeite(EingabeEreignis::Taste(true, Key::Enter, ModifierKeys::Shift, false, 0, 0));
  EXPECT_EQ(a.Verweise[0]->Ausgeloest, 0);
  f.Verwaltung->Verarbeite(EingabeEreignis::Taste(true, Key::Enter, ModifierKeys::None, false, 0, 0));
  EXPECT_EQ(a.Verweise[0]->Ausgeloest, 1);
  // The area of the removed link holds the focus at this moment. The next layout drops it, and the
  // focus must pass to the remaining link instead of being lost.
  a.Block->Inlines().RemoveAt(0);
  LayoutManager::Aktualisiere(f.Wurzel.get(), {400, 300});
  ASSERT_EQ(a.Block->Verweise().size(), 1u);
  EXPECT_EQ(f.Verwaltung->Fokus(), a.Block->Verweise()[0].get());
  // Index 1 still means "zwei" here: a.Verweise keeps both links, while the block is down to one
  // area.
  EXPECT_EQ(a.Block->Verweise()[0]->Verweis(), a.Verweise[1]);
}

TEST(Verweisflaeche, DrueckenHinausziehenLoslassen) {
  VARNEK_PROBEBIBLIOTHEK(b);
  Aufbau a(b, {u"[Verweis]", u" und Text dahinter"});
  Fenster f({a.Block});
  ASSERT_EQ(a.Block->Verweise().size(), 1u);
  const auto& flaeche = *a.Block->Verweise()[0];
  const Rect r = flaeche.Treffer().at(0);
  const Point innen{r.X + r.Width / 2, r.Y + r.Height / 2};
  // Same height as innen but 60 units past the right edge, so the sideways move alone takes the
  // pointer off the link.
  const Point aussen{r.X + r.Width + 60, innen.Y};
  // Out and released outside: nothing.
  f.Zeiger(EingabeArt::ZeigerGedrueckt, innen, ZeigerTasten::Links, 10);
  EXPECT_TRUE(flaeche.Gefangen());
  EXPECT_TRUE(a.Verweise[0]->Gedrueckt);
  f.Zeiger(EingabeArt::ZeigerBewegt, aussen, ZeigerTasten::None, 20);
  // Dragging off clears the pressed state before any release; the release outside must then end
  // the capture without activating.
  EXPECT_FALSE(a.Verweise[0]->Gedrueckt);
  f.Zeiger(EingabeArt::ZeigerLosgelassen, aussen, ZeigerTasten::Links, 30);
  EXPECT_EQ(a.Verweise[0]->Ausgeloest, 0);
  EXPECT_FALSE(flaeche.Gefangen());
  // Out and back in: activates.
  f.Zeiger(EingabeArt::ZeigerGedrueckt, innen, ZeigerTasten::Links, 40);
  f.Zeiger(EingabeArt::ZeigerBewegt, aussen, ZeigerTasten::None, 50);
  // Coming back inside must arm the press again, so that the release takes the counter from 0 to
  // 1.
  f.Zeiger(EingabeArt::ZeigerBewegt, innen, ZeigerTasten::None, 60);
  f.Zeiger(EingabeArt::ZeigerLosgelassen, innen, ZeigerTasten::Links, 70);
  EXPECT_EQ(a.Verweise[0]->Ausgeloest, 1);
  // A dead link does not activate, neither through accessibility.
  a.Verweise[0]->Lebendig = false;
  // The accessibility action is called directly, without pointer or focus. With Lebendig off the
  // counter stays at 1; once it is on again, the same call raises it to 2.
  a.Block->Verweise()[0]->Automation().Aktion()(AutomationAktionen::Ausloesen);
  EXPECT_EQ(a.Verweise[0]->Ausgeloest, 1);
  a.Verweise[0]->Lebendig = true;
  a.Block->Verweise()[0]->Automation().Aktion()(AutomationAktionen::Ausloesen);
  EXPECT_EQ(a.Verweise[0]->Ausgeloest, 2);
}

}  // namespace
}  // namespace varnek::ui
