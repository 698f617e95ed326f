// Expander and group box: events once per change at any level, the chevron table, the docking
// by direction, pointer and key toggling (a held key toggles once), the header test without a
// header part, the collapsed content's zero size; the group box's defaults and tree.
#include "ui/controls/more/Expander.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/more/testhilfe/Fensterprobe.h"

namespace varnek::ui {
namespace {

// Sets minimum sizes, not fixed ones: with no child the block measures breite by hoehe, yet a
// layout may still stretch it.
std::shared_ptr<Border> Klotz(double breite, double hoehe) {
  auto b = FrameworkElement::Neu<Border>();
  b->SetMinWidth(breite);
  b->SetMinHeight(hoehe);
  b->SetBackground(std::make_shared<SolidColorBrush>(Color{255, 200, 200, 200}));
  return b;
}

// Records "auf" and "zu" in the order they are raised. The handlers hold this, so a recorder must
// not be moved and must outlive the events of its expander.
struct Ereignisse {
  std::vector<std::string> Liste;
  explicit Ereignisse(Expander& e) {
    e.AddHandler(Expander::ExpandedEvent, RoutedEventHandler<RoutedEventArgs>::Neu(
                                              [this](UIElement&, RoutedEventArgs&) { Liste.push_back("auf"); }));
    e.AddHandler(Expander::CollapsedEvent, RoutedEventHandler<RoutedEventArgs>::Neu(
                                               [this](UIElement&, RoutedEventArgs&) { Liste.push_back("zu"); }));
  }
};

// Reads the accessibility state bit instead of the property, so the tests notice when the two
// drift apart.
bool Aufgeklappt(const Expander& e) { return Hat(e.Automation().Zustand(), AutomationZustand::Aufgeklappt); }

TEST(Expander, OneEventPerChangeOfTheEffectiveValueAtAnyLevel) {
  auto e = FrameworkElement::Neu<Expander>();
  Ereignisse ev(*e);
  EXPECT_FALSE(e->IsExpanded());
  EXPECT_EQ(Expander::Zeichen(*e), GlyphenForm::PfeilUnten);
  EXPECT_EQ(e->Automation().Rolle(), AutomationRolle::Gruppe);
  EXPECT_EQ(e->Automation().Aktionen(), AutomationAktionen::AufZuklappen);
  EXPECT_TRUE(e->Focusable());
  // False over the default false leaves the effective value as it was, so no event may follow.
  e->SetIsExpanded(false);
  EXPECT_TRUE(ev.Liste.empty());

  e->SetIsExpanded(true);
  EXPECT_TRUE(Aufgeklappt(*e));
  // A repeated true is no change either; up to the next line the list holds "auf" and then "zu".
  e->SetIsExpanded(true);
  e->SetIsExpanded(false);
  EXPECT_FALSE(Aufgeklappt(*e));
  // A style value below the local one changes nothing; clearing the local one lets it through.
  e->SetValue(Expander::IsExpandedProperty, true, Vorrang::Style);
  // The local false hid the style's true. Removing it turns the effective value to true, which
  // must raise "auf" although no caller wrote true at that moment.
  e->ClearValue(Expander::IsExpandedProperty, Vorrang::Lokal);
  EXPECT_TRUE(Aufgeklappt(*e));
  // The peer's action writes the local level.
  e->Automation().Aktion()(AutomationAktionen::AufZuklappen);
  // The action wrote a local false over the style's true, which is still set; this is the fourth
  // and last change in the list below.
  EXPECT_FALSE(e->IsExpanded());
  EXPECT_EQ(ev.Liste, (std::vector<std::string>{"auf", "zu", "auf", "zu"}));

  // Other state bits stay.
  e->Automation().Setze(AutomationFeld::Zustand, AutomationZustand::Ausgewaehlt);
  // Ausgewaehlt was written while the expander was closed. Opening must add its own bit to the
  // state and not replace the whole value.
  e->SetIsExpanded(true);
  EXPECT_EQ(e->Automation().Zustand(), AutomationZustand::Ausgewaehlt | AutomationZustand::Aufgeklappt);
}

TEST(Expander, ChevronAndDockByDirection) {
  struct Fall {
    ExpandDirection richtung;
    GlyphenForm zu, auf;
    Dock dock;
  };
  // The closed chevron points in the direction of expansion and the open one the opposite way. The
  // header docks on the side the content grows away from: Down puts it at the top, Left at the
  // right.
  const Fall faelle[] = {
      {ExpandDirection::Down, GlyphenForm::PfeilUnten, GlyphenForm::PfeilOben, Dock::Top},
      {ExpandDirection::Up, GlyphenForm::PfeilOben, GlyphenForm::PfeilUnten, Dock::Bottom},
      {ExpandDirection::Left, GlyphenForm::PfeilLinks, GlyphenForm::PfeilRechts, Dock::Right},
      {ExpandDirection::Right, GlyphenForm::PfeilRechts, GlyphenForm::PfeilLinks, Dock::Left},
  };
  for (const Fall& f : faelle) {
    auto e = FrameworkElement::Neu<Expander>();
    e->SetExpandDirection(f.richtung);
    // The direction is set before the measure pass, and the header part is looked up after it,
    // when the template tree exists.
    e->Measure({200, 200});
    auto kopf = e->GetTemplateChild<Border>(u"PART_Kopfzeile", true);
    ASSERT_TRUE(kopf);
    EXPECT_EQ(kopf->GetValue(DockPanel::DockProperty), f.dock);
    EXPECT_EQ(Expander::Zeichen(*e), f.zu);
    e->SetIsExpanded(true);
    EXPECT_EQ(Expander::Zeichen(*e), f.auf);
  }
  auto e = FrameworkElement::Neu<Expander>();
  e->SetExpandDirection(ExpandDirection::Left);
  // 4 is one past Right = 3, the first value the property's check refuses. The write must throw
  // and leave the earlier Left in place.
  EXPECT_ANY_THROW(e->SetExpandDirection(static_cast<ExpandDirection>(4)));
  EXPECT_EQ(e->ExpandDirection(), ExpandDirection::Left);
}

TEST(Expander, CollapsedContentTakesNoSpace) {
  auto e = FrameworkElement::Neu<Expander>();
  e->SetHeader(Objekt(std::shared_ptr<UIElement>(Klotz(50, 20))));
  e->SetContent(Objekt(std::shared_ptr<UIElement>(Klotz(300, 180))));
  e->Measure({1000, 1000});
  // The width is the 50 of the header plus 20 in front of it, and the height is the header's 20.
  // The 300 by 180 content adds to neither.
  EXPECT_EQ(e->GemesseneGroesse(), (Size{12 + 8 + 50, 20}));
  e->SetIsExpanded(true);
  e->Measure({1000, 1000});
  // Open, the width is the larger of 70 and 300, and the heights add up: 20 + 180 = 200.
  EXPECT_EQ(e->GemesseneGroesse(), (Size{300, 200}));
  e->SetIsExpanded(false);
  e->Measure({1000, 1000});
  EXPECT_EQ(e->GemesseneGroesse().Height, 20);
}

// An expander with known sizes in a test window. The order of members matters: F is initialised
// from E and Inhalt, and Ev attaches to E.
struct Probe {
  std::shared_ptr<Expander> E = FrameworkElement::Neu<Expander>();
  std::shared_ptr<Border> Inhalt = Klotz(300, 100);
  test::Fensterprobe F;
  Ereignisse Ev{*E};

