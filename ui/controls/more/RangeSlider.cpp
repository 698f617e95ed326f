/*
 * Implements a slider with two thumbs, whose values are kept in order by property coercion. Thumb
 * drags, keys and presses on the track all end in Schreibe, which snaps and sets one value; the
 * coercion functions then limit it, and the change callbacks coerce the other value and lay the
 * track out again. Doppelbahn turns values into positions when it arranges its parts, and points
 * or drag offsets back into values for the handlers. Baue creates the parts, and OnApplyTemplate
 * has to find the track before pointer input can have an effect. The handlers share untererAktiv_,
 * which says whose value the next key moves.
 */
#include "ui/controls/more/RangeSlider.h"

#include <algorithm>
#include <limits>

#include "basis/Fehler.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/TextElement.h"
#include "ui/controls/more/BereichsGriffAutomationPeer.h"
#include "ui/controls/more/Slider.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Schreibrichtung.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"

namespace varnek::ui {

namespace {
// The cast is unchecked, so this may be called only with a RangeSlider.
bool Waagrecht(const Control& c) { return static_cast<const RangeSlider&>(c).Orientation() == Orientation::Horizontal; }
}  // namespace

// --- Doppelbahn ------------------------------------------------------------------------

Doppelbahn::Doppelbahn(RangeSlider* regler, std::shared_ptr<Border> spur, std::shared_ptr<Border> bereich,
                       std::shared_ptr<BereichsGriff> unten, std::shared_ptr<BereichsGriff> oben)
    : regler_(regler),
      spur_(std::move(spur)),
      bereich_(std::move(bereich)),
      unten_(std::move(unten)),
      oben_(std::move(oben)) {
  // A null part is not added, and the layout methods skip it in the same way.
  for (const std::shared_ptr<UIElement>& kind :
       {std::static_pointer_cast<UIElement>(spur_), std::static_pointer_cast<UIElement>(bereich_),
        std::static_pointer_cast<UIElement>(unten_), std::static_pointer_cast<UIElement>(oben_)})
    if (kind) AddVisualChild(kind);
}

// A part taken out of the tree is dropped here too, so later layout passes leave it out and
// Griff() no longer counts its size.
void Doppelbahn::KindEntfernt(Visual& kind) {
  if (&kind == spur_.get()) spur_.reset();
  if (&kind == bereich_.get()) bereich_.reset();
  if (&kind == unten_.get()) unten_.reset();
  if (&kind == oben_.get()) oben_.reset();
  FrameworkElement::KindEntfernt(kind);
}

double Doppelbahn::Dicke() const {
  double d = Standarddicke;
  // The lookup writes into d, so a refused value has to be replaced again: a theme thickness of -3
  // gives 4.
  if (!TryFindResource(&ThemeMasse::BereichsreglerDicke, d) || !std::isfinite(d) || d < 0) d = Standarddicke;
  return d;
}

bool Doppelbahn::HitTestCore(Point p) { return p.X >= 0 && p.Y >= 0 && p.X <= Lage().Width && p.Y <= Lage().Height; }

// Takes the larger thumb's measured length along the track, 0 without thumbs. It relies on
// MeasureOverride having run. Layout and hit conversion both use it, so they agree on where a
// value lies.
double Doppelbahn::Griff() const {
  const bool waagrecht = !regler_ || regler_->Orientation() == Orientation::Horizontal;
  double g = 0;
  for (const BereichsGriff* griff : {unten_.get(), oben_.get()})
    if (griff) g = std::max(g, waagrecht ? griff->GemesseneGroesse().Width : griff->GemesseneGroesse().Height);
  return g;
}

// The distance a thumb's leading edge can travel: a track of 212 with thumbs of 12 leaves 200. A
// track shorter than its thumb gives 0, which callers test for before they divide.
double Doppelbahn::Frei(Size groesse) const {
  const bool waagrecht = !regler_ || regler_->Orientation() == Orientation::Horizontal;
  const double frei = (waagrecht ? groesse.Width : groesse.Height) - Griff();
  return std::isfinite(frei) && frei > 0 ? frei : 0;
}

// The inverse of the positions set in ArrangeOverride. With a free length of 200, thumbs of 12 and
// a range of 0 to 100, X = 56 gives (56 - 6) / 200 = 0.25 and so 25, or 75 when the direction is
// turned round. Points beyond the ends give the end values.
double Doppelbahn::WertBei(Point p) const {
  if (!regler_) return 0;
  const double min = regler_->Minimum(), bereich = regler_->Maximum() - min;
  const double frei = Frei({Lage().Width, Lage().Height});
  const bool waagrecht = regler_->Orientation() == Orientation::Horizontal;
  // A value sits at the middle of its thumb, so half a thumb comes off before the division.
  const double lage = (waagrecht ? p.X : p.Y) - Griff() / 2;
  if (!(frei > 0) || !std::isfinite(lage) || !(bereich > 0) || !std::isfinite(bereich)) return min;
  double f = std::clamp(lage / frei, 0.0, 1.0);
  if (RangeSlider::Umgekehrt(regler_->Orientation(), regler_->IsDirectionReversed())) f = 1 - f;
  return min + f * bereich;
}

// Works on a difference, so neither Minimum nor the thumb size is added: 20 along a free length of
// 200 is 10 in a range of 100. The result is not limited here; coercion does that once Gezogen has
// added it to the start value. On a vertical slider that is not reversed, a positive offset lowers
// the value.
double Doppelbahn::WertFuerVerschiebung(double horizontal, double vertikal) const {
  if (!regler_) return 0;
  const double bereich = regler_->Maximum() - regler_->Minimum();
  const double frei = Frei({Lage().Width, Lage().Height});
  const double o = regler_->Orientation() == Orientation::Horizontal ? horizontal : vertikal;
  if (!(frei > 0) || !(bereich > 0) || !std::isfinite(o)) return 0;
  double d = o * bereich / frei;
  if (RangeSlider::Umgekehrt(regler_->Orientation(), regler_->IsDirectionReversed())) d = -d;
  return std::isfinite(d) ? d : 0;
}

Size Doppelbahn::MeasureOverride(Size verfuegbar) {
  double breite = 0, hoehe = 0;
  for (UIElement* kind : {static_cast<UIElement*>(spur_.get()), static_cast<UIElement*>(bereich_.get()),
                          static_cast<UIElement*>(unten_.get()), static_cast<UIElement*>(oben_.get())}) {
    if (!kind) continue;
    kind->Measure(verfuegbar);
    // The borders are measured but do not count towards the size, because ArrangeOverride gives
    // them their length and thickness.
    if (kind == unten_.get() || kind == oben_.get()) {
      breite = std::max(breite, kind->GemesseneGroesse().Width);
      hoehe = std::max(hoehe, kind->GemesseneGroesse().Height);
    }
  }
  const double dicke = Dicke();
  // Room for both thumbs side by side along the track, and the thicker of thumb and track across.
  if (!regler_ || regler_->Orientation() == Orientation::Horizontal) return {2 * breite, std::max(hoehe, dicke)};
  return {std::max(breite, dicke), 2 * hoehe};
}

// Places the parts from the current values. Take 212 by 12, thumbs of 12, a range of 0 to 100 and
// values 25 and 75: the free length is 200, the thumbs start at 50 and 150, and the range border
// runs from 56 for 100, from one thumb's middle to the other's.
Size Doppelbahn::ArrangeOverride(Size endgroesse) {
  if (!regler_) return endgroesse;
  const bool waagrecht = regler_->Orientation() == Orientation::Horizontal;
  const double laenge = waagrecht ? endgroesse.Width : endgroesse.Height;
  const double quer = waagrecht ? endgroesse.Height : endgroesse.Width;
  const double g = Griff(), frei = Frei(endgroesse);
  const double min = regler_->Minimum(), bereich = regler_->Maximum() - min;
  const bool umgekehrt = RangeSlider::Umgekehrt(regler_->Orientation(), regler_->IsDirectionReversed());
  auto lage = [&](double wert) {
    // An empty range has nothing to divide by, so both values count as the start of the track, or
    // as its end when reversed.
    double f = bereich > 0 && std::isfinite(bereich) ? std::clamp((wert - min) / bereich, 0.0, 1.0) : 0;
    if (!std::isfinite(f)) f = 0;
    return (umgekehrt ? 1 - f : f) * frei;
  };
  // Centres a part across the track and cuts its thickness to the room there: 4 within 12 starts
  // at 4. Working in along and across terms lets one calculation serve both orientations.
  auto lege = [&](UIElement* kind, double anfang, double laengs, double dicke) {
    if (!kind) return;
    dicke = std::min(std::max(dicke, 0.0), quer);
    const double q = (quer - dicke) / 2;
    laengs = std::max(laengs, 0.0);
    kind->Arrange(waagrecht ? Rect{anfang, q, laengs, dicke} : Rect{q, anfang, dicke, laengs});
  };
  const double d = Dicke();
  lege(spur_.get(), 0, laenge, d);
  const double a = lage(regler_->LowerValue()), b = lage(regler_->UpperValue());
  // When reversed, the lower value lies further along than the upper one, hence the smaller start
  // and the absolute length.
  lege(bereich_.get(), std::min(a, b) + g / 2, std::abs(b - a), d);
  for (BereichsGriff* griff : {unten_.get(), oben_.get()}) {
    if (!griff) continue;
    const double quergroesse = waagrecht ? griff->GemesseneGroesse().Height : griff->GemesseneGroesse().Width;
    lege(griff, griff == unten_.get() ? a : b, g, quergroesse);
  }
  return endgroesse;
}

// --- RangeSlider ------------------------------------------------------------------------

std::unique_ptr<AutomationPeer> BereichsGriff::OnCreateAutomationPeer() {
  return std::make_unique<BereichsGriffAutomationPeer>(this);
}

RangeSlider::RangeSlider() {
  // Stored at the theme level so that they take part in the coercion from the start.
  VarnekObject::SetValue(MaximumProperty, 100.0, Vorrang::Theme);
  VarnekObject::SetValue(UpperValueProperty, 100.0, Vorrang::Theme);
  VarnekObject::SetValue(LowerValueProperty, 0.0, Vorrang::Theme);
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Schieberegler);
  Automation().Setze(AutomationFeld::Aktionen, AutomationAktionen::WertSetzen);
  // Class handlers belong to the type, so the static local registers them once, with the first
  // slider. Registering them per object would add them again for every new slider. The handlers
  // cast their sender to RangeSlider, which holds because they are registered for this type.
  static const bool handler = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<ZiehArgs>(typ, Thumb::DragStartedEvent, &ZiehenBeginnt);
    EventManager::RegisterClassHandler<ZiehArgs>(typ, Thumb::DragDeltaEvent, &Gezogen);
    EventManager::RegisterClassHandler<KeyEventArgs>(typ, UIElement::KeyDownEvent, &TasteGedrueckt);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerPressedEvent, &Gedrueckt);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerMovedEvent, &Bewegt);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerReleasedEvent, &Losgelassen);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerCaptureLostEvent, &FangVerloren);
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, UIElement::GotFocusEvent, &FokusErhalten, true);
    return true;
  }();
  (void)handler;
}

