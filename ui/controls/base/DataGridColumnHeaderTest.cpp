// The column header: a button out of the focus order whose read-only sort direction is written
// through its key, refuses values outside the two directions and redraws on a change.
#include "ui/controls/base/DataGridColumnHeader.h"

#include <gtest/gtest.h>

#include "basis/Fehler.h"

namespace varnek::ui {
namespace {

using Richtung = std::optional<ListSortDirection>;

TEST(DataGridColumnHeader, KnopfAusserhalbDerFokusfolge) {
  auto k = FrameworkElement::Neu<DataGridColumnHeader>();
  EXPECT_TRUE(k->ObjektTyp().IstOderErbtVon(ButtonBase::KlassenTyp()));
  EXPECT_FALSE(k->Focusable());
  EXPECT_FALSE(k->IsTabStop());
  EXPECT_EQ(k->SortDirection(), std::nullopt);
  EXPECT_THROW(k->SetValue(DataGridColumnHeader::SortDirectionProperty, Richtung(ListSortDirection::Ascending)),
               basis::OperationFehler);
}

TEST(DataGridColumnHeader, SortierzustaendeUndNeuzeichnen) {
  auto k = FrameworkElement::Neu<DataGridColumnHeader>();
  k->Measure({100, 20});
  k->Arrange({0, 0, 100, 20});
  struct Fall {
    Richtung Wert;
    bool Neu;
  } faelle[] = {
      {std::nullopt, false},
      {ListSortDirection::Ascending, true},
      {ListSortDirection::Ascending, false},
      {ListSortDirection::Descending, true},
      {std::nullopt, true},
  };
  for (const auto& f : faelle) {
    const auto vorher = k->EigeneZeichnung(false);
    k->SetValue(DataGridColumnHeader::SortDirectionPropertyKey, f.Wert);
    EXPECT_EQ(k->SortDirection(), f.Wert);
    EXPECT_EQ(k->EigeneZeichnung(false) != vorher, f.Neu);
  }
  // A third direction does not exist: refused, the value stays.
  k->SetValue(DataGridColumnHeader::SortDirectionPropertyKey, Richtung(ListSortDirection::Descending));
  EXPECT_THROW(k->SetValue(DataGridColumnHeader::SortDirectionPropertyKey, Richtung(static_cast<ListSortDirection>(2))),
               basis::ArgumentFehler);
  EXPECT_EQ(k->SortDirection(), Richtung(ListSortDirection::Descending));
}

}  // namespace
}  // namespace varnek::ui
