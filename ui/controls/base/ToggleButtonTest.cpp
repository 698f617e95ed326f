// Toggle and check buttons: the click cycle with and without a third state, the events and the
// accessibility bits of each state, failures of the state hook; the switch's own template with
// its pressed knob and the knob's move; the pressed and checked visual states.
#include "ui/controls/base/ToggleButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/controls/base/Animator.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/CheckBox.h"
#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/ToggleSwitch.h"
#include "ui/controls/base/VisualStateManager.h"
#include "ui/controls/base/testhilfe/Knopffenster.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;
using test::Knopffenster;
using Zustand = std::optional<bool>;

// Logs the three state events and Click in the order they arrive. A "?" is added when the event's
// source is not the element handling it. The handlers keep a pointer to this object, so it must
// stay in place while the button can still raise events.
struct Ereignisse {
  std::vector<std::string> Liste;
  explicit Ereignisse(ToggleButton& t) {
    const auto merke = [this](const char* name) {
      return RoutedEventHandler<RoutedEventArgs>::Neu([this, name](UIElement& s, RoutedEventArgs& e) {
        Liste.push_back(std::string(name) + (e.Source() == &s ? "" : "?"));
      });
    };
    t.AddHandler(ToggleButton::CheckedEvent, merke("an"));
    t.AddHandler(ToggleButton::UncheckedEvent, merke("aus"));
    t.AddHandler(ToggleButton::IndeterminateEvent, merke("offen"));
    t.AddHandler(ButtonBase::ClickEvent, merke("klick"));
  }
};

// Drives a CheckBox through real presses and compares the state after each release. With two
// states it alternates; with three, none comes between true and false. The last row sets the
// indeterminate state from code on a two-state box: the first click leads to false, and the state
// does not come back.
TEST(ToggleButton, KlickZyklus) {
  const struct {
    const char* Name;
    bool DreiZustaende;
    Zustand Anfang;
    std::vector<Zustand> Folge;
  } faelle[] = {
      {"zwei", false, false, {true, false, true}},
      {"drei", true, false, {true, std::nullopt, false, true}},
      {"offen durch Code", false, std::nullopt, {false, true}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    auto k = FrameworkElement::Neu<CheckBox>();
    k->SetIsThreeState(f.DreiZustaende);
    k->SetIsChecked(f.Anfang);
    Knopffenster w({k});
    std::vector<Zustand> gesehen;
    for (std::size_t i = 0; i < f.Folge.size(); ++i) {
      w.Druecke({50, 15});
      w.Lasse({50, 15});
      gesehen.push_back(k->IsChecked());
    }
    EXPECT_EQ(gesehen, f.Folge);
  }
}

// Runs the accessibility action directly, without a window or pointer. Three runs on a three-state
// button pass through true, none and false, and the bits must match after each one, with none left
// at the end.
TEST(ToggleButton, EreignisseUndBarrierebits) {
  auto k = FrameworkElement::Neu<ToggleButton>();
  k->SetIsThreeState(true);
  EXPECT_EQ(k->Automation().Rolle(), AutomationRolle::Umschaltflaeche);
  EXPECT_EQ(k->Automation().Aktionen(), AutomationAktionen::Umschalten);
  EXPECT_EQ(FrameworkElement::Neu<CheckBox>()->Automation().Rolle(), AutomationRolle::Kontrollkaestchen);
  Ereignisse e(*k);
  bool klickSahNeuenZustand = false;
  k->AddHandler(ButtonBase::ClickEvent, RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) {
                  // Read inside the handler, because the state must already have moved when Click
                  // arrives. The comparison fits the first action only, so the flag is checked
                  // before the second.
                  klickSahNeuenZustand = k->IsChecked() == Zustand(true);
                }));
  k->Automation().Aktion()(AutomationAktionen::Umschalten);
  EXPECT_TRUE(klickSahNeuenZustand);
  EXPECT_EQ(k->Automation().Zustand(), AutomationZustand::Angekreuzt);
  k->Automation().Aktion()(AutomationAktionen::Umschalten);
  EXPECT_EQ(k->Automation().Zustand(), AutomationZustand::Unbestimmt);
  k->Automation().Aktion()(AutomationAktionen::Umschalten);
  EXPECT_EQ(k->Automation().Zustand(), AutomationZustand::Keiner);
  // Every action gives a pair: first the event of the new state, then the click.
  EXPECT_EQ(e.Liste, (std::vector<std::string>{"an", "klick", "offen", "klick", "aus", "klick"}));
}

