/*
 * Hands the chosen program folder to the context's ISystem; the step reports no progress and does
 * not consult the cancellation token.
 */
#include "installer/schritte/Starten.h"

#include "basis/Fehler.h"
#include "installer/ablauf/Kontext.h"
#include "installer/integration/ISystem.h"

namespace varnek::fristwerk::installer {

void Starten::AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)>, const basis::Abbruch&) {
  k.System().WaechterStarten(k.Wahl().Programmordner);
}

}  // namespace varnek::fristwerk::installer