  Probe() : F(Vorbereite(E, Inhalt)) {}
  static std::shared_ptr<UIElement> Vorbereite(const std::shared_ptr<Expander>& e, const std::shared_ptr<Border>& in) {
    // A header narrower than the row: the transparent row still takes hits at x = 350.
    e->SetHeader(Objekt(std::shared_ptr<UIElement>(Klotz(40, 20))));
    e->SetContent(Objekt(std::shared_ptr<UIElement>(in)));
    e->SetVerticalAlignment(VerticalAlignment::Top);
    return e;
  }
  // Feeds a key press straight into the window's input manager; wiederholt marks it as the repeat
  // of a held key.
  void Taste(Key k, ModifierKeys m = ModifierKeys::None, bool wiederholt = false) {
    F.Verwaltung->Verarbeite(EingabeEreignis::Taste(true, k, m, wiederholt, 0, 0));
  }
};

TEST(Expander, PointerTogglesOnTheHeaderRowOnly) {
  Probe p;
  p.F.Klicke({350, 10});
  EXPECT_TRUE(p.E->IsExpanded());
  // The content has to be laid out before it can be hit. It then starts at y = 20 below the header
  // and is at least 100 high, so the click at y = 60 lands on it.
  p.F.Lege({400, 200});
  // A press on the content does not collapse it.
  p.F.Klicke({100, 60});
  EXPECT_TRUE(p.E->IsExpanded());
  // A right press on the header does nothing.
  EingabeEreignis r;
  // Built by hand to name the right button. The left click at the same point further down does
  // toggle, so the button alone makes the difference.
  r.Art = EingabeArt::ZeigerGedrueckt;
  r.ZeigerId = 1;
  r.Position = {10, 10};
  r.GeaenderteTaste = ZeigerTasten::Rechts;
  r.Tasten = ZeigerTasten::Rechts;
  p.F.Verwaltung->Verarbeite(r);
  EXPECT_TRUE(p.E->IsExpanded());
  p.F.Klicke({10, 10});
  EXPECT_FALSE(p.E->IsExpanded());
  EXPECT_EQ(p.Ev.Liste, (std::vector<std::string>{"auf", "zu"}));
}

TEST(Expander, KeysToggleOnTheExpanderItselfAndAHeldKeyOnce) {
  Probe p;
  ASSERT_TRUE(p.E->Focus());
  p.Taste(Key::Space);
  // The repeats of a held key are swallowed without toggling.
  for (int i = 0; i < 22; ++i) p.Taste(Key::Space, ModifierKeys::None, true);
  // An even number of wrong toggles, such as 22 here or two from the modified keys below, would
  // cancel out in IsExpanded. The event list at the end of the test would still show them.
  EXPECT_TRUE(p.E->IsExpanded());
  p.Taste(Key::Space, ModifierKeys::Control);
  p.Taste(Key::Enter, ModifierKeys::Shift);
  EXPECT_TRUE(p.E->IsExpanded());
  p.Taste(Key::Enter);
  EXPECT_FALSE(p.E->IsExpanded());
  // A key that bubbles up from an element inside is not the expander's.
  p.E->SetIsExpanded(true);
  // Lays the window out again so that the content just opened is in place before it takes the
  // focus.
  p.F.Lege({400, 200});
  p.Inhalt->SetFocusable(true);
  ASSERT_TRUE(p.Inhalt->Focus());
  p.Taste(Key::Enter);
  EXPECT_TRUE(p.E->IsExpanded());
  EXPECT_EQ(p.Ev.Liste, (std::vector<std::string>{"auf", "zu", "auf"}));
}

TEST(Expander, WithoutAHeaderPartAPressAnywhereToggles) {
  auto e = FrameworkElement::Neu<Expander>();
  e->SetTemplate(
      ControlTemplate::Fuer<Expander>([](Expander&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto rand = FrameworkElement::Neu<Border>();
        // The painted border gives clicks a surface across the whole window, so the two far-apart
        // points below both reach the expander.
        rand->SetBackground(std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0}));
        rand->SetChild(ContentControl::Darsteller(&k));
        return rand;
      }));
  test::Fensterprobe f(e);
  // With no PART_Kopfzeile in the template even null counts as the header; with one, null does
  // not, as the next test shows.
  EXPECT_TRUE(Expander::ImKopf(*e, nullptr));
  f.Klicke({200, 100});
  EXPECT_TRUE(e->IsExpanded());
  f.Klicke({5, 190});
  EXPECT_FALSE(e->IsExpanded());
}

