// The combo box as a client sees it: its value by editability, the state bits, the order of
// the refusals, the drop-down, its rows as list items, and Alt+Down against Expand.
#include "ui/controls/listen/ComboBoxAutomationPeer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/editing/TextBox.h"
#include "ui/controls/listen/ComboBox.h"
#include "ui/controls/listen/testhilfe/Klappprobe.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;
using test::Klappprobe;

// The indexes matter below: Apfel is 0, Birne 1 and Kirsche 2.
const std::vector<std::u16string> obst{u"Apfel", u"Birne", u"Kirsche"};

AutomationPeer* Peer(UIElement* e) { return UIElementAutomationPeer::CreatePeerForElement(e); }
// The cast yields null when the peer does not offer the pattern, so a test that is about the
// pattern's presence asserts the result first.
IValueProvider* Wert(ComboBox& box) {
  return dynamic_cast<IValueProvider*>(Peer(&box)->GetPattern(PatternInterface::Value));
}
IExpandCollapseProvider* Klappe(ComboBox& box) {
  return dynamic_cast<IExpandCollapseProvider*>(Peer(&box)->GetPattern(PatternInterface::ExpandCollapse));
}

// Takes one box from nothing selected through a selection to free text, with the same peer and
// provider throughout, so the answers must follow the box live and not date from the creation of
// the peer.
TEST(ComboBoxAutomationPeer, ValueAndStateByEditability) {
  Klappprobe p(obst);
  AutomationPeer* peer = Peer(p.Box.get());
  ASSERT_NE(dynamic_cast<ComboBoxAutomationPeer*>(peer), nullptr);
  IValueProvider* w = Wert(*p.Box);
  ASSERT_NE(w, nullptr);
  // The selector's patterns stay.
  ASSERT_NE(peer->GetPattern(PatternInterface::Selection), nullptr);
  EXPECT_FALSE(dynamic_cast<ISelectionProvider*>(peer->GetPattern(PatternInterface::Selection))->CanSelectMultiple());
  // With nothing selected the shown item is null, which gives the empty string and not an error.
  EXPECT_EQ(w->Value(), u"");
  EXPECT_TRUE(w->IsReadOnly());
  EXPECT_TRUE(Hat(peer->GetZustand(), AutomationZustand::HatPopup));
  EXPECT_FALSE(Hat(peer->GetZustand(), AutomationZustand::Editierbar));
  p.Box->SetSelectedIndex(1);
  p.Lege();
  EXPECT_EQ(w->Value(), u"Birne");
  p.Box->SetIsEditable(true);
  p.Lege();
  // "Bir" equals no item exactly, so the value must come from the box's text and cannot be the
  // text of the item selected before.
  p.Box->SetText(u"Bir");
  EXPECT_EQ(w->Value(), u"Bir");
  EXPECT_FALSE(w->IsReadOnly());
  EXPECT_TRUE(Hat(peer->GetZustand(), AutomationZustand::Editierbar));
  EXPECT_TRUE(Hat(peer->GetZustand(), AutomationZustand::HatPopup));
  // Read-only now comes from the property alone, since the box stays editable.
  p.Box->SetIsReadOnly(true);
  EXPECT_TRUE(w->IsReadOnly());

  // The box shows an item's text content, a number by its text form, and no element twice:
  // a chosen text block leaves the shown item, and so the value, empty.
  Klappprobe q({});
  auto eintrag = FrameworkElement::Neu<ComboBoxItem>();
  eintrag->SetContent(Objekt(u"Zitrone"));
  auto block = FrameworkElement::Neu<TextBlock>();
  block->SetText(u"Limette");
  q.Box->Items().Add(Objekt(eintrag));
  q.Box->Items().Add(Objekt(2.5));
  q.Box->Items().Add(Objekt(block));
  // One expectation for each item added above, in order: the content of the row, the text form of
  // 2.5, and nothing for the text block.
  const std::u16string erwartet[] = {u"Zitrone", u"2.5", u""};
  for (std::int32_t i = 0; i < 3; ++i) {
    q.Box->SetSelectedIndex(i);
    q.Lege();
    EXPECT_EQ(Wert(*q.Box)->Value(), erwartet[i]) << i;
  }
}

