#pragma once
// The page that asks whether Tesseract is set up as a second reading program.
#include "installer/wizard/seiten/Hakenseite.h"

namespace varnek::fristwerk::installer::wizard {

class TesseractSeite : public Hakenseite {
public:
  VARNEK_TYP(TesseractSeite, Hakenseite)

  explicit TesseractSeite(WahlZustand* z);
};

}  // namespace varnek::fristwerk::installer::wizard