TEST(Expander, HeaderTestWalksToTheHeaderRowOnly) {
  Probe p;
  auto kopf = p.E->GetTemplateChild<Border>(u"PART_Kopfzeile", true);
  // The row itself and what lies inside it count. The expander is above the row and the content
  // beside it, so walking up from either never meets the row.
  EXPECT_TRUE(Expander::ImKopf(*p.E, kopf.get()));
  EXPECT_TRUE(Expander::ImKopf(*p.E, kopf->Child().get()));
  EXPECT_FALSE(Expander::ImKopf(*p.E, p.E.get()));
  EXPECT_FALSE(Expander::ImKopf(*p.E, p.Inhalt.get()));
  EXPECT_FALSE(Expander::ImKopf(*p.E, nullptr));
  // Not below the expander at all: the chain ends.
  auto fremd = Klotz(1, 1);
  EXPECT_FALSE(Expander::ImKopf(*p.E, fremd.get()));
}

TEST(Expander, BuildersRefuseNull) {
  Expander e;
  VorlagenKontext k(e);
  // Compares the message with that of a freshly thrown error, which pins the name of the refused
  // argument without spelling out the wording.
  EXPECT_EQ(basis::test::ErwarteFehler<std::exception>([&] { Expander::Aufbau(nullptr, Klotz(1, 1)); }),
            basis::test::ErwarteFehler<std::exception>([] { throw basis::ArgumentNullFehler("k"); }));
  EXPECT_EQ(basis::test::ErwarteFehler<std::exception>([&] { Expander::Aufbau(&k, nullptr); }),
            basis::test::ErwarteFehler<std::exception>([] { throw basis::ArgumentNullFehler("zeichen"); }));
  EXPECT_EQ(basis::test::ErwarteFehler<std::exception>([&] { GroupBox::Aufbau(nullptr); }),
            basis::test::ErwarteFehler<std::exception>([] { throw basis::ArgumentNullFehler("k"); }));
}

