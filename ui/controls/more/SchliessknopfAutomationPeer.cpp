#include "ui/controls/more/SchliessknopfAutomationPeer.h"

#include "ui/controls/base/Objektname.h"
#include "ui/controls/base/Standardtexte.h"
#include "ui/controls/more/Chip.h"
#include "ui/controls/more/Schliessknopf.h"

namespace varnek::ui {

SchliessknopfAutomationPeer::SchliessknopfAutomationPeer(Schliessknopf* owner) : ButtonBaseAutomationPeer(owner) {}

std::u16string SchliessknopfAutomationPeer::GetName() {
  std::u16string name = UIElementAutomationPeer::GetName();
  if (!name.empty()) return name;
  const Chip* chip = static_cast<Schliessknopf&>(Owner()).Besitzer();
  if (!chip) return name;
  std::u16string chipname = chip->Automation().Name();
  if (chipname.empty()) chipname = Objektname(chip->Content());
  return std::u16string(Standardtexte::Text(Standardtext::Entfernen)) + u": " + chipname;
}

}  // namespace varnek::ui
