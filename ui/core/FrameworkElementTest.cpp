/*
 * Checks how FrameworkElement sizes, places, names, loads and announces elements. The tests build
 * small trees from Knoten nodes, whose Messen callback plays the part of the content: it receives
 * the space left for the content and returns the size the content wants. Layout tests call Measure
 * before Arrange and then read the resulting rectangle from Lage. Event tests collect what
 * handlers see in a local list and compare the whole list, so a missing, doubled or misordered
 * event fails alike.
 */
#include "ui/core/FrameworkElement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using test::Knoten;
using H = HorizontalAlignment;

// One table row: the inputs come first, then the expected left edge x and width w in a slot 200
// wide. NaN as breite means that no width is set.
struct Anordnung {
  const char* name;
  double breite, minBreite, maxBreite;
  H ausrichtung;
  double inhalt;
  double x, w;
};

TEST(FrameworkElement, GrenzenUndAusrichtungImSchlitz) {
  // A Width of 100 is raised to the minimum of 150, and a minimum of 80 beats a maximum of 50.
  // Centred content of 50 starts at (200 - 50) / 2 = 75. An element 300 wide overflows evenly when
  // centred, (200 - 300) / 2 = -50, but starts at 0 when stretched. Stretch capped at 120 is
  // centred, hence 40.
  const Anordnung faelle[] = {
      {"Width unter MinWidth", 100, 150, INFINITY, H::Left, 10, 0, 150},
      {"MinWidth schlaegt MaxWidth", std::nan(""), 80, 50, H::Left, 10, 0, 80},
      {"Stretch fuellt", std::nan(""), 0, INFINITY, H::Stretch, 50, 0, 200},
      {"Center", std::nan(""), 0, INFINITY, H::Center, 50, 75, 50},
      {"Right", std::nan(""), 0, INFINITY, H::Right, 50, 150, 50},
      {"zu breit, Center", 300, 0, INFINITY, H::Center, 10, -50, 300},
      {"zu breit, Stretch", 300, 0, INFINITY, H::Stretch, 10, 0, 300},
      {"MaxWidth kappt Stretch", std::nan(""), 0, 120, H::Stretch, 10, 40, 120},
  };
  for (const Anordnung& f : faelle) {
    auto k = Knoten::Neu();
    k->SetWidth(f.breite);
    k->SetMinWidth(f.minBreite);
    k->SetMaxWidth(f.maxBreite);
    k->SetHorizontalAlignment(f.ausrichtung);
    const double inhalt = f.inhalt;
    k->Messen = [inhalt](Size) { return Size{inhalt, 10}; };
    k->Measure({200, 100});
    k->Arrange({0, 0, 200, 100});
    EXPECT_EQ(k->Lage().X, f.x) << f.name;
    EXPECT_EQ(k->Lage().Width, f.w) << f.name;
  }
}

TEST(FrameworkElement, RandBegrenztInhaltUndWunsch) {
  auto k = Knoten::Neu();
  // The margin takes 10 on every side, so the callback is offered 100 - 20 = 80. The wish of 500
  // plus margins is cut to the 100 available, while Inhaltsgroesse keeps the uncut 500.
  k->SetMargin({10, 10, 10, 10});
  Size gesehen;
  k->Messen = [&](Size s) {
    gesehen = s;
    return Size{500, 500};
  };
  k->Measure({100, 100});
  EXPECT_EQ(gesehen, (Size{80, 80}));
  EXPECT_EQ(k->GemesseneGroesse(), (Size{100, 100}));
  EXPECT_EQ(k->Inhaltsgroesse(), (Size{500, 500}));
  k->Arrange({0, 0, 100, 100});
  EXPECT_EQ(k->Lage().X, 10);
}

// NaN passes only for Width, where it means unset, and infinity only for MaxWidth, where it means
// no limit. The cast produces an alignment value that the setter has to refuse.
TEST(FrameworkElement, UngueltigeMasseWerdenAbgewiesen) {
  auto k = Knoten::Neu();
  EXPECT_THROW(k->SetWidth(-1), basis::ArgumentFehler);
  EXPECT_THROW(k->SetWidth(INFINITY), basis::ArgumentFehler);
  EXPECT_THROW(k->SetMinWidth(std::nan("")), basis::ArgumentFehler);
  EXPECT_THROW(k->SetMaxWidth(std::nan("")), basis::ArgumentFehler);
  EXPECT_THROW(k->SetMargin({0, INFINITY, 0, 0}), basis::ArgumentFehler);
  EXPECT_THROW(k->SetHorizontalAlignment(static_cast<H>(4)), basis::ArgumentFehler);
  EXPECT_NO_THROW(k->SetMaxWidth(INFINITY));
  EXPECT_NO_THROW(k->SetWidth(std::nan("")));
}

