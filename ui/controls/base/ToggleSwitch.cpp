/*
 * Builds the switch's look and supplies its shared brushes, knob transition and template. Baue
 * assembles the element tree once per call and gives each changing value a binding: a function of
 * the control plus the properties that are its sources. On and off therefore differ in what those
 * functions return, not in the tree. The functions receive a plain Control, so they cast where
 * they need button or switch members.
 */
#include "ui/controls/base/ToggleSwitch.h"

#include <array>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/Interpolationen.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/TextElement.h"

namespace varnek::ui {

namespace {

// These are the sources of the brush bindings. A brush function that starts to read another
// property needs it added here, or its value goes stale when that property changes.
const std::array<const VarnekProperty<>*, 4>& Abhaengig() {
  static const std::array<const VarnekProperty<>*, 4> liste = {
      ToggleButton::IsCheckedProperty, UIElement::IsEnabledProperty, TextElement::ForegroundProperty,
      Control::BackgroundProperty};
  return liste;
}

// The span points into the static array, so it stays valid after the call.
std::span<const VarnekProperty<>* const> Liste() { return {Abhaengig().data(), Abhaengig().size()}; }

// A background set on the control replaces the shared off brush for both the pill's border and the
// knob.
Pinsel AusOder(const Control& c) {
  Pinsel hinten = c.Background();
  return hinten ? hinten : ToggleSwitch::AusPinsel();
}

// The knob grows from 12 to 14 while pressed; a control that is no ButtonBase keeps 12.
double Knopfgroesse(const Control& c) {
  const auto* b = dynamic_cast<const ButtonBase*>(&c);
  return b && b->IsPressed() ? 14 : 12;
}

std::shared_ptr<FrameworkElement> Baue(Control& c, VorlagenKontext& k) {
  auto reihe = FrameworkElement::Neu<StackPanel>();
  reihe->SetOrientation(Orientation::Horizontal);
  auto gitter = FrameworkElement::Neu<Grid>();
  gitter->SetVerticalAlignment(VerticalAlignment::Center);

  auto pille = k.Teil(u"PART_Pille", FrameworkElement::Neu<Border>());
  pille->SetWidth(40);
  pille->SetHeight(20);
  pille->SetCornerRadius(CornerRadius{10, 10, 10, 10});
  pille->SetBorderThickness(Thickness{1, 1, 1, 1});
  pille->SetVerticalAlignment(VerticalAlignment::Center);
  // This binding and the next are opposites: when on, the pill is filled and has no border brush;
  // when off, it has a border brush and no fill.
  k.Binde<Pinsel>(
      pille.get(), Border::BackgroundProperty,
      [](Control& s) { return ToggleButton::IstAn(&s) ? TextElement::WirksamerVordergrund(&s) : Pinsel{}; }, Liste());
  k.Binde<Pinsel>(
      pille.get(), Border::BorderBrushProperty,
      [](Control& s) { return ToggleButton::IstAn(&s) ? Pinsel{} : AusOder(s); }, Liste());

  auto knopf = k.Teil(u"PART_Knopf", FrameworkElement::Neu<Border>());
  knopf->SetHorizontalAlignment(HorizontalAlignment::Left);
  knopf->SetVerticalAlignment(VerticalAlignment::Center);
  k.Binde<double>(knopf.get(), FrameworkElement::WidthProperty, &Knopfgroesse, {ButtonBase::IsPressedProperty});
  k.Binde<double>(knopf.get(), FrameworkElement::HeightProperty, &Knopfgroesse, {ButtonBase::IsPressedProperty});
  k.Binde<CornerRadius>(knopf.get(), Border::CornerRadiusProperty,
                        [](Control& s) {
                          // Half the size keeps the knob round in both states: 12 gives radius 6,
                          // 14 gives 7.
                          const double r = Knopfgroesse(s) / 2;
                          return CornerRadius{r, r, r, r};
                        },
                        {ButtonBase::IsPressedProperty});
  // The knob travels 20 units, from margin 4 to 24. At size 12 that leaves 40 − 24 − 12 = 4 on the
  // right, the same gap as on the left when off. Of the bindings here, this one alone carries a
  // transition.
  k.Binde<Thickness>(knopf.get(), FrameworkElement::MarginProperty,
                     [](Control& s) {
                       return ToggleButton::IstAn(&s) ? Thickness{24, 0, 0, 0} : Thickness{4, 0, 0, 0};
                     },
                     ToggleSwitch::Knopfweg(), {ToggleButton::IsCheckedProperty});
  k.Binde<Pinsel>(
      knopf.get(), Border::BackgroundProperty,
      [](Control& s) { return ToggleButton::IstAn(&s) ? ToggleSwitch::WeissPinsel() : AusOder(s); }, Liste());

  gitter->Children().Add(pille);
  gitter->Children().Add(knopf);

  auto inhalt = k.Teil(u"PART_Inhalt", FrameworkElement::Neu<ContentPresenter>());
  inhalt->SetMargin(Thickness{12, 0, 0, 0});
  inhalt->SetVerticalAlignment(VerticalAlignment::Center);
  k.Binde<Objekt>(inhalt.get(), ContentPresenter::ContentProperty,
                  [](Control& s) {
                    Objekt o;
                    if (const auto* t = dynamic_cast<const ToggleSwitch*>(&s))
                      o = ToggleButton::IstAn(t) ? t->OnContent() : t->OffContent();
                    // An empty on or off caption falls back to the control's Content, which is why
                    // ContentProperty is among the sources below.
                    if (o == Objekt{})
                      if (const auto* cc = dynamic_cast<const ContentControl*>(&s)) o = cc->Content();
                    return o;
                  },
                  {ToggleButton::IsCheckedProperty, ToggleSwitch::OnContentProperty, ToggleSwitch::OffContentProperty,
                   ContentControl::ContentProperty});

  reihe->Children().Add(gitter);
  reihe->Children().Add(inhalt);
  (void)c;
  return reihe;
}

}  // namespace

ToggleSwitch::ToggleSwitch() { Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Schalter); }

const Uebergang<Thickness>& ToggleSwitch::Knopfweg() {
  // The duration counts units of 100 ns: 1'670'000 of them make 167 ms.
  static const Uebergang<Thickness> weg(Zeitspanne{1'670'000}, &Interpolationen::Randmischung,
                                        &Beschleunigungen::KubischAus);
  return weg;
}

const Pinsel& ToggleSwitch::AusPinsel() {
  static const Pinsel p = std::make_shared<SolidColorBrush>(Color{0x9E, 0x60, 0x60, 0x60});
  return p;
}

const Pinsel& ToggleSwitch::WeissPinsel() {
  static const Pinsel p = std::make_shared<SolidColorBrush>(Color{0xFF, 0xFF, 0xFF, 0xFF});
  return p;
}

std::shared_ptr<ControlTemplate> ToggleSwitch::EigeneVorlage() {
  // All switches share one template object, created on first use.
  static const auto vorlage = std::make_shared<ControlTemplate>(&KlassenTyp(), &Baue);
  return vorlage;
}

}  // namespace varnek::ui
