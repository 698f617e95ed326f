/*
 * Changes the sizes of row and column definitions and adds definitions to a grid's list. Each
 * setter first passes the owner's access check, then drops equal values, stores the new one and
 * has the owner measure again. A definition without an owner just keeps the value for the measure
 * pass that follows its adding.
 */
#include "ui/controls/base/DefinitionBase.h"

#include <string>

#include "basis/Fehler.h"
#include "ui/controls/base/DefinitionCollection.h"
#include "ui/controls/base/Grid.h"
#include "ui/core/Wertgleichheit.h"

namespace varnek::ui {

void DefinitionBase::Setze(const GridLength& laenge) {
  if (besitzer_) besitzer_->PruefeZugriff();
  if (laenge == laenge_) return;
  laenge_ = laenge;
  if (besitzer_) besitzer_->InvalidateMeasure();
}

void DefinitionBase::Lehne(double wert, const char* eigenschaft) const {
  throw basis::ArgumentFehler("Der Wert „" + WertText(wert) + "“ ist für " + art_ + "." + eigenschaft + " ungültig.",
                              "wert");
}

void DefinitionBase::SetzeMinimum(double wert) {
  if (besitzer_) besitzer_->PruefeZugriff();
  // The kind's first letter picks the property named in the error: "RowDefinition" gives
  // MinHeight, "ColumnDefinition" MinWidth.
  if (!FrameworkElement::IstMindestmass(wert)) Lehne(wert, art_[0] == 'R' ? "MinHeight" : "MinWidth");
  if (wert == min_) return;
  min_ = wert;
  Aendere();
}

void DefinitionBase::SetzeMaximum(double wert) {
  if (besitzer_) besitzer_->PruefeZugriff();
  if (!FrameworkElement::IstHoechstmass(wert)) Lehne(wert, art_[0] == 'R' ? "MaxHeight" : "MaxWidth");
  if (wert == max_) return;
  max_ = wert;
  Aendere();
}

void DefinitionBase::Aendere() {
  if (besitzer_) besitzer_->InvalidateMeasure();
}

void DefinitionListe::FuegeHinzu(std::shared_ptr<DefinitionBase> definition) {
  if (!definition) throw basis::ArgumentNullFehler("definition");
  grid_.PruefeZugriff();
  if (definition->besitzer_)
    throw basis::OperationFehler("Die Definition gehört schon zu einem Grid; zuerst dort entfernen.");
  // The owner is set after the push, so a failed allocation leaves the definition free for another
  // try.
  liste_.push_back(definition);
  definition->besitzer_ = &grid_;
  // Iterators already running see the new count and stop.
  ++stand_;
  grid_.InvalidateMeasure();
}

DefinitionBase& DefinitionListe::An(std::int32_t index) const {
  if (index < 0 || index >= Count()) throw basis::BereichFehler("index");
  return *liste_[static_cast<std::size_t>(index)];
}

void DefinitionListe::PruefeStand(std::uint64_t stand) const {
  if (stand != stand_)
    throw basis::OperationFehler("Die Liste wurde während der Aufzählung geändert; die Aufzählung endet.");
}

}  // namespace varnek::ui
