/*
 * Switches a tray icon on and off and converts its menu on request.
 */
#include "ui/controls/fenster/TrayIcon.h"

#include "ui/controls/fenster/Menuebau.h"
#include "ui/controls/more/ContextMenu.h"
#include "ui/hosts/NativesMenue.h"

namespace varnek::ui {

// The flag changes before the call, so nested calls see the new state. The icon must be owned by a
// shared_ptr.
void TrayIcon::SetzeSichtbar(bool sichtbar) {
  if (sichtbar == sichtbar_) return;
  const auto selbst = shared_from_this();
  if (sichtbar) {
    sichtbar_ = true;
    ZeigeTaskleistensymbol(selbst);
  } else {
    sichtbar_ = false;
    VerbergeTaskleistensymbol(selbst);
  }
}

std::shared_ptr<const NativesMenue> TrayIcon::Kontextmenue() const { return Menuebau::Aus(menue_.get()); }

}  // namespace varnek::ui
