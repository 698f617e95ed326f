/*
 * Keeps the range check outside the template, so one function serves every Uebergang<T>; both 0
 * and the longest duration pass.
 */
#include "ui/controls/base/Uebergang.h"

#include <string>

#include "ui/graphics/BitmapSource.h"

namespace varnek::ui {

void uebergang_detail::PruefeDauer(Zeitspanne dauer) {
  const Zeitspanne hoechste = Uebergang<double>::Hoechstdauer;
  if (dauer < Zeitspanne{0} || dauer > hoechste)
    throw basis::BereichFehler("Die Dauer muss zwischen 0 und " + ZeitspanneText(hoechste) + " liegen.", "dauer",
                               ZeitspanneText(dauer));
}

}  // namespace varnek::ui
