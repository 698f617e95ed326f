#pragma once
// The peer of a chip's close button: a button named after the chip it removes.
#include "ui/controls/base/ButtonBaseAutomationPeer.h"

namespace varnek::ui {

class Schliessknopf;

class SchliessknopfAutomationPeer : public ButtonBaseAutomationPeer {
public:
  explicit SchliessknopfAutomationPeer(Schliessknopf* owner);

  // The declared name, else "Entfernen: " and the chip's name; without a chip the declared one.
  std::u16string GetName() override;
};

}  // namespace varnek::ui
