/*
 * Supplies the building blocks that templates bind to: guarded theme lookups, the interaction
 * state as a number, corner arithmetic, the focus frame, colour transitions and property lists.
 * The focus frame shows how they fit together, as its bindings read measures through Mass, brushes
 * through Pinsel and corners through Plus. Transitions and lists are handed out as references and
 * spans to static objects, so callers may keep them and need not free anything.
 */
#include "ui/theme/fluent/FluentVorlagen.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "basis/Fehler.h"
#include "ui/controls/base/ButtonBase.h"
#include "ui/controls/base/Interpolationen.h"
#include "ui/controls/base/ToggleButton.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/ThemeMasse.h"

namespace varnek::ui {

double FluentVorlagen::Mass(const FrameworkElement& element, const RessourcenSchluessel<double>& schluessel,
                            double ersatz) {
  double wert = 0;
  // The finite test comes first because NaN < 0 is false and would slip through. Infinity also
  // yields the fallback, not the upper limit: 5000 becomes 1000, while infinity and -1 become
  // ersatz.
  if (!element.TryFindResource(&schluessel, wert) || !std::isfinite(wert) || wert < 0) return ersatz;
  return std::min(wert, HoechstesMass);
}

std::shared_ptr<const Brush> FluentVorlagen::Pinsel(
    const FrameworkElement& element, const RessourcenSchluessel<std::shared_ptr<const Brush>>& schluessel) {
  std::shared_ptr<const Brush> pinsel;
  // A missing key and a key that stores a null brush look the same to the caller.
  if (!element.TryFindResource(&schluessel, pinsel)) return nullptr;
  return pinsel;
}

int FluentVorlagen::Von(const Control& control) {
  // The first match wins, so a disabled control reports 3 even while the pointer is over it.
  if (!control.IsEnabled()) return 3;
  // Controls that are not a ButtonBase can never report 2.
  if (const auto* knopf = dynamic_cast<const ButtonBase*>(&control); knopf && knopf->IsPressed()) return 2;
  if (control.IsPointerOver()) return 1;
  return 0;
}

ui::CornerRadius FluentVorlagen::Plus(const ui::CornerRadius& r, double betrag) {
  auto ecke = [betrag](double v) {
    // With v = 4, an amount of 3 gives 7, and an amount of -6 gives -2, which is raised to 0. The
    // argument order in max matters: with summe first, a NaN would be returned instead of 0.
    const double summe = v + betrag;
    // max(0, NaN) is 0 as well; 0.0 + -0.0 leaves no negative zero.
    return std::min(std::max(0.0, summe), std::numeric_limits<double>::max()) + 0.0;
  };
  return {ecke(r.TopLeft), ecke(r.TopRight), ecke(r.BottomRight), ecke(r.BottomLeft)};
}

// Nests two borders so that the rings lie side by side. With the fallbacks the outer border starts
// 3 units outside the control and is 2 thick, which leaves 1 unit for the inner ring up to the
// control's edge.
std::shared_ptr<Border> FluentVorlagen::Fokusrahmen(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto aussen = k->Teil(u"PART_Fokus", FrameworkElement::Neu<Border>());
  auto innen = FrameworkElement::Neu<Border>();
  aussen->SetChild(innen);
  auto gleich = [](double d) { return Thickness{d, d, d, d}; };
  k->Binde<Thickness>(innen.get(), Border::BorderThicknessProperty,
                      [gleich](Control& c) { return gleich(Mass(c, ThemeMasse::FokusInnenDicke, 1)); });
  k->Binde<std::shared_ptr<const Brush>>(innen.get(), Border::BorderBrushProperty,
                                         [](Control& c) { return Pinsel(c, Fluent_Farben::FokusInnen); });
  k->Binde<ui::CornerRadius>(innen.get(), Border::CornerRadiusProperty,
                             [](Control& c) {
                               // The inner ring starts where the outer one ends, so its corner
                               // grows by distance minus thickness. A control radius of 4 gives 4
                               // + 3 - 2 = 5 inside and 4 + 3 = 7 outside. If a theme makes the
                               // ring thicker than the distance, the amount turns negative and
                               // Plus stops at 0.
                               return Plus(c.CornerRadius(),
                                           Mass(c, ThemeMasse::FokusAbstand, 3) - Mass(c, ThemeMasse::FokusDicke, 2));
                             },
                             {Control::CornerRadiusProperty});
  k->Binde<Thickness>(aussen.get(), Border::BorderThicknessProperty,
                      [gleich](Control& c) { return gleich(Mass(c, ThemeMasse::FokusDicke, 2)); });
  // The negative margin pushes the frame out past the control's bounds.
  k->Binde<Thickness>(aussen.get(), FrameworkElement::MarginProperty,
                      [gleich](Control& c) { return gleich(-Mass(c, ThemeMasse::FokusAbstand, 3)); });
  k->Binde<std::shared_ptr<const Brush>>(aussen.get(), Border::BorderBrushProperty,
                                         [](Control& c) { return Pinsel(c, Fluent_Farben::FokusAussen); });
  k->Binde<ui::CornerRadius>(aussen.get(), Border::CornerRadiusProperty,
                             [](Control& c) { return Plus(c.CornerRadius(), Mass(c, ThemeMasse::FokusAbstand, 3)); },
                             {Control::CornerRadiusProperty});
  k->Binde<ui::Visibility>(
      aussen.get(), Visual::VisibilityProperty,
      [](Control& c) { return c.IsFocusVisible() ? ui::Visibility::Visible : ui::Visibility::Hidden; },
      {Control::IsFocusVisibleProperty});
  return aussen;
}

namespace {
// 830,000 time units are the 83 ms, at 10,000 units to the millisecond.
Uebergang<ui::Pinsel> Dreiundachtzig() {
  return Uebergang<ui::Pinsel>(Zeitspanne{830'000}, &Interpolationen::Pinselmischung);
}
}  // namespace

const Uebergang<ui::Pinsel>& FluentVorlagen::Farbwechsel() {
  static const Uebergang<ui::Pinsel> u = Dreiundachtzig();
  return u;
}
const Uebergang<ui::Pinsel>& FluentVorlagen::Feldfarbwechsel() {
  // A static of its own, not a reference to Farbwechsel(), because the object's identity tells the
  // families apart.
  static const Uebergang<ui::Pinsel> u = Dreiundachtzig();
  return u;
}
const Uebergang<ui::Pinsel>& FluentVorlagen::Kalenderfarbwechsel() {
  static const Uebergang<ui::Pinsel> u = Dreiundachtzig();
  return u;
}

namespace {
// Background and foreground are listed beside the states, so colours set on the button itself also
// trigger a new evaluation.
const VarnekProperty<>* const knopf[] = {UIElement::IsEnabledProperty,  UIElement::IsPointerOverProperty,
                                         ButtonBase::IsPressedProperty, ToggleButton::IsCheckedProperty,
                                         Control::BackgroundProperty,   TextElement::ForegroundProperty};
const VarnekProperty<>* const druck[] = {UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty,
                                         ButtonBase::IsPressedProperty};
// The press states plus IsChecked, for toolbar buttons that can stay switched on.
const VarnekProperty<>* const leiste[] = {UIElement::IsPointerOverProperty, ButtonBase::IsPressedProperty,
                                          UIElement::IsEnabledProperty, ToggleButton::IsCheckedProperty};
}  // namespace

std::span<const VarnekProperty<>* const> FluentVorlagen::Knopfzustaende() { return knopf; }
std::span<const VarnekProperty<>* const> FluentVorlagen::Druckzustaende() { return druck; }
std::span<const VarnekProperty<>* const> FluentVorlagen::Leistenzustaende() { return leiste; }

}  // namespace varnek::ui
