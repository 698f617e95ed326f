/*
 * Turns raw input records into routed events for one element tree, and keeps the state that spans
 * several records: pointer slots with hover and capture, the focus, running drags, the cursor and
 * the text input state. Verarbeite picks the path by the record's kind. Handlers run in the middle
 * of these paths and may call back in, so state is generally written before the event that
 * announces it and checked again afterwards. Many handler calls go through a Fehlersammler, whose
 * Ende() follows once the state is settled. The manager registers itself in the root, where Von
 * finds it.
 */
#include "ui/core/EingabeVerwaltung.h"

#include <algorithm>
#include <cmath>

#include "basis/Fehler.h"
#include "basis/Textform.h"
#include "basis/Utf.h"
#include "ui/accessibility/daten/AutomationBeobachtung.h"
#include "ui/core/Fehlersammler.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/SignalArgs.h"
#include "ui/core/ZiehVorgang.h"

namespace varnek::ui {

namespace {

// Runs in the constructor's initializer list, so a refused root has not been changed yet. A root
// with a parent is refused because Von looks for the manager at the topmost element.
UIElement* Pruefe(UIElement* wurzel) {
  if (!wurzel) throw basis::ArgumentNullFehler("wurzel");
  if (wurzel->VisualParent()) throw basis::ArgumentFehler("Die Wurzel darf keinen Elternteil haben.", "wurzel");
  if (wurzel->EigeneEingabeVerwaltung()) throw basis::OperationFehler("Die Wurzel hat schon eine Eingabeverwaltung.");
  return wurzel;
}

// Raises an event with a kept argument object and releases it again on every way out.
template <typename TArgs, typename Fabrik>
void LoeseAus(UIElement& ziel, std::shared_ptr<TArgs>& platz, Fabrik fabrik) {
  // The local shared_ptr keeps the argument object alive for the whole raise, even if platz is
  // reassigned meanwhile.
  std::shared_ptr<TArgs> e = Wiederverwendet(platz, fabrik);
  e->SetSource(nullptr);
  struct Freigabe {
    TArgs& e;
    ~Freigabe() { e.SetSource(nullptr); }
  } freigabe{*e};
  ziel.RaiseEvent(*e);
}

}  // namespace

std::string TabStopp::Text() const {
  return basis::Textform("TabStopp")
      .Feld("Element", std::string(Element ? Element->ObjektTyp().Name() : "null"))
      .Feld("TabIndex", TabIndex)
      .Feld("Reihenfolge", Reihenfolge)
      .Ende();
}

std::string TexteingabeZustand::Text() const {
  return basis::Textform("TexteingabeZustand")
      .Feld("Aktiv", Aktiv)
      .Feld("ImeErlaubt", ImeErlaubt)
      .Feld("Caret", Caret)
      .Feld("Tastatur", std::string(Namen(Tastatur)[static_cast<std::size_t>(Tastatur) % 9]))
      .Feld("Aktion", std::string(Namen(Aktion)[static_cast<std::size_t>(Aktion) % 6]))
      .Feld("Mehrzeilig", Mehrzeilig)
      .Feld("Kennwort", Kennwort)
      .Ende();
}

EingabeVerwaltung::EingabeVerwaltung(UIElement* wurzel) : wurzel_(Pruefe(wurzel)), cursor_(Cursors::Arrow()) {
  wurzel_->PruefeZugriff();
  zeigerArgs_.reserve(8);
  ketten_.reserve(8);
  // From here on Von finds this manager from any element whose topmost ancestor is the root.
  wurzel_->verwaltung_ = this;
  tabStopps_.reserve(64);
  stapel_.reserve(64);
  kandidaten_.reserve(64);
  // Last, so that it runs with the manager registered and its lists reserved.
  if (auto* fe = dynamic_cast<FrameworkElement*>(wurzel_)) fe->NachBinden();
}

EingabeVerwaltung::~EingabeVerwaltung() {
  // Participants and drags are told first, since they may live longer than the manager; a
  // ZiehVorgang was given a pointer to it.
  for (const auto& t : teilnehmer_) t->VerwaltungEndet();
  if (ziehen_) ziehen_->LoeseVerwaltung();
  if (ablage_) ablage_->LoeseVerwaltung();
  // Clears the entry only if it still names this manager.
  if (wurzel_->verwaltung_ == this) wurzel_->verwaltung_ = nullptr;
}

// Climbs to the topmost ancestor and asks that one alone. The result is null if the top is no
// UIElement or has no manager. The step limit ends the climb even in a damaged tree.
EingabeVerwaltung* EingabeVerwaltung::Von(const Visual* element) {
  if (!element) throw basis::ArgumentNullFehler("element");
  const Visual* v = element;
  for (std::int32_t n = 0; v->VisualParent() && n < Visual::HoechsteTiefe; ++n) v = v->VisualParent();
  auto* wurzel = dynamic_cast<const UIElement*>(v);
  return wurzel ? wurzel->verwaltung_ : nullptr;
}

void EingabeVerwaltung::PruefeZugriff() const { wurzel_->PruefeZugriff(); }

// --- dispatch -----------------------------------------------------------------------------

bool EingabeVerwaltung::Verarbeite(const EingabeEreignis& e) {
  PruefeZugriff();
  const auto art = static_cast<std::uint8_t>(e.Art);
  // The record's kind can hold any byte, so values from 16 up are ignored as unhandled.
  if (art >= 16) return false;
  SignalArgs::Bereich bereich;
  if (art == 6 || art == 7) return VerarbeiteTaste(e);
  if (art == 8) return VerarbeiteText(e);
  if (art >= 9 && art <= 11) return VerarbeiteKomposition(e);
  if (art == 12) return VerarbeiteZurueck(e);
  // With 6 to 12 already dealt with, this leaves 13 to 15; the final line gets 0 to 5, the wheel
  // included.
  if (art >= 13) return VerarbeiteAblage(e);
  return VerarbeiteZeiger(e);
}

// --- pointers -----------------------------------------------------------------------------

namespace {
// Set for the length of one hit test and Maus otherwise, so elements asked during HitTest can
// adapt to touch or pen without an extra parameter.
thread_local ZeigerArt trefferArt = ZeigerArt::Maus;
}

ZeigerArt EingabeVerwaltung::TrefferZeigerArt() noexcept { return trefferArt; }

Zeigerplatz* EingabeVerwaltung::Finde(std::uint32_t id) {
  for (Zeigerplatz& p : plaetze_)
    if (p.Belegt && p.ZeigerId == id) return &p;
  // Null means that no occupied slot has this id; what a free slot still holds does not count.
  return nullptr;
}

const Zeigerplatz* EingabeVerwaltung::Finde(std::uint32_t id) const {
  for (const Zeigerplatz& p : plaetze_)
    if (p.Belegt && p.ZeigerId == id) return &p;
  return nullptr;
}

// Null stands both for an unknown pointer and for one that is over no element.
UIElement* EingabeVerwaltung::ZeigerUeber(std::uint32_t id) const {
  const Zeigerplatz* p = Finde(id);
  return p ? p->Ueber : nullptr;
}

UIElement* EingabeVerwaltung::Fang(std::uint32_t id) const {
  const Zeigerplatz* p = Finde(id);
  return p ? p->Fang : nullptr;
}

// An element counts as inside itself, and a null v is inside nothing.
bool EingabeVerwaltung::Innerhalb(const Visual* v, const Visual* oben) const {
  for (std::int32_t n = 0; v && n < Visual::HoechsteTiefe; ++n, v = v->VisualParent())
    if (v == oben) return true;
  return false;
}

UIElement* EingabeVerwaltung::Treffer(Point position, ZeigerArt art, Fehlersammler& sammler) {
  Visual* v = nullptr;
  trefferArt = art;
  try {
    v = wurzel_->HitTest(position);
  } catch (...) {
    // A failing hit test counts as hitting nothing, so the record can still be processed to its
    // end.
    sammler.Behalte(std::current_exception());
    v = nullptr;
  }
  // Reached after an exception too, because the catch above does not rethrow.
  trefferArt = ZeigerArt::Maus;
  // The hit may be a plain Visual or a disabled element; the nearest enabled UIElement above it
  // receives the input.
  for (std::int32_t n = 0; v && n < Visual::HoechsteTiefe; ++n, v = v->VisualParent())
    if (auto* e = dynamic_cast<UIElement*>(v); e && e->IsEnabled()) return e;
  return nullptr;
}

// While an element has the capture, the pointer can only hover within it. With a captured element
// and the pointer beside it the result is null, so the element no longer shows as hovered although
// it still gets the events.
UIElement* EingabeVerwaltung::Hover(std::size_t platz, UIElement* treffer) const {
  UIElement* fang = plaetze_[platz].Fang;
  if (!fang) return treffer;
  return Innerhalb(treffer, fang) ? treffer : nullptr;
}

void EingabeVerwaltung::LoeseZeigerAus(UIElement& ziel, const RoutedEvent* ereignis, const EingabeEreignis& daten) {
  // The pool is indexed by nesting depth: the outer event uses entry 0, and an event raised by one
  // of its handlers entry 1. A shared object would have its values overwritten while the outer
  // route is still running.
  if (static_cast<std::size_t>(zeigerArgsTiefe_) == zeigerArgs_.size())
    zeigerArgs_.push_back(std::make_shared<PointerEventArgs>(ereignis));
  std::shared_ptr<PointerEventArgs> e = zeigerArgs_[static_cast<std::size_t>(zeigerArgsTiefe_)];
  ++zeigerArgsTiefe_;
  struct Rueckgabe {
    std::int32_t& tiefe;
    PointerEventArgs& e;
    // Returns the entry even when a handler throws; otherwise the depth would stay one too high
    // for good.
    ~Rueckgabe() {
      e.SetSource(nullptr);
      --tiefe;
    }
  } rueckgabe{zeigerArgsTiefe_, *e};
  // The object still carries the values of its last use, so event, source and handled flag are set
  // anew.
  e->SetRoutedEvent(ereignis);
  e->SetSource(nullptr);
  e->SetHandled(false);
  e->Uebernimm(daten);
  ziel.RaiseEvent(*e);
}

// Raises preview and main event with one argument object. The handled flag is cleared only before
// the preview, so a preview handler that sets it is seen by the main event's handlers, and the
// result covers both.
bool EingabeVerwaltung::LoesePaarAus(UIElement& ziel, const RoutedEvent* vorschau, const RoutedEvent* haupt,
                                     const EingabeEreignis& daten) {
  if (static_cast<std::size_t>(zeigerArgsTiefe_) == zeigerArgs_.size())
    zeigerArgs_.push_back(std::make_shared<PointerEventArgs>(vorschau));
  std::shared_ptr<PointerEventArgs> e = zeigerArgs_[static_cast<std::size_t>(zeigerArgsTiefe_)];
  ++zeigerArgsTiefe_;
  struct Rueckgabe {
    std::int32_t& tiefe;
    PointerEventArgs& e;
    ~Rueckgabe() {
      e.SetSource(nullptr);
      --tiefe;
    }
  } rueckgabe{zeigerArgsTiefe_, *e};
  e->SetRoutedEvent(vorschau);
  e->SetSource(nullptr);
  e->SetHandled(false);
  e->Uebernimm(daten);
  ziel.RaiseEvent(*e);
  // The source is reset for the second route, but Handled is left alone on purpose of the pair.
  e->SetRoutedEvent(haupt);
  e->SetSource(nullptr);
  ziel.RaiseEvent(*e);
  return e->Handled();
}

void EingabeVerwaltung::Verlasse(std::size_t platz, UIElement& element, Fehlersammler& sammler) {
  // ueberMaske_ holds one bit per slot in 16 bits, so a slot index has to stay below 16.
  const auto bit = static_cast<std::uint16_t>(1u << platz);
  // Skips an element that this pointer has already left, and one that it is inside again because a
  // handler moved the hover back meanwhile.
  if (!(element.ueberMaske_ & bit) || Innerhalb(plaetze_[platz].Ueber, &element)) return;
  element.ueberMaske_ = static_cast<std::uint16_t>(element.ueberMaske_ & ~bit);
  // Stays true while another pointer is over the element: if slots 0 and 2 are set (mask 5) and
  // slot 0 leaves, mask 4 remains.
  sammler.Rufe([&] { element.SetValue(&UIElement::IsPointerOverKey, element.ueberMaske_ != 0); });
  sammler.Rufe([&] { LoeseZeigerAus(element, UIElement::PointerExitedEvent, plaetze_[platz].LetztesEreignis); });
}

void EingabeVerwaltung::WechsleUeber(std::size_t platz, UIElement* neu, Fehlersammler& sammler) {
  Zeigerplatz& p = plaetze_[platz];
  if (neu == p.Ueber) return;
  // A target outside this root, for example one removed by a handler, counts as no target.
  if (neu && !Innerhalb(neu, wurzel_)) neu = nullptr;
  if (neu == p.Ueber) return;
  UIElement* alt = p.Ueber;
  // Set before any event, because Verlasse and the entering loop compare against the new target.
  p.Ueber = neu;
  auto tiefe = [](const Visual* v) {
    std::int32_t t = 0;
    while (v && v->VisualParent() && t < Visual::HoechsteTiefe) {
      v = v->VisualParent();
      ++t;
    }
    return t;
  };
  const Visual* a = alt;
  const Visual* b = neu;
  // Finds the lowest common ancestor: the deeper side climbs to the other's depth, then both climb
  // together. With depths 5 and 3 the first rises two levels. Elements from the common one upward
  // stay hovered and get no events.
  if (a && b) {
    std::int32_t ta = tiefe(a), tb = tiefe(b);
    while (ta > tb) a = a->VisualParent(), --ta;
    while (tb > ta) b = b->VisualParent(), --tb;
    while (a && b && a != b) a = a->VisualParent(), b = b->VisualParent();
  }
  const Visual* gemeinsam = alt && neu && a == b ? a : nullptr;
  const auto bit = static_cast<std::uint16_t>(1u << platz);
  // Leaving, innermost first.
  Visual* v = alt;
  for (std::int32_t n = 0; v && v != gemeinsam && n < Visual::HoechsteTiefe; ++n, v = v->VisualParent())
    if (auto* e = dynamic_cast<UIElement*>(v)) Verlasse(platz, *e, sammler);
  if (!neu) return;
  // Entering, outermost first.
  if (static_cast<std::size_t>(kettenTiefe_) == ketten_.size()) ketten_.emplace_back().reserve(32);
  std::vector<UIElement*>& kette = ketten_[static_cast<std::size_t>(kettenTiefe_)];
  ++kettenTiefe_;
  struct Rueckgabe {
    std::int32_t& tiefe;
    std::vector<UIElement*>& kette;
    ~Rueckgabe() {
      kette.clear();
      --tiefe;
    }
  } rueckgabe{kettenTiefe_, kette};
  v = neu;
  for (std::int32_t n = 0; v && v != gemeinsam && n < Visual::HoechsteTiefe; ++n, v = v->VisualParent())
    if (auto* e = dynamic_cast<UIElement*>(v)) kette.push_back(e);
  // The chain was collected from the inside out, so it is walked backwards.
  for (std::size_t i = kette.size(); i-- > 0;) {
    UIElement& e = *kette[i];
    // Earlier handlers may have changed the hover. An element is entered only if it lacks the bit
    // and still lies on the path to the current target.
    if ((e.ueberMaske_ & bit) || !Innerhalb(plaetze_[platz].Ueber, &e)) continue;
    e.ueberMaske_ = static_cast<std::uint16_t>(e.ueberMaske_ | bit);
    sammler.Rufe([&] { e.SetValue(&UIElement::IsPointerOverKey, true); });
    sammler.Rufe([&] { LoeseZeigerAus(e, UIElement::PointerEnteredEvent, plaetze_[platz].LetztesEreignis); });
  }
}

void EingabeVerwaltung::GibFreiPlatz(std::size_t platz, Fehlersammler& sammler) {
  UIElement* alt = plaetze_[platz].Fang;
  if (!alt) return;
  // Cleared before the event, so that the handler finds the capture gone and may set a new one.
  plaetze_[platz].Fang = nullptr;
  sammler.Rufe([&] { LoeseZeigerAus(*alt, UIElement::PointerCaptureLostEvent, plaetze_[platz].LetztesEreignis); });
}

// The order matters: both steps raise events with the slot's last record, so the slot is wiped
// last.
void EingabeVerwaltung::Raeume(std::size_t platz, Fehlersammler& sammler) {
  GibFreiPlatz(platz, sammler);
  WechsleUeber(platz, nullptr, sammler);
  plaetze_[platz] = Zeigerplatz{};
}

bool EingabeVerwaltung::VerarbeiteZeiger(const EingabeEreignis& e) {
  const auto art = static_cast<std::uint8_t>(e.Art);
  // The dragging pointer goes to the drag, except for its wheel. The drag keeps the id as a signed
  // number, and the cast back restores ids above the signed range.
  if (ziehen_ && art != 3 && static_cast<std::uint32_t>(ziehen_->ZeigerId()) == e.ZeigerId) return VerarbeiteZiehen(e);
  Fehlersammler sammler;
  Zeigerplatz* p = Finde(e.ZeigerId);
  if (p && art == 0) {
    const EingabeEreignis& letztes = p->LetztesEreignis;
    // A press that contradicts the slot means that its end went unseen: another pointer type, a
    // touch or pen that is already down, or a button that is already held. Pressing the right
    // button while the left is held is no contradiction, and the slot stays.
    const bool alt = letztes.ZeigerArt != e.ZeigerArt ||
                     (e.ZeigerArt != ZeigerArt::Maus && letztes.Tasten != ZeigerTasten::None) ||
                     (e.GeaenderteTaste & letztes.Tasten) != ZeigerTasten::None;
    if (alt) {
      Raeume(static_cast<std::size_t>(p - plaetze_.data()), sammler);
      p = nullptr;
    }
  }
  // Leaving and cancelling do not open a slot for a pointer that is unknown anyway.
  if (!p && art != 4 && art != 5) {
    for (Zeigerplatz& frei : plaetze_)
      if (!frei.Belegt) {
        p = &frei;
        *p = Zeigerplatz{};
        p->ZeigerId = e.ZeigerId;
        p->Belegt = true;
        break;
      }
  }
  // Also reached when all slots are taken; the record is then dropped as unhandled.
  if (!p) {
    sammler.Ende();
    return false;
  }
  const auto platz = static_cast<std::size_t>(p - plaetze_.data());
  const std::uint32_t id = e.ZeigerId;
  // Stored before any event, since enter, leave and capture-lost events take their data from it.
  p->LetztesEreignis = e;
  const bool maus = e.ZeigerArt == ZeigerArt::Maus;
  // A mouse goes on hovering after a release, whereas a touch or pen pointer ends with it.
  const bool endet = art == 4 || art == 5 || (art == 2 && !maus);
  UIElement* treffer = art == 4 || art == 5 ? nullptr : Treffer(e.Position, e.ZeigerArt, sammler);
  // The captor gets the event even if the pointer is over something else.
  UIElement* ziel = p->Fang ? p->Fang : treffer;
  bool ergebnis = false;
  if (art == 3) {
    if (ziel) {
      std::shared_ptr<PointerWheelEventArgs> r = Wiederverwendet(
          radArgs_, [] { return std::make_shared<PointerWheelEventArgs>(UIElement::PreviewPointerWheelChangedEvent); });
      struct Freigabe {
        PointerWheelEventArgs& r;
        ~Freigabe() { r.SetSource(nullptr); }
      } freigabe{*r};
      r->Uebernimm(e);
      r->SetRadX(e.RadX);
      r->SetRadY(e.RadY);
      r->SetRoutedEvent(UIElement::PreviewPointerWheelChangedEvent);
      r->SetSource(nullptr);
      // Both raises share one call, so an exception in the preview skips the main event.
      sammler.Rufe([&] {
        ziel->RaiseEvent(*r);
        r->SetRoutedEvent(UIElement::PointerWheelChangedEvent);
        r->SetSource(nullptr);
        ziel->RaiseEvent(*r);
      });
      ergebnis = r->Handled();
    }
  } else {
    // A release puts this off until its event is out and the capture may have ended, so the
    // released element still counts as hovered in its handler.
    if (art != 2) WechsleUeber(platz, Hover(platz, treffer), sammler);
    if (art == 0) {
      tastaturFokus_ = false;
      // The focus moves before the press event is raised, to the nearest focusable element at or
      // above the target.
      if (ziel)
        if (UIElement* f = FokusZiel(ziel)) sammler.Rufe([&] { Fokussiere(f); });
    }
    const RoutedEvent* vorschau = nullptr;
    const RoutedEvent* haupt = nullptr;
    if (art == 0) vorschau = UIElement::PreviewPointerPressedEvent, haupt = UIElement::PointerPressedEvent;
    if (art == 1) vorschau = UIElement::PreviewPointerMovedEvent, haupt = UIElement::PointerMovedEvent;
    if (art == 2) vorschau = UIElement::PreviewPointerReleasedEvent, haupt = UIElement::PointerReleasedEvent;
    if (vorschau && ziel) sammler.Rufe([&] { ergebnis = LoesePaarAus(*ziel, vorschau, haupt, e); });
    // The capture lasts until no button is held: with left and right down, releasing the right one
    // keeps it. GehoertZu is asked again before each step because the handlers may have freed or
    // reassigned the slot.
    if (((art == 2 && e.Tasten == ZeigerTasten::None) || art == 5) && GehoertZu(platz, id))
      GibFreiPlatz(platz, sammler);
    // Hit-tests once more, since the handlers may have changed the tree and the capture may be
    // gone.
    if (art == 2 && GehoertZu(platz, id))
      WechsleUeber(platz, endet ? nullptr : Hover(platz, Treffer(e.Position, e.ZeigerArt, sammler)), sammler);
    // A touch or pen slot that still has a captor survives a leave and waits for the release or
    // the cancel.
    if (endet && !maus && GehoertZu(platz, id) && !plaetze_[platz].Fang) {
      WechsleUeber(platz, nullptr, sammler);
      plaetze_[platz] = Zeigerplatz{};
    }
  }
  // Comes after all hover and capture changes, from which the cursor is derived.
  sammler.Rufe([&] { AktualisiereCursor(); });
  sammler.Ende();
  return ergebnis;
}

bool EingabeVerwaltung::Fange(UIElement* element, std::uint32_t id) {
  if (!element) throw basis::ArgumentNullFehler("element");
  PruefeZugriff();
  // Besides an unknown pointer, a disabled, hidden or foreign element is refused with false and
  // not with an exception.
  if (!element->IsEnabled() || !SichtbarHier(element)) return false;
  Zeigerplatz* p = Finde(id);
  if (!p) return false;
  // Capturing again with the same element succeeds without an event.
  if (p->Fang != element) {
    UIElement* alt = p->Fang;
    // The new captor is in place before the old one hears of its loss.
    p->Fang = element;
    if (alt) LoeseZeigerAus(*alt, UIElement::PointerCaptureLostEvent, p->LetztesEreignis);
  }
  return true;
}

void EingabeVerwaltung::GibFrei(UIElement* element, std::uint32_t id) {
  if (!element) throw basis::ArgumentNullFehler("element");
  PruefeZugriff();
  Zeigerplatz* p = Finde(id);
  // Only the current captor can give the capture up; for any other element the call does nothing.
  if (!p || p->Fang != element) return;
  p->Fang = nullptr;
  LoeseZeigerAus(*element, UIElement::PointerCaptureLostEvent, p->LetztesEreignis);
}

// Ends all pointers with their capture-lost and leave events. The focus and running drags are not
// touched.
void EingabeVerwaltung::SetzeZurueck() {
  PruefeZugriff();
  SignalArgs::Bereich bereich;
  Fehlersammler sammler;
  for (std::size_t i = 0; i < plaetze_.size(); ++i)
    if (plaetze_[i].Belegt) Raeume(i, sammler);
  sammler.Ende();
}

void EingabeVerwaltung::TeilbaumVerliertEingabe(UIElement* element, Visual* neuerEltern) {
  if (!element) throw basis::ArgumentNullFehler("element");
  SignalArgs::Bereich bereich;
  Fehlersammler sammler;
  // The place that focus and hover fall back to. On removal the caller names the parent; without
  // one the element is still attached and its own parent serves.
  Visual* ersatz = neuerEltern ? neuerEltern : element->VisualParent();
  // Done while fokus_ still points into the subtree; GibFokusAb looks for a focusable element from
  // ersatz upward.
  if (fokus_ && Innerhalb(fokus_, element)) {
    UIElement* f = fokus_;
    sammler.Rufe([&] { GibFokusAb(f, ersatz); });
  }
  // A removed subtree may be destroyed soon: the drags forget what lies in it. A hidden or
  // disabled target stays until the next move finds another.
  for (const auto* z : {&ziehen_, &ablage_}) {
    if (!*z || !neuerEltern) continue;
    if ((*z)->Ziel() && Innerhalb((*z)->Ziel(), element)) (*z)->VergissZiel();
    if ((*z)->Quelle() && Innerhalb((*z)->Quelle(), element)) (*z)->VergissQuelle();
  }
  for (std::size_t i = 0; i < plaetze_.size(); ++i) {
    Zeigerplatz& p = plaetze_[i];
    if (!p.Belegt) continue;
    if (p.Fang && Innerhalb(p.Fang, element)) GibFreiPlatz(i, sammler);
    if (p.Ueber && Innerhalb(p.Ueber, element)) {
      UIElement* alt = p.Ueber;
      UIElement* neu = nullptr;
      for (Visual* v = ersatz; v && !neu; v = v->VisualParent()) neu = dynamic_cast<UIElement*>(v);
      // Moved directly and without enter events, since the elements above the subtree were already
      // hovered.
      p.Ueber = neu;
      Visual* v = alt;
      for (std::int32_t n = 0; v && n < Visual::HoechsteTiefe; ++n, v = v->VisualParent()) {
        if (auto* e = dynamic_cast<UIElement*>(v)) Verlasse(i, *e, sammler);
        // Stops at the subtree's top, so the walk does not depend on a link to the former parent.
        if (v == element) break;
      }
    }
  }
  sammler.Ende();
}

void EingabeVerwaltung::AktualisiereCursor() {
  PruefeZugriff();
  UIElement* start = nullptr;
  // The cursor follows the first occupied slot that is not touch; a captor goes before the hovered
  // element.
  for (const Zeigerplatz& p : plaetze_)
    if (p.Belegt && p.LetztesEreignis.ZeigerArt != ZeigerArt::Touch) {
      start = p.Fang ? p.Fang : p.Ueber;
      break;
    }
  std::shared_ptr<const ui::Cursor> erzwungen, eigener;
  Visual* v = start;
  for (std::int32_t n = 0; v && n < Visual::HoechsteTiefe; ++n, v = v->VisualParent()) {
    auto* e = dynamic_cast<UIElement*>(v);
    if (!e) continue;
    auto c = e->Cursor();
    // Going outward, each forced cursor replaces the one before, so the outermost wins. For
    // ordinary cursors the innermost wins, with an element's default standing in if it has set
    // none.
    if (e->ForceCursor() && c)
      erzwungen = c;
    else if (!eigener)
      eigener = c ? c : e->StandardCursor();
  }
  // A drag's cursor goes before a forced one, that before an ordinary one, and the arrow is the
  // last resort.
  std::shared_ptr<const ui::Cursor> neu = ziehen_     ? ziehen_->Zeiger()
                                          : erzwungen ? erzwungen
                                          : eigener   ? eigener
                                                      : Cursors::Arrow();
  // Compares pointers, so an equal cursor in another object still raises the change event.
  if (neu == cursor_) return;
  cursor_ = std::move(neu);
  SignalArgs::Bereich bereich;
  try {
    cursorGeaendert_.Ausloesen(cursor_);
  } catch (...) {
    if (!SignalArgs::MeldeEinmal(std::current_exception())) throw;
  }
}

// --- drag and drop --------------------------------------------------------------------------

std::shared_ptr<ZiehVorgang> EingabeVerwaltung::BeginneZiehen(UIElement* quelle, std::shared_ptr<DataObject> daten,
                                                              DragDropEffects erlaubt,
                                                              std::shared_ptr<UIElement> abbild) {
  PruefeZugriff();
  // One drag at a time: a second one gets null, just as a call without any pressed pointer does.
  if (ziehen_) return nullptr;
  std::size_t platz = plaetze_.size();
  for (std::size_t i = 0; i < plaetze_.size(); ++i)
    if (plaetze_[i].Belegt && plaetze_[i].LetztesEreignis.Tasten != ZeigerTasten::None) {
      platz = i;
      break;
    }
  if (platz == plaetze_.size()) return nullptr;
  SignalArgs::Bereich bereich;
  Fehlersammler sammler;
  // A copy, because the capture-lost handlers called next may change or wipe the slot.
  const EingabeEreignis letztes = plaetze_[platz].LetztesEreignis;
  GibFreiPlatz(platz, sammler);
  auto z = std::make_shared<ZiehVorgang>(this, quelle, std::move(daten), erlaubt,
                                         static_cast<std::int32_t>(letztes.ZeigerId), std::move(abbild));
  // Stored before the first move, so that handlers and AktualisiereCursor already see the drag.
  ziehen_ = z;
  sammler.Rufe([&] { z->Bewege(letztes.Position, letztes.Modifikatoren); });
  sammler.Ende();
  return z;
}

void EingabeVerwaltung::ZiehenBeendet(ZiehVorgang& vorgang) {
  // Compared by identity, so that a late report does not end a newer drag.
  if (ziehen_.get() == &vorgang) ziehen_.reset();
  if (ablage_.get() == &vorgang) ablage_.reset();
  AktualisiereCursor();
}

// Drags are hit-tested as a mouse, whatever pointer carries them.
UIElement* EingabeVerwaltung::TrefferFuerZiehen(Point punkt) {
  Fehlersammler sammler;
  UIElement* treffer = Treffer(punkt, ZeigerArt::Maus, sammler);
  sammler.Ende();
  return treffer;
}

bool EingabeVerwaltung::VerarbeiteZiehen(const EingabeEreignis& e) {
  // The local copy keeps the drag alive if ZiehenBeendet drops the member during one of the calls
  // below.
  std::shared_ptr<ZiehVorgang> z = ziehen_;
  const auto art = static_cast<std::uint8_t>(e.Art);
  if (Zeigerplatz* p = Finde(e.ZeigerId)) p->LetztesEreignis = e;
  // Once the host has taken the drag over, this pointer's records are swallowed.
  if (z->Uebergeben()) return true;
  Fehlersammler sammler;
  switch (art) {
    case 1: {
      const Rect fenster{0, 0, wurzel_->Lage().Width, wurzel_->Lage().Height};
      // The handover is tried only outside the window; if it fails, the drag goes on here with a
      // position beyond the edge.
      if (fenster.Contains(e.Position) || !z->Uebergib(hostZiehen_)) z->Bewege(e.Position, e.Modifikatoren);
      // Returns before the hover update below, so hover states stand still while a drag moves.
      return true;
    }
    case 2: sammler.Rufe([&] { z->Lasse(e.Position, e.Modifikatoren); }); break;
    case 4:
      sammler.Rufe([&] {
        // Leaving without a handover ends the drag, as no further moves can be expected.
        if (!z->Uebergib(hostZiehen_)) z->Abbrechen();
      });
      break;
    case 5: sammler.Rufe([&] { z->Abbrechen(); }); break;
    // Presses of further buttons are consumed without effect.
    default: return true;
  }
  // The pointer's slot follows the record as ordinary processing would: a release looks for the
  // element now under the pointer; a pointer that ended leaves every element, and a touch or pen
  // pointer gives its slot back.
  if (Zeigerplatz* p = Finde(e.ZeigerId)) {
    const auto platz = static_cast<std::size_t>(p - plaetze_.data());
    const bool endet = art != 2 || e.ZeigerArt != ZeigerArt::Maus;
    if (!endet)
      WechsleUeber(platz, Hover(platz, Treffer(e.Position, e.ZeigerArt, sammler)), sammler);
    else
      WechsleUeber(platz, nullptr, sammler);
    if (endet && e.ZeigerArt != ZeigerArt::Maus && GehoertZu(platz, e.ZeigerId) && !plaetze_[platz].Fang)
      plaetze_[platz] = Zeigerplatz{};
  }
  sammler.Rufe([&] { AktualisiereCursor(); });
  sammler.Ende();
  return true;
}

bool EingabeVerwaltung::VerarbeiteAblage(const EingabeEreignis& e) {
  // A drag begun here and not handed over has precedence; drops reported by the host are ignored
  // meanwhile.
  if (ziehen_ && !ziehen_->Uebergeben()) return false;
  if (e.Art == EingabeArt::AblageVerlassen) {
    letzterAblageEffekt_ = DragDropEffects::None;
    if (std::shared_ptr<ZiehVorgang> a = ablage_) a->Abbrechen();
    return false;
  }
  // Later records refresh the data only; the allowed effects stay those of the first. An id of −1
  // means that no pointer of this window carries the drag.
  if (ablage_)
    ablage_->SetzeDaten(e.Daten);
  else
    ablage_ = std::make_shared<ZiehVorgang>(this, nullptr, e.Daten ? e.Daten : std::make_shared<DataObject>(),
                                            e.Erlaubt, -1, nullptr);
  std::shared_ptr<ZiehVorgang> a = ablage_;
  if (e.Art == EingabeArt::AblageDarueber) {
    a->Bewege(e.Position, e.Modifikatoren);
    return a->Effekte() != DragDropEffects::None;
  }
  struct Merke {
    DragDropEffects& ziel;
    ZiehVorgang& a;
    // Runs on every way out of Lasse, so the stored effect matches the drag's result even after an
    // exception.
    ~Merke() { ziel = a.Ergebnis(); }
  } merke{letzterAblageEffekt_, *a};
  a->Lasse(e.Position, e.Modifikatoren);
  return a->Ergebnis() != DragDropEffects::None;
}

// --- elements waiting for Loaded ------------------------------------------------------------

void EingabeVerwaltung::MerkeLaden(UIElement* element) {
  if (!element) throw basis::ArgumentNullFehler("element");
  // The set refuses duplicates, the vector keeps the order of registration; both must hold the
  // same elements.
  if (ausstehendMenge_.insert(element).second) ausstehend_.push_back(element);
}

bool EingabeVerwaltung::VergissLaden(UIElement* element) {
  // The set answers quickly for elements that are not waiting and saves the search through the
  // vector.
  if (!ausstehendMenge_.erase(element)) return false;
  std::erase(ausstehend_, element);
  return true;
}

// The result tells whether the element itself was waiting, not whether one of its descendants was.
bool EingabeVerwaltung::VergissTeilbaum(UIElement* element) {
  const bool selbst = VergissLaden(element);
  if (ausstehend_.empty()) return selbst;
  std::erase_if(ausstehend_, [&](UIElement* e) {
    if (!Innerhalb(e, element)) return false;
    ausstehendMenge_.erase(e);
    return true;
  });
  return selbst;
}

std::vector<UIElement*> EingabeVerwaltung::NimmAusstehende() {
  std::vector<UIElement*> liste;
  // The member is empty afterwards, so elements registered while the caller works through the list
  // wait for the next call.
  liste.swap(ausstehend_);
  ausstehendMenge_.clear();
  return liste;
}

// --- frame ticks --------------------------------------------------------------------------

void EingabeVerwaltung::MeldeAnimation(const std::shared_ptr<ITaktTeilnehmer>& t) {
  if (!t) throw basis::ArgumentNullFehler("teilnehmer");
  PruefeZugriff();
  // A participant that is already listed is neither added twice nor announced again.
  if (std::find(teilnehmer_.begin(), teilnehmer_.end(), t) != teilnehmer_.end()) return;
  teilnehmer_.push_back(t);
  taktAngefordert_.Ausloesen();
}

bool EingabeVerwaltung::EntferneTaktTeilnehmer(const std::shared_ptr<ITaktTeilnehmer>& t) {
  if (!t) throw basis::ArgumentNullFehler("teilnehmer");
  PruefeZugriff();
  for (std::size_t i = teilnehmer_.size(); i-- > 0;)
    if (teilnehmer_[i] == t) {
      teilnehmer_.erase(teilnehmer_.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  return false;
}

bool EingabeVerwaltung::Takt(std::int64_t zeit) {
  PruefeZugriff();
  SignalArgs::Bereich bereich;
  std::exception_ptr erster;
  for (std::size_t i = teilnehmer_.size(); i-- > 0;) {
    // A participant may remove others during its turn, so the index is checked against the current
    // size.
    if (i >= teilnehmer_.size()) continue;
    // The copy keeps the participant alive even if it removes itself.
    std::shared_ptr<ITaktTeilnehmer> t = teilnehmer_[i];
    bool weiter = false;
    try {
      weiter = t->Takt(zeit);
    } catch (...) {
      auto fehler = std::current_exception();
      // The others still get their turn; only the first error that could not be reported is kept
      // for the end. A participant that threw has weiter = false and is removed.
      if (!SignalArgs::MeldeEinmal(fehler) && !erster) erster = fehler;
    }
    if (!weiter)
      for (std::size_t j = teilnehmer_.size(); j-- > 0;)
        if (teilnehmer_[j] == t) {
          teilnehmer_.erase(teilnehmer_.begin() + static_cast<std::ptrdiff_t>(j));
          break;
        }
  }
  if (erster) {
    SignalArgs::MerkeUnbehandelt(erster);
    std::rethrow_exception(erster);
  }
  // True means that more ticks are needed.
  return !teilnehmer_.empty();
}

// --- keyboard, text, composition, back ------------------------------------------------------

bool EingabeVerwaltung::VerarbeiteTaste(const EingabeEreignis& r) {
  const bool unten = r.Art == EingabeArt::TasteGedrueckt;
  // Escape ends a drag before the focused element could see the key.
  if (ziehen_ && unten && r.Key == Key::Escape) {
    std::shared_ptr<ZiehVorgang> z = ziehen_;
    z->Abbrechen();
    return true;
  }
  UIElement* ziel = fokus_ ? fokus_ : wurzel_;
  std::shared_ptr<KeyEventArgs> e =
      Wiederverwendet(tastenArgs_, [] { return std::make_shared<KeyEventArgs>(UIElement::PreviewKeyDownEvent); });
  struct Freigabe {
    KeyEventArgs& e;
    ~Freigabe() { e.SetSource(nullptr); }
  } freigabe{*e};
  e->SetKey(r.Key);
  e->SetModifikatoren(r.Modifikatoren);
  e->SetWiederholung(r.Wiederholung);
  e->SetZeit(r.Zeit);
  e->SetScancode(r.Scancode);
  e->SetSource(nullptr);
  e->SetRoutedEvent(unten ? UIElement::PreviewKeyDownEvent : UIElement::PreviewKeyUpEvent);
  ziel->RaiseEvent(*e);
  e->SetRoutedEvent(unten ? UIElement::KeyDownEvent : UIElement::KeyUpEvent);
  e->SetSource(nullptr);
  ziel->RaiseEvent(*e);
  bool ergebnis = e->Handled();
  if (!unten) return ergebnis;
  const ModifierKeys m = r.Modifikatoren;
  // Tab moves the focus only if no handler took it; Shift reverses the direction. With Alt or
  // Control it is left alone.
  if (!ergebnis && r.Key == Key::Tab && !Hat(m, ModifierKeys::Alt) && !Hat(m, ModifierKeys::Control))
    return BewegeFokus(Hat(m, ModifierKeys::Shift), true);
  // Arrow keys require that no modifier at all is held. Right and Down go forward, Left and Up
  // backward.
  if (!ergebnis && m == ModifierKeys::None &&
      (r.Key == Key::Left || r.Key == Key::Up || r.Key == Key::Right || r.Key == Key::Down))
    return BewegeFokusRichtung(r.Key == Key::Right || r.Key == Key::Down);
  return ergebnis;
}

// Serves real text records and also the characters of a finished composition.
bool EingabeVerwaltung::VerarbeiteText(const EingabeEreignis& r) {
  UIElement* ziel = fokus_ ? fokus_ : wurzel_;
  std::shared_ptr<TextInputEventArgs> e =
      Wiederverwendet(textArgs_, [] { return std::make_shared<TextInputEventArgs>(UIElement::PreviewTextInputEvent); });
  struct Freigabe {
    TextInputEventArgs& e;
    ~Freigabe() { e.SetSource(nullptr); }
  } freigabe{*e};
  e->SetZeichen(r.Zeichen);
  e->SetModifikatoren(r.Modifikatoren);
  e->SetZeit(r.Zeit);
  e->SetSource(nullptr);
  e->SetRoutedEvent(UIElement::PreviewTextInputEvent);
  ziel->RaiseEvent(*e);
  e->SetRoutedEvent(UIElement::TextInputEvent);
  e->SetSource(nullptr);
  ziel->RaiseEvent(*e);
  return e->Handled();
}

bool EingabeVerwaltung::VerarbeiteKomposition(const EingabeEreignis& r) {
  UIElement* ziel = fokus_ ? fokus_ : wurzel_;
  bool behandelt = false;
  {
    std::shared_ptr<TextCompositionEventArgs> e = Wiederverwendet(kompositionArgs_, [] {
      return std::make_shared<TextCompositionEventArgs>(UIElement::PreviewTextCompositionEvent);
    });
    struct Freigabe {
      TextCompositionEventArgs& e;
      ~Freigabe() {
        e.SetSource(nullptr);
        e.SetText({});
      }
    } freigabe{*e};
    // Kinds 9, 10 and 11 become phases 0, 1 and 2.
    e->SetPhase(static_cast<std::int32_t>(r.Art) - 9);
    e->SetText(r.KompositionsText);
    e->SetCursor(r.KompositionsCursor);
    e->SetZeit(r.Zeit);
    e->SetSource(nullptr);
    e->SetRoutedEvent(UIElement::PreviewTextCompositionEvent);
    ziel->RaiseEvent(*e);
    e->SetRoutedEvent(UIElement::TextCompositionEvent);
    e->SetSource(nullptr);
    ziel->RaiseEvent(*e);
    behandelt = e->Handled();
  }
  // Only an unhandled end falls through; beginnings and changes are not turned into text.
  if (behandelt || r.Art != EingabeArt::KompositionEnde) return behandelt;
  bool irgendeines = false;
  const std::u16string& text = r.KompositionsText;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t c = basis::LiesUtf16(text, pos);
    // One text event per code point, so "a😀" with its three units makes two. The focus is read
    // anew each time: if a character moves it, the rest goes to the new element.
    if (VerarbeiteText(EingabeEreignis::Text(static_cast<std::int32_t>(c), ModifierKeys::None, r.Zeit)))
      irgendeines = true;
  }
  return irgendeines;
}

bool EingabeVerwaltung::VerarbeiteZurueck(const EingabeEreignis&) {
  UIElement* ziel = fokus_;
  // Without a focus the window's content is asked before the root.
  if (!ziel)
    if (auto* fw = dynamic_cast<Fensterwurzel*>(wurzel_)) ziel = fw->Inhalt();
  if (!ziel) ziel = wurzel_;
  RoutedEventArgs e(UIElement::PreviewZurueckEvent);
  ziel->RaiseEvent(e);
  e.SetRoutedEvent(UIElement::ZurueckEvent);
  e.SetSource(nullptr);
  ziel->RaiseEvent(e);
  return e.Handled();
}

// --- focus --------------------------------------------------------------------------------

bool EingabeVerwaltung::SichtbarHier(const Visual* element) const {
  const Visual* v = element;
  for (std::int32_t n = 0; v && n < Visual::HoechsteTiefe; ++n, v = v->VisualParent()) {
    if (v->Visibility() != Visibility::Visible) return false;
    if (v == wurzel_) return true;
  }
  return false;
}

bool EingabeVerwaltung::KannFokus(const UIElement* e) const {
  return e && e->Focusable() && e->IsEnabled() && SichtbarHier(e);
}

// Starts with v itself and climbs to the first element that can take the focus; null if there is
// none.
UIElement* EingabeVerwaltung::FokusZiel(Visual* v) const {
  for (std::int32_t n = 0; v && n < Visual::HoechsteTiefe; ++n, v = v->VisualParent())
    if (auto* e = dynamic_cast<UIElement*>(v); e && KannFokus(e)) return e;
  return nullptr;
}

bool EingabeVerwaltung::Fokussiere(UIElement* element) {
  PruefeZugriff();
  if (element && !KannFokus(element)) return false;
  // Counted even if the focus will not change. A LostFocus handler that calls Fokussiere(nullptr)
  // finds fokus_ already null, and this step is what tells the outer switch to stop.
  ++fokusGeneration_;
  SignalArgs::Bereich bereich;
  Fehlersammler sammler;
  const bool ergebnis = WechsleFokus(element, sammler);
  sammler.Ende();
  return ergebnis;
}

bool EingabeVerwaltung::WechsleFokus(UIElement* ziel, Fehlersammler& sammler) {
  if (ziel == fokus_) return true;
  const std::uint32_t generation = ++fokusGeneration_;
  UIElement* alt = fokus_;
  // Null while the old element is told, so its handlers do not see a new focus that has not been
  // set.
  fokus_ = nullptr;
  if (alt) {
    alt->fokusFlag_ = false;
    sammler.Rufe([&] { alt->SetValue(&UIElement::IsFocusedKey, false); });
    sammler.Rufe([&] {
      LoeseAus(*alt, verlorenArgs_, [] { return std::make_shared<RoutedEventArgs>(UIElement::LostFocusEvent); });
    });
    // A handler has moved the focus itself; its choice stands and the outer switch ends.
    if (generation != fokusGeneration_) return fokus_ == ziel;
  }
  // Checked again after the handlers, since they may have hidden or disabled the target; an
  // ancestor may then take its place.
  UIElement* neu = ziel ? FokusZiel(ziel) : nullptr;
  fokus_ = neu;
  // Cleared before GotFocus, so that the new element can report its own state from there without
  // losing it.
  sammler.Rufe([&] { SetzeTexteingabe({}); });
  if (neu) {
    neu->fokusFlag_ = true;
    sammler.Rufe([&] { neu->SetValue(&UIElement::IsFocusedKey, true); });
    sammler.Rufe([&] { FocusManager::Merke(neu); });
    sammler.Rufe([&] {
      LoeseAus(*neu, erhaltenArgs_, [] { return std::make_shared<RoutedEventArgs>(UIElement::GotFocusEvent); });
    });
  }
  AutomationBeobachtung::Geaendert(wurzel_);
  // False if an ancestor or another element ended up with the focus instead.
  return fokus_ == ziel;
}

void EingabeVerwaltung::GibFokusAb(UIElement* element, Visual* ziel) {
  // Prevents an element that has already lost the focus from taking it away from its successor.
  if (!element || element != fokus_) return;
  SignalArgs::Bereich bereich;
  Fehlersammler sammler;
  WechsleFokus(FokusZiel(ziel), sammler);
  sammler.Ende();
}

// Visits the tree in document order with an explicit stack. A hidden or disabled node is skipped
// together with everything below it. The stack is a shared member, so nimm must not start another
// walk.
template <typename Nimm>
void EingabeVerwaltung::Walk(Visual* start, Nimm&& nimm) {
  stapel_.clear();
  stapel_.push_back(start);
  std::int32_t genommen = 0;
  while (!stapel_.empty() && genommen < HoechsteWalklaenge) {
    Visual* v = stapel_.back();
    stapel_.pop_back();
    // Skipped nodes count towards the limit too.
    ++genommen;
    if (v->Visibility() != Visibility::Visible) continue;
    auto* e = dynamic_cast<UIElement*>(v);
    if (e && !e->IsEnabled()) continue;
    if (e) nimm(*e);
    // Pushed from last to first, so that the first child is taken off first.
    for (std::int32_t i = v->KinderZahl(); i-- > 0;)
      if (Visual* kind = v->GetVisualChild(i)) stapel_.push_back(kind);
  }
  stapel_.clear();
}

void EingabeVerwaltung::SammleTabStopps() {
  tabStopps_.clear();
  Walk(wurzel_, [this](UIElement& e) {
    if (e.Focusable() && e.IsTabStop())
      tabStopps_.push_back({&e, e.TabIndex(), static_cast<std::int32_t>(tabStopps_.size())});
  });
  // std::sort may swap equal elements, so Reihenfolge, the position in the walk, settles ties.
  // Indices 1, 0, 1 give the second element, then the first, then the third.
  std::sort(tabStopps_.begin(), tabStopps_.end(), [](const TabStopp& a, const TabStopp& b) {
    return a.TabIndex != b.TabIndex ? a.TabIndex < b.TabIndex : a.Reihenfolge < b.Reihenfolge;
  });
}

void EingabeVerwaltung::SammleFokussierbare(UIElement* bereich) {
  kandidaten_.clear();
  Walk(bereich, [this, bereich](UIElement& e) {
    // The area itself is left out, and IsTabStop plays no part: arrow keys also reach elements
    // that Tab passes over.
    if (&e != bereich && e.Focusable()) kandidaten_.push_back(&e);
  });
}

bool EingabeVerwaltung::BewegeFokus(bool rueckwaerts, bool umlaufend) {
  PruefeZugriff();
  tastaturFokus_ = true;
  struct Leeren {
    std::vector<TabStopp>& l;
    // Empties the list on every way out, so that no element pointers are left behind in it.
    ~Leeren() { l.clear(); }
  } leeren{tabStopps_};
  SammleTabStopps();
  const auto anzahl = static_cast<std::int32_t>(tabStopps_.size());
  if (anzahl == 0) return false;
  // Stays −1 without a focus or if the focused element is no tab stop; the move then starts at the
  // first or, backwards, the last stop.
  std::int32_t position = -1;
  for (std::int32_t i = 0; i < anzahl; ++i)
    if (tabStopps_[static_cast<std::size_t>(i)].Element == fokus_ && fokus_) position = i;
  const bool amEnde = rueckwaerts ? position == 0 : position == anzahl - 1;
  if (!umlaufend && position >= 0 && amEnde) return false;
  std::int32_t neu;
  if (position < 0)
    neu = rueckwaerts ? anzahl - 1 : 0;
  else
    neu = rueckwaerts ? (position + anzahl - 1) % anzahl : (position + 1) % anzahl;
  return Fokussiere(tabStopps_[static_cast<std::size_t>(neu)].Element);
}

bool EingabeVerwaltung::BewegeFokusRichtung(bool vorwaerts) {
  PruefeZugriff();
  if (!fokus_) return false;
  UIElement* bereich = nullptr;
  KeyboardNavigationMode modus = KeyboardNavigationMode::None;
  // Begins at the parent, so the focused element's own mode does not count. The nearest ancestor
  // with a mode other than None sets the area.
  Visual* v = fokus_->VisualParent();
  for (std::int32_t n = 0; v && n < Visual::HoechsteTiefe; ++n, v = v->VisualParent()) {
    auto* e = dynamic_cast<UIElement*>(v);
    if (!e) continue;
    modus = KeyboardNavigation::GetDirectionalNavigation(e);
    if (modus != KeyboardNavigationMode::None) {
      bereich = e;
      break;
    }
  }
  if (!bereich) return false;
  struct Leeren {
    std::vector<UIElement*>& l;
    ~Leeren() { l.clear(); }
  } leeren{kandidaten_};
  SammleFokussierbare(bereich);
  const auto anzahl = static_cast<std::int32_t>(kandidaten_.size());
  std::int32_t position = -1;
  for (std::int32_t i = 0; i < anzahl; ++i)
    if (kandidaten_[static_cast<std::size_t>(i)] == fokus_) position = i;
  // The focused element may be missing from the list, for instance when the walk reached its
  // limit.
  if (position < 0) return false;
  position += vorwaerts ? 1 : -1;
  if (position < 0 || position >= anzahl) {
    if (modus == KeyboardNavigationMode::Cycle) {
      // With four candidates −1 becomes 3, and 4 becomes 0.
      position = (position + anzahl) % anzahl;
    } else if (modus == KeyboardNavigationMode::Continue) {
      // Leaves the area by the tab order, with the direction turned into BewegeFokus's backwards
      // flag.
      kandidaten_.clear();
      return BewegeFokus(!vorwaerts, true);
    } else {
      return false;
    }
  }
  UIElement* kandidat = kandidaten_[static_cast<std::size_t>(position)];
  // Cycling through a single candidate leads back to the focused element.
  if (!kandidat || kandidat == fokus_) return false;
  const bool vorher = tastaturFokus_;
  // Set beforehand so that GotFocus handlers can already read it; put back if the element did not
  // get the focus.
  tastaturFokus_ = true;
  const bool ergebnis = Fokussiere(kandidat);
  if (!ergebnis) tastaturFokus_ = vorher;
  return ergebnis;
}

// --- text input ---------------------------------------------------------------------------

void EingabeVerwaltung::SetzeTexteingabe(const TexteingabeZustand& zustand) {
  // Reporting the same state again raises no event.
  if (zustand == texteingabe_) return;
  texteingabe_ = zustand;
  SignalArgs::Bereich bereich;
  try {
    texteingabeGeaendert_.Ausloesen(texteingabe_);
  } catch (...) {
    if (!SignalArgs::MeldeEinmal(std::current_exception())) throw;
  }
}

void EingabeVerwaltung::MeldeTexteingabe(UIElement* quelle, bool imeErlaubt, const Rect& caret, Tastaturart tastatur,
                                         Eingabeaktion aktion, bool mehrzeilig, bool kennwort) {
  if (!quelle) throw basis::ArgumentNullFehler("quelle");
  PruefeZugriff();
  // Reports from an element without the focus are ignored, so it cannot overwrite the state of the
  // focused one.
  if (quelle != fokus_) return;
  const Matrix m = quelle->LokalZuWurzel();
  const Point a = m.Transform({caret.X, caret.Y});
  const Point b = m.Transform({caret.X + caret.Width, caret.Y + caret.Height});
  Rect wurzelCaret{};
  // Two opposite corners are transformed and put in order again, since a mirroring transform swaps
  // them: x from 10 to 12 mirrored gives X = −12 and width 2. A corner that is not finite leaves
  // an empty rectangle.
  if (std::isfinite(a.X) && std::isfinite(a.Y) && std::isfinite(b.X) && std::isfinite(b.Y))
    wurzelCaret = {std::min(a.X, b.X), std::min(a.Y, b.Y), std::abs(b.X - a.X), std::abs(b.Y - a.Y)};
  TexteingabeZustand z;
  z.Aktiv = true;
  z.ImeErlaubt = imeErlaubt;
  z.Caret = wurzelCaret;
  // Values beyond the known range fall back to a default, so the state holds none that the name
  // tables do not cover.
  z.Tastatur = static_cast<std::uint8_t>(tastatur) < 9 ? tastatur : Tastaturart::Text;
  z.Aktion = static_cast<std::uint8_t>(aktion) < 6 ? aktion : Eingabeaktion::Standard;
  z.Mehrzeilig = mehrzeilig;
  z.Kennwort = kennwort;
  SetzeTexteingabe(z);
}

}  // namespace varnek::ui
