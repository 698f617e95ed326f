#include "ui/controls/more/Thumb.h"

#include <cmath>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/core/EingabeVerwaltung.h"

namespace varnek::ui {

RoutedEventVon<ZiehArgs>* const Thumb::DragStartedEvent =
    EventManager::Register<ZiehArgs, Thumb>("DragStarted", RoutingStrategy::Bubble);
RoutedEventVon<ZiehArgs>* const Thumb::DragDeltaEvent =
    EventManager::Register<ZiehArgs, Thumb>("DragDelta", RoutingStrategy::Bubble);
RoutedEventVon<ZiehArgs>* const Thumb::DragCompletedEvent =
    EventManager::Register<ZiehArgs, Thumb>("DragCompleted", RoutingStrategy::Bubble);

namespace {
const bool klassen = [] {
  const Typ* typ = &Thumb::KlassenTyp();
  UIElement::FocusableProperty->OverrideMetadata(typ, false);
  return true;
}();
}  // namespace

Thumb::Thumb() {
  (void)klassen;
  static const bool handler = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerPressedEvent, &Gedrueckt);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerMovedEvent, &Bewegt);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerReleasedEvent, &Losgelassen);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerCaptureLostEvent, &FangVerloren);
    return true;
  }();
  (void)handler;
}

std::shared_ptr<ControlTemplate> Thumb::StandardVorlage() const {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<Thumb>([](Thumb&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto b = std::make_shared<Border>();
        k.Binde(b.get(), Border::BackgroundProperty, Control::BackgroundProperty);
        k.Binde(b.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
        return b;
      });
  return vorlage;
}

void Thumb::Gedrueckt(UIElement& s, PointerEventArgs& e) {
  auto& t = static_cast<Thumb&>(s);
  if (e.Handled() || e.GeaenderteTaste() != ZeigerTasten::Links || t.zieht_) return;
  e.SetHandled(true);
  EingabeVerwaltung* v = EingabeVerwaltung::Von(&t);
  if (!v || !v->Fange(&t, e.ZeigerId())) return;
  t.zieht_ = true;
  t.zeiger_ = e.ZeigerId();
  t.druck_ = e.Position();
  t.SetValue(IsDraggingPropertyKey, true);
  ZiehArgs a(DragStartedEvent, 0, 0);
  a.SetSource(&t);
  t.RaiseEvent(a);
}

void Thumb::Bewegt(UIElement& s, PointerEventArgs& e) {
  auto& t = static_cast<Thumb&>(s);
  if (!t.zieht_ || e.ZeigerId() != t.zeiger_) return;
  e.SetHandled(true);
  const double dx = e.Position().X - t.druck_.X, dy = e.Position().Y - t.druck_.Y;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return;
  if (!t.delta_) t.delta_ = std::make_shared<ZiehArgs>(DragDeltaEvent, 0, 0);
  // Kept alive across the raise: a handler may end the drag and drop the thumb.
  const std::shared_ptr<ZiehArgs> a = t.delta_;
  a->HorizontalChange = dx;
  a->VerticalChange = dy;
  a->SetHandled(false);
  a->SetSource(&t);
  t.RaiseEvent(*a);
}

void Thumb::Losgelassen(UIElement& s, PointerEventArgs& e) {
  auto& t = static_cast<Thumb&>(s);
  if (!t.zieht_ || e.ZeigerId() != t.zeiger_ || e.GeaenderteTaste() != ZeigerTasten::Links) return;
  e.SetHandled(true);
  double dx = e.Position().X - t.druck_.X, dy = e.Position().Y - t.druck_.Y;
  if (!std::isfinite(dx)) dx = 0;
  if (!std::isfinite(dy)) dy = 0;
  // Cleared before the release, so the capture-lost notice it causes completes nothing.
  t.zieht_ = false;
  if (auto* v = EingabeVerwaltung::Von(&t)) v->GibFrei(&t, t.zeiger_);
  t.Beende(dx, dy, false);
}

void Thumb::FangVerloren(UIElement& s, PointerEventArgs& e) {
  auto& t = static_cast<Thumb&>(s);
  if (!t.zieht_ || e.ZeigerId() != t.zeiger_) return;
  t.zieht_ = false;
  t.Beende(0, 0, true);
}

void Thumb::CancelDrag() {
  if (!zieht_) return;
  zieht_ = false;
  PruefeZugriff();
  if (auto* v = EingabeVerwaltung::Von(this)) v->GibFrei(this, zeiger_);
  Beende(0, 0, true);
}

void Thumb::Beende(double dx, double dy, bool abgebrochen) {
  SetValue(IsDraggingPropertyKey, false);
  ZiehArgs a(DragCompletedEvent, dx, dy, abgebrochen);
  a.SetSource(this);
  RaiseEvent(a);
}

}  // namespace varnek::ui