// The separation that can really be kept: 25 in a range of 0 to 10 counts as 10, which pins the
// values to the two ends. Two finite limits can still be infinitely far apart after overflow,
// hence the cap. std::clamp needs a span that is not negative, so Maximum has to be coerced before
// this is used.
double RangeSlider::Abstand() const {
  const double spanne = Maximum() - Minimum();
  return std::clamp(MinSeparation(), 0.0, std::isfinite(spanne) ? spanne : std::numeric_limits<double>::max());
}

double RangeSlider::BegrenzeMaximum(VarnekObject& o, const double& v) {
  return std::max(v, o.GetValue(MinimumProperty));
}

// The lowest allowed value is the lower value plus the separation: with 30 and 10, a request for
// 20 becomes 40. Infinite requests end at a limit.
double RangeSlider::BegrenzeOben(VarnekObject& o, const double& v) {
  auto& r = static_cast<RangeSlider&>(o);
  const double min = r.Minimum(), max = std::max(min, r.Maximum()), abstand = r.Abstand();
  double unten = min + abstand;
  // While the limits are put in order again the upper value goes first.
  if (!r.ordnet_) unten = std::max(unten, r.LowerValue() + abstand);
  // Keeps the bounds of std::clamp in order: a lower value of 95 with separation 10 would ask for
  // 105 where the maximum is 100.
  unten = std::min(unten, max);
  // std::clamp would hand NaN straight back, since its comparisons with NaN are false.
  if (std::isnan(v)) return max;
  return std::clamp(v, unten, max);
}