// Each case sets up a fresh box, tries one write and checks both the message and the text, so a
// refusal that had already changed something would show.
TEST(ComboBoxAutomationPeer, SetValueChecksEditableThenEnabledThenReadOnly) {
  struct Fall {
    bool editierbar, aktiv, schreibgeschuetzt;
    const char* fehler;  // nullptr: written
  };
  const char* nichtEditierbar = "Das Klappfeld ist nicht editierbar; einen Eintrag wählen.";
  // The first row is not editable, disabled and read-only at once and must still give the editable
  // message. The third row is disabled and read-only and must give the disabled one. Together they
  // fix the order of the checks.
  const Fall faelle[] = {
      {false, false, true, nichtEditierbar},
      {false, true, false, nichtEditierbar},
      {true, false, true, "Wert setzen ist nicht möglich: Das Element ist nicht aktiv."},
      {true, true, true, "Wert setzen ist nicht möglich: Das Feld ist schreibgeschützt."},
      {true, true, false, nullptr},
  };
  for (const Fall& f : faelle) {
    Klappprobe p(obst);
    p.Box->SetIsEditable(f.editierbar);
    p.Lege();
    // The text must be set before the box is disabled or made read-only, as in normal use. "Apf"
    // differs from the written "Kirsche", so an unwanted write would be noticed.
    if (f.editierbar) p.Box->SetText(u"Apf");
    p.Box->SetIsEnabled(f.aktiv);
    p.Box->SetIsReadOnly(f.schreibgeschuetzt);
    const std::u16string vorher = p.Box->Text();
    // The helper returns the message of the error, or "kein Fehler" when nothing was thrown, so
    // one comparison serves refused and accepted writes alike.
    const std::string text = ErwarteFehler<basis::OperationFehler>([&] { Wert(*p.Box)->SetValue(u"Kirsche"); });
    const std::string wie =
        std::to_string(f.editierbar) + std::to_string(f.aktiv) + std::to_string(f.schreibgeschuetzt);
    EXPECT_EQ(text, f.fehler ? f.fehler : "kein Fehler") << wie;
    EXPECT_EQ(p.Box->Text(), f.fehler ? vorher : u"Kirsche") << wie;
  }
  // The editable box takes the text as typed into its field: the matching item is selected.
  Klappprobe p(obst);
  p.Box->SetIsEditable(true);
  p.Lege();
  Wert(*p.Box)->SetValue(u"Kirsche");
  p.Lege();
  EXPECT_EQ(p.Box->SelectedIndex(), 2);
  EXPECT_EQ(*p.Box->Textfeld()->Text(), u"Kirsche");
}

// Opens and closes through the provider, then checks that a disabled box refuses both directions
// with a message naming the action.
TEST(ComboBoxAutomationPeer, DropDownAndFocus) {
  Klappprobe p(obst);
  IExpandCollapseProvider* k = Klappe(*p.Box);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->ExpandCollapseState(), ExpandCollapseState::Collapsed);
  k->Expand();
  p.Lege();
  EXPECT_TRUE(p.Box->IsDropDownOpen());
  EXPECT_EQ(k->ExpandCollapseState(), ExpandCollapseState::Expanded);
  k->Collapse();
  p.Lege();
  EXPECT_FALSE(p.Box->IsDropDownOpen());
  p.Box->SetIsEnabled(false);
  EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>([&] { k->Expand(); }),
            "Aufklappen ist nicht möglich: Das Element ist nicht aktiv.");
  EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>([&] { k->Collapse(); }),
            "Zuklappen ist nicht möglich: Das Element ist nicht aktiv.");
  p.Box->SetIsEnabled(true);
  // The focus goes to the edit field while there is one.
  EXPECT_TRUE(Peer(p.Box.get())->SetFocus());
  EXPECT_EQ(p.Verwaltung->Fokus(), p.Box.get());
  // Clears the focus first, so that the second SetFocus has to move it and cannot pass on what the
  // first one left behind.
  p.Verwaltung->Fokussiere(nullptr);
  p.Box->SetIsEditable(true);
  p.Lege();
  ASSERT_NE(p.Box->Textfeld(), nullptr);
  EXPECT_TRUE(Peer(p.Box.get())->SetFocus());
  EXPECT_EQ(p.Verwaltung->Fokus(), p.Box->Textfeld());
}

