/*
 * Moves templated controls between named visual states. NachVorlage subscribes to the control's
 * state properties, and their changes run Allgemein or Fokus, which turn the properties into a
 * state name for GoToState. GoToState finds the group holding that name, takes the old state's
 * setters off, puts the new one's on and starts animations and storyboards. The group remembers
 * its current state; the control keeps the subscriptions and a reused name buffer. NachVorlage has
 * to run again after a template build, because a new root can bring new groups.
 */
#include "ui/controls/base/VisualStateManager.h"

#include "ui/controls/base/Bewegung.h"
#include "ui/controls/base/ButtonBase.h"
#include "ui/controls/base/Control.h"
#include "ui/controls/base/ToggleButton.h"

namespace varnek::ui {

// Null is refused here, before the body of ZustandsSetter's constructor asks the property whether
// it is read-only.
VisualStateSetter::VisualStateSetter(std::u16string ziel, const VarnekProperty<>* eigenschaft)
    : ziel_(std::move(ziel)), eigenschaft_(eigenschaft) {
  if (!eigenschaft) throw basis::ArgumentNullFehler("eigenschaft");
}

// A missing easing becomes linear, so users of the transition need no null check.
VisualStateTransition::VisualStateTransition(Zeitspanne dauer, ui::Beschleunigung beschleunigung,
                                             std::shared_ptr<const ui::Storyboard> storyboard)
    : Dauer(dauer),
      Beschleunigung(beschleunigung ? beschleunigung : &Beschleunigungen::Linear),
      Storyboard(std::move(storyboard)) {
  uebergang_detail::PruefeDauer(dauer);
}

// States are held by pointer, so the returned reference stays valid while further states are
// added. Names are not compared; of two equal ones GoToState finds the first.
VisualState& VisualStateGroup::Zustand(std::u16string name) {
  zustaende_.push_back(std::make_unique<VisualState>(std::move(name)));
  return *zustaende_.back();
}

void VisualStateGroup::Uebergang(std::u16string von, std::u16string nach, VisualStateTransition uebergang) {
  uebergaenge_.push_back({std::move(von), std::move(nach), std::move(uebergang)});
}

// Ranks each match: 2 for a named target plus 1 for a named source. From Normal to Disabled, an
// entry naming just Disabled (2) beats one naming just Normal (1). At equal rank the earlier entry
// stays; null means no match. The pointer leads into the vector, so it holds until a transition is
// added.
const VisualStateTransition* VisualStateGroup::Suche(const std::u16string& alt, const std::u16string& neu) const {
  const VisualStateTransition* beste = nullptr;
  int rang = -1;
  for (const auto& e : uebergaenge_) {
    if ((!e.Von.empty() && e.Von != alt) || (!e.Nach.empty() && e.Nach != neu)) continue;
    const int hier = (e.Nach.empty() ? 0 : 2) + (e.Von.empty() ? 0 : 1);
    if (hier > rang) {
      rang = hier;
      beste = &e.Weg;
    }
  }
  return beste;
}

// Asks whether a collection is set, not whether it has groups, so an empty one on the template
// root still hides those of the content.
FrameworkElement* VisualStateManager::Wurzel(Control& control) {
  const auto& wurzel = control.Vorlagenwurzel();
  if (wurzel && wurzel->GetValue(VisualStateGroupsProperty)) return wurzel.get();
  if (FrameworkElement* inhalt = control.Zustandsinhalt(); inhalt && inhalt->GetValue(VisualStateGroupsProperty))
    return inhalt;
  return nullptr;
}

// Template parts come before element names. Callers skip a null result.
UIElement* VisualStateManager::Finde(Control& control, FrameworkElement& wurzel, const std::u16string& name) {
  if (name.empty()) return &wurzel;
  if (const VorlagenKontext* k = control.Vorlagenkontext()) {
    const auto& teile = k->Teile();
    if (const auto it = teile.find(name); it != teile.end()) return it->second.get();
  }
  return wurzel.FindName(name);
}

// Has to run before the setters change. Collects the targets and properties that either state
// sets, with the value showing now, so a property set by the old state alone can also be animated
// back.
std::vector<VisualStateManager::Gemerkt> VisualStateManager::Merke(Control& control, FrameworkElement& wurzel,
                                                                   const VisualState* alt, const VisualState& neu) {
  std::vector<Gemerkt> liste;
  const auto merke = [&](const VisualState& zustand) {
    for (const auto& setter : zustand.Setter) {
      UIElement* ziel = Finde(control, wurzel, setter->Ziel());
      if (!ziel) continue;
      bool schon = false;
      // If both states set the same property, the old state's entry comes first and stays, so its
      // setter supplies the mix.
      for (const auto& g : liste) schon = schon || (g.Ziel == ziel && g.Setter->Eigenschaft() == setter->Eigenschaft());
      if (schon) continue;
      liste.push_back({setter.get(), ziel, setter->Lies(*ziel)});
      // Read first, then stopped: a change in mid-transition continues from the value on screen,
      // and the old animation no longer covers the goal that Animiere reads.
      Animator::Stoppe(ziel, setter->Eigenschaft());
    }
  };
  if (alt) merke(*alt);
  merke(neu);
  return liste;
}

// True if the state was entered or was already current; false for an empty name, a control without
// groups or a name no group has.
bool VisualStateManager::GoToState(Control* control, const std::u16string& name, bool mitUebergaengen) {
  if (!control) throw basis::ArgumentNullFehler("control");
  if (name.empty()) return false;
  FrameworkElement* wurzel = Wurzel(*control);
  if (!wurzel) return false;
  const auto gruppen = wurzel->GetValue(VisualStateGroupsProperty);
  if (!gruppen) return false;
  VisualStateGroup* gruppe = nullptr;
  const VisualState* neu = nullptr;
  for (const auto& g : gruppen->Gruppen) {
    for (const auto& z : g->Zustaende())
      if (z->Name == name) {
        neu = z.get();
        break;
      }
    if (neu) {
      gruppe = g.get();
      break;
    }
  }
  if (!neu) return false;
  const VisualState* alt = gruppe->Aktuell();
  if (alt == neu) return true;
  // The first state of a group has no predecessor and is entered without a transition.
  const VisualStateTransition* weg = mitUebergaengen && alt ? gruppe->Suche(alt->Name, neu->Name) : nullptr;
  std::vector<Gemerkt> gemerkt;
  if (weg && weg->Dauer > Zeitspanne{0} && !Bewegung::GetReduziert(control))
    gemerkt = Merke(*control, *wurzel, alt, *neu);
  const auto finde = [control, wurzel](const std::u16string& n) { return Finde(*control, *wurzel, n); };
  // The old setters go first. Both states write the same level, so in the other order Entferne
  // would clear values just set for a shared property.
  if (alt) {
    if (alt->Storyboard) alt->Storyboard->Stoppe(*control);
    for (const auto& setter : alt->Setter)
      if (UIElement* ziel = Finde(*control, *wurzel, setter->Ziel())) setter->Entferne(*ziel);
  }
  for (const auto& setter : neu->Setter)
    if (UIElement* ziel = Finde(*control, *wurzel, setter->Ziel())) setter->Setze(*ziel);
  // Runs after the setters, because Animiere takes the value then showing as its goal: opacity
  // remembered as 1.0 and now set to 0.5 runs from 1.0 to 0.5.
  for (const auto& g : gemerkt) g.Setter->Animiere(*g.Ziel, g.Wert, weg->Dauer, weg->Beschleunigung);
  if (weg && weg->Storyboard) weg->Storyboard->Beginne(*control, finde);
  if (neu->Storyboard) neu->Storyboard->Beginne(*control, finde);
  // Set before the event, so handlers already see the new state as current.
  gruppe->SetzeAktuell(neu);
  gruppe->Gewechselt().Ausloesen(VisualStateGroup::Wechsel{alt, neu, control});
  return true;
}

// The first condition that holds decides, so a disabled control is Disabled even under the
// pointer. A checked toggle under the pointer tries CheckedPointerOver, then PointerOver, then
// MouseOver.
void VisualStateManager::Allgemein(Control& control) {
  const auto* knopf = dynamic_cast<const ButtonBase*>(&control);
  const std::u16string_view name = !control.IsEnabled()          ? u"Disabled"
                                   : knopf && knopf->IsPressed() ? u"Pressed"
                                   : control.IsPointerOver()     ? u"PointerOver"
                                                                 : u"Normal";
  std::u16string_view praefix;
  if (const auto* t = dynamic_cast<const ToggleButton*>(&control)) {
    const std::optional<bool> an = t->IsChecked();
    praefix = !an ? u"Indeterminate" : *an ? u"Checked" : u"";
  }
  if (!praefix.empty()) {
    // "Checked" alone stands for the checked normal state.
    std::u16string& voll = control.zustandsname_;
    voll.assign(praefix);
    if (name != u"Normal") voll.append(name);
    if (GoToState(&control, voll, true)) return;
  }
  // The same buffer as voll above, which is done with by now; name views literals, so the
  // overwrite does not touch it.
  std::u16string& basis = control.zustandsname_;
  basis.assign(name);
  if (GoToState(&control, basis, true)) return;
  if (name == u"PointerOver") GoToState(&control, u"MouseOver", true);
}

void VisualStateManager::Fokus(Control& control) {
  if (!control.IsFocused()) {
    GoToState(&control, u"Unfocused", true);
  } else if (!control.IsFocusVisible()) {
    if (!GoToState(&control, u"PointerFocused", true)) GoToState(&control, u"Focused", true);
  } else {
    GoToState(&control, u"Focused", true);
  }
}

void VisualStateManager::Loese(Control& control) {
  // Taken out before disposing, so the member is already empty while the subscriptions end.
  auto abos = std::move(control.zustandsAbos_);
  control.zustandsAbos_.clear();
  for (auto& abo : abos) abo.Dispose();
}

void VisualStateManager::NachVorlage(Control& control) {
  // Comes before the early returns, so a template without groups also ends the old subscriptions.
  Loese(control);
  FrameworkElement* wurzel = Wurzel(control);
  if (!wurzel) return;
  const auto gruppen = wurzel->GetValue(VisualStateGroupsProperty);
  if (!gruppen || gruppen->Gruppen.empty()) return;
  Control* c = &control;
  const auto allgemein = [c] { Allgemein(*c); };
  const auto fokus = [c] { Fokus(*c); };
  auto& abos = control.zustandsAbos_;
  abos.push_back(control.Abonniere(static_cast<const VarnekProperty<>*>(UIElement::IsEnabledProperty), allgemein));
  abos.push_back(control.Abonniere(static_cast<const VarnekProperty<>*>(UIElement::IsPointerOverProperty), allgemein));
  abos.push_back(control.Abonniere(static_cast<const VarnekProperty<>*>(UIElement::IsFocusedProperty), fokus));
  abos.push_back(control.Abonniere(static_cast<const VarnekProperty<>*>(Control::IsFocusVisibleProperty), fokus));
  if (dynamic_cast<ButtonBase*>(&control))
    abos.push_back(control.Abonniere(static_cast<const VarnekProperty<>*>(ButtonBase::IsPressedProperty), allgemein));
  if (dynamic_cast<ToggleButton*>(&control))
    abos.push_back(control.Abonniere(static_cast<const VarnekProperty<>*>(ToggleButton::IsCheckedProperty), allgemein));
  // The subscriptions cover later changes; these calls enter the states for the present values.
  Allgemein(control);
  Fokus(control);
}

}  // namespace varnek::ui
