/*
 * Estimates a local model's graphics memory from its base figure plus an amount per context token,
 * and words the requirement for the user.
 */
#include "installer/wahl/LokaleGrenzen.h"

#include <algorithm>

#include "basis/Fehler.h"

namespace varnek::fristwerk::installer {

std::int64_t LokaleGrenzen::JeToken(const ModellAngebot* modell) {
  if (!modell) throw basis::ArgumentNullFehler("modell");
  return modell->Id == "qwen3-14b" ? 163840 : 147456;
}

std::int64_t LokaleGrenzen::Grafikspeicher(const ModellAngebot* modell, std::int64_t kontext) {
  if (!modell) throw basis::ArgumentNullFehler("modell");
  if (kontext <= 0) throw basis::BereichFehler("Die Kontextlänge muss grösser als 0 sein.", "kontext");
  // Contexts up to Basiskontext add nothing and never lower the base figure; 1000 tokens beyond it
  // add 163,840,000 bytes for "qwen3-14b".
  return modell->GrafikspeicherBytes + std::max<std::int64_t>(0, kontext - Basiskontext) * JeToken(modell);
}

std::string LokaleGrenzen::Bedarf(const ModellAngebot* modell) {
  return "Grafikkarte mit mindestens " + ModellAngebot::Groesse(Grafikspeicher(modell, Mindestkontext)) +
         ", empfohlen " + ModellAngebot::Groesse(Grafikspeicher(modell, Empfohlenerkontext));
}

}  // namespace varnek::fristwerk::installer