TEST(ComboBoxAutomationPeer, RowsAreListItemsOfTheBox) {
  Klappprobe p(obst);
  // The row containers are looked up after the drop-down has been opened and laid out.
  p.Box->SetIsDropDownOpen(true);
  p.Lege();
  ASSERT_NE(p.Zeile(1), nullptr);
  AutomationPeer* zeile = Peer(p.Zeile(1));
  // The position counts from one, so the row at index 1 is second of three.
  EXPECT_EQ(zeile->GetPositionInSet(), 2);
  EXPECT_EQ(zeile->GetSizeOfSet(), 3);
  auto* eintrag = dynamic_cast<ISelectionItemProvider*>(zeile->GetPattern(PatternInterface::SelectionItem));
  ASSERT_NE(eintrag, nullptr);
  EXPECT_EQ(eintrag->SelectionContainer(), p.Box.get());
  // Adding works here because nothing is selected yet. With index 1 taken, adding row 2 below
  // would make a second selection and is refused, while Select replaces the first one.
  eintrag->AddToSelection();
  EXPECT_EQ(p.Box->SelectedIndex(), 1);
  auto* andere = dynamic_cast<ISelectionItemProvider*>(Peer(p.Zeile(2))->GetPattern(PatternInterface::SelectionItem));
  EXPECT_EQ(ErwarteFehler<basis::OperationFehler>([&] { andere->AddToSelection(); }),
            "Die Liste erlaubt nur eine Auswahl.");
  andere->Select();
  EXPECT_EQ(p.Box->SelectedIndex(), 2);
}

// Drives one box by keyboard and a twin through the peer, then compares the state and the recorded
// events, so that neither way of opening can skip a step the other one takes.
TEST(ComboBoxAutomationPeer, ExpandLeavesTheBoxAsAltDownDoes) {
  Klappprobe geste(obst), peer(obst);
  std::vector<std::string> ereignisse[2];
  // Holds the subscriptions for the whole test, so the closing events are recorded as well.
  std::vector<basis::Abo> abos;
  for (int i = 0; i < 2; ++i) {
    ComboBox& box = *(i == 0 ? geste.Box : peer.Box);
    abos.push_back(box.DropDownOpened().Abonniere([&ereignisse, i](ComboBox&) { ereignisse[i].push_back("auf"); }));
    abos.push_back(box.DropDownClosed().Abonniere([&ereignisse, i](ComboBox&) { ereignisse[i].push_back("zu"); }));
  }
  geste.Box->SetSelectedIndex(1);
  peer.Box->SetSelectedIndex(1);
  EXPECT_TRUE(geste.Taste(Key::Down, ModifierKeys::Alt));
  Klappe(*peer.Box)->Expand();
  peer.Lege();
  // Selection, highlight, popup and the expanded bit must agree on both boxes. The highlight is 1
  // because opening starts at the selected item.
  for (Klappprobe* p : {&geste, &peer}) {
    EXPECT_TRUE(p->Box->IsDropDownOpen());
    EXPECT_EQ(p->Box->Hervorgehoben(), 1);
    EXPECT_TRUE(p->Box->Klappfenster()->IsOpen());
    EXPECT_TRUE(Hat(p->Box->Automation().Zustand(), AutomationZustand::Aufgeklappt));
  }
  EXPECT_TRUE(geste.Taste(Key::Up, ModifierKeys::Alt));
  Klappe(*peer.Box)->Collapse();
  peer.Lege();
  EXPECT_FALSE(peer.Box->IsDropDownOpen());
  // The exact list also rules out doubled events: one opening and one closing, in that order.
  EXPECT_EQ(ereignisse[0], (std::vector<std::string>{"auf", "zu"}));
  EXPECT_EQ(ereignisse[1], ereignisse[0]);
}

}  // namespace
}  // namespace varnek::ui