// Limits against the effective upper value, not the requested one: with 75 and a separation of 10,
// a request for 80 becomes 65.
double RangeSlider::BegrenzeUnten(VarnekObject& o, const double& v) {
  auto& r = static_cast<RangeSlider&>(o);
  const double min = r.Minimum(), max = std::max(min, r.Maximum());
  const double oben = std::clamp(r.UpperValue() - r.Abstand(), min, max);
  if (std::isnan(v)) return min;
  return std::clamp(v, min, oben);
}

// Gives the same limits as the two coercion functions do outside OrdneNeu, so both places have to
// change together. With values 30 and 75, separation 10 and a range of 0 to 100, the lower thumb
// may take 0 to 65 and the upper one 40 to 100.
void RangeSlider::Griffbereich(bool unterer, double& minimum, double& maximum) const {
  const double min = Minimum(), max = std::max(min, Maximum()), abstand = Abstand();
  if (unterer) {
    minimum = min;
    maximum = std::clamp(UpperValue() - abstand, min, max);
  } else {
    minimum = std::min(std::max(min + abstand, LowerValue() + abstand), max);
    maximum = max;
  }
}

// Settles everything after a limit or the separation has changed. The upper value is first coerced
// without regard to the lower one, so the lower one gives way: values 50 and 60 with a new
// separation of 30 in 0 to 100 become 30 and 60, not 50 and 80. The last coercion applies the
// ordinary rule, lower value included.
void RangeSlider::OrdneNeu() {
  CoerceValue(MaximumProperty);
  // The earlier state is restored, not simply cleared, so that a call made while folgt_ is already
  // set leaves it set. While it is set, the callbacks of the two values do not coerce each other
  // in between.
  const bool folgte = folgt_;
  folgt_ = true;
  ordnet_ = true;
  CoerceValue(UpperValueProperty);
  ordnet_ = false;
  CoerceValue(LowerValueProperty);
  CoerceValue(UpperValueProperty);
  folgt_ = folgte;
  if (bahn_) bahn_->InvalidateArrange();
}

