#pragma once
// The header of a data-grid column: a button that shows the column's sort direction, set by the
// grid that owns it. This system builds no grid; the header exists for its theme template.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "ui/controls/base/ButtonBase.h"

namespace varnek::ui {

enum class ListSortDirection : std::uint8_t { Ascending = 0, Descending = 1 };
inline std::span<const std::string_view> Namen(ListSortDirection) {
  static constexpr std::string_view namen[] = {"Ascending", "Descending"};
  return namen;
}

class DataGridColumnHeader : public ButtonBase {
public:
  VARNEK_TYP(DataGridColumnHeader, ButtonBase)

private:
  static void RichtungRueckruf(VarnekObject& o, const std::optional<ListSortDirection>&,
                               const std::optional<ListSortDirection>&);

public:
  static inline const VarnekPropertyKey<std::optional<ListSortDirection>> SortDirectionPropertyKey =
      VarnekProperty<std::optional<ListSortDirection>>::RegisterReadOnly<DataGridColumnHeader>(
          "SortDirection", PropertyMetadata<std::optional<ListSortDirection>>(std::nullopt)
                               .MitPruefe([](const std::optional<ListSortDirection>& r) {
                                 return !r || static_cast<std::uint8_t>(*r) < 2;
                               })
                               .MitGeaendert(&RichtungRueckruf));
  static inline VarnekProperty<std::optional<ListSortDirection>>* const SortDirectionProperty =
      SortDirectionPropertyKey.Eigenschaft();

  DataGridColumnHeader();

  std::optional<ListSortDirection> SortDirection() const { return GetValue(SortDirectionProperty); }
};

}  // namespace varnek::ui
