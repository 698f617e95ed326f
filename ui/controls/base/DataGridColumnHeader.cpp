/*
 * Hooks the header into the property system: a changed sort direction triggers a redraw, and the
 * first header built takes the class out of the focus order.
 */
#include "ui/controls/base/DataGridColumnHeader.h"

#include <mutex>

namespace varnek::ui {

void DataGridColumnHeader::RichtungRueckruf(VarnekObject& o, const std::optional<ListSortDirection>&,
                                            const std::optional<ListSortDirection>&) {
  static_cast<Visual&>(o).InvalidateVisual();
}

DataGridColumnHeader::DataGridColumnHeader() {
  static std::once_flag einmal;
  // The override belongs to the type, so a second header must not register it again.
  std::call_once(einmal, [] {
    UIElement::FocusableProperty->OverrideMetadata(&KlassenTyp(), false);
    UIElement::IsTabStopProperty->OverrideMetadata(&KlassenTyp(), false);
  });
}

}  // namespace varnek::ui
