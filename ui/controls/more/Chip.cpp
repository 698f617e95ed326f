#include "ui/controls/more/Chip.h"

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/Symbole.h"
#include "ui/controls/more/Schliessknopf.h"

namespace varnek::ui {

RoutedEventVon<RoutedEventArgs>* const Chip::CloseIconClickEvent =
    EventManager::Register<RoutedEventArgs, Chip>("CloseIconClick", RoutingStrategy::Bubble);

Chip::Chip() {
  static const bool handler = [] {
    EventManager::RegisterClassHandler<KeyEventArgs>(&KlassenTyp(), UIElement::KeyDownEvent, &TasteGedrueckt);
    return true;
  }();
  (void)handler;
}

void Chip::AktualisiereHaken() {
  SetValue(HakenSichtbarPropertyKey, IsCheckable() && IsCheckedIconVisible() && IsChecked() == true);
}

void Chip::OnToggle() {
  if (IsCheckable()) ToggleButton::OnToggle();
}

void Chip::MeldeSchliessen() {
  RoutedEventArgs e(CloseIconClickEvent);
  RaiseEvent(e);
}

void Chip::TasteGedrueckt(UIElement& s, KeyEventArgs& e) {
  auto& c = static_cast<Chip&>(s);
  if (e.Handled() || !c.IsCloseIconVisible() || !c.IsEnabled()) return;
  if (e.Key() != Key::Delete && e.Key() != Key::Back) return;
  e.SetHandled(true);
  c.MeldeSchliessen();
}

std::shared_ptr<FrameworkElement> Chip::Baue(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto symbol = k->Teil(u"PART_Symbol", FrameworkElement::Neu<PathIcon>());
  symbol->SetWidth(14);
  symbol->SetHeight(14);
  symbol->SetMargin(Thickness{0, 0, 6, 0});
  symbol->SetVerticalAlignment(VerticalAlignment::Center);
  DockPanel::SetDock(symbol.get(), Dock::Left);
  k->Binde<PathIcon::Geometrie>(symbol.get(), PathIcon::DataProperty,
                                [](Control& c) {
                                  auto& chip = static_cast<Chip&>(c);
                                  return chip.HakenSichtbar() ? Symbole::Haken() : chip.Icon();
                                },
                                {HakenSichtbarProperty, IconProperty});
  k->Binde<ui::Visibility>(symbol.get(), UIElement::VisibilityProperty,
                           [](Control& c) {
                             auto& chip = static_cast<Chip&>(c);
                             return chip.HakenSichtbar() || chip.Icon() ? Visibility::Visible : Visibility::Collapsed;
                           },
                           {HakenSichtbarProperty, IconProperty});

  auto knopf = k->Teil(u"PART_Schliessknopf", FrameworkElement::Neu<Schliessknopf>());
  knopf->SetMargin(Thickness{4, 0, -4, 0});
  DockPanel::SetDock(knopf.get(), Dock::Right);
  k->Binde<ui::Visibility>(knopf.get(), UIElement::VisibilityProperty,
                           [](Control& c) {
                             return static_cast<Chip&>(c).IsCloseIconVisible() ? Visibility::Visible
                                                                               : Visibility::Collapsed;
                           },
                           {IsCloseIconVisibleProperty});
  knopf->AddHandler(ButtonBase::ClickEvent,
                    RoutedEventHandler<RoutedEventArgs>::Neu([](UIElement& s, RoutedEventArgs& e) {
                      e.SetHandled(true);
                      if (Chip* chip = static_cast<Schliessknopf&>(s).Besitzer()) chip->MeldeSchliessen();
                    }));

  auto inhalt = k->Teil(u"PART_Inhalt", std::make_shared<ContentPresenter>());
  k->Binde(inhalt.get(), ContentPresenter::ContentProperty, ContentControl::ContentProperty);
  k->Binde(inhalt.get(), ContentPresenter::ContentTemplateProperty, ContentControl::ContentTemplateProperty);
  k->Binde(inhalt.get(), ContentPresenter::ContentTemplateSelectorProperty,
           ContentControl::ContentTemplateSelectorProperty);
  k->Binde(inhalt.get(), ContentPresenter::ContentStringFormatProperty, ContentControl::ContentStringFormatProperty);

  auto dock = FrameworkElement::Neu<DockPanel>();
  dock->SetVerticalAlignment(VerticalAlignment::Center);
  dock->FuegeHinzu(symbol);
  dock->FuegeHinzu(knopf);
  dock->FuegeHinzu(inhalt);

  auto rand = FrameworkElement::Neu<Border>();
  k->Binde(rand.get(), Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k->Binde(rand.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  k->Binde(rand.get(), Border::PaddingProperty, Control::PaddingProperty);
  rand->SetChild(dock);
  return rand;
}

std::shared_ptr<ControlTemplate> Chip::StandardVorlage() const {
  static const std::shared_ptr<ControlTemplate> vorlage = ControlTemplate::Fuer<Chip>(
      [](Chip&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Baue(&k); });
  return vorlage;
}

}  // namespace varnek::ui
