/*
 * Keeps at most one radio button of a group checked, moves focus and check with the arrow keys,
 * and leaves one tab stop per group once a button is checked. A group is found by walking the
 * visual tree: by name from the root, or among the siblings if unnamed. Checking a button clears
 * the others, then reports its value to the container, then refreshes the tab stops. A container's
 * selection takes the opposite path, and a per-thread flag keeps the two from calling each other
 * in a circle.
 */
#include "ui/controls/base/RadioButton.h"

#include <atomic>
#include <exception>
#include <vector>

#include "basis/Fadeneigen.h"
#include "ui/controls/base/ButtonBaseAutomationPeer.h"
#include "ui/core/Schreibrichtung.h"

namespace varnek::ui {

namespace {

std::atomic<bool> existieren{false};
// One walk stack per thread: a nested walk pushes above the outer one's entries and removes
// only its own, so no walk allocates once the stack has grown.
struct Walkstapel {
  std::vector<Visual*> Eintraege;
};
std::vector<Visual*>& Stapel() { return basis::Fadeneigen<Walkstapel>().Eintraege; }
// Set while a checked button writes its value to the container, so that Waehle ignores the
// resulting change.
thread_local bool schreibtAuswahl = false;
// The members a container's selection collects, shared like the walk stack.
struct Sammelliste {
  std::vector<RadioButton*> Eintraege;
};
std::vector<RadioButton*>& Gesammelt() { return basis::Fadeneigen<Sammelliste>().Eintraege; }

// Remembers the stack height on entry and cuts back to it on exit, also when a visitor stops early
// or throws.
class Stapelrest {
public:
  Stapelrest() : stapel_(Stapel()), boden_(stapel_.size()) {}
  ~Stapelrest() { stapel_.resize(boden_); }
  Stapelrest(const Stapelrest&) = delete;
  Stapelrest& operator=(const Stapelrest&) = delete;
  bool Leer() const noexcept { return stapel_.size() <= boden_; }

private:
  std::vector<Visual*>& stapel_;
  std::size_t boden_;
};

// Depth-first in document order below and including `start`; the visitor answers true to stop.
template <typename Besucher>
void Walk(Visual& start, Besucher&& besuche) {
  auto& stapel = Stapel();
  const Stapelrest rest;
  stapel.push_back(&start);
  // Ends after HoechsteWalklaenge elements even in a larger tree; what is still on the stack is
  // then dropped.
  for (std::int32_t besucht = 0; !rest.Leer() && besucht < RadioButton::HoechsteWalklaenge; ++besucht) {
    Visual* v = stapel.back();
    stapel.pop_back();
    if (besuche(*v)) return;
    // Pushed last to first, so that the first child is popped next: children A and B give A, A's
    // subtree, then B.
    for (std::int32_t i = v->KinderZahl(); i-- > 0;)
      if (Visual* kind = v->GetVisualChild(i)) stapel.push_back(kind);
  }
}

Visual& WurzelVon(Visual& v) {
  Visual* w = &v;
  for (std::int32_t n = 0; w->VisualParent() && n < Visual::HoechsteTiefe; ++n) w = w->VisualParent();
  return *w;
}

// The members of the group `name` seen from `bereich`: named, every radio button of that name
// in the tree of the root; unnamed, the unnamed radio buttons among the children of `bereich`.
template <typename Besucher>
void Bereichswalk(Visual& bereich, const std::u16string& name, Besucher&& besuche) {
  if (!name.empty()) {
    Walk(WurzelVon(bereich), [&](Visual& v) {
      auto* r = dynamic_cast<RadioButton*>(&v);
      return r && r->WirksamerName() == name && besuche(*r);
    });
    return;
  }
  auto& stapel = Stapel();
  const Stapelrest rest;
  // All children are put on the stack before the first visit, so a visitor that changes the child
  // list does not shift the loop. Null children stay in and fail the cast below.
  for (std::int32_t i = 0; i < bereich.KinderZahl(); ++i) stapel.push_back(bereich.GetVisualChild(i));
  for (std::size_t i = stapel.size() - static_cast<std::size_t>(bereich.KinderZahl()); i < stapel.size(); ++i) {
    auto* r = dynamic_cast<RadioButton*>(stapel[i]);
    if (r && r->WirksamerName().empty() && besuche(*r)) return;
  }
}

// The group of a button: a button without name and parent is a group of itself.
template <typename Besucher>
void DurchlaufeGruppe(RadioButton& knopf, Besucher&& besuche) {
  // A copy, so the walk keeps looking for the same name even if a visitor causes a rename.
  const std::u16string name = knopf.WirksamerName();
  if (!name.empty()) {
    Bereichswalk(knopf, name, besuche);
  } else if (Visual* eltern = knopf.VisualParent()) {
    Bereichswalk(*eltern, name, besuche);
  } else {
    besuche(knopf);
  }
}

bool IstWahr(const RadioButton& r) { return r.IsChecked() == std::optional<bool>(true); }

// Needs two passes, as the first must see the whole group before any tab stop is written. With the
// second of three checked the result is false, true, false; with none checked all three are tab
// stops, so the group stays reachable by keyboard.
template <typename Gruppe>
void SetzeHalte(Gruppe&& gruppe) {
  bool eines = false;
  gruppe([&](RadioButton& r) {
    eines = eines || IstWahr(r);
    return false;
  });
  gruppe([&](RadioButton& r) {
    r.VarnekObject::SetValue(UIElement::IsTabStopProperty, eines ? IstWahr(r) : true, Vorrang::Theme);
    return false;
  });
}

// One element on the way up that is not Visible is enough to answer false.
bool SichtbarBisOben(const Visual& v) {
  const Visual* w = &v;
  for (std::int32_t n = 0; w && n <= Visual::HoechsteTiefe; ++n, w = w->VisualParent())
    if (w->GetValue(Visual::VisibilityProperty) != Visibility::Visible) return false;
  return true;
}

void Haken(UIElement& eltern, Visual& kind, EingabeVerwaltung*) { RadioButton::NachEntfernen(kind, eltern); }

}  // namespace

RadioButton::RadioButton() {
  // The static initializer runs once, with the first radio button of the process. The flag is
  // stored last with release order, so a thread that reads true in Existieren also sees the
  // registrations done.
  static const bool einmal = [] {
    EventManager::RegisterClassHandler<KeyEventArgs>(&KlassenTyp(), UIElement::KeyDownEvent, &Pfeil);
    UIElement::RegistriereEntfernhaken(UIElement::RangRadiogruppen, &Haken);
    existieren.store(true, std::memory_order_release);
    return true;
  }();
  (void)einmal;
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Optionsfeld);
}

