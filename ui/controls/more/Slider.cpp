/*
 * Turns keys, rail clicks, thumb drags and presses on the track into one number between Minimum
 * and Maximum, and builds the template that shows it. The handlers that change the value end in
 * Schreibe, directly or through Schritt, so finiteness, snapping and limits are dealt with in one
 * place. The template binds track and tick bars to the slider's properties, and a written value
 * reaches the thumb that way. Pointer input has no effect until OnApplyTemplate has found the
 * track, while keys work without it. zieht_ and zeiger_ tie a press that moved to the point to one
 * pointer until release or loss of capture.
 */
#include "ui/controls/more/Slider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "basis/Fehler.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/TextElement.h"
#include "ui/controls/more/Schiene.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Schreibrichtung.h"

namespace varnek::ui {

namespace {
// The initialiser exists for its side effect: 10 becomes the default Maximum for the Slider type,
// not for RangeBase as a whole.
const bool klassen = [] {
  RangeBase::MaximumProperty->OverrideMetadata(&Slider::KlassenTyp(), 10.0);
  return true;
}();

// The cast is unchecked, so c has to be a Slider.
bool Waagrecht(const Control& c) { return static_cast<const Slider&>(c).Orientation() == Orientation::Horizontal; }

// Starts at v itself, so the thumb and a visual inside its template both match. A null v gives
// false, and the limit of 1024 levels ends the walk even on a cyclic chain.
bool Enthaelt(const Visual* vorfahr, const Visual* v) {
  for (int i = 0; v && i < 1024; ++i, v = v->VisualParent())
    if (v == vorfahr) return true;
  return false;
}
}  // namespace

const std::shared_ptr<const Brush>& Slider::Spurgrau() {
  static const std::shared_ptr<const Brush> pinsel = std::make_shared<SolidColorBrush>(Color{0x72, 0x80, 0x80, 0x80});
  return pinsel;
}

Slider::Slider() : RangeBase(KlassenTyp()) {
  (void)klassen;
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Schieberegler);
  Automation().Setze(AutomationFeld::Aktionen, AutomationAktionen::WertSetzen);
  // Class handlers belong to the type, not to an instance. The static local registers them with
  // the first slider; doing it in each constructor call would register them again and again.
  static const bool handler = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<KeyEventArgs>(typ, UIElement::KeyDownEvent, &TasteGedrueckt);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PreviewPointerPressedEvent, &VorDruck);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerMovedEvent, &Bewegt);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerReleasedEvent, &Losgelassen);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerCaptureLostEvent, &FangVerloren);
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, ButtonBase::ClickEvent, &Geklickt);
    EventManager::RegisterClassHandler<ZiehArgs>(typ, Thumb::DragStartedEvent, &ZiehenBeginnt);
    EventManager::RegisterClassHandler<ZiehArgs>(typ, Thumb::DragDeltaEvent, &Gezogen);
    return true;
  }();
  (void)handler;
}

// Apart from Both, the enum's number has to equal the place, so TopLeft matches 1 and BottomRight
// 2. Place 0 never counts as shown.
bool Slider::Sichtbar(ui::TickPlacement wahl, std::int32_t platz) noexcept {
  if (wahl == ui::TickPlacement::Both) return platz == 1 || platz == 2;
  return static_cast<std::int32_t>(wahl) == platz && platz != 0;
}

Dock Slider::Seite(ui::Orientation richtung, std::int32_t platz) noexcept {
  const bool waagrecht = richtung == ui::Orientation::Horizontal;
  if (platz == 1) return waagrecht ? Dock::Top : Dock::Left;
  return waagrecht ? Dock::Bottom : Dock::Right;
}

double Slider::Raste(double wert, double minimum, double maximum, double frequenz) {
  // The negated comparisons also catch NaN. A frequency of 0 thus means no snapping, and an empty
  // range leaves the value as it is.
  if (!(frequenz > 0) || !std::isfinite(frequenz) || !(maximum > minimum)) return wert;
  // Ticks count from minimum, not from zero. In 0..10 by 2, 3.4 gives k = nearbyint(1.7) = 2 and
  // so 4. In the default rounding mode a tie goes to the even k: 1 becomes 0, but 3 becomes 4.
  const double k = std::nearbyint((wert - minimum) / frequenz);
  double gerastet = minimum + k * frequenz;
  // A tiny frequency over a huge range overflows the quotient to infinity; the value then stays
  // unsnapped.
  if (!std::isfinite(gerastet)) return wert;
  // The nearest tick can lie past the end: in 0..10 by 6, 9 gives k = 2 and tick 12, which comes
  // back to 10.
  gerastet = std::clamp(gerastet, minimum, maximum);
  // Maximum is no tick unless the range is a multiple of the frequency, but it can be chosen.
  if (std::abs(maximum - wert) < std::abs(gerastet - wert)) gerastet = maximum;
  return gerastet;
}

