/*
 * Builds the pickers' popup, anchored to the templated control, and answers focus questions by
 * walking up the visual tree.
 */
#include "ui/controls/editing/Datumsklappe.h"

#include "ui/controls/base/Control.h"

namespace varnek::ui {

std::shared_ptr<Popup> Datumsklappe::Baue(VorlagenKontext& k, std::shared_ptr<Border> flaeche) {
  if (!flaeche) flaeche = FrameworkElement::Neu<Border>();
  auto popup = FrameworkElement::Neu<Popup>(flaeche);
  popup->SetValue(Popup::PlacementProperty, PlacementMode::Bottom, Vorrang::Lokal);
  popup->SetValue(Popup::PlacementTargetProperty, static_cast<UIElement*>(&k.Besitzer()), Vorrang::Lokal);
  return popup;
}

bool Datumsklappe::Innerhalb(const UIElement* element, const UIElement* teil) noexcept {
  if (!teil) return false;
  // The walk starts at the element itself, so a part contains itself; a null element yields false.
  for (const Visual* v = element; v; v = v->VisualParent())
    if (v == teil) return true;
  return false;
}

}  // namespace varnek::ui