// Say 40 was asked of the upper value while the lower one stood at 50, so it was held at 50. When
// the lower one drops to 20, this coercion lets it fall to 40. folgt_ stops the callback of the
// upper value from coercing back in turn.
void RangeSlider::UntenGeaendert(VarnekObject& o, const double&, const double&) {
  auto& r = static_cast<RangeSlider&>(o);
  if (r.bahn_) r.bahn_->InvalidateArrange();
  if (r.folgt_) return;
  // The upper value may return towards what was asked of it.
  r.folgt_ = true;
  r.CoerceValue(UpperValueProperty);
  r.folgt_ = false;
}

// The mirror case: a lower value asked to be 60 but held at 50 rises to 60 once the upper one
// moves to 80.
void RangeSlider::ObenGeaendert(VarnekObject& o, const double&, const double&) {
  auto& r = static_cast<RangeSlider&>(o);
  if (r.bahn_) r.bahn_->InvalidateArrange();
  if (r.folgt_) return;
  r.folgt_ = true;
  r.CoerceValue(LowerValueProperty);
  r.folgt_ = false;
}

void RangeSlider::RichtungGeaendert(VarnekObject& o, const ui::Orientation&, const ui::Orientation&) {
  // Orientation changes the desired size, so the track must be measured again; a reversed
  // direction only moves the parts, and arranging is enough.
  if (auto& b = static_cast<RangeSlider&>(o).bahn_) b->InvalidateMeasure();
}

void RangeSlider::UmkehrGeaendert(VarnekObject& o, const bool&, const bool&) {
  if (auto& b = static_cast<RangeSlider&>(o).bahn_) b->InvalidateArrange();
}

double RangeSlider::Griffgroesse(const FrameworkElement& element) {
  double g = Standardgriff;
  // A measure the thumb would refuse falls back to the default.
  if (!element.TryFindResource(&ThemeMasse::BereichsreglerGriffGroesse, g) || !std::isfinite(g) || g < 0)
    g = Standardgriff;
  return g;
}

