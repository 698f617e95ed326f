// Visual states: groups declared on the template root, the states the control's properties
// choose, setters below template bindings, transitions at level 5, reduced motion,
// storyboards of states, and the subscriptions of one template build.
#include "ui/controls/base/VisualStateManager.h"

#include <gtest/gtest.h>

#include "ui/controls/base/Bewegung.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/Control.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/core/testhilfe/TestElemente.h"

namespace varnek::ui {
namespace {

// 830'000 units of 100 ns are 83 ms, hence the 41 / 83 in the transition test.
constexpr Zeitspanne Ms83{830'000};
// One distinct grey per common state, so a colour tells which state set it: Grau for Normal, Hell
// for PointerOver, Matt for Disabled.
const Color Grau{255, 200, 200, 200};
const Color Hell{255, 230, 230, 230};
const Color Matt{255, 120, 120, 120};

Pinsel Voll(Color c) { return std::make_shared<SolidColorBrush>(c); }
// A null brush or one that is not solid gives the default colour, so a comparison fails instead of
// crashing.
Color FarbeVon(const Pinsel& p) {
  const auto* s = dynamic_cast<const SolidColorBrush*>(p.get());
  return s ? s->Color() : Color{};
}

// Neither a button nor a toggle, so just the enabled, pointer-over and focus properties drive its
// states.
class Zustandsprobe : public Control {
public:
  VARNEK_TYP(Zustandsprobe, Control)
};

// Kept outside the template so that a test can look at the groups the build has filled.
struct Gruppen {
  std::shared_ptr<VisualStateGroupCollection> Sammlung = std::make_shared<VisualStateGroupCollection>();
  std::shared_ptr<VisualStateGroup> Allgemein = std::make_shared<VisualStateGroup>();
  std::shared_ptr<VisualStateGroup> Fokus = std::make_shared<VisualStateGroup>();
};

// A template whose root declares a common and a focus group; `mitPointerFocused` adds that
// state, `weg` a transition of the common group.
std::shared_ptr<ControlTemplate> Vorlage(Gruppen& g, bool mitPointerFocused, std::optional<VisualStateTransition> weg,
                                         std::shared_ptr<const Storyboard> sb = nullptr) {
  // The groups are captured by reference, so they must outlive the build; the transition and the
  // storyboard are copied in. Each build appends its states to the same groups, so a Gruppen
  // object is meant for one build.
  return ControlTemplate::Fuer<Zustandsprobe>([&g, mitPointerFocused, weg, sb](Zustandsprobe&, VorlagenKontext& k) {
    auto rand = k.Teil(u"PART_Rand", FrameworkElement::Neu<Border>());
    auto& normal = g.Allgemein->Zustand(u"Normal");
    normal.Setter.push_back(
        std::make_shared<ZustandsSetter<Pinsel>>(u"PART_Rand", Border::BackgroundProperty, Voll(Grau)));
    auto& ueber = g.Allgemein->Zustand(u"PointerOver");
    ueber.Setter.push_back(
        std::make_shared<ZustandsSetter<Pinsel>>(u"PART_Rand", Border::BackgroundProperty, Voll(Hell)));
    auto& aus = g.Allgemein->Zustand(u"Disabled");
    // The empty target and PART_Rand are the same element here, since the part is also the root.
    // Background is thus shared by Normal and Disabled through two different names.
    aus.Setter.push_back(std::make_shared<ZustandsSetter<Pinsel>>(u"", Border::BackgroundProperty, Voll(Matt)));
    aus.Setter.push_back(std::make_shared<ZustandsSetter<double>>(u"PART_Rand", Visual::OpacityProperty, 0.5));
    aus.Storyboard = sb;
    // Two empty names match any change, at the lowest rank.
    if (weg) g.Allgemein->Uebergang(u"", u"", *weg);
    g.Fokus->Zustand(u"Unfocused");
    g.Fokus->Zustand(u"Focused");
    if (mitPointerFocused) g.Fokus->Zustand(u"PointerFocused");
    // The same name in a later group never moves.
    g.Fokus->Zustand(u"Normal");
    g.Sammlung->Gruppen = {g.Allgemein, g.Fokus};
    rand->SetValue(VisualStateManager::VisualStateGroupsProperty, g.Sammlung);
    return rand;
  });
}

// The root is declared before the input manager that takes its raw pointer, so it is built earlier
// and destroyed later.
struct Aufbau {
  Aufbau() { wurzel->AddVisualChild(probe); }
  // Valid once a template with a Border root has been applied.
  Border& Rand() { return static_cast<Border&>(*probe->Vorlagenwurzel()); }
  std::shared_ptr<test::Knoten> wurzel = test::Knoten::Neu();
  EingabeVerwaltung m{wurzel.get()};
  std::shared_ptr<Zustandsprobe> probe = FrameworkElement::Neu<Zustandsprobe>();
};

TEST(VisualStateManager, OhneGruppenNichts) {
  Aufbau a;
  a.probe->SetTemplate(ControlTemplate::Fuer<Zustandsprobe>(
      [](Zustandsprobe&, VorlagenKontext&) { return FrameworkElement::Neu<Border>(); }));
  a.probe->ApplyTemplate();
  // Names that other templates use, and the empty one, fail alike when no groups are declared.
  for (const char16_t* name : {u"Normal", u"Disabled", u"", u"Focused"})
    EXPECT_FALSE(VisualStateManager::GoToState(a.probe.get(), name, true));
  EXPECT_EQ(VisualStateManager::Wurzel(*a.probe), nullptr);
  EXPECT_THROW(VisualStateManager::GoToState(nullptr, u"Normal", true), basis::ArgumentNullFehler);
}

TEST(VisualStateManager, EigenschaftenWaehlenDieZustaende) {
  Aufbau a;
  Gruppen g;
  a.probe->SetTemplate(Vorlage(g, true, std::nullopt));
  a.probe->ApplyTemplate();
  EXPECT_EQ(g.Allgemein->Aktuell()->Name, u"Normal");
  EXPECT_EQ(g.Fokus->Aktuell()->Name, u"Unfocused");
  EXPECT_EQ(FarbeVon(a.Rand().Background()), Grau);
  EXPECT_FALSE(a.Rand().HasLocalValue(Border::BackgroundProperty)) << "setters stay below Lokal";

  int wechsel = 0;
  // Declared after the counter and the setup that the handler refers to, so the subscription is
  // released before them.
  auto abo = g.Allgemein->Gewechselt().Abonniere([&](const VisualStateGroup::Wechsel& w) {
    ++wechsel;
    EXPECT_EQ(w.Control, a.probe.get());
  });
  // No direct call to the manager: the change reaches it through the subscription made when the
  // template was applied.
  a.probe->SetIsEnabled(false);
  EXPECT_EQ(g.Allgemein->Aktuell()->Name, u"Disabled");
  EXPECT_EQ(FarbeVon(a.Rand().Background()), Matt) << "the empty target is the state root";
  EXPECT_EQ(a.Rand().Opacity(), 0.5);
  EXPECT_TRUE(VisualStateManager::GoToState(a.probe.get(), u"Disabled", true));
  EXPECT_EQ(wechsel, 1) << "the current state again re-applies nothing";
  a.probe->SetIsEnabled(true);
  EXPECT_EQ(a.Rand().Opacity(), 1.0) << "the old state's setters are removed";
  EXPECT_EQ(g.Fokus->Aktuell()->Name, u"Unfocused") << "only the first group holding Normal moved";

  // A local value (a template binding's level) wins over every state.
  a.Rand().SetBackground(Voll(Color{255, 1, 2, 3}));
  // Disabled still writes its colour at level 4, but the local value at level 6 covers it.
  a.probe->SetIsEnabled(false);
  EXPECT_EQ(FarbeVon(a.Rand().Background()), (Color{255, 1, 2, 3}));
}

TEST(VisualStateManager, FokusMitUndOhnePointerFocused) {
  for (const bool mit : {true, false}) {
    SCOPED_TRACE(mit);
    Aufbau a;
    Gruppen g;
    a.probe->SetTemplate(Vorlage(g, mit, std::nullopt));
    a.probe->ApplyTemplate();
    // Focus that is not visible asks for PointerFocused first; in the second run the group lacks
    // it and Focused is taken.
    ASSERT_TRUE(a.m.Fokussiere(a.probe.get()));
    EXPECT_EQ(g.Fokus->Aktuell()->Name, mit ? u"PointerFocused" : u"Focused");
    a.m.SetTastaturFokus(true);
    // Written through the key because the property is read-only to others. In the run without
    // PointerFocused the state is Focused already and stays so.
    a.probe->SetValue(Control::IsFocusVisiblePropertyKey, true);
    EXPECT_EQ(g.Fokus->Aktuell()->Name, u"Focused");
  }
}

TEST(VisualStateManager, UebergangAnimiertAufStufeFuenf) {
  Aufbau a;
  Gruppen g;
  a.probe->SetTemplate(Vorlage(g, true, VisualStateTransition(Ms83)));
  a.probe->ApplyTemplate();
  EXPECT_EQ(a.m.TaktTeilnehmerZahl(), 0) << "the first state is entered without transition";
  a.probe->SetIsEnabled(false);
  // Two and not three: both states set the background of the same element, and Merke lists a
  // target and property once. Opacity is set by Disabled alone and starts from its unset value,
  // 1.0.
  EXPECT_EQ(a.m.TaktTeilnehmerZahl(), 2) << "colour and opacity move";
  // The first tick fixes the start of the animation, so the later ticks count from 0.
  a.m.Takt(0);
  EXPECT_EQ(a.Rand().Opacity(), 1.0) << "the first frame shows the remembered value";
  a.m.Takt(41);
  // After 41 of 83 ms the opacity is 1.0 - 0.5 * 0.494, about 0.753.
  EXPECT_NEAR(a.Rand().Opacity(), 1.0 - 0.5 * 41 / 83.0, 1e-12);
  EXPECT_EQ(FarbeVon(a.Rand().Background()), Interpolationen::Mische(Grau, Matt, 41 / 83.0));
  // Past the 83 ms the animation ends and clears level 5; what remains are the setters' values at
  // level 4.
  a.m.Takt(90);
  EXPECT_EQ(a.Rand().Opacity(), 0.5);
  EXPECT_EQ(FarbeVon(a.Rand().Background()), Matt);
  EXPECT_EQ(a.m.TaktTeilnehmerZahl(), 0);

  // Reduced motion: the setters switch at once.
  Bewegung::SetReduziert(a.wurzel.get(), true);
  EXPECT_TRUE(Bewegung::GetReduziert(a.probe.get()));
  a.probe->SetIsEnabled(true);
  // The transition still matches, but with reduced motion nothing is remembered, so there is
  // nothing to animate.
  EXPECT_EQ(a.m.TaktTeilnehmerZahl(), 0);
  EXPECT_EQ(a.Rand().Opacity(), 1.0);
  EXPECT_THROW(Bewegung::GetReduziert(nullptr), basis::ArgumentNullFehler);
  EXPECT_THROW(VisualStateTransition(Zeitspanne{-1}), basis::BereichFehler);
}

TEST(VisualStateManager, ZustandsStoryboardUndNeueVorlage) {
  Aufbau a;
  Gruppen g;
  auto sb = std::make_shared<Storyboard>();
  // A duration of zero shows the goal without a tick, which is why 0.1 can be checked directly
  // after the state change.
  sb->Animiere<double>(u"PART_Rand", UIElement::OpacityProperty, 0.1,
                       Uebergang<double>(Zeitspanne{0}, &Interpolationen::Zahl));
  a.probe->SetTemplate(Vorlage(g, true, std::nullopt, sb));
  a.probe->ApplyTemplate();
  a.probe->SetIsEnabled(false);
  EXPECT_EQ(a.Rand().Opacity(), 0.1) << "the storyboard's level 5 over the setter's level 4";
  a.probe->SetIsEnabled(true);
  // Leaving Disabled takes away both layers: the storyboard's 0.1 and the setter's 0.5 beneath it.
  EXPECT_EQ(a.Rand().Opacity(), 1.0) << "stopped with the state";

  // A template without groups: the old subscriptions go.
  a.probe->SetTemplate(ControlTemplate::Fuer<Zustandsprobe>(
      [](Zustandsprobe&, VorlagenKontext&) { return FrameworkElement::Neu<Border>(); }));
  a.probe->ApplyTemplate();
  a.probe->SetIsEnabled(false);
  // The old group keeps the state it had when its template was replaced, since nothing moves it
  // any more.
  EXPECT_EQ(g.Allgemein->Aktuell()->Name, u"Normal");
}

TEST(VisualStateManager, ZieleNachTeilenDannNachNamen) {
  Aufbau a;
  auto gruppe = std::make_shared<VisualStateGroup>();
  // The group is captured by value as a shared pointer, so it lives as long as the template.
  a.probe->SetTemplate(ControlTemplate::Fuer<Zustandsprobe>([gruppe](Zustandsprobe&, VorlagenKontext& k) {
    auto rand = FrameworkElement::Neu<Border>();
    auto innen = FrameworkElement::Neu<Border>();
    innen->SetName(u"Innen");
    rand->SetChild(innen);
    auto nur = FrameworkElement::Neu<Border>();
    nur->SetName(u"Nur");
    innen->SetChild(nur);
    // A part of the same name elsewhere wins over the element found by name.
    k.Teil(u"Innen", FrameworkElement::Neu<Border>());
    auto& normal = gruppe->Zustand(u"Normal");
    normal.Setter.push_back(std::make_shared<ZustandsSetter<double>>(u"Innen", Visual::OpacityProperty, 0.3));
    normal.Setter.push_back(std::make_shared<ZustandsSetter<double>>(u"Nur", Visual::OpacityProperty, 0.4));
    // No part and no element has this name; the setter is skipped and the state is entered all the
    // same.
    normal.Setter.push_back(std::make_shared<ZustandsSetter<double>>(u"Fehlt", Visual::OpacityProperty, 0.3));
    auto& aus = gruppe->Zustand(u"Disabled");
    aus.Setter.push_back(std::make_shared<ZustandsSetter<double>>(u"", Visual::OpacityProperty, 0.6));
    auto sammlung = std::make_shared<VisualStateGroupCollection>();
    sammlung->Gruppen = {gruppe};
    rand->SetValue(VisualStateManager::VisualStateGroupsProperty, sammlung);
    return rand;
  }));
  a.probe->ApplyTemplate();
  // The element named Innen inside the tree, as opposed to the part of that name, which was not
  // added to it.
  auto& innen = static_cast<Border&>(*static_cast<Border&>(*a.probe->Vorlagenwurzel()).Child());
  const auto& teil = a.probe->Vorlagenkontext()->Teile().at(u"Innen");
  EXPECT_EQ(teil->Opacity(), 0.3);
  // The setter went to the part, so the element of the same name is left at its default.
  EXPECT_EQ(innen.Opacity(), 1.0);
  EXPECT_EQ(innen.Child()->Opacity(), 0.4) << "not a part: found by name";
  EXPECT_EQ(gruppe->Aktuell()->Name, u"Normal");
  EXPECT_TRUE(VisualStateManager::GoToState(a.probe.get(), u"Disabled", false));
  EXPECT_EQ(a.probe->Vorlagenwurzel()->Opacity(), 0.6);
  // Normal's setters are removed through the same lookup that applied them, so the part and the
  // inner element return to 1.0.
  EXPECT_EQ(teil->Opacity(), 1.0);
  EXPECT_EQ(innen.Child()->Opacity(), 1.0);
  // An unknown name is refused and leaves the current state alone.
  EXPECT_FALSE(VisualStateManager::GoToState(a.probe.get(), u"Gibtsnicht", true));
}

}  // namespace
}  // namespace varnek::ui
