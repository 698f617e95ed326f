/*
 * Turns the pointer events that reach a window root into manipulations (drag, pinch, rotate, with
 * inertia), taps, double taps and swipes. Each root carries one Verfolgung, which records the
 * pressed fingers and runs at most one manipulation at a time. A press picks the element, moves
 * start and advances the manipulation, and the preview of the release ends it or hands it to the
 * clock in Takt; the release event after it decides on tap or swipe. Raised events can re-enter
 * this code, so nummer_ changes whenever a manipulation begins or is dropped, and callers compare
 * it afterwards before they touch state again.
 */
#include "ui/core/Gesten.h"

#include <algorithm>
#include <cmath>

#include "ui/core/Fensterwurzel.h"
#include "ui/core/IFingerSchieber.h"

namespace varnek::ui {

namespace {

constexpr double Pi = 3.14159265358979323846;

// NaN and infinities become 0, not the limit. std::clamp would let NaN through, and it would then
// spread into every later sum.
double Klemme(double v, double grenze) {
  if (!std::isfinite(v)) return 0;
  return std::clamp(v, -grenze, grenze);
}

// Folded into (−180, 180].
double Falte(double grad) {
  // fmod leaves a value strictly between -360 and 360, so one correction is enough. A turn from
  // 179 to -179 degrees gives -358 and folds to 2.
  double d = std::fmod(grad, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// An element counts as inside itself. The climb follows RoutenEltern and is bounded by
// HoechsteTiefe, so it ends even if the chain does not.
bool Innerhalb(const Visual* v, const Visual* oben) {
  for (std::int32_t n = 0; v && n < Visual::HoechsteTiefe; ++n, v = v->RoutenEltern())
    if (v == oben) return true;
  return false;
}

// Yields null for a null start and also when the topmost visual is no UIElement; callers have to
// check.
UIElement* WurzelVon(Visual* v) {
  for (std::int32_t n = 0; v && v->VisualParent() && n < Visual::HoechsteTiefe; ++n) v = v->VisualParent();
  return dynamic_cast<UIElement*>(v);
}

// Speeds are per second: distance, degrees, and the natural logarithm of the scale. One of them
// above its threshold is enough. The same test decides whether inertia begins and when it ends.
bool Schnell(double vx, double vy, double vw, double ve) {
  return std::max(std::abs(vx), std::abs(vy)) >= 20 || std::abs(vw) >= 5 || std::abs(ve) >= 0.02;
}

}  // namespace

void Gesten::Registriere() {
  // The static initialiser runs once, so repeated calls do not register the handlers twice.
  static const bool einmal = [] {
    const Typ* wurzel = &Fensterwurzel::KlassenTyp();
    // Only a press may create a tracker. The other steps do nothing on a root that has none, and
    // the local shared_ptr keeps the tracker alive while its step runs.
    auto mit = [](void (Verfolgung::*schritt)(PointerEventArgs&), bool anlegen) {
      return [schritt, anlegen](UIElement& sender, PointerEventArgs& e) {
        std::shared_ptr<Verfolgung> v = anlegen ? Hole(&sender) : sender.GetValue(GestenverfolgungProperty);
        if (v) ((*v).*schritt)(e);
      };
    };
    EventManager::RegisterClassHandler<PointerEventArgs>(wurzel, UIElement::PreviewPointerPressedEvent,
                                                         mit(&Verfolgung::Gedrueckt, true), true);
    EventManager::RegisterClassHandler<PointerEventArgs>(wurzel, UIElement::PreviewPointerMovedEvent,
                                                         mit(&Verfolgung::Bewegt, false), true);
    EventManager::RegisterClassHandler<PointerEventArgs>(wurzel, UIElement::PreviewPointerReleasedEvent,
                                                         mit(&Verfolgung::Losgelassen, false), true);
    EventManager::RegisterClassHandler<PointerEventArgs>(wurzel, UIElement::PointerReleasedEvent,
                                                         mit(&Verfolgung::Abgeschlossen, false), true);
    // Registered for UIElement rather than the root class, because the element losing the capture
    // is the sender here. The tracker is therefore looked up through that element's root.
    EventManager::RegisterClassHandler<PointerEventArgs>(
        &UIElement::KlassenTyp(), UIElement::PointerCaptureLostEvent,
        [](UIElement& sender, PointerEventArgs& e) {
          UIElement* w = WurzelVon(&sender);
          if (!w) return;
          if (auto v = w->GetValue(GestenverfolgungProperty)) v->FangVerloren(sender, e);
        },
        true);
    return true;
  }();
  (void)einmal;
}

std::shared_ptr<Gesten::Verfolgung> Gesten::Hole(UIElement* wurzel) {
  if (!wurzel) throw basis::ArgumentNullFehler("wurzel");
  auto v = wurzel->GetValue(GestenverfolgungProperty);
  if (!v) {
    v = std::make_shared<Verfolgung>(wurzel);
    wurzel->SetValue(GestenverfolgungProperty, v);
  }
  return v;
}

bool Gesten::Manipuliert(const UIElement* element, std::uint32_t zeigerId) {
  if (!element) throw basis::ArgumentNullFehler("element");
  UIElement* w = WurzelVon(const_cast<UIElement*>(element));
  auto v = w ? w->GetValue(GestenverfolgungProperty) : nullptr;
  return v && v->HaeltFinger(element, zeigerId);
}

// False during inertia, when no finger holds the element any more. id2_ counts only with two
// fingers, since it keeps its old value after the second one has gone.
bool Gesten::Verfolgung::HaeltFinger(const UIElement* element, std::uint32_t id) const {
  return element_ && element_ == element && gestartet_ && !traege_ && (id == id1_ || (fingerzahl_ == 2 && id == id2_));
}

// The result points into the slot array and is null for a finger that found no free slot at its
// press.
Gesten::Verfolgung::Finger* Gesten::Verfolgung::FingerVon(std::uint32_t id) {
  for (Finger& f : finger_)
    if (f.Belegt && f.ZeigerId == id) return &f;
  return nullptr;
}

// Raises an event with a reusable argument object. A set Source marks the object as in use, which
// is why callers allocate a new one when they find it set and pass a local shared_ptr: a nested
// event may replace the member meanwhile.
template <typename TArgs>
void Gesten::Verfolgung::LoeseAus(UIElement& ziel, std::shared_ptr<TArgs>& platz, const RoutedEvent* ereignis) {
  platz->SetRoutedEvent(ereignis);
  platz->SetSource(nullptr);
  // Clearing Source in a destructor frees the object for reuse even when a handler throws.
  struct Freigabe {
    TArgs& e;
    ~Freigabe() { e.SetSource(nullptr); }
  } freigabe{*platz};
  ziel.RaiseEvent(*platz);
}

// --- geometry -----------------------------------------------------------------------------

Gesten::Verfolgung::Stand Gesten::Verfolgung::Lage() {
  // Fingers at (0,0) and (30,40) give distance 50, an angle of about 53.1 degrees and the centre
  // (15,20). A finger without a slot is taken to be at the last centre.
  Stand s;
  const Finger* a = FingerVon(id1_);
  const Point p1 = a ? a->Letzte : zentrum_;
  if (fingerzahl_ == 2) {
    const Finger* b = FingerVon(id2_);
    const Point p2 = b ? b->Letzte : zentrum_;
    const double dx = p2.X - p1.X, dy = p2.Y - p1.Y;
    s.Abstand = std::sqrt(dx * dx + dy * dy);
    s.Winkel = std::atan2(dy, dx) * 180 / Pi;
    s.Zentrum = {(p1.X + p2.X) / 2, (p1.Y + p2.Y) / 2};
  } else {
    s.Zentrum = p1;
  }
  return s;
}

// Makes the current finger position the reference for the next step. It has to run whenever a
// finger joins or leaves: with fingers at 0 and 100 the centre jumps from 0 to 50, which would
// otherwise be reported as movement. mitStart also moves the origin against which Anspruch
// measures.
void Gesten::Verfolgung::Bezug(bool mitStart) {
  const Stand s = Lage();
  zentrum_ = s.Zentrum;
  letzterAbstand_ = s.Abstand;
  letzterWinkel_ = s.Winkel;
  if (mitStart) {
    startZentrum_ = s.Zentrum;
    bezugAbstand_ = s.Abstand;
    bezugWinkel_ = s.Winkel;
  }
}

// Asked again at every move and tick, because the element can be disabled, moved to another input
// manager or lose its mode between two events.
bool Gesten::Verfolgung::Gueltig() const {
  return element_ && EingabeVerwaltung::Von(element_) == verwaltung_ && element_->IsEnabled() &&
         element_->ManipulationMode() != 0;
}

// Decides whether the fingers have moved far enough, more than 8 units, to claim the gesture. With
// a single axis allowed, that axis must also dominate: dx = 9, dy = 12 claims nothing for
// TranslateX alone, but does when both axes are on, as 225 > 64.
bool Gesten::Verfolgung::Anspruch(const Stand& s) const {
  const double dx = s.Zentrum.X - startZentrum_.X, dy = s.Zentrum.Y - startZentrum_.Y;
  const bool x = Hat(ManipulationModes::TranslateX), y = Hat(ManipulationModes::TranslateY);
  if (x && y && dx * dx + dy * dy > 64) return true;
  if (x && !y && std::abs(dx) > 8 && std::abs(dx) >= std::abs(dy)) return true;
  if (y && !x && std::abs(dy) > 8 && std::abs(dy) >= std::abs(dx)) return true;
  if (fingerzahl_ == 2) {
    if (Hat(ManipulationModes::Scale) && std::abs(s.Abstand - bezugAbstand_) > 8) return true;
    // Rotation is measured as the arc a finger travels at half the distance: 10 degrees at
    // distance 100 is about 8.7 and claims, 9 degrees is about 7.9 and does not.
    if (Hat(ManipulationModes::Rotate) && std::abs(Falte(s.Winkel - bezugWinkel_)) * Pi / 180 * s.Abstand * 0.5 > 8)
      return true;
  }
  return false;
}

// --- press, move, release -------------------------------------------------------------------

void Gesten::Verfolgung::Gedrueckt(PointerEventArgs& e) {
  if (e.GeaenderteTaste() != ZeigerTasten::Links) return;
  UIElement* gedrueckt = e.Source();
  Finger* f = FingerVon(e.ZeigerId());
  // When every slot is taken, the finger stays unrecorded and can yield neither tap nor swipe.
  if (!f)
    for (Finger& frei : finger_)
      if (!frei.Belegt) {
        f = &frei;
        break;
      }
  if (f) {
    *f = Finger{};
    f->Element = gedrueckt;
    f->Druckzeit = f->Zeit = e.Zeit();
    f->Start = f->Letzte = e.Position();
    f->ZeigerId = e.ZeigerId();
    f->Belegt = true;
    f->ZeigerArt = e.ZeigerArt();
  }
  EingabeVerwaltung* m = EingabeVerwaltung::Von(wurzel_);
  if (!gedrueckt || !m) return;
  // A press on a coasting element stops it. The state is then empty, so the same press can go on
  // to begin a new manipulation below.
  if (traege_ && Innerhalb(gedrueckt, element_)) Abschluss(true);
  if (element_ && !traege_) {
    // A second finger joins only a single touch, inside the same element. Other presses leave a
    // running manipulation alone.
    if (fingerzahl_ == 1 && art_ != ZeigerArt::Maus && e.ZeigerArt() != ZeigerArt::Maus &&
        Innerhalb(gedrueckt, element_) && e.ZeigerId() != id1_) {
      id2_ = e.ZeigerId();
      fingerzahl_ = 2;
      if (gestartet_) {
        // Without the capture the second finger does not count, and the manipulation goes on with
        // one.
        if (!verwaltung_->Fange(element_, id2_)) {
          fingerzahl_ = 1;
          return;
        }
        if (Finger* zwei = FingerVon(id2_)) zwei->Vergeben = true;
      }
      // Before the start the distances for Anspruch are measured afresh with both fingers; after
      // it the origin stays and only the step reference moves.
      Bezug(!gestartet_);
    }
    return;
  }
  if (element_ || traege_) return;
  UIElement* kandidat = nullptr;
  // The nearest ancestor with a mode wins. If it is disabled the press is ignored; the search does
  // not continue further up.
  for (Visual* v = gedrueckt; v && !kandidat; v = v->VisualParent())
    if (auto* u = dynamic_cast<UIElement*>(v); u && u->ManipulationMode() != 0) kandidat = u;
  if (!kandidat || !kandidat->IsEnabled()) return;
  const std::uint16_t modus = kandidat->ManipulationMode();
  if (e.ZeigerArt() == ZeigerArt::Maus && !(modus & static_cast<std::uint16_t>(ManipulationModes::MitMaus))) return;
  element_ = kandidat;
  verwaltung_ = m;
  modus_ = modus;
  art_ = e.ZeigerArt();
  id1_ = e.ZeigerId();
  fingerzahl_ = 1;
  gestartet_ = false;
  ++nummer_;
  transX_ = transY_ = rotation_ = 0;
  skala_ = 1;
  vx_ = vy_ = vWinkel_ = vExp_ = 0;
  probeZeit_ = e.Zeit();
  // Reads the finger slot, id1_ and fingerzahl_ through Lage, so all of them must be set by now.
  Bezug(true);
}

void Gesten::Verfolgung::Bewegt(PointerEventArgs& e) {
  if (Finger* f = FingerVon(e.ZeigerId())) {
    const Point p = e.Position();
    const double dx = p.X - f->Start.X, dy = p.Y - f->Start.Y;
    // Keeps the greatest distance ever reached, so a finger that wanders off and returns is no
    // tap.
    f->MaxAbstand2 = std::max(f->MaxAbstand2, dx * dx + dy * dy);
    // Two events with equal time would divide by zero; the previous speed stays then. 5 units in
    // 10 ms make 500 per second.
    if (e.Zeit() > f->Zeit) {
      const double ms = static_cast<double>(e.Zeit() - f->Zeit);
      f->Geschwindigkeit = {Klemme((p.X - f->Letzte.X) * 1000 / ms, 20000),
                            Klemme((p.Y - f->Letzte.Y) * 1000 / ms, 20000)};
      f->Zeit = e.Zeit();
    }
    f->Letzte = p;
  }
  if (!element_ || traege_) return;
  if (e.ZeigerId() != id1_ && !(fingerzahl_ == 2 && e.ZeigerId() == id2_)) return;
  if (!Gueltig()) {
    Abschluss(traege_);
    return;
  }
  const Stand s = Lage();
  if (!std::isfinite(s.Zentrum.X) || !std::isfinite(s.Zentrum.Y)) return;
  // The order matters: Starte captures the fingers and raises an event, so it runs only once no
  // panning element takes the finger and the distance suffices. Earlier moves left the reference
  // untouched, so the first step holds the whole way since the press: moves to 5 and then 9 give a
  // first delta of 9.
  if (!gestartet_ && (SchieberUebernimmt(e) || !Anspruch(s) || !Starte(e.Zeit()))) return;
  Schritt(s, e.Zeit(), false);
  e.SetHandled(true);
}

bool Gesten::Verfolgung::SchieberUebernimmt(const PointerEventArgs& e) const {
  // The holder of the finger pans with it, or a panning element between the finger's element
  // and the manipulated one takes it.
  if (auto* s = dynamic_cast<const IFingerSchieber*>(verwaltung_->Fang(e.ZeigerId())))
    if (s->SchiebtFinger(e.ZeigerId())) return true;
  // The walk stops before element_, which is not asked itself.
  const Visual* v = e.Source();
  for (std::int32_t schritte = 0; v && v != element_ && schritte < 1024; ++schritte, v = v->VisualParent())
    if (auto* s = dynamic_cast<const IFingerSchieber*>(v))
      if (s->SchiebtOderFaengt(e)) return true;
  return false;
}

bool Gesten::Verfolgung::Starte(std::int64_t zeit) {
  // Capturing and raising events can run handlers that end this manipulation or begin another. The
  // number saved here shows that, so Abschluss never hits the wrong one.
  const std::uint64_t nummer = nummer_;
  UIElement* element = element_;
  if (!verwaltung_->Fange(element, id1_) || (fingerzahl_ == 2 && !verwaltung_->Fange(element, id2_))) {
    if (nummer == nummer_) Abschluss(false);
    return false;
  }
  // Set before the event, so that a cancelled start goes through the full Abschluss: captures are
  // released and the element still gets its Completed event.
  gestartet_ = true;
  if (Finger* f = FingerVon(id1_)) f->Vergeben = true;
  if (fingerzahl_ == 2)
    if (Finger* f = FingerVon(id2_)) f->Vergeben = true;
  ManipulationStartedEventArgs a(UIElement::ManipulationStartedEvent);
  a.Position = startZentrum_;
  a.ZeigerArt = art_;
  a.Fingerzahl = fingerzahl_;
  element->RaiseEvent(a);
  if (a.Cancel && nummer == nummer_) {
    Abschluss(false);
    return false;
  }
  if (nummer != nummer_ || !gestartet_) return false;
  // The first step has the same time and thus sets no speed; the distance saved up before the
  // claim would otherwise count as a sudden jerk.
  probeZeit_ = zeit;
  return true;
}

void Gesten::Verfolgung::Schritt(const Stand& s, std::int64_t zeit, bool traege) {
  const double dx = Hat(ManipulationModes::TranslateX) ? s.Zentrum.X - zentrum_.X : 0;
  const double dy = Hat(ManipulationModes::TranslateY) ? s.Zentrum.Y - zentrum_.Y : 0;
  // During inertia fingerzahl_ is 0, so traege has to open the way for scale and rotation.
  const bool zwei = traege || fingerzahl_ == 2;
  // Fingers at the same point have distance 0 and must not become a divisor. From 100 to 110 the
  // factor is 1.1.
  double ds = zwei && Hat(ManipulationModes::Scale) && letzterAbstand_ > 0 ? s.Abstand / letzterAbstand_ : 1;
  double dr = zwei && Hat(ManipulationModes::Rotate) ? Falte(s.Winkel - letzterWinkel_) : 0;
  if (!std::isfinite(ds) || ds <= 0) ds = 1;
  if (!std::isfinite(dr)) dr = 0;
  // The reference moves on even if nothing is reported, so a change that the mode masks out does
  // not pile up.
  zentrum_ = s.Zentrum;
  letzterAbstand_ = s.Abstand;
  letzterWinkel_ = s.Winkel;
  if (dx == 0 && dy == 0 && ds == 1 && dr == 0) return;
  transX_ += dx;
  transY_ += dy;
  skala_ = std::clamp(skala_ * ds, 1e-6, 1e6);
  rotation_ += dr;
  // Speeds are taken from finger movement only; during inertia Takt owns them and lets them decay.
  // Scale speed is logarithmic: doubling within 100 ms gives about 6.9 per second.
  if (!traege && zeit > probeZeit_) {
    const double ms = static_cast<double>(zeit - probeZeit_);
    vx_ = Klemme(dx * 1000 / ms, 20000);
    vy_ = Klemme(dy * 1000 / ms, 20000);
    vWinkel_ = Klemme(dr * 1000 / ms, 36000);
    vExp_ = Klemme(std::log(ds) * 1000 / ms, 50);
    probeZeit_ = zeit;
  }
  if (!deltaArgs_ || deltaArgs_->Source())
    deltaArgs_ = std::make_shared<ManipulationDeltaEventArgs>(UIElement::ManipulationDeltaEvent);
  ManipulationDeltaEventArgs& a = *deltaArgs_;
  a.SetHandled(false);
  a.ZeigerArt = art_;
  a.Fingerzahl = traege ? 0 : fingerzahl_;
  a.Position = zentrum_;
  a.TranslationX = transX_;
  a.TranslationY = transY_;
  a.Scale = skala_;
  a.Rotation = rotation_;
  a.DeltaTranslationX = dx;
  a.DeltaTranslationY = dy;
  a.DeltaScale = ds;
  a.DeltaRotation = dr;
  a.VelocityX = vx_;
  a.VelocityY = vy_;
  a.AngularVelocity = vWinkel_;
  a.ExpansionVelocity = vExp_;
  a.IsInertial = traege;
  a.Complete = false;
  const std::uint64_t nummer = nummer_;
  auto halte = deltaArgs_;
  LoeseAus(*element_, halte, UIElement::ManipulationDeltaEvent);
  // A handler may ask for the end, but only the manipulation that raised the event may be ended by
  // it.
  if (halte->Complete && nummer == nummer_ && gestartet_) Abschluss(traege);
}

// A speed survives only if the mode allows both the movement and its inertia; the rest become 0.
void Gesten::Verfolgung::Maskiere(double& vx, double& vy, double& vw, double& ve) const {
  const bool traegeT = Hat(ManipulationModes::TranslateInertia);
  if (!(traegeT && Hat(ManipulationModes::TranslateX))) vx = 0;
  if (!(traegeT && Hat(ManipulationModes::TranslateY))) vy = 0;
  if (!(Hat(ManipulationModes::Rotate) && Hat(ManipulationModes::RotateInertia))) vw = 0;
  if (!(Hat(ManipulationModes::Scale) && Hat(ManipulationModes::ScaleInertia))) ve = 0;
  vx = Klemme(vx, 20000);
  vy = Klemme(vy, 20000);
  vw = Klemme(vw, 36000);
  ve = Klemme(ve, 50);
}

void Gesten::Verfolgung::Losgelassen(PointerEventArgs& e) {
  if (!element_ || traege_) return;
  const std::uint32_t id = e.ZeigerId();
  if (id != id1_ && !(fingerzahl_ == 2 && id == id2_)) return;
  if (gestartet_) {
    e.SetHandled(true);
    if (fingerzahl_ == 1) {
      // probeZeit_ advances only with real movement, so a finger that rested for more than 100 ms
      // before lifting carries no speed into inertia.
      if (e.Zeit() - probeZeit_ > 100) vx_ = vy_ = vWinkel_ = vExp_ = 0;
      double vx = vx_, vy = vy_, vw = vWinkel_, ve = vExp_;
      Maskiere(vx, vy, vw, ve);
      if (Schnell(vx, vy, vw, ve)) {
        ManipulationInertiaStartingEventArgs a(UIElement::ManipulationInertiaStartingEvent);
        a.Deceleration = 4;
        a.Position = zentrum_;
        a.TranslationX = transX_;
        a.TranslationY = transY_;
        a.Scale = skala_;
        a.Rotation = rotation_;
        a.ZeigerArt = art_;
        a.Fingerzahl = fingerzahl_;
        a.VelocityX = vx;
        a.VelocityY = vy;
        a.AngularVelocity = vw;
        a.ExpansionVelocity = ve;
        UIElement* element = element_;
        const std::uint64_t nummer = nummer_;
        element->RaiseEvent(a);
        // The handler has already ended or replaced this manipulation, so nothing is left to
        // complete.
        if (nummer != nummer_ || element_ != element || traege_) return;
        vx = a.VelocityX, vy = a.VelocityY, vw = a.AngularVelocity, ve = a.ExpansionVelocity;
        // Masked a second time because the handler may have written any value, including speeds
        // the mode forbids.
        Maskiere(vx, vy, vw, ve);
        // The lower bound makes sure the speeds decay, so inertia comes to an end.
        const double verzoegerung = std::isfinite(a.Deceleration) ? std::clamp(a.Deceleration, 0.1, 100.0) : 4.0;
        if (Schnell(vx, vy, vw, ve) && Gueltig()) {
          vx_ = vx, vy_ = vy, vWinkel_ = vw, vExp_ = ve;
          verzoegerung_ = verzoegerung;
          traege_ = true;
          uhrLaeuft_ = true;
          letzterTakt_ = e.Zeit();
          ohneZeit_ = 0;
          fingerzahl_ = 0;
          // Registered last, once the state that Takt reads is complete.
          verwaltung_->MeldeAnimation(shared_from_this());
          return;
        }
      }
      Abschluss(false);
      return;
    }
  } else if (id == id1_ && fingerzahl_ == 1) {
    // Nothing had started, so no event is raised. The finger slot remains, and the release event
    // can still make a tap of it.
    Vergiss();
    return;
  }
  if (fingerzahl_ == 2) {
    // The remaining finger takes the first place, since a single finger is always looked up by
    // id1_.
    if (id == id1_) id1_ = id2_;
    fingerzahl_ = 1;
    Bezug(!gestartet_);
  }
}

// Returns whether further ticks are wanted.
bool Gesten::Verfolgung::Takt(std::int64_t zeit) {
  if (!traege_ || !uhrLaeuft_) return false;
  if (!Gueltig()) {
    Abschluss(true);
    return false;
  }
  // A clock that runs backwards counts as standing still, and a long pause moves the element by no
  // more than 0.1 s worth of speed.
  const double dt = std::clamp(static_cast<double>(zeit - letzterTakt_) / 1000.0, 0.0, 0.1);
  if (dt == 0) {
    // Sixteen ticks in a row without progress are tolerated; the seventeenth ends the inertia, so
    // a stopped clock cannot keep it alive.
    if (++ohneZeit_ <= 16) return true;
    Abschluss(true);
    return false;
  }
  ohneZeit_ = 0;
  letzterTakt_ = zeit;
  const std::uint64_t nummer = nummer_;
  Stand s;
  s.Zentrum = {zentrum_.X + dt * vx_, zentrum_.Y + dt * vy_};
  s.Abstand = std::exp(dt * vExp_) * letzterAbstand_;
  s.Winkel = letzterWinkel_ + dt * vWinkel_;
  Schritt(s, zeit, true);
  // Handlers of the step may have ended the manipulation; its speeds must not be touched then.
  if (!traege_ || nummer != nummer_) return traege_;
  // Exponential decay does not depend on how time is cut into ticks. With the default of 4, a
  // speed of 1000 falls below 20 after about 0.98 s.
  const double faktor = std::exp(-verzoegerung_ * dt);
  vx_ *= faktor;
  vy_ *= faktor;
  vWinkel_ *= faktor;
  vExp_ *= faktor;
  if (Schnell(vx_, vy_, vWinkel_, vExp_)) return true;
  Abschluss(true);
  return false;
}

// Copies everything it needs, clears the state and only then releases captures and raises
// Completed. A capture loss caused by the release thus finds nothing running and cannot complete a
// second time, and a handler may begin something new.
void Gesten::Verfolgung::Abschluss(bool traege) {
  ManipulationCompletedEventArgs a(UIElement::ManipulationCompletedEvent);
  a.Position = zentrum_;
  a.TranslationX = transX_;
  a.TranslationY = transY_;
  a.Scale = skala_;
  a.Rotation = rotation_;
  a.ZeigerArt = art_;
  a.Fingerzahl = fingerzahl_;
  a.IsInertial = traege;
  a.VelocityX = vx_;
  a.VelocityY = vy_;
  a.AngularVelocity = vWinkel_;
  a.ExpansionVelocity = vExp_;
  UIElement* element = element_;
  EingabeVerwaltung* m = verwaltung_;
  const bool gestartet = gestartet_;
  const std::uint32_t ids[2] = {id1_, id2_};
  const std::int32_t zahl = fingerzahl_;
  Vergiss();
  if (!gestartet || !element) return;
  // After inertia zahl is 0, yet id1_ may still be captured, so one round always runs. A capture
  // that meanwhile belongs to another element is left alone.
  for (std::int32_t i = 0; i < std::max(zahl, 1) && i < 2; ++i)
    if (m && m->Fang(ids[i]) == element) m->GibFrei(element, ids[i]);
  element->RaiseEvent(a);
}

void Gesten::Verfolgung::Vergiss() {
  // Has to come before verwaltung_ is cleared, as the tick registration is removed through it.
  if (traege_ && verwaltung_) {
    auto selbst = shared_from_this();
    verwaltung_->EntferneTaktTeilnehmer(selbst);
  }
  element_ = nullptr;
  verwaltung_ = nullptr;
  fingerzahl_ = 0;
  gestartet_ = false;
  traege_ = false;
  vx_ = vy_ = 0;
  uhrLaeuft_ = false;
  vWinkel_ = vExp_ = 0;
  verzoegerung_ = 4;
  ++nummer_;
}

void Gesten::Verfolgung::FangVerloren(UIElement& element, PointerEventArgs& e) {
  // Inertia runs without fingers, so losing the capture after the release must not stop it.
  if (!gestartet_ || traege_ || &element != element_) return;
  if (e.ZeigerId() == id1_ || (fingerzahl_ == 2 && e.ZeigerId() == id2_)) Abschluss(false);
}

// --- taps and swipes -------------------------------------------------------------------------

void Gesten::Verfolgung::Abgeschlossen(PointerEventArgs& e) {
  Finger* eintrag = FingerVon(e.ZeigerId());
  if (!eintrag) return;
  // Copied and cleared before any event, so a handler that leads to a new press finds the slot
  // free.
  const Finger f = *eintrag;
  *eintrag = Finger{};
  if (e.GeaenderteTaste() != ZeigerTasten::Links || f.Vergeben || !f.Element) return;
  if (EingabeVerwaltung::Von(f.Element) != EingabeVerwaltung::Von(wurzel_)) return;
  // At most 8 units from the start (64 is the square) makes a tap. Touch must also lift within 500
  // ms, the mouse may take its time. Unlike a swipe, a tap ignores whether the release was
  // handled.
  if (f.MaxAbstand2 <= 64 && (f.ZeigerArt == ZeigerArt::Maus || e.Zeit() - f.Druckzeit < 500)) {
    Tippen(f, e.Zeit());
    return;
  }
  if (e.Handled() || f.ZeigerArt == ZeigerArt::Maus) return;
  // A speed older than 100 ms is void. The next line asks for at least 500 units per second,
  // compared as a square.
  const Point v = e.Zeit() - f.Zeit <= 100 ? f.Geschwindigkeit : Point{};
  if (v.X * v.X + v.Y * v.Y < 250000) return;
  const double dx = e.Position().X - f.Start.X, dy = e.Position().Y - f.Start.Y;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return;
  Wischrichtung r;
  // The longer axis wins and a tie goes to the horizontal: dx = -60, dy = 40 is Links.
  if (std::abs(dx) >= std::abs(dy))
    r = dx < 0 ? Wischrichtung::Links : Wischrichtung::Rechts;
  else
    r = dy < 0 ? Wischrichtung::Hoch : Wischrichtung::Runter;
  if (!wischArgs_ || wischArgs_->Source()) wischArgs_ = std::make_shared<GewischtEventArgs>(UIElement::GewischtEvent);
  wischArgs_->SetHandled(false);
  wischArgs_->Richtung = r;
  wischArgs_->ZeigerArt = f.ZeigerArt;
  wischArgs_->VelocityX = v.X;
  wischArgs_->VelocityY = v.Y;
  wischArgs_->Start = f.Start;
  auto halte = wischArgs_;
  LoeseAus(*f.Element, halte, UIElement::GewischtEvent);
}

void Gesten::Verfolgung::Tippen(const Finger& f, std::int64_t zeit) {
  const double dx = f.Start.X - tippPunkt_.X, dy = f.Start.Y - tippPunkt_.Y;
  // The second press must follow within 500 ms of the first tap's release, on the same element and
  // within 16 units of it.
  const bool doppelt = tippElement_ == f.Element && f.Druckzeit - tippZeit_ <= 500 && dx * dx + dy * dy <= 256;
  if (doppelt) {
    // Forgetting the first tap keeps a third from pairing with the second: three quick taps give
    // Tapped, DoubleTapped, Tapped.
    tippElement_ = nullptr;
  } else {
    tippElement_ = f.Element;
    tippPunkt_ = f.Start;
    tippZeit_ = zeit;
  }
  if (!tippArgs_ || tippArgs_->Source()) tippArgs_ = std::make_shared<TappedEventArgs>(UIElement::TappedEvent);
  tippArgs_->SetHandled(false);
  tippArgs_->ZeigerArt = f.ZeigerArt;
  tippArgs_->Zeit = zeit;
  tippArgs_->Position = f.Start;
  auto halte = tippArgs_;
  LoeseAus(*f.Element, halte, doppelt ? UIElement::DoubleTappedEvent : UIElement::TappedEvent);
}

// Drops the raw element pointers into a removed subtree before they can dangle. The climb needs
// the links inside that subtree, so they must still stand. A cleared finger keeps its slot until
// release but yields no tap or swipe.
void Gesten::Verfolgung::TeilbaumEntfernt(const Visual& entfernt) {
  for (Finger& f : finger_)
    if (f.Element && Innerhalb(f.Element, &entfernt)) f.Element = nullptr;
  if (tippElement_ && Innerhalb(tippElement_, &entfernt)) tippElement_ = nullptr;
  if (element_ && Innerhalb(element_, &entfernt)) Abschluss(traege_);
}

}  // namespace varnek::ui