// Builds from the inside out, because the track takes its borders and thumbs in the constructor.
// The names given through Teil matter: OnApplyTemplate looks up PART_Track.
std::shared_ptr<FrameworkElement> RangeSlider::Baue(VorlagenKontext* k,
                                                    const std::shared_ptr<ControlTemplate>& griffvorlage) {
  if (!k) throw basis::ArgumentNullFehler("kontext");
  auto* regler = dynamic_cast<RangeSlider*>(&k->Besitzer());
  const double g = Griffgroesse(k->Besitzer());
  auto griff = [&](bool unterer) {
    auto t = std::make_shared<BereichsGriff>(regler, unterer);
    if (griffvorlage) {
      t->SetTemplate(griffvorlage);
    } else {
      // Thumb's own template draws only the background: without one the thumbs could not be seen.
      k->Binde<std::shared_ptr<const Brush>>(t.get(), Control::BackgroundProperty,
                                             [](Control& c) { return TextElement::WirksamerVordergrund(&c); },
                                             {Control::ForegroundProperty});
      // A radius of half the size makes the thumb round: 6 for a size of 12.
      t->SetCornerRadius(ui::CornerRadius{g / 2, g / 2, g / 2, g / 2});
    }
    // Set with or without a thumb template. Teilstriche reserves this same size in the tick bars,
    // so the two have to stay equal.
    t->SetWidth(g);
    t->SetHeight(g);
    return k->Teil(unterer ? u"PART_LowerThumb" : u"PART_UpperThumb", t);
  };
  auto unten = griff(true);
  auto oben = griff(false);
  // The brush for a disabled slider, shared by both borders; without the resource it is null.
  auto aus = [](Control& c) {
    std::shared_ptr<const Brush> p;
    if (!c.TryFindResource(&ThemeFarben::BereichsreglerSpurAus, p)) p = nullptr;
    return p;
  };
  auto spur = std::make_shared<Border>();
  k->Binde<std::shared_ptr<const Brush>>(spur.get(), Border::BackgroundProperty,
                                         [aus](Control& c) { return c.IsEnabled() ? c.Background() : aus(c); },
                                         {UIElement::IsEnabledProperty, Control::BackgroundProperty});
  auto bereich = std::make_shared<Border>();
  k->Binde<std::shared_ptr<const Brush>>(
      bereich.get(), Border::BackgroundProperty,
      [aus](Control& c) { return c.IsEnabled() ? TextElement::WirksamerVordergrund(&c) : aus(c); },
      {UIElement::IsEnabledProperty, Control::ForegroundProperty});
  auto bahn = k->Teil(u"PART_Track", std::make_shared<Doppelbahn>(regler, spur, bereich, unten, oben));
  auto wurzel = FrameworkElement::Neu<DockPanel>();
  wurzel->FuegeHinzu(Teilstriche(k, 1));
  wurzel->FuegeHinzu(Teilstriche(k, 2));
  wurzel->FuegeHinzu(bahn);
  return wurzel;
}

// Makes one of the two tick bars; platz selects it, and values other than 1 and 2 are refused.
// Limits, frequency and orientation are bound, so the bar follows later changes of the slider.
std::shared_ptr<TickBar> RangeSlider::Teilstriche(VorlagenKontext* k, std::int32_t platz) {
  if (!k) throw basis::ArgumentNullFehler("kontext");
  if (platz != 1 && platz != 2) throw basis::BereichFehler("platz");
  auto t = FrameworkElement::Neu<TickBar>();
  t->SetMargin(Thickness{});
  t->SetReservedSpace(Griffgroesse(k->Besitzer()));
  k->Binde(t.get(), TickBar::MinimumProperty, MinimumProperty);
  k->Binde(t.get(), TickBar::MaximumProperty, MaximumProperty);
  k->Binde(t.get(), TickBar::TickFrequencyProperty, TickFrequencyProperty);
  k->Binde(t.get(), TickBar::OrientationProperty, OrientationProperty);
  // Uses the same rule as the track, so ticks and thumbs run the same way: a vertical slider
  // counts as turned round unless it is reversed.
  k->Binde<bool>(t.get(), TickBar::IsDirectionReversedProperty,
                 [](Control& c) {
                   auto& r = static_cast<RangeSlider&>(c);
                   return Umgekehrt(r.Orientation(), r.IsDirectionReversed());
                 },
                 {OrientationProperty, IsDirectionReversedProperty});
  k->Binde<std::shared_ptr<const Brush>>(t.get(), TickBar::FillProperty,
                                         [](Control& c) {
                                           std::shared_ptr<const Brush> p;
                                           // A resource that is found but null falls back to the
                                           // foreground as well.
                                           if (c.TryFindResource(&ThemeFarben::TextSekundaer, p) && p) return p;
                                           return TextElement::WirksamerVordergrund(&c);
                                         },
                                         {Control::ForegroundProperty});
  k->Binde<ui::Visibility>(t.get(), UIElement::VisibilityProperty,
                           [platz](Control& c) {
                             return Slider::Sichtbar(static_cast<RangeSlider&>(c).TickPlacement(), platz)
                                        ? Visibility::Visible
                                        : Visibility::Collapsed;
                           },
                           {TickPlacementProperty});
  // Across the track the bar has a fixed length; along it NaN leaves the size open. Both bindings
  // depend on the orientation, so they swap when it changes.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  k->Binde<double>(t.get(), FrameworkElement::WidthProperty,
                   [nan](Control& c) { return Waagrecht(c) ? nan : Slider::Strichlaenge; }, {OrientationProperty});
  k->Binde<double>(t.get(), FrameworkElement::HeightProperty,
                   [nan](Control& c) { return Waagrecht(c) ? Slider::Strichlaenge : nan; }, {OrientationProperty});
  k->Binde<Dock>(t.get(), DockPanel::DockProperty,
                 [platz](Control& c) { return Slider::Seite(static_cast<RangeSlider&>(c).Orientation(), platz); },
                 {OrientationProperty});
  return t;
}

