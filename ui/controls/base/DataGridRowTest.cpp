// The data-grid row: read-only selection and alternation written through their keys, rows out
// of the focus order, a selection change redraws the row; the grid is a bare control type.
#include "ui/controls/base/DataGridRow.h"

#include <gtest/gtest.h>

#include "basis/Fehler.h"
#include "ui/controls/base/DataGrid.h"

namespace varnek::ui {
namespace {

TEST(DataGridRow, NurLesbarUndAusserhalbDerFokusfolge) {
  auto z = FrameworkElement::Neu<DataGridRow>();
  EXPECT_FALSE(z->IsSelected());
  EXPECT_EQ(z->AlternationIndex(), 0);
  EXPECT_FALSE(z->Focusable());
  EXPECT_FALSE(z->IsTabStop());
  EXPECT_THROW(z->SetValue(DataGridRow::IsSelectedProperty, true), basis::OperationFehler);
  EXPECT_THROW(z->SetValue(DataGridRow::AlternationIndexProperty, 1), basis::OperationFehler);
  z->SetValue(DataGridRow::IsSelectedPropertyKey, true);
  z->SetValue(DataGridRow::AlternationIndexPropertyKey, 3);
  EXPECT_TRUE(z->IsSelected());
  EXPECT_EQ(z->AlternationIndex(), 3);
  // Other controls keep their own defaults.
  auto g = FrameworkElement::Neu<DataGrid>();
  EXPECT_TRUE(g->Focusable());
  EXPECT_TRUE(g->ObjektTyp().IstOderErbtVon(Control::KlassenTyp()));
}

TEST(DataGridRow, AuswahlZeichnetNeu) {
  auto z = FrameworkElement::Neu<DataGridRow>();
  z->Measure({100, 20});
  z->Arrange({0, 0, 100, 20});
  const auto vorher = z->EigeneZeichnung(false);
  EXPECT_EQ(z->EigeneZeichnung(false), vorher);
  z->SetValue(DataGridRow::AlternationIndexPropertyKey, 1);
  EXPECT_EQ(z->EigeneZeichnung(false), vorher);
  z->SetValue(DataGridRow::IsSelectedPropertyKey, true);
  EXPECT_NE(z->EigeneZeichnung(false), vorher);
}

}  // namespace
}  // namespace varnek::ui
