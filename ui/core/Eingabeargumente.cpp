#include "ui/core/Eingabeargumente.h"

#include <cmath>

#include "basis/Fehler.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/Visual.h"

namespace varnek::ui {

Point PointerEventArgs::PositionIn(const Visual* element) const {
  if (!element) throw basis::ArgumentNullFehler("element");
  Matrix umkehr;
  if (!element->LokalZuWurzel().TryInvert(umkehr)) return {NAN, NAN};
  return umkehr.Transform(position_);
}

void PointerEventArgs::Uebernimm(const EingabeEreignis& e) {
  zeigerId_ = e.ZeigerId;
  zeigerArt_ = e.ZeigerArt;
  position_ = e.Position;
  tasten_ = e.Tasten;
  geaendert_ = e.GeaenderteTaste;
  druck_ = e.Druck;
  modifikatoren_ = e.Modifikatoren;
  zeit_ = e.Zeit;
}

}  // namespace varnek::ui
