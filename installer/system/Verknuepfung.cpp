/*
 * Renders a shortcut description as text through basis::Textform, with the target first and the
 * four optional fields after it in declaration order.
 */
#include "installer/system/Verknuepfung.h"

#include "basis/Textform.h"

namespace varnek::fristwerk::installer {

std::string Verknuepfung::Text() const {
  return basis::Textform("Verknuepfung")
      .Feld("Ziel", Ziel)
      .Feld("Argumente", Argumente)
      .Feld("Arbeitsordner", Arbeitsordner)
      .Feld("Symbol", Symbol)
      .Feld("Beschreibung", Beschreibung)
      .Ende();
}

}  // namespace varnek::fristwerk::installer
