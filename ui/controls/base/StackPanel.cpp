/*
 * Measures the children with unlimited room along the stacking direction, then places them one
 * behind the other at the lengths they asked for. The arrange pass reads the sizes that the
 * measure pass left in each child, so measuring must come first. Both passes skip entries that are
 * not UIElement, and a collapsed child takes neither length nor gap.
 */
#include "ui/controls/base/StackPanel.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/base/Saettigung.h"

namespace varnek::ui {

Size StackPanel::MeasureOverride(Size verfuegbar) {
  const bool waagrecht = Orientation() == ui::Orientation::Horizontal;
  const Size vorgabe = waagrecht ? Size{INFINITY, verfuegbar.Height} : Size{verfuegbar.Width, INFINITY};
  double laenge = 0, quer = 0;
  // Counts the visible children, since n of them have n - 1 gaps: lengths 20, 5 and 7 with a
  // spacing of 4 give 32 + 2 * 4 = 40.
  std::int64_t gezaehlt = 0;
  VisualStand stand = NimmKinderStand();
  for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
    auto* kind = dynamic_cast<UIElement*>(stand.Item(i));
    if (!kind) continue;
    kind->Measure(vorgabe);
    if (kind->Visibility() == ui::Visibility::Collapsed) continue;
    ++gezaehlt;
    const Size& d = kind->GemesseneGroesse();
    laenge = Saettigung::Summe(laenge, waagrecht ? d.Width : d.Height);
    quer = std::max(quer, waagrecht ? d.Height : d.Width);
  }
  // Saturated, so that a huge gap or child asks for the most room instead of none.
  if (gezaehlt >= 2)
    laenge = Saettigung::Summe(laenge, Saettigung::Produkt(Spacing(), static_cast<double>(gezaehlt - 1)));
  return waagrecht ? Size{laenge, quer} : Size{quer, laenge};
}

Size StackPanel::ArrangeOverride(Size endgroesse) {
  const bool waagrecht = Orientation() == ui::Orientation::Horizontal;
  const double abstand = Spacing();
  double position = 0;
  VisualStand stand = NimmKinderStand();
  for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
    auto* kind = dynamic_cast<UIElement*>(stand.Item(i));
    if (!kind) continue;
    if (kind->Visibility() == ui::Visibility::Collapsed) {
      // An empty slot replaces the one the child had while it was visible.
      kind->Arrange({0, 0, 0, 0});
      continue;
    }
    const Size& d = kind->GemesseneGroesse();
    if (waagrecht) {
      kind->Arrange({position, 0, d.Width, endgroesse.Height});
      position = Saettigung::Summe(Saettigung::Summe(position, d.Width), abstand);
    } else {
      kind->Arrange({0, position, endgroesse.Width, d.Height});
      position = Saettigung::Summe(Saettigung::Summe(position, d.Height), abstand);
    }
  }
  return endgroesse;
}

}  // namespace varnek::ui
