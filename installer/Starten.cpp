#include "installer/Starten.h"

#include "basis/Fehler.h"
#include "installer/ISystem.h"
#include "installer/Kontext.h"

namespace varnek::fristwerk::installer {

void Starten::AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)>,
                              const basis::Abbruch&) {
  if (!k.System()) throw basis::ArgumentNullFehler("k.System");
  k.System()->WaechterStarten(k.Wahl().Programmordner);
}

}  // namespace varnek::fristwerk::installer
