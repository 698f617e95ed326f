/*
 * Declares the panel with its three counts, where 0 in Rows or Columns means that Berechne derives
 * that count. A change to any of them runs ZahlGeaendert, which requests a new measure.
 */
#pragma once
// Puts its children into equal cells, row by row; at most a million cells are laid out.
#include <cstdint>

#include "ui/controls/base/Panel.h"

namespace varnek::ui {

class UniformGrid : public Panel {
public:
  VARNEK_TYP(UniformGrid, Panel)
  static constexpr std::int64_t HoechstZellen = 1000000;

private:
  static void ZahlGeaendert(VarnekObject& o, const std::int32_t&, const std::int32_t&) {
    auto& g = static_cast<UniformGrid&>(o);
    // A new count starts a new episode, so an excess under the new values is reported even if the
    // old one already was.
    g.gemeldet_ = false;
    g.InvalidateMeasure();
  }

public:
  // Both ends are allowed. Two counts at the top multiply to 10,000,000,000, which is beyond 32
  // bits, so Berechne works in 64.
  static bool IstZahl(const std::int32_t& v) { return v >= 0 && v <= 100000; }

  static inline VarnekProperty<std::int32_t>* const RowsProperty = VarnekProperty<std::int32_t>::Register<UniformGrid>(
      "Rows", PropertyMetadata<std::int32_t>(0).MitPruefe(&IstZahl).MitGeaendert(&ZahlGeaendert));
  static inline VarnekProperty<std::int32_t>* const ColumnsProperty =
      VarnekProperty<std::int32_t>::Register<UniformGrid>(
          "Columns", PropertyMetadata<std::int32_t>(0).MitPruefe(&IstZahl).MitGeaendert(&ZahlGeaendert));
  // There is no upper bound here; Berechne treats a value that is not below the column count as 0.
  static inline VarnekProperty<std::int32_t>* const FirstColumnProperty =
      VarnekProperty<std::int32_t>::Register<UniformGrid>("FirstColumn",
                                                          PropertyMetadata<std::int32_t>(0)
                                                              .MitPruefe([](const std::int32_t& v) { return v >= 0; })
                                                              .MitGeaendert(&ZahlGeaendert));

  // The shape after cutting: both counts are at least 1 and ErsteSpalte is below Spalten.
  // UeberGrenze tells that the requested shape exceeded HoechstZellen.
  struct Zellen {
    std::int32_t Zeilen = 1;
    std::int32_t Spalten = 1;
    std::int32_t ErsteSpalte = 0;
    bool UeberGrenze = false;
  };

  std::int32_t Rows() const { return GetValue(RowsProperty); }
  void SetRows(std::int32_t v) { SetValue(RowsProperty, v); }
  std::int32_t Columns() const { return GetValue(ColumnsProperty); }
  void SetColumns(std::int32_t v) { SetValue(ColumnsProperty, v); }
  std::int32_t FirstColumn() const { return GetValue(FirstColumnProperty); }
  void SetFirstColumn(std::int32_t v) { SetValue(FirstColumnProperty, v); }

  Zellen Berechne() const;
  bool GrenzeGemeldet() const noexcept { return gemeldet_; }

protected:
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override;

private:
  bool gemeldet_ = false;
};

}  // namespace varnek::ui
