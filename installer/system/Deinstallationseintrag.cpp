/*
 * Renders one entry as text through basis::Textform, chaining the fields in the order of their
 * declaration; a new field needs its own line here, while the defaulted operator== picks it up by
 * itself.
 */
#include "installer/system/Deinstallationseintrag.h"

#include "basis/Textform.h"

namespace varnek::fristwerk::installer {

std::string Deinstallationseintrag::Text() const {
  return basis::Textform("Deinstallationseintrag")
      .Feld("Schluessel", Schluessel)
      .Feld("Anzeigename", Anzeigename)
      .Feld("Symbol", Symbol)
      .Feld("Fassung", Fassung)
      .Feld("Deinstallieren", Deinstallieren)
      .Feld("Ort", Ort)
      .Feld("Aendern", Aendern)
      .Feld("Herausgeber", Herausgeber)
      .Ende();
}

}  // namespace varnek::fristwerk::installer