// The parent runs right to left but is not mirrored itself, so the child's position has to carry
// the direction: Left puts a child of width 50 at 200 - 50 = 150.
TEST(FrameworkElement, RechtsNachLinksImUngespiegeltenElternteil) {
  struct Selbst : Knoten {
    bool BleibtUngespiegelt() const override { return true; }
  };
  auto eltern = std::make_shared<Selbst>();
  eltern->SetFlowDirection(FlowDirection::RightToLeft);
  auto k = Knoten::Neu();
  k->SetHorizontalAlignment(H::Left);
  k->Messen = [](Size) { return Size{50, 10}; };
  eltern->AddVisualChild(k);
  EXPECT_FALSE(eltern->DarstellungRechtsNachLinks());
  eltern->Measure({200, 100});
  eltern->Arrange({0, 0, 200, 100});
  EXPECT_EQ(k->Lage().X, 150);
}

// Letters of several scripts and the underscore may start a name. A digit, Arabic-Indic ones
// included, may only follow. The last row holds a letter outside the basic plane, which takes two
// UTF-16 units.
TEST(FrameworkElement, Namen) {
  struct Fall {
    std::u16string text;
    bool gueltig;
  };
  for (const Fall& f : {Fall{u"", true}, Fall{u"_a1", true}, Fall{u"Größe", true}, Fall{u"\u01C5x", true},
                        Fall{u"\u02B0", true}, Fall{u"名前", true}, Fall{u"a\u0663", true}, Fall{u"1a", false},
                        Fall{u"a-b", false}, Fall{u"a b", false}, Fall{u"\u0663", false}, Fall{u"\U00010400x", true}})
    EXPECT_EQ(FrameworkElement::IstName(f.text), f.gueltig) << std::string(f.text.begin(), f.text.end());
  // An absent name is valid, like the empty one; SetName refuses what IstName refuses.
  EXPECT_TRUE(FrameworkElement::IstName(std::nullopt));
  auto k = Knoten::Neu();
  EXPECT_THROW(k->SetName(u"1a"), basis::ArgumentFehler);
}

TEST(FrameworkElement, DatenkontextErbtTagNicht) {
  auto eltern = Knoten::Neu();
  auto kind = Knoten::Neu();
  eltern->AddVisualChild(kind);
  auto daten = std::make_shared<int>(7);
  eltern->SetDataContext(daten);
  eltern->SetTag(daten);
  EXPECT_EQ(kind->DataContext(), daten);
  EXPECT_EQ(kind->Tag(), nullptr);
  int meldungen = 0;
  auto abo = kind->Abonniere(FrameworkElement::DataContextProperty, [&](VarnekObject&, const std::shared_ptr<void>&,
                                                                        const std::shared_ptr<void>&) { ++meldungen; });
  // Objects count by identity: an equal but other object is a change.
  eltern->SetDataContext(std::make_shared<int>(7));
  // Setting the same pointer again is no change, so the count stays at 1.
  eltern->SetDataContext(eltern->DataContext());
  EXPECT_EQ(meldungen, 1);
  // A local null hides the inherited context instead of falling back to the parent's, and it
  // counts as a change.
  kind->SetDataContext(nullptr);
  EXPECT_EQ(kind->DataContext(), nullptr);
  EXPECT_EQ(meldungen, 2);
}

TEST(FrameworkElement, FindNameBleibtAusserhalbEigenerNamensbereiche) {
  struct Bereich : Knoten {
    bool EigenerNamensbereich() const override { return true; }
  };
  auto a = Knoten::Neu();
  auto b = Knoten::Neu();
  auto c = Knoten::Neu();
  auto zweiterB = Knoten::Neu();
  auto bereich = std::make_shared<Bereich>();
  auto innen = Knoten::Neu();
  b->SetName(u"b");
  zweiterB->SetName(u"b");
  c->SetName(u"c");
  innen->SetName(u"innen");
  a->AddVisualChild(b);
  a->AddVisualChild(zweiterB);
  b->AddVisualChild(c);
  a->AddVisualChild(bereich);
  bereich->AddVisualChild(innen);
  EXPECT_EQ(a->FindName(u"b"), b.get()) << "depth first, first child first";
  EXPECT_EQ(a->FindName(u"c"), c.get());
  // A node with its own name scope closes its subtree to searches from above, yet a search that
  // starts at that node does look inside.
  EXPECT_EQ(a->FindName(u"innen"), nullptr);
  EXPECT_EQ(bereich->FindName(u"innen"), innen.get());
  EXPECT_EQ(a->FindName(u""), nullptr);
}

