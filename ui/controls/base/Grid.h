/*
 * Keeps the cell values as attached properties on the children, the track definitions in two
 * collections and the computed sizes in two Achse objects. A change to a cell value runs
 * ZelleGeaendert, which asks the parent Grid for a new measure. Layout turns the stored values
 * into a Zellort, so a value beyond the tracks stays stored as set and is cut only when the cell
 * is worked out.
 */
#pragma once
// Lays its children out in rows and columns that are fixed, follow their content or share
// the rest by weight, with spans over several tracks.
#include <cstdint>

#include "ui/controls/base/Achse.h"
#include "ui/controls/base/DefinitionCollection.h"
#include "ui/controls/base/Panel.h"

namespace varnek::ui {

class Grid : public Panel {
public:
  VARNEK_TYP(Grid, Panel)

private:
  // Stands before the properties because their initialisers take its address; one callback serves
  // all four.
  static void ZelleGeaendert(VarnekObject& o, const std::int32_t&, const std::int32_t&);

public:
  // Negative values are refused on setting, while a row beyond the last one is accepted and cut by
  // Zelle.
  static inline VarnekProperty<std::int32_t>* const RowProperty = VarnekProperty<std::int32_t>::RegisterAttached<Grid>(
      "Row", PropertyMetadata<std::int32_t>(0)
                 .MitPruefe([](const std::int32_t& v) { return v >= 0; })
                 .MitGeaendert(&ZelleGeaendert));
  static inline VarnekProperty<std::int32_t>* const ColumnProperty =
      VarnekProperty<std::int32_t>::RegisterAttached<Grid>("Column",
                                                           PropertyMetadata<std::int32_t>(0)
                                                               .MitPruefe([](const std::int32_t& v) { return v >= 0; })
                                                               .MitGeaendert(&ZelleGeaendert));
  // A span covers at least its own track, so 0 is refused.
  static inline VarnekProperty<std::int32_t>* const RowSpanProperty =
      VarnekProperty<std::int32_t>::RegisterAttached<Grid>("RowSpan",
                                                           PropertyMetadata<std::int32_t>(1)
                                                               .MitPruefe([](const std::int32_t& v) { return v >= 1; })
                                                               .MitGeaendert(&ZelleGeaendert));
  static inline VarnekProperty<std::int32_t>* const ColumnSpanProperty =
      VarnekProperty<std::int32_t>::RegisterAttached<Grid>("ColumnSpan",
                                                           PropertyMetadata<std::int32_t>(1)
                                                               .MitPruefe([](const std::int32_t& v) { return v >= 1; })
                                                               .MitGeaendert(&ZelleGeaendert));

  // First track and number of tracks on each axis; as filled by Zelle, the two together never pass
  // the track count.
  struct Zellort {
    std::int32_t Spalte, Spalten, Zeile, Zeilen;
  };

  Grid() = default;

  DefinitionCollection<RowDefinition>& RowDefinitions() noexcept { return zeilenDef_; }
  DefinitionCollection<ColumnDefinition>& ColumnDefinitions() noexcept { return spaltenDef_; }

  // Throws ArgumentNullFehler on a null element, as the four setters do through Schreibe.
  static std::int32_t Lies(const UIElement* element, const VarnekProperty<std::int32_t>* eigenschaft);
  static void SetRow(UIElement* element, std::int32_t v) { Schreibe(element, RowProperty, v); }
  static void SetColumn(UIElement* element, std::int32_t v) { Schreibe(element, ColumnProperty, v); }
  static void SetRowSpan(UIElement* element, std::int32_t v) { Schreibe(element, RowSpanProperty, v); }
  static void SetColumnSpan(UIElement* element, std::int32_t v) { Schreibe(element, ColumnSpanProperty, v); }

  // The cell of a child, its indices and spans cut to the tracks of the last pass.
  Zellort Zelle(const UIElement& kind) const;
  // The tracks hold results only once a measure pass has run.
  const Achse& Spalten() const noexcept { return spalten_; }
  const Achse& Zeilen() const noexcept { return zeilen_; }

protected:
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override;

private:
  static void Schreibe(UIElement* element, VarnekProperty<std::int32_t>* eigenschaft, std::int32_t wert);

  // Both collections are created with this grid as owner; a definition that sits in one grid is
  // refused by another.
  DefinitionCollection<RowDefinition> zeilenDef_{*this};
  DefinitionCollection<ColumnDefinition> spaltenDef_{*this};
  Achse spalten_, zeilen_;
};

}  // namespace varnek::ui
