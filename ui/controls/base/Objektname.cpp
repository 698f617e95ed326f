/*
 * Asks the object for a text first and an element second, and hands either to
 * Listenhilfe::Kopfname for the name.
 */
#include "ui/controls/base/Objektname.h"

#include <string_view>

#include "ui/accessibility/daten/Listenhilfe.h"

namespace varnek::ui {

std::u16string Objektname(const Objekt& objekt) {
  if (const std::u16string* text = objekt.Text()) return Listenhilfe::Kopfname(std::u16string_view(*text));
  if (UIElement* element = objekt.Element()) return Listenhilfe::Kopfname(element);
  return u"";
}

}  // namespace varnek::ui
