// List boxes and their rows as a client sees them: selection, grid and scroll patterns, the
// rows' places in the set, the refusals byte for byte, and each selection operation against
// the click that does the same.
#include "ui/controls/base/SelectorAutomationPeer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/base/ListBox.h"
#include "ui/controls/base/ScrollViewer.h"
#include "ui/controls/base/ScrollViewerAutomationPeer.h"
#include "ui/controls/base/VirtualizingStackPanel.h"
#include "ui/controls/more/testhilfe/Zweiwege.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

// Both refusal texts are compared as whole strings with what the row peers throw, so a change of
// wording in the peer has to be made here as well.
const char* keineListe = "Der Eintrag gehört zu keiner Liste.";
const char* nurEine = "Die Liste erlaubt nur eine Auswahl.";

// A list box of the numbers 0 to n - 1 in 200 x 200, rows 20 high.
struct Listenweg : test::Weg {
  std::shared_ptr<ListBox> Box;

  // Builds the box before the object exists, since the Weg base needs it, and hands it to the
  // constructor below.
  explicit Listenweg(int n, SelectionMode modus = SelectionMode::Single) : Listenweg(Neu(n, modus)) {}
  // The base is initialised before the member, so Weg still gets a full pointer and the move into
  // Box comes after it. Box is the list itself, for the tests that read or change it directly.
  explicit Listenweg(std::shared_ptr<ListBox> box) : Weg(box, {200, 200}), Box(std::move(box)) {
    // Each change becomes one line of text: selecting 4 in place of 2 gives "SelectionChanged + 4
    // - 2", and a first selection of 4 gives "SelectionChanged + 4 -". The handler holds this, so
    // the box must not raise a selection change after the Listenweg is gone.
    Box->AddHandler(
        Selector::SelectionChangedEvent,
        RoutedEventHandler<SelectionChangedEventArgs>::Neu([this](UIElement&, SelectionChangedEventArgs& e) {
          std::string text = "SelectionChanged +";
          for (const Objekt& o : e.AddedItems()) text += " " + std::to_string(static_cast<int>(o.Zahl()));
          text += " -";
          for (const Objekt& o : e.RemovedItems()) text += " " + std::to_string(static_cast<int>(o.Zahl()));
          Ereignisse.push_back(text);
        }),
        true);
  }
  // Static, so that the constructor can call it and a test can also have a box that no Weg has
  // laid out.
  static std::shared_ptr<ListBox> Neu(int n, SelectionMode modus) {
    auto box = FrameworkElement::Neu<ListBox>();
    box->SetUseLayoutRounding(false);
    box->SetItemsPanel(std::make_shared<ItemsPanelTemplate>([] {
      auto p = std::make_shared<VirtualizingStackPanel>();
      // Mitte relies on this height: row i starts at 20 * i while the list is not scrolled.
      p->SetZeilenhoehe(20);
      return std::static_pointer_cast<Panel>(p);
    }));
    std::vector<Objekt> elemente;
    // Item i has the value i, so the numbers in the event lines and in Gewaehlt can be read as row
    // numbers.
    for (int i = 0; i < n; ++i) elemente.emplace_back(i);
    box->SetItemsSource(std::make_shared<BeobachtbareListe>(std::move(elemente)));
    box->SetSelectionMode(modus);
    return box;
  }
  AutomationPeer* Peer() const { return UIElementAutomationPeer::CreatePeerForElement(Box.get()); }
  // Null for a row without a container, for instance one scrolled out of view. ZeilenPeer and
  // Eintrag pass the result on unchecked, so they are for realised rows.
  ListBoxItem* Zeile(int i) const { return dynamic_cast<ListBoxItem*>(Box->Generator().ContainerFromIndex(i)); }
  AutomationPeer* ZeilenPeer(int i) const { return UIElementAutomationPeer::CreatePeerForElement(Zeile(i)); }
  ISelectionItemProvider* Eintrag(int i) const {
    return dynamic_cast<ISelectionItemProvider*>(ZeilenPeer(i)->GetPattern(PatternInterface::SelectionItem));
  }
  // Reads the model and not the containers, so selected rows that are scrolled out count too. The
  // order is that of selecting: 5 and then 2 gives {5, 2}. Although const, it calls Verdichte on
  // the model first.
  std::vector<int> Gewaehlt() const {
    Box->Modell().Verdichte();
    std::vector<int> v;
    for (const Objekt& o : Box->Modell().Gewaehlte()) v.push_back(static_cast<int>(o.Zahl()));
    return v;
  }
  // Row 4 gives (100, 90). This fits the unscrolled list only, as the offset is not subtracted.
  Point Mitte(int i) const { return {100, 20.0 * i + 10}; }
};