std::shared_ptr<RepeatButton> Slider::Schienenknopf() {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<RepeatButton>([](RepeatButton&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto s = FrameworkElement::Neu<Schiene>();
        k.Binde(s.get(), Schiene::FuellungProperty, Control::BackgroundProperty);
        return s;
      });
  auto knopf = FrameworkElement::Neu<RepeatButton>();
  knopf->SetTemplate(vorlage);
  knopf->SetFocusable(false);
  // Without a minimum size the rail can shrink to nothing when the thumb stands at its end.
  knopf->SetMinWidth(0);
  knopf->SetMinHeight(0);
  knopf->SetHorizontalAlignment(HorizontalAlignment::Stretch);
  knopf->SetVerticalAlignment(VerticalAlignment::Stretch);
  return knopf;
}

std::shared_ptr<Track> Slider::Bahn(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("kontext");
  auto vorne = [](Control& c) { return TextElement::WirksamerVordergrund(&c); };
  auto daumen = FrameworkElement::Neu<Thumb>();
  daumen->SetWidth(Griffgroesse);
  daumen->SetHeight(Griffgroesse);
  // Half the side as radius turns the square thumb into a circle: 12 gives 6 at each corner.
  const double r = Griffgroesse / 2;
  daumen->SetCornerRadius(ui::CornerRadius{r, r, r, r});
  k->Binde<std::shared_ptr<const Brush>>(daumen.get(), Control::BackgroundProperty, vorne,
                                         {Control::ForegroundProperty});
  // This rail covers the part below the value and takes the foreground; the one after the thumb
  // takes Background, or Spurgrau when there is none.
  auto zurueck = Schienenknopf();
  k->Binde<std::shared_ptr<const Brush>>(zurueck.get(), Control::BackgroundProperty, vorne,
                                         {Control::ForegroundProperty});
  auto vor = Schienenknopf();
  k->Binde<std::shared_ptr<const Brush>>(vor.get(), Control::BackgroundProperty,
                                         [](Control& c) {
                                           std::shared_ptr<const Brush> b = c.Background();
                                           return b ? b : Spurgrau();
                                         },
                                         {Control::BackgroundProperty});
  // OnApplyTemplate looks the track up by this same name, so the two have to change together.
  auto track = k->Teil(u"PART_Track", FrameworkElement::Neu<Track>());
  track->Tausche(Track::Teil::Daumen, daumen);
  track->Tausche(Track::Teil::SeiteZurueck, zurueck);
  track->Tausche(Track::Teil::SeiteVor, vor);
  k->Binde(track.get(), Track::OrientationProperty, OrientationProperty);
  k->Binde(track.get(), Track::MinimumProperty, MinimumProperty);
  k->Binde(track.get(), Track::MaximumProperty, MaximumProperty);
  k->Binde(track.get(), Track::ValueProperty, ValueProperty);
  // WertBei reads the flag from the track, not from the slider, so this binding also decides how a
  // pressed point maps to a value.
  k->Binde<bool>(track.get(), Track::IsDirectionReversedProperty,
                 [](Control& c) {
                   auto& s = static_cast<Slider&>(c);
                   return Umgekehrt(s.Orientation(), s.IsDirectionReversed());
                 },
                 {OrientationProperty, IsDirectionReversedProperty});
  return track;
}