bool RadioButton::Existieren() noexcept { return existieren.load(std::memory_order_acquire); }

// The button's own name wins over the one from RadioButtonGroup; an empty result means grouping by
// parent.
std::u16string RadioButton::WirksamerName() const {
  std::u16string eigener = GroupName();
  if (!eigener.empty()) return eigener;
  return RadioButtonGroup::GetGroupName(*this);
}

void RadioButton::NameRueckruf(VarnekObject& o, const std::u16string& alt, const std::u16string&) {
  static_cast<RadioButton&>(o).NameGeaendert(alt);
}

std::unique_ptr<AutomationPeer> RadioButton::OnCreateAutomationPeer() {
  return std::make_unique<RadioButtonAutomationPeer>(this);
}

// Toggling a checked button leaves it checked; it is cleared only through SetIsChecked, such as by
// another member of the group.
void RadioButton::OnToggle() { SetIsChecked(true); }

// Unchecks the other members. One that throws does not stop the rest: the first exception is kept
// and rethrown at the end.
void RadioButton::LeereGruppe() {
  std::exception_ptr erster;
  DurchlaufeGruppe(*this, [&](RadioButton& r) {
    // Clearing a member can run code that unchecks this button again; the walk then stops, so the
    // remaining members keep their state.
    if (!IstWahr(*this)) return true;
    if (&r != this && IstWahr(r)) {
      try {
        r.SetIsChecked(false);
      } catch (...) {
        if (!erster) erster = std::current_exception();
      }
    }
    return false;
  });
  if (erster) std::rethrow_exception(erster);
}

