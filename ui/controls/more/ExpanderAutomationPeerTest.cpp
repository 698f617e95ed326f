// The expander's peer: its name from the header, its one pattern, the refusals of an inactive
// expander, and each operation beside the key or click that does the same, pictures included.
#include "ui/controls/more/ExpanderAutomationPeer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/more/Expander.h"
#include "ui/controls/more/testhilfe/Bildpaar.h"
#include "ui/controls/more/testhilfe/Fensterprobe.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

ExpanderAutomationPeer& PeerVon(Expander& e) {
  // The cast to a reference throws std::bad_cast when the factory hands out another kind of peer,
  // so a wrong type fails the test at once.
  return dynamic_cast<ExpanderAutomationPeer&>(*UIElementAutomationPeer::CreatePeerForElement(&e));
}

// An expander in a test window that records the names of its events. E is declared before F
// because F is initialised from it, and the handlers hold this, so the object must stay at its
// address.
struct Klappfenster {
  std::shared_ptr<Expander> E = FrameworkElement::Neu<Expander>();
  test::Fensterprobe F;
  std::vector<std::string> Ereignisse;

  Klappfenster() : F(Vorbereitet(E)) {
    // Both pointers are cast to the common base because a braced list in a range loop needs one
    // element type.
    for (const RoutedEvent* r : {static_cast<const RoutedEvent*>(Expander::ExpandedEvent),
                                 static_cast<const RoutedEvent*>(Expander::CollapsedEvent)})
      E->AddHandler(r, RoutedEventHandler<RoutedEventArgs>::Neu([this](UIElement&, RoutedEventArgs& a) {
                      Ereignisse.push_back(a.RoutedEvent()->Name());
                    }),
                    true);
  }
  // Static, since it runs while F is still being initialised; it works on the expander passed in
  // and touches no member.
  static std::shared_ptr<Expander> Vorbereitet(const std::shared_ptr<Expander>& e) {
    e->SetHeader(Objekt(u"Erweitert"));
    e->SetValue(Control::ForegroundProperty, Pinsel(std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0})));
    auto inhalt = FrameworkElement::Neu<Border>();
    inhalt->SetHeight(40);
    inhalt->SetBackground(std::make_shared<SolidColorBrush>(Color{255, 90, 140, 200}));
    e->SetContent(Objekt(std::shared_ptr<UIElement>(inhalt)));
    e->SetVerticalAlignment(VerticalAlignment::Top);
    return e;
  }
};

TEST(ExpanderPeer, NamedByItsDeclaredNameElseByItsHeader) {
  struct Fall {
    const char* Fall;
    std::function<void(Expander&)> Setze;
    std::u16string Name;
  };
  // The element without a name and the number prove that a header with no text to offer yields an
  // empty name rather than an error. The last row sets both sources, so it shows which one wins.
  const Fall faelle[] = {
      {"text", [](Expander& e) { e.SetHeader(Objekt(u"Optionen")); }, u"Optionen"},
      {"text block",
       [](Expander& e) {
         auto t = FrameworkElement::Neu<TextBlock>();
         t->SetText(u"Details");
         e.SetHeader(Objekt(std::shared_ptr<UIElement>(t)));
       },
       u"Details"},
      {"element without a name",
       [](Expander& e) { e.SetHeader(Objekt(std::shared_ptr<UIElement>(FrameworkElement::Neu<Border>()))); }, u""},
      {"number", [](Expander& e) { e.SetHeader(Objekt(3)); }, u""},
      {"none", [](Expander&) {}, u""},
      {"declared name first",
       [](Expander& e) {
         e.SetHeader(Objekt(u"Optionen"));
         e.Automation().Setze(AutomationFeld::Name, std::u16string(u"Mehr"));
       },
       u"Mehr"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Fall);
    auto e = FrameworkElement::Neu<Expander>();
    f.Setze(*e);
    EXPECT_EQ(PeerVon(*e).GetName(), f.Name);
  }
}

