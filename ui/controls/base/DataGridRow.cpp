#include "ui/controls/base/DataGridRow.h"

#include <mutex>

namespace varnek::ui {

void DataGridRow::AuswahlRueckruf(VarnekObject& o, const bool&, const bool&) {
  // The row has no cell panel of its own here: it redraws itself.
  static_cast<Visual&>(o).InvalidateVisual();
}

DataGridRow::DataGridRow() {
  static std::once_flag einmal;
  std::call_once(einmal, [] {
    UIElement::FocusableProperty->OverrideMetadata(&KlassenTyp(), false);
    UIElement::IsTabStopProperty->OverrideMetadata(&KlassenTyp(), false);
  });
}

}  // namespace varnek::ui
