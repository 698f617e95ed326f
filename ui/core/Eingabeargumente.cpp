#include "ui/core/Eingabeargumente.h"

#include <cmath>

#include "basis/Fehler.h"
#include "ui/core/Visual.h"

namespace varnek::ui {

Point PointerEventArgs::PositionIn(const Visual* element) const {
  if (!element) throw basis::ArgumentNullFehler("element");
  Matrix umkehr;
  if (!element->LokalZuWurzel().TryInvert(umkehr)) return {NAN, NAN};
  return umkehr.Transform(position_);
}

}  // namespace varnek::ui
