#include "installer/schritte/Anhalten.h"

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "installer/ablauf/Kontext.h"
#include "installer/integration/ISystem.h"
#include "installer/system/Dateiwerk.h"

namespace varnek::fristwerk::installer {

void Anhalten::AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)>, const basis::Abbruch& abbruch) {
  const std::string& app = k.Wahl().Programmordner;
  if (!Dateiwerk::IstOrdner(basis::PfadAus(app) / "programm")) throw Uebersprungen("Noch nichts installiert.");
  k.System().AnhaltenAsync(app, abbruch);
}

}  // namespace varnek::fristwerk::installer
