/*
 * Fills an indicator inside a track, or slides it across while indeterminate. A change of Value or
 * mode invalidates the arrange, and ArrangeOverride turns the current state into a width, a
 * translation and a clip. In the moving mode it also reports the runner to the window's manager,
 * whose ticks call Schritt to set the phase and ask for the next arrange. The run ends when
 * Schritt returns false; a later arrange or a return to visibility starts it again.
 */
#include "ui/controls/more/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/base/Bewegung.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/TextElement.h"
#include "ui/controls/more/RangeBaseAutomationPeer.h"
#include "ui/graphics/PathGeometry.h"

namespace varnek::ui {

namespace {
// Done at static initialisation, since the base constructor already reads this type's default
// Maximum.
const bool klassen = [] {
  const Typ* typ = &ProgressBar::KlassenTyp();
  RangeBase::MaximumProperty->OverrideMetadata(typ, 100.0);
  UIElement::FocusableProperty->OverrideMetadata(typ, false);
  return true;
}();
}  // namespace

const std::shared_ptr<const Brush>& ProgressBar::Spurgrau() {
  static const std::shared_ptr<const Brush> pinsel = std::make_shared<SolidColorBrush>(Color{0x40, 0x80, 0x80, 0x80});
  return pinsel;
}

std::unique_ptr<AutomationPeer> ProgressBar::OnCreateAutomationPeer() {
  return std::make_unique<ProgressBarAutomationPeer>(this);
}

ProgressBar::ProgressBar() : RangeBase(KlassenTyp()), lauf_(std::make_shared<Lauf>(this)) {
  (void)klassen;
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Fortschritt);
}

ProgressBar::~ProgressBar() {
  // A manager may still hold the runner.
  lauf_->Loese();
}