TEST(SelectorAutomationPeer, SelectionGridAndScroll) {
  Listenweg l(30, SelectionMode::Extended);
  AutomationPeer* peer = l.Peer();
  auto* auswahl = dynamic_cast<ISelectionProvider*>(peer->GetPattern(PatternInterface::Selection));
  auto* gitter = dynamic_cast<IGridProvider*>(peer->GetPattern(PatternInterface::Grid));
  ASSERT_TRUE(auswahl && gitter);
  EXPECT_TRUE(auswahl->CanSelectMultiple());
  EXPECT_FALSE(auswahl->IsSelectionRequired());
  EXPECT_TRUE(Hat(peer->GetZustand(), AutomationZustand::Mehrfachauswahl));
  EXPECT_EQ(gitter->RowCount(), 30);
  EXPECT_EQ(gitter->ColumnCount(), 1);
  // The scroll pattern is the inner viewer's own.
  auto* sv = dynamic_cast<ScrollViewer*>(l.Box->ElementHost()->VisualParent());
  ASSERT_NE(sv, nullptr);
  IAutomationProvider* bildlauf = peer->GetPattern(PatternInterface::Scroll);
  ASSERT_NE(bildlauf, nullptr);
  EXPECT_EQ(bildlauf, UIElementAutomationPeer::CreatePeerForElement(sv)->GetPattern(PatternInterface::Scroll));
  EXPECT_EQ(bildlauf, Listenhilfe::Bildlauf(l.Box.get()));
  // The selection in panel order, realised rows only.
  Selector::SetIsSelected(l.Zeile(5), true);
  // Row 5 was selected before row 2, so the expected {2, 5} can come from the panel order alone;
  // the model gives {5, 2} further down.
  Selector::SetIsSelected(l.Zeile(2), true);
  EXPECT_EQ(auswahl->GetSelection(), (std::vector<UIElement*>{l.Zeile(2), l.Zeile(5)}));
  // 30 rows of 20 are 600 high, so 400 is the end of the list in a viewport of 200, with row 20 at
  // the top. Rows 2 and 5 lose their containers once the frame is drawn.
  sv->ScrolleZu({0, 400});
  l.Zeichne();
  EXPECT_EQ(l.Zeile(2), nullptr);
  EXPECT_TRUE(auswahl->GetSelection().empty());
  // Losing its container does not deselect an item: the peer reports nothing while the model still
  // holds both.
  EXPECT_EQ(l.Gewaehlt(), (std::vector<int>{5, 2}));

  Listenweg einzeln(3);
  EXPECT_FALSE(
      dynamic_cast<ISelectionProvider*>(einzeln.Peer()->GetPattern(PatternInterface::Selection))->CanSelectMultiple());
  EXPECT_FALSE(Hat(einzeln.Peer()->GetZustand(), AutomationZustand::Mehrfachauswahl));
  // Without a template there is no host: no selection, no scroll pattern.
  auto nackt = Listenweg::Neu(3, SelectionMode::Multiple);
  AutomationPeer* np = UIElementAutomationPeer::CreatePeerForElement(nackt.get());
  EXPECT_TRUE(dynamic_cast<ISelectionProvider*>(np->GetPattern(PatternInterface::Selection))->GetSelection().empty());
  EXPECT_EQ(np->GetPattern(PatternInterface::Scroll), nullptr);
  EXPECT_EQ(Listenhilfe::Bildlauf(nullptr), nullptr);
}

