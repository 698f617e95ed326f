#include "basis/Fehler.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/IVarnekHost.h"

namespace varnek::ui {

// This build has only the headless host.
std::shared_ptr<IHostWindow> ErzeugeSystemfenster(IVarnekHost& host, const FensterOptionen&) {
  throw basis::NichtUnterstuetztFehler("Der Host " + Text(host.Art()) + " hat auf dieser Plattform keine Fenster.");
}

}  // namespace varnek::ui
