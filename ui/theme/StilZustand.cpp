/*
 * Applies one style to one element in passes: a pass tests the numbered triggers, writes the
 * values with that activity, then runs the entry or exit actions of the triggers that changed.
 * Subscriptions on the condition properties start nested passes, which share the activity arrays
 * with the pass they interrupt. Callbacks reach the state through a weak handle, so dropping the
 * handle cuts them off. Failures are gathered and surface at the end of a pass, so one failing
 * value does not stop the rest.
 */
#include "ui/theme/StilZustand.h"

#include <algorithm>
#include <exception>

#include "basis/Fehler.h"
#include "ui/core/Fehlersammler.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/SignalArgs.h"

namespace varnek::ui {

namespace {
const Style::Versiegelt& Versiegelt(const std::shared_ptr<Style>& stil) {
  if (!stil) throw basis::ArgumentNullFehler("stil");
  return stil->Form();
}

// Lets Schreibe walk both value lists, of which one owns its values and the other only points at
// them.
const Stilwert<>& Wert(const std::unique_ptr<Stilwert<>>& w) { return *w; }
const Stilwert<>& Wert(const Stilwert<>* w) { return *w; }
}  // namespace

template <typename Liste>
void StilZustand::Schreibe(const Liste& werte) {
  SignalArgs::Bereich bereich;
  Fehlersammler sammler;
  const std::size_t anzahl = form_.Nummeriert.size();
  for (std::size_t i = 0; i < anzahl; ++i) {
    try {
      aktiv_[i] = form_.Nummeriert[i]->IstAktiv(element_);
    } catch (...) {
      aktiv_[i] = false;
      sammler.Melde(std::current_exception());
    }
  }
  // A view, not a copy: if writing a value sets off a nested pass, the remaining values are
  // written with the newer activity.
  const std::span<const bool> aktiv(aktiv_.get(), anzahl);
  for (const auto& w : werte) {
    try {
      Wert(w).Wende(element_, aktiv, setterStufe_, triggerStufe_);
    } catch (...) {
      sammler.Melde(std::current_exception());
    }
  }
  // Nested passes may have moved the activity on meanwhile; each change is acted on once, by
  // the pass that sees it first.
  std::vector<const VersiegelbareListe<TriggerAction>*> listen;
  for (std::size_t i = 0; i < anzahl; ++i) {
    if (aktiv_[i] == vorher_[i]) continue;
    // Noted before the actions run, so a pass that an action sets off does not find the same
    // change again.
    vorher_[i] = aktiv_[i];
    const auto& trigger = *form_.Nummeriert[i];
    const auto& liste = aktiv_[i] ? trigger.Eintrittsaktionen() : trigger.Austrittsaktionen();
    if (!liste.IstLeer()) listen.push_back(&liste);
  }
  if (!listen.empty()) {
    const AktionsKontext kontext = Kontext();
    for (const auto* liste : listen) {
      try {
        Aktionen::Fuehre(*liste, kontext);
      } catch (...) {
        sammler.Behalte(std::current_exception());
      }
    }
  }
  sammler.Ende();
}

// form_ refers into the style that stil_ keeps, and is taken from the member because the parameter
// has been moved from. The arrays start all false, so triggers that already hold count as entered
// on the first pass.
StilZustand::StilZustand(FrameworkElement& element, std::shared_ptr<Style> stil, Vorrang setterStufe,
                         Vorrang triggerStufe)
    : element_(element),
      stil_(std::move(stil)),
      form_(Versiegelt(stil_)),
      setterStufe_(setterStufe),
      triggerStufe_(triggerStufe),
      aktiv_(std::make_unique<bool[]>(form_.Nummeriert.size())),
      vorher_(std::make_unique<bool[]>(form_.Nummeriert.size())) {}

StilZustand::~StilZustand() {
  selbst_.reset();
  EntferneHandler();
}

std::weak_ptr<StilZustand*> StilZustand::Selbst() {
  if (!selbst_) selbst_ = std::make_shared<StilZustand*>(this);
  return selbst_;
}

void StilZustand::Wende() {
  // Watching starts before the first write, so a value that changes a condition is noticed.
  if (abos_.empty() && !form_.Nummeriert.empty()) Abonniere();
  if (handler_.empty() && (!form_.EventTriggers.empty() || !form_.EventSetters.empty())) HaengeEreignisseAn();
  Schreibe(form_.Werte);
}

void StilZustand::Abonniere() {
  std::vector<const VarnekProperty<>*> gesehen;
  for (const auto& trigger : form_.Nummeriert)
    for (const auto& bedingung : trigger->Bedingungen()) {
      const VarnekProperty<>* eigenschaft = bedingung->Eigenschaft();
      // One watch per property is enough, since a change re-tests the numbered triggers as a
      // whole.
      if (std::find(gesehen.begin(), gesehen.end(), eigenschaft) != gesehen.end()) continue;
      gesehen.push_back(eigenschaft);
      abos_.push_back(bedingung->Abonniere(element_, [selbst = Selbst()] {
        if (auto zustand = selbst.lock()) (*zustand)->BedingungGeaendert();
      }));
    }
}

void StilZustand::HaengeEreignisseAn() {
  for (const auto& trigger : form_.EventTriggers) {
    auto handler = trigger->RoutedEvent()->NeuerHandler([selbst = Selbst(), trigger](UIElement&, RoutedEventArgs& e) {
      auto zustand = selbst.lock();
      if (!zustand) return;
      AktionsKontext kontext = (*zustand)->Kontext();
      kontext.Argumente = &e;
      trigger->Feuere(kontext);
    });
    element_.AddHandler(trigger->RoutedEvent(), handler, false);
    handler_.emplace_back(trigger->RoutedEvent(), std::move(handler));
  }
  for (const auto& setter : form_.EventSetters) {
    element_.AddHandler(setter->RoutedEvent(), setter->Handler(), setter->HandledEventsToo());
    handler_.emplace_back(setter->RoutedEvent(), setter->Handler());
  }
}

void StilZustand::BedingungGeaendert() {
  if (abos_.empty()) return;
  // Wende writes at depth 0, nested passes run at depths 1 to 16, and the next change is reported
  // instead.
  if (kaskade_ < TiefsteKaskade) {
    ++kaskade_;
    struct Zurueck {
      std::int32_t& tiefe;
      ~Zurueck() { --tiefe; }
    } zurueck{kaskade_};
    Schreibe(form_.MitTrigger);
    return;
  }
  auto fehler = std::make_exception_ptr(
      basis::OperationFehler("Die Trigger des Styles für " + stil_->TargetType()->Name() + " lösen einander über " +
                             std::to_string(TiefsteKaskade) + " Stufen aus; die weitere Auswertung entfällt."));
  if (SignalArgs::MeldeEinmal(fehler)) return;
  std::rethrow_exception(fehler);
}

void StilZustand::Loese(const Style* nachfolger) {
  element_.PruefeZugriff();
  // Cut off before the values go: clearing one can change a condition, and a pass started then
  // would write values back.
  selbst_.reset();
  abos_.clear();
  EntferneHandler();
  SignalArgs::Bereich bereich;
  Fehlersammler sammler;
  for (const auto& wert : form_.Werte) {
    try {
      if (nachfolger && nachfolger->Setzt(wert->Property())) continue;
      wert->Entferne(element_, setterStufe_, triggerStufe_);
    } catch (...) {
      sammler.Melde(std::current_exception());
    }
  }
  sammler.Ende();
}

void StilZustand::EntferneHandler() noexcept {
  for (auto i = handler_.rbegin(); i != handler_.rend(); ++i) {
    try {
      element_.RemoveHandler(i->first, i->second);
    } catch (...) {
      // Only on a foreign thread; the element refuses then and keeps the handler.
    }
  }
  // Emptied so that the destructor finds nothing left to remove after Loese.
  handler_.clear();
}

}  // namespace varnek::ui
