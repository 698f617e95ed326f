/*
 * Each click raised inside the control reaches Geklickt, which compares its source with the main
 * part cached by OnApplyTemplate and flips the state for that part alone.
 */
#include "ui/controls/base/ToggleSplitButton.h"

namespace varnek::ui {

ToggleSplitButton::ToggleSplitButton() {
  // The handler belongs to the class, so the static runs the registration for the first instance
  // only; a repeat would toggle twice per click.
  static const bool einmal = [] {
    EventManager::RegisterClassHandler<RoutedEventArgs>(&KlassenTyp(), ButtonBase::ClickEvent, &Geklickt);
    return true;
  }();
  (void)einmal;
}

void ToggleSplitButton::ZustandRueckruf(VarnekObject& o, const bool&, const bool&) {
  auto& knopf = static_cast<ToggleSplitButton&>(o);
  knopf.geaendert_.Ausloesen(knopf, LeereArgs{});
}

void ToggleSplitButton::OnApplyTemplate() {
  SplitButton::OnApplyTemplate();
  hauptteil_ = GetTemplateChild<ButtonBase>(u"PART_PrimaryButton", false);
}

void ToggleSplitButton::Geklickt(UIElement& s, RoutedEventArgs& e) {
  auto& knopf = static_cast<ToggleSplitButton&>(s);
  if (knopf.hauptteil_ && e.Source() == knopf.hauptteil_.get()) knopf.Umschalten();
}

}  // namespace varnek::ui
