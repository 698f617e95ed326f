#pragma once
// The page that asks whether the product starts in the background at every sign-in.
#include "installer/wizard/seiten/Hakenseite.h"

namespace varnek::fristwerk::installer::wizard {

class AutostartSeite : public Hakenseite {
public:
  VARNEK_TYP(AutostartSeite, Hakenseite)

  explicit AutostartSeite(WahlZustand* z);
};

}  // namespace varnek::fristwerk::installer::wizard