void RadioButton::AktualisiereTabHalte() {
  SetzeHalte([this](auto&& besuche) { DurchlaufeGruppe(*this, besuche); });
}

void RadioButton::AktualisiereGruppe(Visual& bereich, const std::u16string& name) {
  SetzeHalte([&](auto&& besuche) { Bereichswalk(bereich, name, besuche); });
}

void RadioButton::OnIsCheckedChanged(const std::optional<bool>& neu) {
  std::exception_ptr erster;
  // Runs a step and keeps only the first exception, so the tab stops are refreshed even if
  // clearing the group or telling the container failed.
  const auto schritt = [&](auto&& f) {
    try {
      f();
    } catch (...) {
      if (!erster) erster = std::current_exception();
    }
  };
  if (neu == std::optional<bool>(true)) {
    schritt([this] { LeereGruppe(); });
    schritt([this] { RadioButtonGroup::Angekreuzt(*this); });
  }
  schritt([this] { AktualisiereTabHalte(); });
  if (erster) std::rethrow_exception(erster);
}

// Refreshes the group under the old name first, then the one the button belongs to now.
void RadioButton::NameGeaendert(const std::u16string& alt) {
  if (!alt.empty())
    AktualisiereGruppe(*this, alt);
  else if (Visual* eltern = VisualParent())
    AktualisiereGruppe(*eltern, alt);
  AktualisiereTabHalte();
}

Size RadioButton::ArrangeOverride(Size endgroesse) {
  const Size ergebnis = ToggleButton::ArrangeOverride(endgroesse);
  const Visual* wurzel = &WurzelVon(*this);
  // A changed root means the button has come into another tree, where its group may have other
  // members. The pointer is only compared, not dereferenced.
  if (wurzel != wurzel_) {
    wurzel_ = wurzel;
    AktualisiereTabHalte();
  }
  return ergebnis;
}

void RadioButton::NachEntfernen(Visual& entfernt, UIElement& frueherEltern) {
  if (!Existieren()) return;
  Walk(entfernt, [&](Visual& v) {
    auto* r = dynamic_cast<RadioButton*>(&v);
    if (!r) return false;
    // Forgotten so that the next arrange refreshes the tab stops even if the button returns to the
    // same root.
    r->wurzel_ = nullptr;
    const std::u16string eigener = r->GroupName();
    // An unnamed button deeper in the removed part still has its parent and siblings, so only
    // named buttons and the removed element itself are handled.
    if (!eigener.empty() || &v == &entfernt) {
      AktualisiereGruppe(frueherEltern, eigener);
      r->AktualisiereTabHalte();
    }
    return false;
  });
}

void RadioButton::Pfeil(UIElement& s, KeyEventArgs& e) {
  auto& k = static_cast<RadioButton&>(s);
  const Key taste = Schreibrichtung::Waagrecht(&k, e.Key());
  // Only plain arrow keys pressed on the button itself count, not events from an element inside
  // it.
  if (e.Handled() || e.Source() != &k || e.Modifikatoren() != ModifierKeys::None) return;
  const bool vor = taste == Key::Right || taste == Key::Down;
  if (!vor && taste != Key::Left && taste != Key::Up) return;
  RadioButton *erstes = nullptr, *letztes = nullptr, *davor = nullptr, *danach = nullptr;
  bool vorbei = false;
  // One walk finds all four candidates. The button itself is never one, and disabled, unfocusable
  // or hidden members are skipped.
  DurchlaufeGruppe(k, [&](RadioButton& r) {
    if (&r == &k) {
      vorbei = true;
      return false;
    }
    if (!r.IsEnabled() || !r.Focusable() || !SichtbarBisOben(r)) return false;
    if (!erstes) erstes = &r;
    letztes = &r;
    if (!vorbei) davor = &r;
    if (vorbei && !danach) danach = &r;
    return false;
  });
  // Wraps at the ends: in A, B, C, forward from C finds nothing after it and takes A, backward
  // from A takes C.
  RadioButton* ziel = vor ? (danach ? danach : erstes) : (davor ? davor : letztes);
  // Without another usable member the key stays unhandled and can serve elsewhere.
  if (!ziel) return;
  e.SetHandled(true);
  // Checked only if the focus really moved, so the check does not run ahead of the focus.
  if (ziel->Focus()) ziel->SetIsChecked(true);
}

