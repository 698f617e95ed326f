#include "ui/core/UIElement.h"

#include <array>
#include <cmath>
#include <exception>
#include <mutex>

#include "basis/Fadeneigen.h"
#include "basis/Textform.h"
#include "ui/accessibility/daten/AutomationBeobachtung.h"
#include "ui/accessibility/daten/AutomationPeer.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/Gesten.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/SignalArgs.h"

namespace varnek::ui {

namespace {

constexpr std::int32_t HoechsteVerschachtelung = 64;

struct Auslosefaden {
  std::int32_t Tiefe = 0;
  std::vector<UIElement*> Routen[HoechsteVerschachtelung];
};

Auslosefaden& DiesesFaden() { return basis::Fadeneigen<Auslosefaden>(); }

double Sauber(double v) { return std::isfinite(v) && v >= 0 ? v : 0; }

template <typename TArgs>
RoutedEventVon<TArgs>* Ereignis(const char* name, RoutingStrategy strategie) {
  return EventManager::Register<TArgs, UIElement>(name, strategie);
}
constexpr RoutingStrategy Tunnel = RoutingStrategy::Tunnel;
constexpr RoutingStrategy Bubble = RoutingStrategy::Bubble;
constexpr RoutingStrategy Direkt = RoutingStrategy::Direct;

}  // namespace

RoutedEventVon<PointerEventArgs>* const UIElement::PreviewPointerPressedEvent =
    Ereignis<PointerEventArgs>("PreviewPointerPressed", Tunnel);
RoutedEventVon<PointerEventArgs>* const UIElement::PointerPressedEvent =
    Ereignis<PointerEventArgs>("PointerPressed", Bubble);
RoutedEventVon<PointerEventArgs>* const UIElement::PreviewPointerMovedEvent =
    Ereignis<PointerEventArgs>("PreviewPointerMoved", Tunnel);
RoutedEventVon<PointerEventArgs>* const UIElement::PointerMovedEvent =
    Ereignis<PointerEventArgs>("PointerMoved", Bubble);
RoutedEventVon<PointerEventArgs>* const UIElement::PreviewPointerReleasedEvent =
    Ereignis<PointerEventArgs>("PreviewPointerReleased", Tunnel);
RoutedEventVon<PointerEventArgs>* const UIElement::PointerReleasedEvent =
    Ereignis<PointerEventArgs>("PointerReleased", Bubble);
RoutedEventVon<PointerWheelEventArgs>* const UIElement::PreviewPointerWheelChangedEvent =
    Ereignis<PointerWheelEventArgs>("PreviewPointerWheelChanged", Tunnel);
RoutedEventVon<PointerWheelEventArgs>* const UIElement::PointerWheelChangedEvent =
    Ereignis<PointerWheelEventArgs>("PointerWheelChanged", Bubble);
RoutedEventVon<PointerEventArgs>* const UIElement::PointerEnteredEvent =
    Ereignis<PointerEventArgs>("PointerEntered", Direkt);
RoutedEventVon<PointerEventArgs>* const UIElement::PointerExitedEvent =
    Ereignis<PointerEventArgs>("PointerExited", Direkt);
RoutedEventVon<PointerEventArgs>* const UIElement::PointerCaptureLostEvent =
    Ereignis<PointerEventArgs>("PointerCaptureLost", Direkt);
RoutedEventVon<KeyEventArgs>* const UIElement::PreviewKeyDownEvent = Ereignis<KeyEventArgs>("PreviewKeyDown", Tunnel);
RoutedEventVon<KeyEventArgs>* const UIElement::KeyDownEvent = Ereignis<KeyEventArgs>("KeyDown", Bubble);
RoutedEventVon<KeyEventArgs>* const UIElement::PreviewKeyUpEvent = Ereignis<KeyEventArgs>("PreviewKeyUp", Tunnel);
RoutedEventVon<KeyEventArgs>* const UIElement::KeyUpEvent = Ereignis<KeyEventArgs>("KeyUp", Bubble);
RoutedEventVon<TextInputEventArgs>* const UIElement::PreviewTextInputEvent =
    Ereignis<TextInputEventArgs>("PreviewTextInput", Tunnel);
RoutedEventVon<TextInputEventArgs>* const UIElement::TextInputEvent = Ereignis<TextInputEventArgs>("TextInput", Bubble);
RoutedEventVon<TextCompositionEventArgs>* const UIElement::PreviewTextCompositionEvent =
    Ereignis<TextCompositionEventArgs>("PreviewTextComposition", Tunnel);
RoutedEventVon<TextCompositionEventArgs>* const UIElement::TextCompositionEvent =
    Ereignis<TextCompositionEventArgs>("TextComposition", Bubble);
RoutedEventVon<RoutedEventArgs>* const UIElement::GotFocusEvent = Ereignis<RoutedEventArgs>("GotFocus", Bubble);
RoutedEventVon<RoutedEventArgs>* const UIElement::LostFocusEvent = Ereignis<RoutedEventArgs>("LostFocus", Bubble);
RoutedEventVon<ManipulationStartedEventArgs>* const UIElement::ManipulationStartedEvent =
    Ereignis<ManipulationStartedEventArgs>("ManipulationStarted", Bubble);
RoutedEventVon<ManipulationDeltaEventArgs>* const UIElement::ManipulationDeltaEvent =
    Ereignis<ManipulationDeltaEventArgs>("ManipulationDelta", Bubble);
RoutedEventVon<ManipulationInertiaStartingEventArgs>* const UIElement::ManipulationInertiaStartingEvent =
    Ereignis<ManipulationInertiaStartingEventArgs>("ManipulationInertiaStarting", Bubble);
RoutedEventVon<ManipulationCompletedEventArgs>* const UIElement::ManipulationCompletedEvent =
    Ereignis<ManipulationCompletedEventArgs>("ManipulationCompleted", Bubble);
RoutedEventVon<TappedEventArgs>* const UIElement::TappedEvent = Ereignis<TappedEventArgs>("Tapped", Bubble);
RoutedEventVon<TappedEventArgs>* const UIElement::DoubleTappedEvent = Ereignis<TappedEventArgs>("DoubleTapped", Bubble);
RoutedEventVon<GewischtEventArgs>* const UIElement::GewischtEvent = Ereignis<GewischtEventArgs>("Gewischt", Bubble);
RoutedEventVon<RoutedEventArgs>* const UIElement::PreviewZurueckEvent =
    Ereignis<RoutedEventArgs>("PreviewZurueck", Tunnel);
RoutedEventVon<RoutedEventArgs>* const UIElement::ZurueckEvent = Ereignis<RoutedEventArgs>("Zurueck", Bubble);
RoutedEventVon<DragEventArgs>* const UIElement::PreviewDragEnterEvent =
    Ereignis<DragEventArgs>("PreviewDragEnter", Tunnel);
RoutedEventVon<DragEventArgs>* const UIElement::DragEnterEvent = Ereignis<DragEventArgs>("DragEnter", Bubble);
RoutedEventVon<DragEventArgs>* const UIElement::PreviewDragOverEvent =
    Ereignis<DragEventArgs>("PreviewDragOver", Tunnel);
RoutedEventVon<DragEventArgs>* const UIElement::DragOverEvent = Ereignis<DragEventArgs>("DragOver", Bubble);
RoutedEventVon<DragEventArgs>* const UIElement::PreviewDragLeaveEvent =
    Ereignis<DragEventArgs>("PreviewDragLeave", Tunnel);
RoutedEventVon<DragEventArgs>* const UIElement::DragLeaveEvent = Ereignis<DragEventArgs>("DragLeave", Bubble);
RoutedEventVon<DragEventArgs>* const UIElement::PreviewDropEvent = Ereignis<DragEventArgs>("PreviewDrop", Tunnel);
RoutedEventVon<DragEventArgs>* const UIElement::DropEvent = Ereignis<DragEventArgs>("Drop", Bubble);

std::string UIElement::InstanzHandler::Text() const {
  return basis::Textform("InstanzHandler")
      .Feld("Ereignis", Ereignis ? Ereignis->Text() : std::string("null"))
      .Feld("Handler", std::string(Handler ? "RoutedEventHandler" : "null"))
      .Feld("AuchBehandelte", AuchBehandelte)
      .Ende();
}

UIElement::UIElement() = default;
UIElement::~UIElement() = default;

std::unique_ptr<AutomationPeer> UIElement::OnCreateAutomationPeer() { return nullptr; }

bool UIElement::BegrenzeIsEnabled(VarnekObject& o, const bool& wert) {
  if (!wert) return false;
  auto& e = static_cast<UIElement&>(o);
  if (auto* eltern = dynamic_cast<UIElement*>(e.VererbungsEltern()); eltern && !eltern->IsEnabled()) return false;
  return e.IsEnabledCore();
}

double UIElement::BegrenzeSkalierung(VarnekObject&, const double& v) {
  if (!std::isfinite(v) || !(v > 0)) return 1.0;
  if (v < 0.25) return 0.25;
  if (v > 16) return 16.0;
  return v;
}

void UIElement::AktualisiereIsEnabled() {
  PruefeZugriff();
  if (Wertspeicher<bool>* s = Finde(*IsEnabledProperty); s && s->Maske != 0)
    CoerceValue(IsEnabledProperty);
  else
    SetValue(IsEnabledProperty, true, Vorrang::Theme);
}

// --- layout -------------------------------------------------------------------------------

void UIElement::Measure(Size v) {
  PruefeZugriff();
  if (!(v.Width >= 0)) v.Width = 0;
  if (!(v.Height >= 0)) v.Height = 0;
  if (gemessen_ && !messungUngueltig_ && v == letzteVorgabe_) return;
  gemessen_ = false;
  if (Visibility() == Visibility::Collapsed) {
    gemessene_ = Size{0, 0};
  } else {
    const Size d = MeasureCore(v);
    gemessene_ = Size{Sauber(d.Width), Sauber(d.Height)};
  }
  letzteVorgabe_ = v;
  gemessen_ = true;
  messungUngueltig_ = false;
  anordnungUngueltig_ = true;
}

void UIElement::Arrange(Rect r) {
  PruefeZugriff();
  if (!gemessen_)
    Measure({r.Width, r.Height});
  else if (messungUngueltig_)
    Measure(letzteVorgabe_);
  if (!std::isfinite(r.X)) r.X = 0;
  if (!std::isfinite(r.Y)) r.Y = 0;
  if (r.Width == INFINITY)
    r.Width = gemessene_.Width;
  else if (!(r.Width >= 0))
    r.Width = 0;
  if (r.Height == INFINITY)
    r.Height = gemessene_.Height;
  else if (!(r.Height >= 0))
    r.Height = 0;
  if (!anordnungUngueltig_ && r == letzteAnordnung_) return;
  anordnungUngueltig_ = false;
  if (Visibility() != Visibility::Collapsed) {
    try {
      ArrangeCore(r);
    } catch (...) {
      anordnungUngueltig_ = true;
      throw;
    }
  }
  letzteAnordnung_ = r;
  if (badgeFlag_)
    if (Anordnungshaken haken = anordnungshaken_.load(std::memory_order_acquire)) haken(*this);
}

void UIElement::Markiere(bool messen) {
  PruefeZugriff();
  bool neu = false;
  Visual* v = this;
  for (std::int32_t n = 0; v && n < HoechsteTiefe; ++n, v = v->VisualParent()) {
    auto* e = dynamic_cast<UIElement*>(v);
    if (!e) continue;
    if ((messen && !e->messungUngueltig_) || !e->anordnungUngueltig_) neu = true;
    if (messen) e->messungUngueltig_ = true;
    e->anordnungUngueltig_ = true;
    if (neu && !e->VisualParent()) e->FordereBildAn();
  }
}

double UIElement::AufPixel(double wert, double skalierung) {
  double p = wert * skalierung;
  p = std::trunc(p + std::copysign(0.49999999999999994, p));
  const double q = p / skalierung;
  return std::isfinite(q) ? q : wert;
}

Rect UIElement::Runde(const Rect& r) const {
  if (!UseLayoutRounding()) return r;
  const double s = Skalierung();
  const double x = AufPixel(r.X, s);
  const double y = AufPixel(r.Y, s);
  return {x, y, Sauber(AufPixel(r.X + r.Width, s) - x), Sauber(AufPixel(r.Y + r.Height, s) - y)};
}

void UIElement::SichtbarkeitGeaendert(ui::Visibility alt, ui::Visibility neu) {
  Visual::SichtbarkeitGeaendert(alt, neu);
  if (alt == Visibility::Collapsed || neu == Visibility::Collapsed) Markiere(true);
  if (neu != Visibility::Visible)
    if (EingabeVerwaltung* m = EingabeVerwaltung::Von(this)) m->TeilbaumVerliertEingabe(this, nullptr);
}

void UIElement::EnabledRueckruf(VarnekObject& o, const bool&, const bool& neu) {
  auto& e = static_cast<UIElement&>(o);
  AutomationBeobachtung::Geaendert(&e);
  if (neu) return;
  if (EingabeVerwaltung* m = EingabeVerwaltung::Von(&e)) m->TeilbaumVerliertEingabe(&e, nullptr);
}

void UIElement::FocusableRueckruf(VarnekObject& o, const bool&, const bool& neu) {
  auto& e = static_cast<UIElement&>(o);
  AutomationBeobachtung::Geaendert(&e);
  if (neu) return;
  if (!e.fokusFlag_) return;
  if (EingabeVerwaltung* m = EingabeVerwaltung::Von(&e)) m->GibFokusAb(&e, e.VisualParent());
}

void UIElement::CursorGeaendert() {
  if (EingabeVerwaltung* m = EingabeVerwaltung::Von(this)) m->AktualisiereCursor();
}

bool UIElement::HasPointerCapture(std::uint32_t zeigerId) const {
  EingabeVerwaltung* m = EingabeVerwaltung::Von(this);
  return m && m->Fang(zeigerId) == this;
}

void UIElement::NachEinfuegen(Visual& kind) {
  auto* fe = dynamic_cast<FrameworkElement*>(&kind);
  if (!fe) return;
  std::exception_ptr erster;
  try {
    fe->NachEinhaengen();
  } catch (...) {
    erster = std::current_exception();
  }
  try {
    fe->ImpliziteNachEinhaengen();
  } catch (...) {
    if (!erster) erster = std::current_exception();
  }
  if (erster) std::rethrow_exception(erster);
}

namespace {

struct Haken {
  std::int32_t Rang = 0;
  UIElement::Entfernhaken Rufe = nullptr;
};
std::mutex hakenSperre;
std::array<Haken, UIElement::HoechsteEntfernhaken> haken;
std::int32_t hakenZahl = 0;

// A copy, so that a hook may run while another thread registers one.
std::int32_t KopiereHaken(std::array<Haken, UIElement::HoechsteEntfernhaken>& ziel) {
  std::lock_guard sperre(hakenSperre);
  ziel = haken;
  return hakenZahl;
}

}  // namespace

void UIElement::RegistriereEntfernhaken(std::int32_t rang, Entfernhaken rufe) {
  if (!rufe) throw basis::ArgumentNullFehler("haken");
  std::lock_guard sperre(hakenSperre);
  for (std::int32_t i = 0; i < hakenZahl; ++i)
    if (haken[static_cast<std::size_t>(i)].Rufe == rufe)
      throw basis::OperationFehler("Der Haken ist schon registriert.");
  if (hakenZahl == HoechsteEntfernhaken) throw basis::OperationFehler("Es sind schon alle Haken vergeben.");
  std::int32_t i = hakenZahl++;
  for (; i > 0 && haken[static_cast<std::size_t>(i - 1)].Rang > rang; --i)
    haken[static_cast<std::size_t>(i)] = haken[static_cast<std::size_t>(i - 1)];
  haken[static_cast<std::size_t>(i)] = {rang, rufe};
}

void UIElement::SetzeAnordnungshaken(Anordnungshaken haken) {
  if (!haken) throw basis::ArgumentNullFehler("haken");
  Anordnungshaken frei = nullptr;
  if (!anordnungshaken_.compare_exchange_strong(frei, haken, std::memory_order_acq_rel) && frei != haken)
    throw basis::OperationFehler("Der Anordnungshaken ist schon vergeben.");
}

void UIElement::KindEntfernt(Visual& kind) {
  const Visual* wurzel = this;
  for (std::int32_t n = 0; wurzel->VisualParent() && n < HoechsteTiefe; ++n) wurzel = wurzel->VisualParent();
  std::exception_ptr erster;
  auto* w = dynamic_cast<const UIElement*>(wurzel);
  EingabeVerwaltung* m = w ? w->verwaltung_ : nullptr;
  try {
    FocusManager::Vergiss(&kind, this);
    if (m)
      if (auto* e = dynamic_cast<UIElement*>(&kind)) m->TeilbaumVerliertEingabe(e, this);
  } catch (...) {
    erster = std::current_exception();
  }
  std::array<Haken, HoechsteEntfernhaken> kopie;
  const std::int32_t zahl = KopiereHaken(kopie);
  for (std::int32_t i = 0; i < zahl; ++i) {
    try {
      kopie[static_cast<std::size_t>(i)].Rufe(*this, kind, m);
    } catch (...) {
      if (!erster) erster = std::current_exception();
    }
  }
  if (auto* fw = dynamic_cast<const Fensterwurzel*>(wurzel)) {
    try {
      if (auto gesten = fw->GetValue(Gesten::GestenverfolgungProperty)) gesten->TeilbaumEntfernt(kind);
    } catch (...) {
      if (!erster) erster = std::current_exception();
    }
    try {
      fw->Ebene()->TeilbaumEntfernt(&kind);
    } catch (...) {
      if (!erster) erster = std::current_exception();
    }
  }
  if (m) {
    if (auto* fe = dynamic_cast<FrameworkElement*>(&kind)) {
      try {
        fe->NachAushaengen(m);
      } catch (...) {
        if (!erster) erster = std::current_exception();
      }
    }
  }
  if (erster) std::rethrow_exception(erster);
}

bool UIElement::Focus() {
  EingabeVerwaltung* m = EingabeVerwaltung::Von(this);
  return m && m->Fokussiere(this);
}

// --- overlays -----------------------------------------------------------------------------

std::vector<std::shared_ptr<OverlayEintrag>> UIElement::OffeneOverlays() const {
  const auto stand = overlays_;
  return stand ? *stand : std::vector<std::shared_ptr<OverlayEintrag>>{};
}

void UIElement::MerkeOverlay(std::shared_ptr<OverlayEintrag> eintrag) {
  if (!eintrag) throw basis::ArgumentNullFehler("eintrag");
  PruefeZugriff();
  auto neu = std::make_shared<std::vector<std::shared_ptr<OverlayEintrag>>>();
  if (overlays_) {
    neu->reserve(overlays_->size() + 1);
    *neu = *overlays_;
  }
  neu->push_back(std::move(eintrag));
  overlays_ = std::move(neu);
}

void UIElement::VergissOverlay(const OverlayEintrag* eintrag) {
  PruefeZugriff();
  if (!overlays_) return;
  for (std::size_t i = overlays_->size(); i-- > 0;) {
    if ((*overlays_)[i].get() != eintrag) continue;
    auto neu = std::make_shared<std::vector<std::shared_ptr<OverlayEintrag>>>(*overlays_);
    neu->erase(neu->begin() + static_cast<std::ptrdiff_t>(i));
    overlays_ = neu->empty() ? nullptr : std::move(neu);
    return;
  }
}

std::int32_t UIElement::VererbungsKinderAnzahl() const { return KinderZahl() + OffeneOverlayZahl(); }

VarnekObject* UIElement::VererbungsKind(std::int32_t index) const {
  const std::int32_t kinder = KinderZahl();
  if (index < kinder) return GetVisualChild(index);
  const auto stand = overlays_;
  const std::int32_t i = index - kinder;
  if (!stand || i >= static_cast<std::int32_t>(stand->size()))
    throw basis::BereichFehler("Erlaubt ist 0 bis " + std::to_string(VererbungsKinderAnzahl() - 1) + ".", "index");
  return (*stand)[static_cast<std::size_t>(i)].get();
}

// --- routed events ------------------------------------------------------------------------

void UIElement::AddHandler(const RoutedEvent* routedEvent, Handlerzeiger handler, bool handledEventsToo) {
  if (!routedEvent) throw basis::ArgumentNullFehler("routedEvent");
  if (!handler) throw basis::ArgumentNullFehler("handler");
  PruefeZugriff();
  if (!routedEvent->PasstHandler(handler.get()))
    throw basis::ArgumentFehler("Der Handler passt nicht zum Ereignis " + routedEvent->Text() + ".", "handler");
  auto neu = std::make_shared<std::vector<InstanzHandler>>();
  if (handler_) {
    neu->reserve(handler_->size() + 1);
    *neu = *handler_;
  }
  neu->push_back({routedEvent, std::move(handler), handledEventsToo});
  handler_ = std::move(neu);
  if (routedEvent->Lebenszeit()) lebenszeitHandler_.exchange(1, std::memory_order_acq_rel);
}

void UIElement::RemoveHandler(const RoutedEvent* routedEvent, const Handlerzeiger& handler) {
  if (!routedEvent) throw basis::ArgumentNullFehler("routedEvent");
  if (!handler) throw basis::ArgumentNullFehler("handler");
  PruefeZugriff();
  if (!handler_) return;
  for (std::size_t i = handler_->size(); i-- > 0;) {
    const InstanzHandler& h = (*handler_)[i];
    if (h.Ereignis != routedEvent || h.Handler != handler) continue;
    auto neu = std::make_shared<std::vector<InstanzHandler>>(*handler_);
    neu->erase(neu->begin() + static_cast<std::ptrdiff_t>(i));
    handler_ = neu->empty() ? nullptr : std::move(neu);
    return;
  }
}

void UIElement::Rufe(UIElement& element, const RoutedEvent& ereignis, const RoutedEventHandlerBasis& handler,
                     RoutedEventArgs& e) {
  try {
    ereignis.Rufe(handler, element, e);
  } catch (...) {
    if (SignalArgs::MeldeEinmal(std::current_exception())) return;
    throw;
  }
}

void UIElement::RufeHandler(UIElement& element, const RoutedEvent& ereignis, const std::vector<KlassenHandler>& klassen,
                            RoutedEventArgs& e) {
  if (!klassen.empty())
    for (const Typ* t = &element.ObjektTyp(); t; t = t->Basis())
      for (const KlassenHandler& k : klassen) {
        if (k.Klasse != t || (e.Handled() && !k.AuchBehandelte)) continue;
        Rufe(element, ereignis, *k.Handler, e);
      }
  const std::shared_ptr<const std::vector<InstanzHandler>> instanzen = element.handler_;
  if (!instanzen) return;
  for (const InstanzHandler& h : *instanzen) {
    if (h.Ereignis != &ereignis || (e.Handled() && !h.AuchBehandelte)) continue;
    Rufe(element, ereignis, *h.Handler, e);
  }
}

void UIElement::RaiseEvent(RoutedEventArgs& e) {
  PruefeZugriff();
  const RoutedEvent& ereignis = *e.RoutedEvent();
  if (!ereignis.PasstArgs(e))
    throw basis::ArgumentFehler("Die Argumente passen nicht zum Ereignis " + ereignis.Text() + ".", "e");
  SignalArgs::Bereich bereich;
  Auslosefaden& f = DiesesFaden();
  if (f.Tiefe >= HoechsteVerschachtelung) {
    auto fehler = std::make_exception_ptr(basis::OperationFehler(
        "RaiseEvent(" + ereignis.Text() + ") ist über " + std::to_string(HoechsteVerschachtelung) +
        " Stufen verschachtelt (ein Handler löst das Ereignis immer wieder aus); das weitere Auslösen entfällt."));
    if (SignalArgs::MeldeEinmal(fehler)) return;
    std::rethrow_exception(fehler);
  }
  if (!e.Source()) e.SetSource(this);

  std::int32_t anzahl = 1;
  const RoutingStrategy strategie = ereignis.RoutingStrategy();
  if (strategie != RoutingStrategy::Direct) {
    anzahl = 0;
    for (Visual* v = this; v && anzahl < HoechsteTiefe; v = v->RoutenEltern())
      if (dynamic_cast<UIElement*>(v)) ++anzahl;
  }
  std::vector<UIElement*>& route = f.Routen[f.Tiefe];
  if (route.size() < static_cast<std::size_t>(anzahl))
    route.assign(std::max<std::size_t>(16, static_cast<std::size_t>(anzahl)), nullptr);
  if (strategie == RoutingStrategy::Direct) {
    route[0] = this;
  } else {
    std::int32_t i = 0;
    for (Visual* v = this; v && i < anzahl; v = v->RoutenEltern())
      if (auto* el = dynamic_cast<UIElement*>(v)) route[static_cast<std::size_t>(i++)] = el;
    if (strategie == RoutingStrategy::Tunnel) std::reverse(route.begin(), route.begin() + anzahl);
  }
  const KlassenHandlerListe klassen = EventManager::KlassenHandlerVon(&ereignis);
  ++f.Tiefe;
  struct Ende {
    Auslosefaden& f;
    std::vector<UIElement*>& route;
    std::int32_t anzahl;
    ~Ende() {
      --f.Tiefe;
      std::fill(route.begin(), route.begin() + anzahl, nullptr);
    }
  } ende{f, route, anzahl};
  for (std::int32_t i = 0; i < anzahl; ++i) RufeHandler(*route[static_cast<std::size_t>(i)], ereignis, *klassen, e);
}

// --- layout driver ------------------------------------------------------------------------

bool LayoutManager::Aktualisiere(UIElement* wurzel, Size groesse) {
  if (!wurzel) throw basis::ArgumentNullFehler("wurzel");
  SignalArgs::Bereich bereich;
  try {
    for (std::int32_t pass = 0; pass < HoechstePaesse; ++pass) {
      wurzel->Measure(groesse);
      wurzel->Arrange({0, 0, groesse.Width, groesse.Height});
      if (auto* fw = dynamic_cast<Fensterwurzel*>(wurzel)) fw->Nachlauf();
      if (auto* fe = dynamic_cast<FrameworkElement*>(wurzel)) fe->LadeAusstehende();
      if (!wurzel->MessungUngueltig() && !wurzel->AnordnungUngueltig()) return true;
    }
  } catch (...) {
    if (SignalArgs::MeldeEinmal(std::current_exception())) return false;
    throw;
  }
  return false;
}

}  // namespace varnek::ui
