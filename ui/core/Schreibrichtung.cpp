#include "ui/core/Schreibrichtung.h"

#include "basis/Fehler.h"
#include "ui/core/FrameworkElement.h"

namespace varnek::ui {

Key Schreibrichtung::Waagrecht(const UIElement* element, Key key) {
  if (!element) throw basis::ArgumentNullFehler("element");
  const auto* fe = dynamic_cast<const FrameworkElement*>(element);
  if (!fe || fe->FlowDirection() != FlowDirection::RightToLeft) return key;
  if (key == Key::Left) return Key::Right;
  if (key == Key::Right) return Key::Left;
  return key;
}

}  // namespace varnek::ui
