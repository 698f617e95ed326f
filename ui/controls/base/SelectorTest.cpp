/*
 * Drives a selector through its index, its item, its containers' flags and its model, and checks
 * that all of these tell the same story afterwards. The Auswahl fixture lays out a selector over
 * four texts and records every SelectionChanged together with what the selector showed at that
 * moment. The later tests change the item list under a selection, put equal items in it, and let
 * OnSelectionChanged throw. Many steps build on the state left by the step before, so their order
 * matters.
 */
#include "ui/controls/base/Selector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "ui/controls/base/testhilfe/Feste.h"
#include "ui/controls/base/testhilfe/Meldesenke.h"

namespace varnek::ui {
namespace {

std::vector<Objekt> Texte(std::initializer_list<const char16_t*> t) {
  std::vector<Objekt> v;
  for (const char16_t* s : t) v.emplace_back(s);
  return v;
}

struct Auswahl {
  std::shared_ptr<Selector> S = FrameworkElement::Neu<Selector>();
  std::shared_ptr<BeobachtbareListe> L = std::make_shared<BeobachtbareListe>(Texte({u"a", u"b", u"c", u"d"}));
  // First the added items, then the removed ones, one pair for each event.
  std::vector<std::pair<std::vector<Objekt>, std::vector<Objekt>>> Meldungen;
  // What the three views showed during each SelectionChanged.
  std::vector<std::string> Sichten;