TEST(ExpanderPeer, OffersExpandCollapseOnlyAndReadsIsExpanded) {
  auto e = FrameworkElement::Neu<Expander>();
  ExpanderAutomationPeer& peer = PeerVon(*e);
  // The peer has two bases, so the expected pointer is cast to the interface before the
  // comparison; both sides then name the same base subobject.
  EXPECT_EQ(peer.GetPattern(PatternInterface::ExpandCollapse), static_cast<IExpandCollapseProvider*>(&peer));
  for (const PatternInterface n : {PatternInterface::Invoke, PatternInterface::Toggle, PatternInterface::SelectionItem})
    EXPECT_EQ(peer.GetPattern(n), nullptr) << static_cast<int>(n);
  EXPECT_EQ(peer.ExpandCollapseState(), ExpandCollapseState::Collapsed);
  e->SetIsExpanded(true);
  EXPECT_EQ(peer.ExpandCollapseState(), ExpandCollapseState::Expanded);
  // Written at the local level, above a style value.
  auto s = FrameworkElement::Neu<Expander>();
  s->SetValue(Expander::IsExpandedProperty, true, Vorrang::Style);
  // Style says true and Collapse writes false. The read that follows gives false only if the write
  // landed above the style level.
  PeerVon(*s).Collapse();
  EXPECT_FALSE(s->IsExpanded());
  s->ClearValue(Expander::IsExpandedProperty, Vorrang::Style);
  EXPECT_FALSE(s->IsExpanded());
}

TEST(ExpanderPeer, AnInactiveExpanderRefusesAndStaysAsItIs) {
  Klappfenster k;
  k.E->SetIsEnabled(false);
  ExpanderAutomationPeer& peer = PeerVon(*k.E);
  EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>([&] { peer.Expand(); }),
            "Aufklappen ist nicht möglich: Das Element ist nicht aktiv.");
  // Writing the property directly still works on a disabled expander: the refusal belongs to the
  // peer, not to IsExpanded.
  k.E->SetIsExpanded(true);
  k.Ereignisse.clear();
  EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>([&] { peer.Collapse(); }),
            "Zuklappen ist nicht möglich: Das Element ist nicht aktiv.");
  // Already collapsed or not: the enabled check comes first.
  k.E->SetIsExpanded(false);
  // The direct write above raises Collapsed itself. Clearing the list afterwards means that the
  // final check sees nothing but what the refused call raised.
  k.Ereignisse.clear();
  EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>([&] { peer.Collapse(); }),
            "Zuklappen ist nicht möglich: Das Element ist nicht aktiv.");
  EXPECT_TRUE(k.Ereignisse.empty());
  EXPECT_FALSE(k.E->IsExpanded());
}

TEST(ExpanderPeer, ExpandAndCollapseLeaveTheExpanderAsTheGestureDoes) {
  enum class Geste { Leertaste, Enter, Klick };
  struct Schritt {
    Geste G;
    bool Auf;  // Expand, else Collapse
  };
  // The steps alternate between opening and closing, so each one changes the state and raises
  // exactly one event. That gives the four events counted at the end.
  const Schritt schritte[] = {
      {Geste::Leertaste, true}, {Geste::Enter, false}, {Geste::Klick, true}, {Geste::Klick, false}};
  Klappfenster a, b;
  // Window a is driven by gestures and window b by the peer. Both expanders take the focus: a
  // needs it for its keys, and b must have it too or the pictures would differ for that reason
  // alone.
  test::Bildpaar bilder(a.F.Wurzel, b.F.Wurzel, {240, 120});
  ASSERT_TRUE(a.E->Focus());
  ASSERT_TRUE(b.E->Focus());
  EXPECT_TRUE(bilder.Gleich("expander_0"));
  int n = 0;
  for (const Schritt& s : schritte) {
    // Picture 0 is the untouched state, so the counter is raised first and the steps use 1 to 4
    // for both the trace and the picture name.
    SCOPED_TRACE(++n);
    switch (s.G) {
      case Geste::Leertaste: a.F.Taste(Key::Space); break;
      case Geste::Enter: a.F.Taste(Key::Enter); break;
      // The expander is aligned to the top and opens downwards, so y = 8 stays in the header row
      // whether it is open or closed.
      case Geste::Klick: a.F.Klicke({200, 8}); break;
    }
    if (s.Auf)
      PeerVon(*b.E).Expand();
    else
      PeerVon(*b.E).Collapse();
    EXPECT_EQ(a.E->IsExpanded(), s.Auf);
    EXPECT_EQ(b.E->IsExpanded(), s.Auf);
    // Compares the published accessibility state as well as the property, since a client reads the
    // former.
    EXPECT_EQ(a.E->Automation().Zustand(), b.E->Automation().Zustand());
    EXPECT_EQ(a.Ereignisse, b.Ereignisse);
    EXPECT_EQ(b.Ereignisse.back(), s.Auf ? "Expanded" : "Collapsed");
    EXPECT_TRUE(bilder.Gleich("expander_" + std::to_string(n)));
  }
  EXPECT_EQ(b.Ereignisse.size(), 4u);
}

}  // namespace
}  // namespace varnek::ui