std::shared_ptr<TickBar> Slider::Teilstriche(VorlagenKontext* k, std::int32_t platz, Fuellwahl fill) {
  if (!k) throw basis::ArgumentNullFehler("kontext");
  if (platz != 1 && platz != 2) throw basis::BereichFehler("platz");
  auto t = FrameworkElement::Neu<TickBar>();
  // Keeps the ticks in line with the thumb's centre, which can't reach the ends of the track: 12
  // reserved units move the first and last tick 6 inwards.
  t->SetReservedSpace(Griffgroesse);
  t->SetMargin(Thickness{});
  t->SetIsHitTestVisible(false);
  k->Binde(t.get(), TickBar::MinimumProperty, MinimumProperty);
  k->Binde(t.get(), TickBar::MaximumProperty, MaximumProperty);
  k->Binde(t.get(), TickBar::TickFrequencyProperty, TickFrequencyProperty);
  k->Binde(t.get(), TickBar::OrientationProperty, OrientationProperty);
  k->Binde<bool>(t.get(), TickBar::IsDirectionReversedProperty,
                 [](Control& c) {
                   auto& s = static_cast<Slider&>(c);
                   return Umgekehrt(s.Orientation(), s.IsDirectionReversed());
                 },
                 {OrientationProperty, IsDirectionReversedProperty});
  // Foreground is the one source listed for either fill, so a caller's function should depend on
  // that property.
  if (fill)
    k->Binde<std::shared_ptr<const Brush>>(t.get(), TickBar::FillProperty, std::move(fill),
                                           {Control::ForegroundProperty});
  else
    k->Binde<std::shared_ptr<const Brush>>(t.get(), TickBar::FillProperty,
                                           [](Control& c) { return TextElement::WirksamerVordergrund(&c); },
                                           {Control::ForegroundProperty});
  k->Binde<ui::Visibility>(t.get(), UIElement::VisibilityProperty,
                           [platz](Control& c) {
                             return Sichtbar(static_cast<Slider&>(c).TickPlacement(), platz) ? Visibility::Visible
                                                                                             : Visibility::Collapsed;
                           },
                           {TickPlacementProperty});
  // NaN stands for automatic size: the bar is fixed at Strichlaenge across the slider and takes
  // its length from the layout.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  k->Binde<double>(t.get(), FrameworkElement::WidthProperty,
                   [nan](Control& c) { return Waagrecht(c) ? nan : Strichlaenge; }, {OrientationProperty});
  k->Binde<double>(t.get(), FrameworkElement::HeightProperty,
                   [nan](Control& c) { return Waagrecht(c) ? Strichlaenge : nan; }, {OrientationProperty});
  k->Binde<Dock>(t.get(), DockPanel::DockProperty,
                 [platz](Control& c) { return Seite(static_cast<Slider&>(c).Orientation(), platz); },
                 {OrientationProperty});
  return t;
}

std::shared_ptr<ControlTemplate> Slider::StandardVorlage() const {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<Slider>([](Slider&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto wurzel = FrameworkElement::Neu<DockPanel>();
        // The bars are added first because a DockPanel gives its last child the space that the
        // docked ones leave; the track has to stay last.
        wurzel->FuegeHinzu(Teilstriche(&k, 1));
        wurzel->FuegeHinzu(Teilstriche(&k, 2));
        wurzel->FuegeHinzu(Bahn(&k));
        return wurzel;
      });
  return vorlage;
}

void Slider::OnApplyTemplate() { track_ = GetTemplateChild<Track>(u"PART_Track", true); }

double Slider::Gerastet(double wert) const {
  if (!IsSnapToTickEnabled()) return wert;
  return Raste(wert, Minimum(), Maximum(), TickFrequency());
}

void Slider::Schreibe(double wert) {
  if (!std::isfinite(wert)) return;
  // std::clamp needs low <= high. With Maximum below Minimum the range shrinks to Minimum alone.
  const double min = Minimum(), max = std::max(min, Maximum());
  // The inner clamp hands the snapping a number inside the range, the outer one holds the result
  // there.
  SetValue(std::clamp(Gerastet(std::clamp(wert, min, max)), min, max));
}

void Slider::Schritt(double schritt) {
  const double vorher = Value();
  // With value 4, frequency 2 and a step of 0.5, 4.5 snaps back to 4, and the second try writes 4
  // + 2 = 6. At an end the second try is clamped as well, and the value stays.
  Schreibe(vorher + schritt);
  // A step shorter than half a tick would snap back: it goes on to the next tick.
  if (Value() == vorher && schritt != 0 && IsSnapToTickEnabled() && TickFrequency() > 0)
    Schreibe(vorher + std::copysign(TickFrequency(), schritt));
}

// Maps a point in root coordinates to a value, and falls back to the current value when there is
// no track, no inverse transform or no room for the thumb to move.
double Slider::WertBei(Point wurzelpunkt) const {
  if (!track_) return Value();
  Matrix umkehr;
  if (!track_->LokalZuWurzel().TryInvert(umkehr)) return Value();
  const Point p = umkehr.Transform(wurzelpunkt);
  const Track::Mass m = track_->Masse({track_->Lage().Width, track_->Lage().Height});
  const double lage = track_->Orientation() == ui::Orientation::Vertical ? p.Y : p.X;
  const double frei = m.Laenge - m.Daumen;
  if (!(frei > 0) || !std::isfinite(lage)) return Value();
  // Half the thumb is taken off so that the value belongs to the thumb's centre. On a track of 212
  // with a thumb of 12, x = 146 gives (146 - 6) / 200 = 0.7, which is 7 in a range of 0..10.
  double f = std::clamp((lage - m.Daumen / 2) / frei, 0.0, 1.0);
  if (track_->IsDirectionReversed()) f = 1 - f;
  return Minimum() + f * m.Bereich;
}