TEST(FrameworkElement, LoadedUndUnloaded) {
  auto wurzel = Knoten::Neu();
  std::vector<std::string> log;
  auto schreiber = [&](std::string text) {
    return RoutedEventHandler<RoutedEventArgs>::Neu(
        [&log, text](UIElement&, RoutedEventArgs&) { log.push_back(text); });
  };
  wurzel->AddHandler(FrameworkElement::LoadedEvent, schreiber("wurzel geladen"));
  // Asked without an instance, so it tells whether lifetime handlers exist at all, not whether
  // this root has one.
  EXPECT_TRUE(UIElement::LebenszeitHandlerVorhanden());
  // Binding the input manager makes the root wait for its Loaded event.
  EingabeVerwaltung verwaltung(wurzel.get());
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), {100, 100}));
  EXPECT_EQ(log, (std::vector<std::string>{"wurzel geladen"}));

  auto a = Knoten::Neu();
  auto b = Knoten::Neu();
  a->AddHandler(FrameworkElement::LoadedEvent, schreiber("a geladen"));
  a->AddHandler(FrameworkElement::UnloadedEvent, schreiber("a entladen"));
  b->AddHandler(FrameworkElement::LoadedEvent, schreiber("b geladen"));
  b->AddHandler(FrameworkElement::UnloadedEvent, schreiber("b entladen"));
  a->AddVisualChild(b);
  log.clear();
  wurzel->AddVisualChild(a);
  wurzel->RemoveVisualChild(a);
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), {100, 100}));
  EXPECT_TRUE(log.empty()) << "inserted and removed before a layout pass: nothing";

  wurzel->AddVisualChild(a);
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), {100, 100}));
  // Loaded comes in the layout pass, parent before child, and once per insertion: the second pass
  // stays silent.
  EXPECT_EQ(log, (std::vector<std::string>{"a geladen", "b geladen"}));
  log.clear();
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), {100, 100}));
  EXPECT_TRUE(log.empty());
  wurzel->RemoveVisualChild(a);
  // Unloaded needs no layout pass; it is raised during the removal.
  EXPECT_EQ(log, (std::vector<std::string>{"a entladen", "b entladen"}));

  // Pending elements below a removed one are forgotten with it.
  auto c = Knoten::Neu();
  c->AddHandler(FrameworkElement::LoadedEvent, schreiber("c geladen"));
  wurzel->AddVisualChild(a);
  a->AddVisualChild(c);
  log.clear();
  wurzel->RemoveVisualChild(a);
  c.reset();
  // Child 0 is b, so index 1 is c. With the local pointer already reset, this drops the last
  // reference the test's tree holds, and the next pass must not come back to c.
  a->RemoveVisualChild(a->GetVisualChild(1));
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), {100, 100}));
  EXPECT_TRUE(log.empty());
  // Without an input manager nothing is loaded.
  auto allein = Knoten::Neu();
  allein->AddHandler(FrameworkElement::LoadedEvent, schreiber("allein geladen"));
  ASSERT_TRUE(LayoutManager::Aktualisiere(allein.get(), {100, 100}));
  EXPECT_TRUE(log.empty());
}

// The handler sits on the parent while the child makes the request, so the event has to bubble. A
// rectangle with an infinite side raises nothing.
TEST(FrameworkElement, BringIntoViewBlaestNurEndlicheRechtecke) {
  auto a = Knoten::Neu();
  auto b = Knoten::Neu();
  a->AddVisualChild(b);
  std::vector<Rect> gesehen;
  a->AddHandler(FrameworkElement::RequestBringIntoViewEvent,
                RoutedEventHandler<RequestBringIntoViewEventArgs>::Neu(
                    [&](UIElement&, RequestBringIntoViewEventArgs& e) { gesehen.push_back(e.Rechteck()); }));
  b->BringIntoView({1, 2, 3, 4});
  b->BringIntoView({1, 2, INFINITY, 4});
  EXPECT_EQ(gesehen, (std::vector<Rect>{{1, 2, 3, 4}}));
}

}  // namespace
}  // namespace varnek::ui