// --- the container's group ------------------------------------------------------------------

bool RadioButtonGroup::SchreibtAuswahl() noexcept { return schreibtAuswahl; }

void RadioButtonGroup::AuswahlRueckruf(VarnekObject& o, const Objekt&, const Objekt& neu) {
  if (auto* e = dynamic_cast<UIElement*>(&o)) Waehle(*e, neu);
}

// Finds the nearest ancestor with a group name set on itself; one that is no UIElement is passed
// over and the search goes on upwards.
UIElement* RadioButtonGroup::Behaelter(const RadioButton& knopf) {
  Visual* v = knopf.VisualParent();
  for (std::int32_t n = 0; v && n < Visual::HoechsteTiefe; ++n, v = v->VisualParent()) {
    std::u16string name;
    if (v->TryReadLocalValue(GroupNameProperty, name))
      if (auto* e = dynamic_cast<UIElement*>(v)) return e;
  }
  return nullptr;
}

void RadioButtonGroup::Angekreuzt(RadioButton& knopf) {
  // A button with its own name is outside the container's group and does not change its selection.
  if (!knopf.GroupName().empty()) return;
  UIElement* behaelter = Behaelter(knopf);
  if (!behaelter) return;
  schreibtAuswahl = true;
  try {
    behaelter->SetValue(SelectedValueProperty, knopf.Value());
  } catch (...) {
    schreibtAuswahl = false;
    throw;
  }
  schreibtAuswahl = false;
}

void RadioButtonGroup::Sammle(UIElement& behaelter, const std::u16string& name, std::vector<RadioButton*>& liste) {
  Walk(behaelter, [&](Visual& v) {
    auto* r = dynamic_cast<RadioButton*>(&v);
    // Comparing the name leaves out buttons below an inner container that gives them a different
    // one.
    if (r && r->GroupName().empty() && GetGroupName(*r) == name) liste.push_back(r);
    return false;
  });
}

// Checks the first member in document order whose value equals wert; if none matches, all members
// are unchecked. A container with an empty name is ignored.
void RadioButtonGroup::Waehle(UIElement& behaelter, const Objekt& wert) {
  if (schreibtAuswahl) return;
  const std::u16string name = GetGroupName(behaelter);
  if (name.empty()) return;
  auto& gesammelt = Gesammelt();
  const std::size_t boden = gesammelt.size();
  struct Rest {
    std::vector<RadioButton*>& liste;
    std::size_t boden;
    ~Rest() { liste.resize(boden); }
  } rest{gesammelt, boden};
  Sammle(behaelter, name, gesammelt);
  const std::size_t ende = gesammelt.size();
  // Runs by index over a fixed range, since SetIsChecked can lead to a nested Waehle that appends
  // to the same list and moves its storage.
  for (std::size_t i = boden; i < ende; ++i)
    if (gesammelt[i]->Value() == wert) {
      gesammelt[i]->SetIsChecked(true);
      return;
    }
  for (std::size_t i = boden; i < ende; ++i) gesammelt[i]->SetIsChecked(false);
}

}  // namespace varnek::ui
