/*
 * Carries a run through the parts of its life that do not depend on the value type. Frame ticks
 * enter at Takt, which turns the clock time into elapsed milliseconds for the typed Schritt and,
 * after a last frame, moves the run from the element's running list to its parking list. Those
 * lists live in a store on the element that is created on first use, while the input manager
 * shares ownership of a ticking run. Stopping a property and removing a subtree therefore both
 * take the run off its list first and then let Beende deregister it from the manager.
 */
#include "ui/controls/base/Animator.h"

#include "ui/controls/base/Storyboard.h"
#include "ui/core/Fehlersammler.h"

namespace varnek::ui {

namespace Animator {

namespace {

void Entferne(std::vector<std::shared_ptr<Lauf<>>>& liste, const Lauf<>* lauf) {
  for (std::size_t i = liste.size(); i-- > 0;)
    if (liste[i].get() == lauf) {
      liste.erase(liste.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

void NachEntfernen(UIElement&, Visual& kind, EingabeVerwaltung* verwaltung) { MeldeTeilbaumAb(kind, verwaltung); }

void Walk(Visual& v, std::int32_t tiefe, Fehlersammler& sammler) {
  if (auto* e = dynamic_cast<UIElement*>(&v))
    if (Laeufe* l = LaeufeOhne(*e)) {
      for (auto* liste : {&l->Animationen, &l->Storyboardlaeufe})
        while (!liste->empty()) {
          // Taken off the list before it is ended, because Beende may clear a value and so call
          // handlers that change this list. Reading the back anew each round keeps no iterator
          // across that call.
          const std::shared_ptr<Lauf<>> lauf = std::move(liste->back());
          liste->pop_back();
          sammler.Rufe([&] { lauf->Beende(true); });
        }
    }
  if (tiefe >= Visual::HoechsteTiefe) return;
  for (std::int32_t i = 0; i < v.KinderZahl(); ++i)
    if (Visual* kind = v.GetVisualChild(i)) Walk(*kind, tiefe + 1, sammler);
}

}  // namespace

Laeufe::~Laeufe() {
  // The manager may still own a run after the store is gone. Clearing the raw element pointer lets
  // the next Takt end that run instead of writing to a dead element.
  for (auto* liste : {&Animationen, &Laufablage, &Storyboardlaeufe})
    for (const auto& lauf : *liste) lauf->ElementWeg();
}

Laeufe& LaeufeVon(UIElement& element) {
  static const bool haken = [] {
    UIElement::RegistriereEntfernhaken(UIElement::RangAnimationen, &NachEntfernen);
    return true;
  }();
  (void)haken;
  auto& fach = element.Animationsfach();
  if (!fach) fach = std::make_unique<Laeufe>();
  return static_cast<Laeufe&>(*fach);
}

Laeufe* LaeufeOhne(UIElement& element) noexcept { return static_cast<Laeufe*>(element.Animationsfach().get()); }

bool Lauf<void>::Takt(std::int64_t zeit) {
  if (beendet_) return false;
  if (!element_) {
    beendet_ = true;
    verwaltung_ = nullptr;
    return false;
  }
  // The first tick after Beginne sets the start, so it shows progress 0: ticks at 5000 and 5016
  // give 0 and 16 ms. A clock that steps back restarts the count rather than giving a negative
  // time.
  if (startzeit_ < 0 || zeit < startzeit_) startzeit_ = zeit;
  const std::int32_t generation = generation_;
  // Keeps the run alive while a handler drops it from every list.
  const auto halter = shared_from_this();
  bool fertig = false;
  try {
    fertig = Schritt(static_cast<double>(zeit - startzeit_));
  } catch (...) {
    Raeume();
    Beende(true);
    throw;
  }
  if (!fertig) return true;
  // A handler called by the last write may have restarted this run through Beginne. The finish
  // then belongs to the old target, and the run must go on ticking instead of being parked.
  if (generation != generation_ || beendet_) return !beendet_;
  beendet_ = true;
  if (!element_) return false;
  if (haelt_) {
    // Stays listed until the storyboard stops; only the ticks end.
    verwaltung_ = nullptr;
    return false;
  }
  Entferne(LaeufeVon(*element_).Animationen, this);
  Lege();
  return false;
}

void Lauf<void>::Beginne(EingabeVerwaltung* verwaltung) {
  verwaltung_ = verwaltung;
  beendet_ = false;
  startzeit_ = -1;
  ++generation_;
}

void Lauf<void>::Beende(bool schreiben) {
  beendet_ = true;
  if (EingabeVerwaltung* v = verwaltung_) {
    // Cleared before the call, so a nested Beende does not deregister a second time.
    verwaltung_ = nullptr;
    v->EntferneTaktTeilnehmer(shared_from_this());
  }
  if (schreiben && stufe_ == Vorrang::Animation && element_) element_->ClearValue(eigenschaft_, Vorrang::Animation);
}

void Lauf<void>::Raeume() {
  beendet_ = true;
  if (!element_) return;
  if (Laeufe* l = LaeufeOhne(*element_)) Entferne(haelt_ ? l->Storyboardlaeufe : l->Animationen, this);
}

void Lauf<void>::Lege() {
  verwaltung_ = nullptr;
  Vergiss();
  if (!element_) return;
  auto& ablage = LaeufeVon(*element_).Laufablage;
  if (ablage.size() >= HoechsteAblage) ablage.erase(ablage.begin());
  ablage.push_back(shared_from_this());
}

void detail::PruefeStart(UIElement* ziel, const VarnekProperty<>* eigenschaft, Vorrang stufe) {
  if (eigenschaft->NurLesbar())
    throw basis::ArgumentFehler(eigenschaft->Text() + " ist nur lesbar und kann nicht animiert werden.", "eigenschaft");
  const auto zahl = static_cast<int>(stufe);
  if (zahl < static_cast<int>(Vorrang::Theme) || zahl > static_cast<int>(Vorrang::Lokal))
    throw basis::BereichFehler("Animierbar sind die Stufen Theme bis Lokal.", "stufe", std::to_string(zahl));
  (void)ziel;
}

EingabeVerwaltung* detail::VorStart(UIElement& ziel, const VarnekProperty<>* eigenschaft, Vorrang stufe) {
  if (stufe == Vorrang::Animation) Storyboard::LoeseAb(ziel, eigenschaft);
  return EingabeVerwaltung::Von(&ziel);
}

void detail::Melde(UIElement& ziel, const std::shared_ptr<Lauf<>>& lauf, EingabeVerwaltung* verwaltung) {
  LaeufeVon(ziel).Animationen.push_back(lauf);
  verwaltung->MeldeAnimation(lauf);
}

bool Stoppe(UIElement* ziel, const VarnekProperty<>* eigenschaft) {
  if (!ziel) throw basis::ArgumentNullFehler("ziel");
  if (!eigenschaft) throw basis::ArgumentNullFehler("eigenschaft");
  ziel->PruefeZugriff();
  Laeufe* l = LaeufeOhne(*ziel);
  if (!l) return false;
  bool einer = false;
  auto& liste = l->Animationen;
  for (std::size_t i = liste.size(); i-- > 0;) {
    // Beende can call handlers that shorten the list, so the index is checked again before each
    // access.
    if (i >= liste.size() || liste[i]->Eigenschaft() != eigenschaft) continue;
    const std::shared_ptr<Lauf<>> lauf = liste[i];
    liste.erase(liste.begin() + static_cast<std::ptrdiff_t>(i));
    lauf->Beende(true);
    einer = true;
  }
  return einer;
}

void MeldeTeilbaumAb(Visual& wurzel, EingabeVerwaltung* verwaltung) {
  if (!verwaltung || verwaltung->TaktTeilnehmerZahl() == 0) return;
  SignalArgs::Bereich bereich;
  Fehlersammler sammler;
  Walk(wurzel, 0, sammler);
  sammler.Ende();
}

}  // namespace Animator

}  // namespace varnek::ui
