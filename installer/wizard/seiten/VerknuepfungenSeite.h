#pragma once
// The page that asks for the desktop shortcuts.
#include "installer/wizard/seiten/Hakenseite.h"

namespace varnek::fristwerk::installer::wizard {

class VerknuepfungenSeite : public Hakenseite {
public:
  VARNEK_TYP(VerknuepfungenSeite, Hakenseite)

  explicit VerknuepfungenSeite(WahlZustand* z);
};

}  // namespace varnek::fristwerk::installer::wizard
