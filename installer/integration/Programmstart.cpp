/*
 * Starts the desktop program found below a program folder, or opens the product's address in its
 * place. Both functions take the build from ISystem::ProgrammRid, so they look for the same
 * program.
 */
#include "installer/integration/Programmstart.h"

#include "basis/Fehler.h"
#include "installer/ablauf/Kontext.h"
#include "installer/integration/ISystem.h"
#include "installer/produkt/Programmort.h"
#include "installer/system/Prozesse.h"

namespace varnek::fristwerk::installer::programmstart {

std::optional<std::string> Fuer(const Kontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  return Programmort::Vorhanden(k->App(), k->System().ProgrammRid());
}

bool Oeffnen(ISystem* s, const std::string& programmordner, std::int32_t port) {
  if (!s) throw basis::ArgumentNullFehler("s");
  const std::string rid = s->ProgrammRid();
  // Computed whether or not the program exists; the check that follows decides if it is used.
  const std::string pfad = Programmort::Pfad(programmordner, rid);
  if (Programmort::Vorhanden(programmordner, rid)) {
    Prozesse::StarteProgramm(pfad);
    return true;
  }
  Prozesse::Oeffne(Programmort::Ersatzadresse(port));
  return false;
}

}  // namespace varnek::fristwerk::installer::programmstart
