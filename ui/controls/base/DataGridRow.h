#pragma once
// A row of a data grid: whether it is selected and its place in the alternation, both set by
// the grid that owns it. This system builds no grid; the row exists for its theme style.
#include <cstdint>

#include "ui/controls/base/Control.h"

namespace varnek::ui {

class DataGridRow : public Control {
public:
  VARNEK_TYP(DataGridRow, Control)

private:
  static void AuswahlRueckruf(VarnekObject& o, const bool&, const bool&);

public:
  static inline const VarnekPropertyKey<bool> IsSelectedPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<DataGridRow>("IsSelected",
                                                          PropertyMetadata<bool>(false).MitGeaendert(&AuswahlRueckruf));
  static inline VarnekProperty<bool>* const IsSelectedProperty = IsSelectedPropertyKey.Eigenschaft();
  static inline const VarnekPropertyKey<std::int32_t> AlternationIndexPropertyKey =
      VarnekProperty<std::int32_t>::RegisterReadOnly<DataGridRow>("AlternationIndex",
                                                                  PropertyMetadata<std::int32_t>(0));
  static inline VarnekProperty<std::int32_t>* const AlternationIndexProperty =
      AlternationIndexPropertyKey.Eigenschaft();

  DataGridRow();

  bool IsSelected() const { return GetValue(IsSelectedProperty); }
  std::int32_t AlternationIndex() const { return GetValue(AlternationIndexProperty); }
};

}  // namespace varnek::ui