TEST(GroupBox, HeaderAboveABorderThatCopiesTheBox) {
  auto g = FrameworkElement::Neu<GroupBox>();
  EXPECT_FALSE(g->Focusable());
  EXPECT_FALSE(g->IsTabStop());
  g->SetHeader(Objekt(std::shared_ptr<UIElement>(Klotz(60, 20))));
  g->SetContent(Objekt(std::shared_ptr<UIElement>(Klotz(100, 50))));
  g->SetBorderThickness(Thickness{1, 1, 1, 1});
  g->SetCornerRadius(CornerRadius{4, 4, 4, 4});
  g->SetPadding(Thickness{12, 12, 12, 12});
  auto brush = std::make_shared<SolidColorBrush>(Color{255, 1, 2, 3});
  g->SetBorderBrush(brush);
  g->Measure({500, 500});
  auto* wurzel = dynamic_cast<DockPanel*>(g->Vorlagenwurzel().get());
  ASSERT_TRUE(wurzel);
  // Child order matters: a dock panel places its children in turn and gives the rest to the last
  // one, so the header has to come before the border.
  ASSERT_EQ(wurzel->KinderZahl(), 2);
  auto* kopf = dynamic_cast<ContentPresenter*>(wurzel->GetVisualChild(0));
  auto* rand = dynamic_cast<Border*>(wurzel->GetVisualChild(1));
  ASSERT_TRUE(kopf && rand);
  EXPECT_EQ(kopf->Margin(), (Thickness{0, 0, 0, 4}));
  EXPECT_EQ(kopf->GetValue(DockPanel::DockProperty), Dock::Top);
  // Compares pointers: the border must share the box's brush, not hold an equal copy.
  EXPECT_EQ(rand->BorderBrush(), brush);
  EXPECT_EQ(rand->CornerRadius(), (CornerRadius{4, 4, 4, 4}));
  // The padding is not the border's: the content presenter takes it as its margin.
  EXPECT_EQ(rand->Padding(), Thickness{});
  // 1 + 12 + 50 + 12 + 1 under a 20 + 4 header.
  EXPECT_EQ(g->GemesseneGroesse(), (Size{126, 100}));
}

}  // namespace
}  // namespace varnek::ui