TEST(SelectorItemAutomationPeer, PlaceInTheListAndScrollIntoView) {
  Listenweg l(30);
  AutomationPeer* peer = l.ZeilenPeer(3);
  ASSERT_NE(dynamic_cast<SelectorItemAutomationPeer*>(peer), nullptr);
  // The position counts from 1, so row 3 is the fourth. The set size is that of the whole list,
  // not of the rows in view.
  EXPECT_EQ(peer->GetPositionInSet(), 4);
  EXPECT_EQ(peer->GetSizeOfSet(), 30);
  auto* zelle = dynamic_cast<IGridItemProvider*>(peer->GetPattern(PatternInterface::GridItem));
  ASSERT_NE(zelle, nullptr);
  EXPECT_EQ(zelle->Row(), 3);
  EXPECT_EQ(zelle->Column(), 0);
  EXPECT_EQ(zelle->ContainingGrid(), l.Box.get());
  EXPECT_EQ(l.Eintrag(3)->SelectionContainer(), l.Box.get());
  // A row half above the viewport comes fully into view.
  auto* sv = dynamic_cast<ScrollViewer*>(l.Box->ElementHost()->VisualParent());
  ASSERT_NE(sv, nullptr);
  // Row 5 reaches from 100 to 120, so an offset of 110 cuts it in half. Bringing it into view
  // takes a move of 10 upwards, to 100.
  sv->ScrolleZu({0, 110});
  l.Zeichne();
  ListBoxItem* halb = l.Zeile(5);
  ASSERT_NE(halb, nullptr);
  dynamic_cast<IScrollItemProvider*>(
      UIElementAutomationPeer::CreatePeerForElement(halb)->GetPattern(PatternInterface::ScrollItem))
      ->ScrollIntoView();
  // The offset is read after one more frame, so the test does not ask ScrollIntoView to move the
  // viewer at once.
  l.Zeichne();
  EXPECT_EQ(sv->Offset(), (Point{0, 100}));
}

TEST(SelectorItemAutomationPeer, ARowOutsideAListBox) {
  // Free, and the own container of a plain items control: no list.
  auto frei = FrameworkElement::Neu<ListBoxItem>();
  auto fremd = FrameworkElement::Neu<ItemsControl>();
  auto zeile = FrameworkElement::Neu<ListBoxItem>();
  fremd->Items().Add(Objekt(zeile));
  test::Weg weg(fremd, {100, 100});
  // Makes sure that the second row does have an owner. The missing list then follows from the
  // owner's type, not from the row being free.
  ASSERT_EQ(ItemsControl::ItemsControlFromItemContainer(zeile.get()), fremd.get());
  for (ListBoxItem* z : {frei.get(), zeile.get()}) {
    AutomationPeer* peer = UIElementAutomationPeer::CreatePeerForElement(z);
    auto* eintrag = dynamic_cast<ISelectionItemProvider*>(peer->GetPattern(PatternInterface::SelectionItem));
    auto* zelle = dynamic_cast<IGridItemProvider*>(peer->GetPattern(PatternInterface::GridItem));
    ASSERT_TRUE(eintrag && zelle);
    EXPECT_EQ(peer->GetPositionInSet(), 0);
    EXPECT_EQ(peer->GetSizeOfSet(), 0);
    EXPECT_EQ(zelle->Row(), -1);
    EXPECT_EQ(zelle->ContainingGrid(), nullptr);
    EXPECT_EQ(eintrag->SelectionContainer(), nullptr);
    // ErwarteFehler returns the text of the error, or "kein Fehler" when nothing was thrown.
    EXPECT_EQ(ErwarteFehler<basis::OperationFehler>([&] { eintrag->Select(); }), keineListe);
    EXPECT_EQ(ErwarteFehler<basis::OperationFehler>([&] { eintrag->AddToSelection(); }), keineListe);
    EXPECT_EQ(ErwarteFehler<basis::OperationFehler>([&] { eintrag->RemoveFromSelection(); }), keineListe);
    // Unlike the three selection operations, scrolling without a list is no error and simply does
    // nothing.
    EXPECT_EQ(ErwarteFehler<std::exception>([&] {
                dynamic_cast<IScrollItemProvider*>(peer->GetPattern(PatternInterface::ScrollItem))->ScrollIntoView();
              }),
              "kein Fehler");
    // The enabled check comes first.
    z->SetIsEnabled(false);
    // Two refusals apply now, no list and not enabled. The exception type and text show which one
    // wins, and the text begins with the operation that was asked for.
    EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>([&] { eintrag->Select(); }),
              "Wählen ist nicht möglich: Das Element ist nicht aktiv.");
    EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>([&] { eintrag->AddToSelection(); }),
              "Zur Auswahl hinzufügen ist nicht möglich: Das Element ist nicht aktiv.");
    EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>([&] { eintrag->RemoveFromSelection(); }),
              "Aus der Auswahl entfernen ist nicht möglich: Das Element ist nicht aktiv.");
  }
}

