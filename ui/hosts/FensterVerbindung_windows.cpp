#include "basis/Fehler.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/IVarnekHost.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/WindowsHost.h"

namespace varnek::ui {

std::shared_ptr<IHostWindow> ErzeugeSystemfenster(IVarnekHost& host, const FensterOptionen& optionen) {
  auto* windows = dynamic_cast<WindowsHost*>(&host);
  if (!windows)
    throw basis::NichtUnterstuetztFehler("Der Host " + Text(host.Art()) + " hat auf dieser Plattform keine Fenster.");
  return windows->ErzeugeFenster(optionen);
}

}  // namespace varnek::ui
