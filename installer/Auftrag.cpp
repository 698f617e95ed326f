/*
 * Turns a parsed job and its kind into readable text, field by field.
 */
#include "installer/Auftrag.h"

#include "basis/Textform.h"

namespace varnek::fristwerk::installer {

std::string Text(Art art) {
  switch (art) {
    case Art::Fenster: return "Fenster";
    case Art::Entfernen: return "Entfernen";
    case Art::StillInstallieren: return "StillInstallieren";
    case Art::StillEntfernen: return "StillEntfernen";
    case Art::Falsch: return "Falsch";
  }
  // Reached only by a number outside the enumeration: a cast 7 gives "7". With no default case
  // above, compilers can warn when a new kind has no name here.
  return std::to_string(static_cast<std::int32_t>(art));
}

std::string Auftrag::Text() const {
  return basis::Textform("Auftrag")
      .Feld("Art", Art)
      .Feld("WahlDatei", WahlDatei)
      .Feld("Paket", Paket)
      .Feld("Programmordner", Programmordner)
      .Feld("Briefe", Briefe)
      .Feld("Port", Port)
      .Feld("OhneAutostart", OhneAutostart)
      .Feld("Alles", Alles)
      .Feld("Quelle", Quelle)
      .Ende();
}

}  // namespace varnek::fristwerk::installer