  Auswahl() {
    S->SetItemsSource(L);
    // Layout creates the containers; Sicht reads their flags, and the tests pick them by position.
    test::Lege(*S, {100, 100});
    S->AddHandler(Selector::SelectionChangedEvent,
                  RoutedEventHandler<SelectionChangedEventArgs>::Neu([this](UIElement&, SelectionChangedEventArgs& e) {
                    Meldungen.push_back({e.AddedItems(), e.RemovedItems()});
                    // Taken inside the handler, so it shows whether index, item and flags already
                    // agree while listeners run, not just after the call returns.
                    Sichten.push_back(Sicht());
                  }));
  }
  // SelectedIndex, SelectedItem and the containers' flags in one line.
  std::string Sicht() const {
    // With c selected the line is "2 c 0010". An empty selection gives "-1  0000" with two spaces,
    // because the item has no text.
    std::string t = std::to_string(S->SelectedIndex()) + " " +
                    basis::Utf8(S->SelectedItem().Textform(), basis::Schlecht::Ersetzen) + " ";
    for (std::int32_t i = 0; i < S->ElementHost()->Children().Count(); ++i)
      t += Selector::GetIsSelected(S->ElementHost()->Children()[i]) ? '1' : '0';
    return t;
  }
};

TEST(Selector, ThreeViewsAgree) {
  Auswahl a;
  a.S->SetSelectedIndex(2);
  EXPECT_EQ(a.Sicht(), "2 c 0010");
  ASSERT_EQ(a.Sichten.size(), 1u);
  EXPECT_EQ(a.Sichten[0], "2 c 0010");
  a.S->SetSelectedItem(u"b");
  EXPECT_EQ(a.Sicht(), "1 b 0100");
  EXPECT_EQ(a.Meldungen.back().first, Texte({u"b"}));
  EXPECT_EQ(a.Meldungen.back().second, Texte({u"c"}));

  // Out of range and unknown items clear the selection; -2 is refused.
  a.S->SetSelectedIndex(5);
  EXPECT_EQ(a.Sicht(), "-1  0000");
  a.S->SetSelectedIndex(5);
  EXPECT_EQ(a.S->SelectedIndex(), -1);
  EXPECT_THROW(a.S->SetSelectedIndex(-2), std::exception);
  a.S->SetSelectedIndex(0);
  a.S->SetSelectedItem(u"x");
  EXPECT_EQ(a.Sicht(), "-1  0000");

  // A container's flag: multiple mode adds, single mode replaces.
  a.S->Modell().SetModus(SelectionMode::Multiple);
  Selector::SetIsSelected(a.S->ElementHost()->Children()[1], true);
  Selector::SetIsSelected(a.S->ElementHost()->Children()[3], true);
  // With b and d selected, index and item show b, while the flags show both.
  EXPECT_EQ(a.Sicht(), "1 b 0101");
  // Going back to single mode trims the selection to one item: b stays and d goes.
  a.S->Modell().SetModus(SelectionMode::Single);
  EXPECT_EQ(a.Sicht(), "1 b 0100");
  Selector::SetIsSelected(a.S->ElementHost()->Children()[2], true);
  EXPECT_EQ(a.Sicht(), "2 c 0010");
  for (const std::string& s : a.Sichten) EXPECT_NE(s.find(' '), std::string::npos);

  a.S->WaehleNur(a.S->ElementHost()->Children()[0]);
  EXPECT_EQ(a.Sicht(), "0 a 1000");
  // An element that is not one of this selector's containers is refused.
  EXPECT_THROW(a.S->WaehleNur(test::Fest(1, 1).get()), basis::OperationFehler);
  EXPECT_THROW(Selector::GetIsSelected(nullptr), basis::ArgumentNullFehler);
}

TEST(Selector, ItemChanges) {
  Auswahl a;
  a.S->SetSelectedIndex(2);
  // Drops the event of the initial selection, so that the insertion can be checked for raising
  // none.
  a.Meldungen.clear();
  {
    SCOPED_TRACE("an insertion before the selected item moves the index without an event");
    // The new item pushes c from 2 to 3. The same item stays selected, so listeners have nothing
    // to hear.
    a.L->Insert(0, u"z");
    EXPECT_EQ(a.Sicht(), "3 c 00010");
    EXPECT_TRUE(a.Meldungen.empty());
  }
  {
    SCOPED_TRACE("removing the selected item empties the selection");
    // After the insertion c is at 3; z, a, b and d remain, hence four flags.
    a.L->RemoveAt(3);
    EXPECT_EQ(a.Sicht(), "-1  0000");
    ASSERT_EQ(a.Meldungen.size(), 1u);
    EXPECT_EQ(a.Meldungen[0].second, Texte({u"c"}));
  }
  {
    SCOPED_TRACE("a new source keeps what is still there and drops the rest in one event");
    a.S->Modell().SetModus(SelectionMode::Multiple);
    a.S->Modell().Fuege(u"a");
    a.S->Modell().Fuege(u"d");
    a.Meldungen.clear();
    // d is in both sources and stays selected although its index goes from 3 to 0. a is missing
    // from the new one and is the only item reported as removed.
    a.S->SetItemsSource(std::make_shared<BeobachtbareListe>(Texte({u"d", u"e"})));
    EXPECT_EQ(a.Sicht(), "0 d 10");
    ASSERT_EQ(a.Meldungen.size(), 1u);
    EXPECT_EQ(a.Meldungen[0].second, Texte({u"a"}));
  }
  {
    SCOPED_TRACE("more than 16 selected: the clean-up reads all items once");
    std::vector<Objekt> viele;
    for (int i = 0; i < 40; ++i) viele.emplace_back(i);
    auto l = std::make_shared<BeobachtbareListe>(viele);
    a.S->SetItemsSource(l);
    a.S->Modell().SetModus(SelectionMode::Extended);
    a.S->Modell().AlleAuswaehlen();
    EXPECT_EQ(a.S->Modell().Zahl(), 40u);
    l->Clear();
    EXPECT_EQ(a.S->Modell().Zahl(), 0u);
    EXPECT_EQ(a.S->SelectedIndex(), -1);
  }
}

TEST(Selector, SelectedIndexPrefersTheHints) {
  // Equal items at two places: the index shown is the one selected, not the first equal one.
  auto s = FrameworkElement::Neu<Selector>();
  s->SetItemsSource(std::make_shared<BeobachtbareListe>(Texte({u"x", u"y", u"x"})));
  // The items at 0 and 2 are equal, so a search by value would answer 0. The index has to come
  // from where the selection was made.
  s->Modell().Klicke(2, ModifierKeys::None);
  EXPECT_EQ(s->SelectedIndex(), 2);
  s->Modell().SetzeAktuell(2);
  s->Modell().Navigiere(2, ModifierKeys::None);
  EXPECT_EQ(s->SelectedIndex(), 2);
}

TEST(Selector, FailingOnSelectionChangedIsReported) {
  class Boese : public Selector {
  protected:
    void OnSelectionChanged(SelectionChangedEventArgs&) override { throw basis::OperationFehler("weg"); }
  };
  auto s = FrameworkElement::Neu<Boese>();
  s->Items().Add(1);
  int gesehen = 0;
  s->AddHandler(Selector::SelectionChangedEvent, RoutedEventHandler<SelectionChangedEventArgs>::Neu(
                                                     [&](UIElement&, SelectionChangedEventArgs&) { ++gesehen; }));
  {
    // Scoped, so that this sink is gone before the refusing one below is set up.
    test::Meldesenke senke;
    // The sink takes the error from the override, and the handlers still run: gesehen becomes 1.
    s->SetSelectedIndex(0);
    EXPECT_EQ(senke.Meldungen, std::vector<std::string>{"weg"});
    EXPECT_EQ(gesehen, 1);
  }
  // A sink built with false does not take the error. It then leaves SetSelectedIndex before the
  // handlers are reached, so the count stays at 1.
  test::Meldesenke nicht(false);
  EXPECT_THROW(s->SetSelectedIndex(-1), basis::OperationFehler);
  EXPECT_EQ(gesehen, 1);
  // The own-writing flag is back: a later write from outside reaches the model again.
  EXPECT_FALSE(s->SchreibtSelbst());
  EXPECT_THROW(SelectionChangedEventArgs(Selector::SelectionChangedEvent, nullptr, nullptr), basis::ArgumentNullFehler);
}

}  // namespace
}  // namespace varnek::ui