TEST(SelectorItemAutomationPeer, AddToSelectionByTheListsMode) {
  struct Fall {
    SelectionMode modus;
    std::vector<int> vorher;
    int zeile;
    const char* fehler;  // nullptr: added
    // In the order of selecting, so an added row comes last: {2, 7} and row 4 give {2, 7, 4}.
    std::vector<int> nachher;
  };
  // Single mode has three answers: an empty selection takes row 4, a selected row 2 makes it
  // refuse and stays, and a row 4 that is already selected is accepted without a change.
  const Fall faelle[] = {
      {SelectionMode::Single, {}, 4, nullptr, {4}},
      {SelectionMode::Single, {2}, 4, nurEine, {2}},
      {SelectionMode::Single, {4}, 4, nullptr, {4}},
      {SelectionMode::Multiple, {2}, 4, nullptr, {2, 4}},
      {SelectionMode::Extended, {2, 7}, 4, nullptr, {2, 7, 4}},
  };
  for (const Fall& f : faelle) {
    Listenweg l(10, f.modus);
    // The starting selection is set through the containers' flags, so that it does not depend on
    // the operation under test.
    for (int i : f.vorher) Selector::SetIsSelected(l.Zeile(i), true);
    const std::string text = ErwarteFehler<basis::OperationFehler>([&] { l.Eintrag(f.zeile)->AddToSelection(); });
    EXPECT_EQ(text, f.fehler ? f.fehler : "kein Fehler") << static_cast<int>(f.modus) << " " << f.vorher.size();
    EXPECT_EQ(l.Gewaehlt(), f.nachher) << static_cast<int>(f.modus) << " " << f.vorher.size();
    // A refused case passes here whatever the flag is; the comparison of the selection above
    // covers it.
    EXPECT_TRUE(l.Eintrag(f.zeile)->IsSelected() || f.fehler);
  }
  // Removing, and selecting one alone.
  Listenweg l(10, SelectionMode::Multiple);
  for (int i : {1, 3, 5}) l.Eintrag(i)->AddToSelection();
  l.Eintrag(3)->RemoveFromSelection();
  EXPECT_EQ(l.Gewaehlt(), (std::vector<int>{1, 5}));
  // Select leaves one row even in multiple mode: rows 1 and 5 go when 8 comes.
  l.Eintrag(8)->Select();
  EXPECT_EQ(l.Gewaehlt(), (std::vector<int>{8}));
  EXPECT_FALSE(l.Eintrag(1)->IsSelected());
}

// Two equal lists take the same steps, one by mouse and one through the peer. Both the selection
// and the recorded runs must then match, so a peer that wrote the flags past the selector's rules
// would show up as a difference.
TEST(SelectorItemAutomationPeer, SelectAndAddLeaveTheListAsClicksDo) {
  {
    Listenweg geste(10), peer(10);
    geste.Klicke(geste.Mitte(4));
    peer.Eintrag(4)->Select();
    EXPECT_EQ(geste.Gewaehlt(), (std::vector<int>{4}));
    EXPECT_EQ(peer.Gewaehlt(), geste.Gewaehlt());
    EXPECT_EQ(peer.Box->SelectedIndex(), 4);
    EXPECT_TRUE(test::GleicheWege(geste, peer, "liste_klick"));
  }
  {
    Listenweg geste(10, SelectionMode::Extended), peer(10, SelectionMode::Extended);
    geste.Klicke(geste.Mitte(2));
    peer.Eintrag(2)->Select();
    // A click with Control adds to the selection, so its counterpart is AddToSelection; Select
    // would drop row 2.
    geste.Klicke(geste.Mitte(6), ModifierKeys::Control);
    peer.Eintrag(6)->AddToSelection();
    EXPECT_EQ(geste.Gewaehlt(), (std::vector<int>{2, 6}));
    EXPECT_EQ(peer.Gewaehlt(), geste.Gewaehlt());
    EXPECT_EQ(peer.Box->SelectedIndex(), geste.Box->SelectedIndex());
    EXPECT_TRUE(test::GleicheWege(geste, peer, "liste_strg_klick"));
  }
}

}  // namespace
}  // namespace varnek::ui
