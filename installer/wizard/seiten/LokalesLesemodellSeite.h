#pragma once
// The page that offers the local reading model, described from the model catalogue.
#include "installer/wahl/LokaleModellListe.h"
#include "installer/wizard/seiten/Hakenseite.h"

namespace varnek::fristwerk::installer::wizard {

class LokalesLesemodellSeite : public Hakenseite {
public:
  VARNEK_TYP(LokalesLesemodellSeite, Hakenseite)

  // A catalogue without the reading model raises the catalogue's error.
  explicit LokalesLesemodellSeite(WahlZustand* z);

  void BeimZeigen() override { GleicheKasten(); }

private:
  LokalesLesemodellSeite(WahlZustand* z, const ModellAngebot& modell);
};

}  // namespace varnek::fristwerk::installer::wizard
