/*
 * Derives the grid's shape from the three properties and the children, then sizes and places the
 * children by it. Measure and arrange each call Berechne afresh, so both follow the same rules
 * without a cached shape. The only state kept between layouts is gemeldet_, which holds back
 * repeated reports of a grid over the limit.
 */
#include "ui/controls/base/UniformGrid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "basis/Fehler.h"
#include "ui/controls/base/Saettigung.h"
#include "ui/core/Anwendung.h"

namespace varnek::ui {

using Saettigung::Produkt;

UniformGrid::Zellen UniformGrid::Berechne() const {
  std::int64_t zeilen = Rows(), spalten = Columns();
  // With Columns at 0 this yields 0, so FirstColumn counts only when Columns is set and larger.
  std::int64_t erste = FirstColumn() < spalten ? FirstColumn() : 0;
  if (zeilen == 0 || spalten == 0) {
    std::int64_t n = 0;
    VisualStand stand = NimmKinderStand();
    for (std::int32_t i = 0; i < stand.Anzahl; ++i)
      if (auto* k = dynamic_cast<UIElement*>(stand.Item(i)); k && k->Visibility() != ui::Visibility::Collapsed) ++n;
    // At least one cell, so that neither count becomes 0 and the divisions in measure and arrange
    // stay defined.
    n = std::max<std::int64_t>(n, 1);
    if (zeilen != 0) {
      // Rounds up: 7 children in 2 rows need (7 + 1) / 2 = 4 columns.
      spalten = (n + zeilen - 1) / zeilen;
    } else if (spalten != 0) {
      // The skipped cells count too: 7 children, first column 2 and 3 columns give (7 + 2 + 2) / 3
      // = 3 rows.
      zeilen = (n + erste + spalten - 1) / spalten;
    } else {
      // The smallest square that holds n: for 7 the root is cut to 2, 4 is too few, so 3 × 3.
      auto wurzel = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
      if (wurzel * wurzel < n) ++wurzel;
      zeilen = spalten = wurzel;
    }
  }
  Zellen z;
  z.UeberGrenze = zeilen * spalten > HoechstZellen;
  if (zeilen * spalten > HoechstZellen) {
    // Columns are kept and rows give way: 100000 × 100000 becomes 1000000 / 100000 = 10 rows.
    zeilen = std::max<std::int64_t>(1, HoechstZellen / std::min(spalten, HoechstZellen));
    spalten = std::min(spalten, HoechstZellen);
  }
  z.Zeilen = static_cast<std::int32_t>(zeilen);
  z.Spalten = static_cast<std::int32_t>(spalten);
  z.ErsteSpalte = erste < spalten ? static_cast<std::int32_t>(erste) : 0;
  return z;
}

Size UniformGrid::MeasureOverride(Size verfuegbar) {
  const Zellen z = Berechne();
  const Size zelle{verfuegbar.Width / z.Spalten, verfuegbar.Height / z.Zeilen};
  double breit = 0, hoch = 0;
  VisualStand stand = NimmKinderStand();
  for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
    auto* kind = dynamic_cast<UIElement*>(stand.Item(i));
    if (!kind) continue;
    kind->Measure(zelle);
    // The largest child in each direction sets the size of all cells.
    breit = std::max(breit, kind->GemesseneGroesse().Width);
    hoch = std::max(hoch, kind->GemesseneGroesse().Height);
  }
  return {Produkt(breit, z.Spalten), Produkt(hoch, z.Zeilen)};
}

Size UniformGrid::ArrangeOverride(Size endgroesse) {
  const Zellen z = Berechne();
  const double zw = endgroesse.Width / z.Spalten, zh = endgroesse.Height / z.Zeilen;
  std::int64_t index = z.ErsteSpalte;
  {
    VisualStand stand = NimmKinderStand();
    for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
      auto* kind = dynamic_cast<UIElement*>(stand.Item(i));
      if (!kind) continue;
      if (kind->Visibility() == ui::Visibility::Collapsed) {
        // A collapsed child gets an empty rectangle and does not advance the index, so it leaves
        // no gap.
        kind->Arrange({0, 0, 0, 0});
        continue;
      }
      const auto spalte = static_cast<double>(index % z.Spalten), zeile = static_cast<double>(index / z.Spalten);
      kind->Arrange({Produkt(zw, spalte), Produkt(zh, zeile), zw, zh});
      ++index;
    }
  }
  if (!z.UeberGrenze) {
    // A layout within the limit ends the episode, and the next excess is reported again.
    gemeldet_ = false;
  } else if (!gemeldet_) {
    gemeldet_ = true;
    const basis::OperationFehler fehler("Das Raster hätte mehr als " + std::to_string(HoechstZellen) +
                                        " Zellen (Rows × Columns); die Zeilen werden begrenzt.");
    Anwendung::Melde(std::make_exception_ptr(fehler));
  }
  return endgroesse;
}

}  // namespace varnek::ui
