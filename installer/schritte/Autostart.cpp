#include "installer/schritte/Autostart.h"

#include "basis/Fehler.h"
#include "installer/ablauf/Kontext.h"
#include "installer/integration/ISystem.h"

namespace varnek::fristwerk::installer {

void Autostart::AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)>, const basis::Abbruch&) {
  if (k.Testmodus()) throw Uebersprungen("Testmodus: kein Autostart, keine Verknüpfungen, kein Eintrag zum Entfernen.");
  ISystem* system = &k.System();
  const std::string& app = k.Wahl().Programmordner;

  const bool autostart = k.Neu() ? k.Wahl().Autostart : system->HatAutostart(app);
  if (autostart) system->Autostart(&k);
  // Decided before the shortcuts are removed below.
  const bool verknuepfungen = k.Neu() ? k.Wahl().Verknuepfungen : system->HatVerknuepfungen(app);
  system->VerknuepfungenEntfernen(app);
  system->Startmenueeintrag(&k);
  if (verknuepfungen) system->Verknuepfungen(&k);
  system->Eintrag(&k);
}

}  // namespace varnek::fristwerk::installer