std::shared_ptr<ControlTemplate> RangeSlider::StandardVorlage() const {
  // One template serves all sliders, so its function must not hold on to a particular one; it gets
  // the owner through the context each time.
  static const std::shared_ptr<ControlTemplate> vorlage = ControlTemplate::Fuer<RangeSlider>(
      [](RangeSlider&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Baue(&k, nullptr); });
  return vorlage;
}

// Until this has found the track, bahn_ is null: presses and drags are ignored and the change
// callbacks skip the layout, while keys still work.
void RangeSlider::OnApplyTemplate() { bahn_ = GetTemplateChild<Doppelbahn>(u"PART_Track", true); }

// Snapping comes before coercion, so a value can still end between ticks: a lower value snapped to
// 70 becomes 65 if the upper one is 75 and the separation 10. Numbers that are not finite are
// dropped without an error.
void RangeSlider::Schreibe(bool unterer, double wert) {
  if (!std::isfinite(wert)) return;
  if (IsSnapToTickEnabled()) wert = Slider::Raste(wert, Minimum(), Maximum(), TickFrequency());
  SetValue(unterer ? LowerValueProperty : UpperValueProperty, wert);
}

// Compares the effective values before and after, so it notices a step that had no effect. With
// ticks of 10, a step of 3 from 20 snaps back to 20, and the second attempt asks for 30. copysign
// keeps the direction of the step.
void RangeSlider::Schritt(double schritt) {
  const double vorher = untererAktiv_ ? LowerValue() : UpperValue();
  Schreibe(untererAktiv_, vorher + schritt);
  const double nachher = untererAktiv_ ? LowerValue() : UpperValue();
  // A step shorter than half a tick would snap back: it goes on to the next tick.
  if (nachher == vorher && schritt != 0 && IsSnapToTickEnabled() && TickFrequency() > 0)
    Schreibe(untererAktiv_, vorher + std::copysign(TickFrequency(), schritt));
}

void RangeSlider::ZiehenBeginnt(UIElement& s, ZiehArgs& e) {
  auto& r = static_cast<RangeSlider&>(s);
  auto* griff = dynamic_cast<BereichsGriff*>(e.Source());
  // Drags of thumbs that belong to another slider are left unhandled.
  if (!griff || griff->Regler() != &r) return;
  e.SetHandled(true);
  r.untererAktiv_ = griff->IstUnterer();
  r.startwert_ = r.untererAktiv_ ? r.LowerValue() : r.UpperValue();
}

void RangeSlider::Gezogen(UIElement& s, ZiehArgs& e) {
  auto& r = static_cast<RangeSlider&>(s);
  auto* griff = dynamic_cast<BereichsGriff*>(e.Source());
  if (!griff || griff->Regler() != &r || !r.bahn_) return;
  e.SetHandled(true);
  // The offset is added to the value at the start of the drag, not to the current one, so snapping
  // loses no movement. From 20 with ticks of 10, an offset worth 4 stays at 20 and one worth 6
  // reaches 30.
  r.Schreibe(griff->IstUnterer(), r.startwert_ + r.bahn_->WertFuerVerschiebung(e.HorizontalChange, e.VerticalChange));
}