void Slider::Geklickt(UIElement& s, RoutedEventArgs& e) {
  auto& r = static_cast<Slider&>(s);
  if (!r.track_ || !e.Source()) return;
  double schritt;
  // The sign comes from the rail that was hit, not from its place on the screen. Clicks from other
  // sources stay unhandled.
  if (e.Source() == r.track_->SeiteZurueck())
    schritt = -r.LargeChange();
  else if (e.Source() == r.track_->SeiteVor())
    schritt = r.LargeChange();
  else
    return;
  e.SetHandled(true);
  r.Schritt(schritt);
}

void Slider::ZiehenBeginnt(UIElement& s, ZiehArgs& e) {
  auto& r = static_cast<Slider&>(s);
  if (!r.track_ || !e.Source() || e.Source() != r.track_->Thumb()) return;
  e.SetHandled(true);
  // Gezogen adds the shift since the drag began to this value. Adding to the current one would
  // count the shift repeatedly and let snapping swallow small moves.
  r.startwert_ = r.Value();
}

void Slider::Gezogen(UIElement& s, ZiehArgs& e) {
  auto& r = static_cast<Slider&>(s);
  if (!r.track_ || !e.Source() || e.Source() != r.track_->Thumb()) return;
  e.SetHandled(true);
  r.Schreibe(r.startwert_ + r.track_->WertFuerVerschiebung(e.HorizontalChange, e.VerticalChange));
}

void Slider::TasteGedrueckt(UIElement& s, KeyEventArgs& e) {
  auto& r = static_cast<Slider&>(s);
  if (e.Handled() || e.Modifikatoren() != ModifierKeys::None) return;
  const Key taste = Schreibrichtung::Waagrecht(&r, e.Key());
  // Right and Up grow the value; a reversed slider turns the arrows round.
  const double richtung = r.IsDirectionReversed() ? -1 : 1;
  switch (taste) {
    case Key::Right:
    case Key::Up: r.Schritt(richtung * r.SmallChange()); break;
    case Key::Left:
    case Key::Down: r.Schritt(-richtung * r.SmallChange()); break;
    // The page keys, Home and End ignore IsDirectionReversed: PageUp grows the value on a reversed
    // slider too.
    case Key::PageUp: r.Schritt(r.LargeChange()); break;
    case Key::PageDown: r.Schritt(-r.LargeChange()); break;
    case Key::Home: r.Schreibe(r.Minimum()); break;
    case Key::End: r.Schreibe(r.Maximum()); break;
    default: return;
  }
  // A known key counts as handled even when the value is already at its end.
  e.SetHandled(true);
}

// Runs on the preview event, before the rail button sees the press; marking it handled keeps the
// button from stepping by LargeChange as well.
void Slider::VorDruck(UIElement& s, PointerEventArgs& e) {
  auto& r = static_cast<Slider&>(s);
  if (e.Handled() || e.GeaenderteTaste() != ZeigerTasten::Links || !r.IsMoveToPointEnabled() || !r.track_ || r.zieht_)
    return;
  // A press on the thumb is its drag.
  if (r.track_->Thumb() && Enthaelt(r.track_->Thumb(), e.Source())) return;
  EingabeVerwaltung* v = EingabeVerwaltung::Von(&r);
  if (!v) return;
  e.SetHandled(true);
  if (r.Focusable()) r.Focus();
  r.Schreibe(r.WertBei(e.Position()));
  // The thumb follows the pointer until the release.
  if (v->Fange(&r, e.ZeigerId())) {
    r.zieht_ = true;
    r.zeiger_ = e.ZeigerId();
  }
}

void Slider::Bewegt(UIElement& s, PointerEventArgs& e) {
  auto& r = static_cast<Slider&>(s);
  if (!r.zieht_ || e.ZeigerId() != r.zeiger_) return;
  e.SetHandled(true);
  r.Schreibe(r.WertBei(e.Position()));
}

void Slider::Losgelassen(UIElement& s, PointerEventArgs& e) {
  auto& r = static_cast<Slider&>(s);
  if (!r.zieht_ || e.ZeigerId() != r.zeiger_) return;
  e.SetHandled(true);
  // Cleared before the capture is given up, so a capture-lost event raised by that call finds no
  // drag left to end.
  r.zieht_ = false;
  if (auto* v = EingabeVerwaltung::Von(&r)) v->GibFrei(&r, r.zeiger_);
}

void Slider::FangVerloren(UIElement& s, PointerEventArgs& e) {
  auto& r = static_cast<Slider&>(s);
  // Without this, a drag whose release never arrives would go on changing the value with later
  // moves.
  if (r.zieht_ && e.ZeigerId() == r.zeiger_) r.zieht_ = false;
}

}  // namespace varnek::ui
