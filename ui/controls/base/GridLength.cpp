/*
 * Turns away NaN and the infinities by isfinite and negatives by the comparison, quoting the
 * number as WertText writes it.
 */
#include "ui/controls/base/GridLength.h"

#include <cmath>

#include "basis/Fehler.h"
#include "ui/core/Wertgleichheit.h"

namespace varnek::ui {

double GridLength::Pruefe(double zahl, const char* parameter) {
  if (std::isfinite(zahl) && zahl >= 0) return zahl;
  throw basis::ArgumentFehler("Der Wert " + WertText(zahl) + " ist keine gültige Länge (endlich, ≥ 0).", parameter);
}

}  // namespace varnek::ui
