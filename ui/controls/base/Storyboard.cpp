/*
 * Starts and stops storyboards by keeping two sets of records in step. The target's
 * Storyboardlaeufe own the runs, while the Begonnene of the element the storyboard was begun on
 * hold weak references tagged with the storyboard's address. Beginne first stops its own earlier
 * runs, then clears each target property of competing runs before starting the new one.
 * BeginStoryboard supplies the name lookup for this.
 */
#include "ui/controls/base/Storyboard.h"

#include "ui/controls/base/Control.h"

namespace varnek::ui {

namespace {

using Animator::Laeufe;

// Ends the animator's own level-5 runs of the property: the storyboard takes it over.
void BeendeAnimatorLaeufe(Laeufe& l, const VarnekProperty<>* eigenschaft) {
  // Walks backwards and checks the index again, because Beende may shorten the list. The run is
  // copied and erased before it is ended, so it stays alive and is no longer listed meanwhile.
  auto& liste = l.Animationen;
  for (std::size_t i = liste.size(); i-- > 0;) {
    if (i >= liste.size()) continue;
    if (liste[i]->Eigenschaft() != eigenschaft || liste[i]->Stufe() != Vorrang::Animation) continue;
    const auto lauf = liste[i];
    liste.erase(liste.begin() + static_cast<std::ptrdiff_t>(i));
    lauf->Beende(false);
  }
}

}  // namespace

void Storyboard::LoeseAb(UIElement& element, const VarnekProperty<>* eigenschaft) {
  Laeufe* l = Animator::LaeufeOhne(element);
  if (!l) return;
  auto& liste = l->Storyboardlaeufe;
  for (std::size_t i = liste.size(); i-- > 0;) {
    if (i >= liste.size() || liste[i]->Eigenschaft() != eigenschaft) continue;
    const auto lauf = liste[i];
    liste.erase(liste.begin() + static_cast<std::ptrdiff_t>(i));
    lauf->Beende(true);
  }
}

void Storyboard::Stoppe(FrameworkElement& element) const {
  element.PruefeZugriff();
  Laeufe* l = Animator::LaeufeOhne(element);
  if (!l) return;
  auto& begonnen = l->Begonnene;
  // Collected first, so that ending a run cannot disturb the loop over begonnen. Expired entries
  // are dropped here as well.
  std::vector<std::shared_ptr<Animator::Lauf<>>> ende;
  for (std::size_t i = begonnen.size(); i-- > 0;) {
    if (begonnen[i].Storyboard != this) continue;
    if (auto lauf = begonnen[i].Lauf.lock()) ende.push_back(std::move(lauf));
    begonnen.erase(begonnen.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Collected from the back, so the reverse walk ends the runs in the order they were begun.
  for (auto it = ende.rbegin(); it != ende.rend(); ++it) {
    (*it)->Raeume();
    (*it)->Beende(true);
  }
}

void Storyboard::Beginne(FrameworkElement& element, const Finder& finde) const {
  element.PruefeZugriff();
  Stoppe(element);
  auto& begonnen = Animator::LaeufeVon(element).Begonnene;
  // Runs detached by others leave expired entries of any storyboard behind; clearing them keeps
  // the list from growing.
  std::erase_if(begonnen, [](const Laeufe::Begonnen& b) { return b.Lauf.expired(); });
  for (const auto& z : zeitleisten_) {
    UIElement* ziel = z->Ziel.empty() ? &element : (finde ? finde(z->Ziel) : nullptr);
    if (!ziel) continue;
    ziel->PruefeZugriff();
    // Both lists are cleared before Starte reads the start value. If two timelines move the same
    // property of one target, the later one detaches the earlier.
    LoeseAb(*ziel, z->Eigenschaft);
    Laeufe& l = Animator::LaeufeVon(*ziel);
    BeendeAnimatorLaeufe(l, z->Eigenschaft);
    auto lauf = z->Starte(*ziel, EingabeVerwaltung::Von(ziel));
    l.Storyboardlaeufe.push_back(lauf);
    // Fetched again instead of using begonnen, so this does not depend on that reference
    // outlasting the calls above.
    Animator::LaeufeVon(element).Begonnene.push_back({this, lauf});
    // A timeline written at once gets no manager and needs no announcement, but its run is listed
    // all the same, so Stoppe can find it.
    if (lauf->Verwaltung()) lauf->Verwaltung()->MeldeAnimation(lauf);
  }
}

void BeginStoryboard::Fuehre(const AktionsKontext& kontext) {
  FrameworkElement* element = kontext.Element;
  if (!element) throw basis::ArgumentNullFehler("element");
  storyboard_->Beginne(*element, [element](const std::u16string& name) -> UIElement* {
    // Template parts win over names. A part that is present but null ends the search, and its
    // timeline is skipped.
    if (auto* c = dynamic_cast<Control*>(element); c && c->Vorlagenkontext()) {
      const auto& teile = c->Vorlagenkontext()->Teile();
      if (const auto it = teile.find(name); it != teile.end()) return it->second.get();
    }
    return element->FindName(name);
  });
}

}  // namespace varnek::ui
