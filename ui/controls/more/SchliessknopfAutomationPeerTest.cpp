// The chip close button's peer: its name from the chip, the invoke it inherits beside a click
// on the button (pictures included), and the refusal of an inactive chip.
#include "ui/controls/more/SchliessknopfAutomationPeer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/more/Chip.h"
#include "ui/controls/more/Schliessknopf.h"
#include "ui/controls/more/testhilfe/Bildpaar.h"
#include "ui/controls/more/testhilfe/Fensterprobe.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

struct Chipfenster {
  std::shared_ptr<Chip> C = FrameworkElement::Neu<Chip>();
  test::Fensterprobe F;
  std::vector<std::string> Ereignisse;

  explicit Chipfenster(Objekt inhalt = Objekt(u"Filter")) : F(Vorbereitet(C, std::move(inhalt))) {
    for (const RoutedEvent* r : {static_cast<const RoutedEvent*>(Chip::CloseIconClickEvent),
                                 static_cast<const RoutedEvent*>(ButtonBase::ClickEvent)})
      C->AddHandler(r, RoutedEventHandler<RoutedEventArgs>::Neu([this](UIElement&, RoutedEventArgs& a) {
                      Ereignisse.push_back(a.RoutedEvent()->Name());
                    }),
                    true);
    F.Lege({200, 60});
  }
  static std::shared_ptr<Chip> Vorbereitet(const std::shared_ptr<Chip>& c, Objekt inhalt) {
    c->SetContent(std::move(inhalt));
    c->SetIsCloseIconVisible(true);
    c->SetHorizontalAlignment(HorizontalAlignment::Left);
    c->SetVerticalAlignment(VerticalAlignment::Top);
    c->SetValue(Control::ForegroundProperty, Pinsel(std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0})));
    c->SetBackground(std::make_shared<SolidColorBrush>(Color{255, 230, 230, 230}));
    return c;
  }
  Schliessknopf& Knopf() { return *C->GetTemplateChild<Schliessknopf>(u"PART_Schliessknopf", true); }
  AutomationPeer& Peer() { return *UIElementAutomationPeer::CreatePeerForElement(&Knopf()); }
};

TEST(SchliessknopfPeer, NamedAfterTheChipItRemoves) {
  struct Fall {
    const char* Name;
    std::function<Objekt()> Inhalt;
    std::function<void(Chipfenster&)> Setze;
    std::u16string Erwartet;
  };
  const auto text = [] { return Objekt(u"Filter"); };
  const auto nichts = [](Chipfenster&) {};
  const Fall faelle[] = {
      {"text content", text, nichts, u"Entfernen: Filter"},
      {"declared chip name", text,
       [](Chipfenster& c) { c.C->Automation().Setze(AutomationFeld::Name, std::u16string(u"Sprache")); },
       u"Entfernen: Sprache"},
      {"text block content",
       [] {
         auto t = FrameworkElement::Neu<TextBlock>();
         t->SetText(u"Deutsch");
         return Objekt(std::shared_ptr<UIElement>(t));
       },
       nichts, u"Entfernen: Deutsch"},
      {"content without a name", [] { return Objekt(std::shared_ptr<UIElement>(FrameworkElement::Neu<Border>())); },
       nichts, u"Entfernen: "},
      {"declared button name", text,
       [](Chipfenster& c) { c.Knopf().Automation().Setze(AutomationFeld::Name, std::u16string(u"Weg damit")); },
       u"Weg damit"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Chipfenster c(f.Inhalt());
    f.Setze(c);
    EXPECT_EQ(c.Peer().GetName(), f.Erwartet);
  }
  // Outside a chip: the declared name, empty.
  auto frei = FrameworkElement::Neu<Schliessknopf>();
  EXPECT_EQ(UIElementAutomationPeer::CreatePeerForElement(frei.get())->GetName(), u"");
  EXPECT_EQ(frei->Besitzer(), nullptr);
}

TEST(SchliessknopfPeer, InvokeRemovesAsAClickOnTheButtonDoes) {
  Chipfenster a, b;
  test::Bildpaar bilder(a.F.Wurzel, b.F.Wurzel, {200, 60});
  Schliessknopf& k = a.Knopf();
  a.F.Klicke(k.LokalZuWurzel().Transform(Point{k.Lage().Width / 2, k.Lage().Height / 2}));
  auto* invoke = dynamic_cast<IInvokeProvider*>(b.Peer().GetPattern(PatternInterface::Invoke));
  ASSERT_NE(invoke, nullptr);
  EXPECT_EQ(dynamic_cast<SchliessknopfAutomationPeer*>(&b.Peer()), &b.Peer());
  invoke->Invoke();
  // The button's click reaches the chip after the close request it made.
  EXPECT_EQ(a.Ereignisse, (std::vector<std::string>{"CloseIconClick", "Click"}));
  EXPECT_EQ(b.Ereignisse, a.Ereignisse);
  EXPECT_EQ(a.C->IsChecked(), b.C->IsChecked());
  EXPECT_TRUE(bilder.Gleich("chip_schliessen"));

  b.C->SetIsEnabled(false);
  EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>([&] { invoke->Invoke(); }),
            "Auslösen ist nicht möglich: Das Element ist nicht aktiv.");
  EXPECT_EQ(b.Ereignisse.size(), 2u);
}

}  // namespace
}  // namespace varnek::ui