// Its hook throws on every state change, to test what still happens around a failure.
class Werfer : public ToggleButton {
public:
  VARNEK_TYP(Werfer, ToggleButton)

protected:
  void OnIsCheckedChanged(const Zustand&) override { throw basis::OperationFehler("Haken kaputt"); }
};

// The error reaches the caller of SetIsChecked, but only after Checked was raised, and the new
// value stays. A failing hook therefore does not undo the change.
TEST(ToggleButton, FehlerDesHakensNachDemEreignis) {
  auto k = FrameworkElement::Neu<Werfer>();
  Ereignisse e(*k);
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { k->SetIsChecked(true); }), "Haken kaputt");
  EXPECT_EQ(e.Liste, std::vector<std::string>{"an"});
  EXPECT_EQ(k->IsChecked(), Zustand(true));
}

// --- the switch -------------------------------------------------------------------------------

TEST(ToggleSwitch, EigeneVorlage) {
  // No template is set, so the parts found below come from the switch's own.
  auto s = FrameworkElement::Neu<ToggleSwitch>();
  s->SetOnContent(Objekt(u"Ein"));
  s->SetOffContent(Objekt(u"Aus"));
  Knopffenster w({s});
  w.Lege();
  const auto pille = s->GetTemplateChild<Border>(u"PART_Pille", true);
  const auto knopf = s->GetTemplateChild<Border>(u"PART_Knopf", true);
  const auto inhalt = s->GetTemplateChild<ContentPresenter>(u"PART_Inhalt", true);
  ASSERT_TRUE(pille && knopf && inhalt);
  EXPECT_EQ(pille->Width(), 40);
  EXPECT_EQ(pille->Height(), 20);
  EXPECT_EQ(knopf->Width(), 12);
  // Half the width of 12, which makes the knob a circle; its left margin of 4 is the off position.
  EXPECT_EQ(knopf->GetValue(Border::CornerRadiusProperty), (CornerRadius{6, 6, 6, 6}));
  EXPECT_EQ(knopf->Margin(), (Thickness{4, 0, 0, 0}));
  EXPECT_EQ(inhalt->GetValue(ContentPresenter::ContentProperty), Objekt(u"Aus"));
  // Off, the pill has an outline and no fill, and the knob takes the outline's brush. Once on, it
  // is the reverse: a fill, no outline and a white knob.
  EXPECT_EQ(pille->GetValue(Border::BackgroundProperty), nullptr);
  EXPECT_EQ(pille->GetValue(Border::BorderBrushProperty), ToggleSwitch::AusPinsel());
  EXPECT_EQ(knopf->GetValue(Border::BackgroundProperty), ToggleSwitch::AusPinsel());

  // Holding the pointer down enlarges the knob from 12 to 14, and the radius follows to 7 so that
  // it stays round. The state has not changed yet; that comes with the release.
  w.Druecke({10, 15});
  EXPECT_EQ(knopf->Width(), 14);
  EXPECT_EQ(knopf->Height(), 14);
  EXPECT_EQ(knopf->GetValue(Border::CornerRadiusProperty), (CornerRadius{7, 7, 7, 7}));
  w.Lasse({10, 15});
  EXPECT_EQ(knopf->Width(), 12);
  EXPECT_EQ(s->IsChecked(), Zustand(true));
  // The caption follows the state: "Aus" before the click, "Ein" after it.
  EXPECT_EQ(inhalt->GetValue(ContentPresenter::ContentProperty), Objekt(u"Ein"));
  EXPECT_EQ(knopf->GetValue(Border::BackgroundProperty), ToggleSwitch::WeissPinsel());
  EXPECT_EQ(pille->GetValue(Border::BorderBrushProperty), nullptr);
  EXPECT_NE(pille->GetValue(Border::BackgroundProperty), nullptr);

  // The knob moves from 4 to 24 over 167 ms, eased.
  w.Verwaltung->Takt(10'000);
  w.Verwaltung->Takt(10'000 + 83);
  const double mitte = knopf->Margin().Left;
  // 83 of 167 ms is about 0.497 of the time. The easing function turns that into a share of the
  // way, which is scaled to the 20 units between 4 and 24 and added to the start. The tolerance is
  // half a unit.
  EXPECT_NEAR(mitte, 4 + 20 * Beschleunigungen::KubischAus(83.0 / 167.0), 0.5);
  w.Verwaltung->Takt(10'000 + 167);
  EXPECT_EQ(knopf->Margin(), (Thickness{24, 0, 0, 0}));
  // 1,670,000 for 167 ms means 10,000 units per millisecond, so the span counts in steps of 100
  // ns.
  EXPECT_EQ(ToggleSwitch::Knopfweg().Dauer(), Zeitspanne{1'670'000});

  // Without captions the content shows.
  s->SetOnContent(Objekt{});
  s->SetContent(Objekt(u"Inhalt"));
  EXPECT_EQ(inhalt->GetValue(ContentPresenter::ContentProperty), Objekt(u"Inhalt"));
}

// --- visual states ----------------------------------------------------------------------------

std::shared_ptr<ControlTemplate> Zustandsvorlage(std::vector<std::u16string> namen) {
  // Builds a template whose root is a Border carrying a single group with the given states.
  // Leaving a name out of the list lets a test see which state is chosen instead. The list is
  // captured by value, since the template runs after this function has returned.
  return std::make_shared<ControlTemplate>(&ButtonBase::KlassenTyp(), [namen](Control&, VorlagenKontext&) {
    auto wurzel = FrameworkElement::Neu<Border>();
    wurzel->SetBackground(std::make_shared<SolidColorBrush>(Color{255, 1, 2, 3}));
    auto gruppen = std::make_shared<VisualStateGroupCollection>();
    auto gruppe = std::make_shared<VisualStateGroup>();
    for (const auto& n : namen) gruppe->Zustand(n);
    gruppen->Gruppen.push_back(gruppe);
    wurzel->SetValue(VisualStateManager::VisualStateGroupsProperty, gruppen);
    return std::shared_ptr<FrameworkElement>(wurzel);
  });
}

// Reads the current state from the first group at the template root, so the template must have
// been applied already. "-" means that no state has been entered.
std::u16string Aktuell(Control& c) {
  const auto gruppen = c.Vorlagenwurzel()->GetValue(VisualStateManager::VisualStateGroupsProperty);
  const VisualState* z = gruppen->Gruppen[0]->Aktuell();
  return z ? z->Name : u"-";
}

TEST(VisualStateManager, GedruecktUndAngekreuzt) {
  // There is no IndeterminatePointerOver in this list on purpose of the fallback check below,
  // while IndeterminatePressed is present and must be found by its full name.
  const std::vector<std::u16string> alle = {
      u"Normal",  u"PointerOver",        u"Pressed",        u"Disabled",
      u"Checked", u"CheckedPointerOver", u"CheckedPressed", u"IndeterminatePressed"};
  auto t = FrameworkElement::Neu<ToggleButton>();
  t->SetIsThreeState(true);
  t->SetTemplate(Zustandsvorlage(alle));
  auto b = FrameworkElement::Neu<Button>();
  b->SetTemplate(Zustandsvorlage({u"Normal", u"Pressed", u"MouseOver"}));
  // The toggle button is reached at y = 15 and the plain button at y = 45.
  Knopffenster w({t, b});
  EXPECT_EQ(Aktuell(*t), u"Normal");
  w.Druecke({50, 15});
  // Still without a prefix, because the state moves on release and the button is unchecked while
  // held down.
  EXPECT_EQ(Aktuell(*t), u"Pressed");
  w.Lasse({50, 15});
  // Checked, the pointer over it.
  EXPECT_EQ(Aktuell(*t), u"CheckedPointerOver");
  // Away from both buttons, which ends the pointer-over state but leaves the toggle checked.
  w.Bewege({250, 250});
  EXPECT_EQ(Aktuell(*t), u"Checked");
  w.Druecke({50, 15});
  // The press shows the state before the click, still checked; the release then moves it to none.
  EXPECT_EQ(Aktuell(*t), u"CheckedPressed");
  w.Lasse({50, 15});
  // Indeterminate without a pointer-over state of its own falls back to the base name.
  EXPECT_EQ(t->IsChecked(), Zustand{});
  EXPECT_EQ(Aktuell(*t), u"PointerOver");
  w.Druecke({50, 15});
  EXPECT_EQ(Aktuell(*t), u"IndeterminatePressed");
  w.Lasse({50, 15});
  // The release just before moved none on to false, so the disabled state is expected without a
  // prefix.
  t->SetIsEnabled(false);
  EXPECT_EQ(Aktuell(*t), u"Disabled");

  // Not a toggle button: no prefix; pointer-over falls back to MouseOver.
  EXPECT_EQ(Aktuell(*b), u"Normal");
  w.Bewege({50, 45});
  EXPECT_EQ(Aktuell(*b), u"MouseOver");
  w.Druecke({50, 45});
  EXPECT_EQ(Aktuell(*b), u"Pressed");
  w.Lasse({50, 45});
  // After the release the pointer is still over the button, so it returns to MouseOver and not to
  // Normal.
  EXPECT_EQ(Aktuell(*b), u"MouseOver");
}

}  // namespace
}  // namespace varnek::ui