// Moves the active thumb. The arrow keys follow IsDirectionReversed; the page keys, Home and End
// do not. Home on the upper thumb asks for Minimum, and coercion stops it at the lower value plus
// the separation. A known key counts as handled even if the value stays; other keys pass on.
void RangeSlider::TasteGedrueckt(UIElement& s, KeyEventArgs& e) {
  auto& r = static_cast<RangeSlider&>(s);
  if (e.Handled() || e.Modifikatoren() != ModifierKeys::None) return;
  const double richtung = r.IsDirectionReversed() ? -1 : 1;
  switch (Schreibrichtung::Waagrecht(&r, e.Key())) {
    case Key::Right:
    case Key::Up: r.Schritt(richtung * r.SmallChange()); break;
    case Key::Left:
    case Key::Down: r.Schritt(-richtung * r.SmallChange()); break;
    case Key::PageUp: r.Schritt(r.LargeChange()); break;
    case Key::PageDown: r.Schritt(-r.LargeChange()); break;
    case Key::Home: r.Schreibe(r.untererAktiv_, r.Minimum()); break;
    case Key::End: r.Schreibe(r.untererAktiv_, r.Maximum()); break;
    default: return;
  }
  e.SetHandled(true);
}

// Brings a thumb to the pressed point and starts a drag from there. While one pointer drags,
// presses of another are ignored.
void RangeSlider::Gedrueckt(UIElement& s, PointerEventArgs& e) {
  auto& r = static_cast<RangeSlider&>(s);
  if (e.Handled() || e.GeaenderteTaste() != ZeigerTasten::Links || !r.bahn_ || r.zieht_) return;
  EingabeVerwaltung* v = EingabeVerwaltung::Von(&r);
  if (!v) return;
  e.SetHandled(true);
  const double wert = r.bahn_->WertBei(e.PositionIn(r.bahn_.get()));
  // The nearer thumb comes; between two thumbs on one place the side of the press decides.
  const double zuUnten = std::abs(wert - r.LowerValue()), zuOben = std::abs(wert - r.UpperValue());
  // With values 20 and 80, a press at 45 takes the lower thumb (25 against 35), and one at 50 the
  // upper. With both at 50, a press at 30 takes the lower and one at 70 the upper, so the chosen
  // thumb can move towards the press.
  r.untererAktiv_ = zuUnten < zuOben || (zuUnten == zuOben && wert < r.LowerValue());
  // Focus on the slider itself does not undo the choice just made, since FokusErhalten reacts only
  // to thumbs.
  if (r.Focusable()) r.Focus();
  r.Schreibe(r.untererAktiv_, wert);
  // Without the capture the press still sets the value, but no drag begins.
  if (v->Fange(&r, e.ZeigerId())) {
    r.zieht_ = true;
    r.zeiger_ = e.ZeigerId();
  }
}

// Takes the value under the pointer itself, unlike Gezogen, which works with offsets. The thumb
// chosen at the press stays the active one; coercion stops it at the other.
void RangeSlider::Bewegt(UIElement& s, PointerEventArgs& e) {
  auto& r = static_cast<RangeSlider&>(s);
  if (!r.zieht_ || e.ZeigerId() != r.zeiger_ || !r.bahn_) return;
  e.SetHandled(true);
  r.Schreibe(r.untererAktiv_, r.bahn_->WertBei(e.PositionIn(r.bahn_.get())));
}

void RangeSlider::Losgelassen(UIElement& s, PointerEventArgs& e) {
  auto& r = static_cast<RangeSlider&>(s);
  if (!r.zieht_ || e.ZeigerId() != r.zeiger_) return;
  e.SetHandled(true);
  // Cleared before the capture is released, so that a loss of capture reported during the release
  // finds no drag to end.
  r.zieht_ = false;
  if (auto* v = EingabeVerwaltung::Von(&r)) v->GibFrei(&r, r.zeiger_);
}

// Ends the drag without putting the old value back; the last one written stays.
void RangeSlider::FangVerloren(UIElement& s, PointerEventArgs& e) {
  auto& r = static_cast<RangeSlider&>(s);
  if (r.zieht_ && e.ZeigerId() == r.zeiger_) r.zieht_ = false;
}

// Lets the keys follow the focus: once the upper thumb has it, the arrow keys move the upper
// value.
void RangeSlider::FokusErhalten(UIElement& s, RoutedEventArgs& e) {
  auto& r = static_cast<RangeSlider&>(s);
  if (auto* griff = dynamic_cast<BereichsGriff*>(e.Source()); griff && griff->Regler() == &r)
    r.untererAktiv_ = griff->IstUnterer();
}

}  // namespace varnek::ui
