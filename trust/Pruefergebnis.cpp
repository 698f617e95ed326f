/*
 * Builds refused results and writes results and their levels as text. A result starts out as
 * Ungueltig by its field defaults, so a check has to raise the level explicitly.
 */
#include "trust/Pruefergebnis.h"

#include "basis/Textform.h"
#include "trust/Zeitstempel.h"

namespace varnek::trust {

std::string Text(Pruefstufe stufe) {
  switch (stufe) {
    case Pruefstufe::Gueltig: return "Gueltig";
    case Pruefstufe::SperreNichtPruefbar: return "SperreNichtPruefbar";
    case Pruefstufe::Ungueltig: return "Ungueltig";
    case Pruefstufe::Unsigniert: return "Unsigniert";
  }
  // Reached by a number outside the enumeration: a level cast from 7 prints as "7".
  return std::to_string(static_cast<std::int32_t>(stufe));
}

Pruefergebnis Pruefergebnis::Ungueltig(std::string grund) {
  // Publisher, fingerprint, time and entries stay empty, so a refusal carries nothing but its
  // reason.
  Pruefergebnis e;
  e.Stufe = Pruefstufe::Ungueltig;
  e.Grund = std::move(grund);
  return e;
}

std::string Pruefergebnis::Text() const {
  std::optional<std::string> signiert;
  if (Signiert) signiert = ZeitText(*Signiert);
  return basis::Textform("Pruefergebnis")
      .Feld("Stufe", Stufe)
      .Feld("Grund", Grund)
      .Feld("Herausgeber", Herausgeber)
      .Feld("Fingerabdruck", Fingerabdruck)
      .Feld("Signiert", signiert)
      .Feld("Eintraege", Eintraege)
      .Feld("Vertrauenswuerdig", Vertrauenswuerdig())
      .Ende();
}

}  // namespace varnek::trust