std::shared_ptr<ControlTemplate> ProgressBar::StandardVorlage() const {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<ProgressBar>([](ProgressBar&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto spur = k.Teil(u"PART_Track", FrameworkElement::Neu<Border>());
        spur->SetMinHeight(Mindesthoehe);
        k.Binde<std::shared_ptr<const Brush>>(spur.get(), Border::BackgroundProperty,
                                              [](Control& c) {
                                                std::shared_ptr<const Brush> b = c.Background();
                                                return b ? b : Spurgrau();
                                              },
                                              {Control::BackgroundProperty});
        k.Binde(spur.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
        auto anzeige = k.Teil(u"PART_Indicator", FrameworkElement::Neu<Border>());
        // Left, so that the width grows from the left edge and the translation counts from it.
        anzeige->SetHorizontalAlignment(HorizontalAlignment::Left);
        k.Binde<std::shared_ptr<const Brush>>(anzeige.get(), Border::BackgroundProperty,
                                              [](Control& c) { return TextElement::WirksamerVordergrund(&c); },
                                              {Control::ForegroundProperty});
        k.Binde(anzeige.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
        spur->SetChild(anzeige);
        return spur;
      });
  return vorlage;
}

void ProgressBar::OnApplyTemplate() {
  track_ = GetTemplateChild<FrameworkElement>(u"PART_Track", true);
  indicator_ = GetTemplateChild<Border>(u"PART_Indicator", true);
  // The cached size belonged to the old track; zero makes the next indeterminate arrange clip the
  // new one.
  clipBreite_ = clipHoehe_ = 0;
}

bool ProgressBar::Reduziert() const { return GetValue(Bewegung::ReduziertProperty); }

Size ProgressBar::ArrangeOverride(Size endgroesse) {
  const Size ergebnis = RangeBase::ArrangeOverride(endgroesse);
  if (!track_ || !indicator_) return ergebnis;
  const double w = track_->Lage().Width;
  auto breite = [&](double b) {
    if (!std::isfinite(b) || b < 0) b = 0;
    if (indicator_->Width() != b)
      indicator_->VarnekObject::SetValue(FrameworkElement::WidthProperty, b, Vorrang::Lokal);
  };
  auto verschiebe = [&](const Matrix& m) {
    if (!(indicator_->RenderTransform() == m))
      indicator_->VarnekObject::SetValue(Visual::RenderTransformProperty, m, Vorrang::Lokal);
  };
  if (!IsIndeterminate()) {
    // From -10 to 10 at 0, a track 200 wide gives 10 / 20 = 0.5, so 100. An empty range such as 5
    // to 5 gives 0.
    const double r = Maximum() - Minimum();
    double s = r > 0 ? (Value() - Minimum()) / r : 0;
    // Huge limits can overflow to infinity and end in NaN, which clamp would let through.
    if (!std::isfinite(s)) s = 0;
    breite(std::clamp(s, 0.0, 1.0) * w);
    verschiebe(Matrix::Identity);
    return ergebnis;
  }
  const bool ruhig = Reduziert();
  if (ruhig) phase_ = RuhePhase;
  // The bar travels from wholly left of the track to wholly right of it. Width 200 at phase 0.25
  // gives (0.35 - 0.4) * 200 = -10; the resting phase 0.5 gives 60, which centres the 80 wide bar.
  double x = (phase_ * Weg - Balkenanteil) * w;
  if (!std::isfinite(x)) x = 0;
  verschiebe(Matrix::CreateTranslation(x, 0));
  breite(Balkenanteil * w);
  const double h = track_->Lage().Height;
  // The clip hides what sticks out of the track. It is rebuilt only for a new size, so steady
  // frames allocate nothing for it.
  if (w != clipBreite_ || h != clipHoehe_) {
    track_->VarnekObject::SetValue(Visual::ClipProperty,
                                   std::shared_ptr<const PathGeometry>(PathGeometry::Rectangle({0, 0, w, h})),
                                   Vorrang::Lokal);
    clipBreite_ = w;
    clipHoehe_ = h;
  }
  if (!ruhig)
    if (auto* v = EingabeVerwaltung::Von(this)) v->MeldeAnimation(lauf_);
  return ergebnis;
}

bool ProgressBar::Schritt(std::int64_t zeit) {
  if (!IsIndeterminate() || Reduziert() || !IstSichtbar() || !EingabeVerwaltung::Von(this)) {
    // The next run then takes its first tick as its start and begins at phase 0.
    start_ = -1;
    return false;
  }
  if (start_ < 0) start_ = zeit;
  // The second modulo keeps the rest in 0 to 1999 even for a time before the start: 900 against
  // 1000 gives -100, then 1900.
  const std::int64_t rest = (((zeit - start_) % Periode) + Periode) % Periode;
  phase_ = static_cast<double>(rest) / static_cast<double>(Periode);
  InvalidateArrange();
  return true;
}

bool ProgressBar::IstSichtbar() const {
  const Visual* v = this;
  for (int i = 0; v && i < HoechsteVorfahren; ++i, v = v->VisualParent())
    if (v->Visibility() != Visibility::Visible) return false;
  return true;
}

void ProgressBar::ArtGeaendert() {
  // The runner is not withdrawn here; its next tick sees a determinate bar and ends the run.
  start_ = -1;
  phase_ = 0;
  if (track_ && !IsIndeterminate()) {
    track_->ClearValue(Visual::ClipProperty, Vorrang::Lokal);
    clipBreite_ = clipHoehe_ = 0;
  }
  InvalidateArrange();
}

void ProgressBar::SichtbarWieder() {
  if (!IsIndeterminate()) return;
  // Reduced motion is not asked for here, as the first tick then ends the run.
  start_ = -1;
  if (auto* v = EingabeVerwaltung::Von(this)) v->MeldeAnimation(lauf_);
}

void ProgressBar::OnWertGeaendert(double alt, double neu) {
  InvalidateArrange();
  RangeBase::OnWertGeaendert(alt, neu);
}

}  // namespace varnek::ui
