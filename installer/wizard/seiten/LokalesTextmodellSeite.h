#pragma once
// The page that offers the local text model, described from the model catalogue; shown only
// on the local AI path, where it also holds the user until one local model is chosen.
#include <optional>
#include <string>

#include "installer/wahl/LokaleModellListe.h"
#include "installer/wizard/seiten/Hakenseite.h"

namespace varnek::fristwerk::installer::wizard {

class LokalesTextmodellSeite : public Hakenseite {
public:
  VARNEK_TYP(LokalesTextmodellSeite, Hakenseite)

  // A catalogue without the text model raises the catalogue's error.
  explicit LokalesTextmodellSeite(WahlZustand* z);

  bool Sichtbar() const override { return Zustand().Wahl.Ki == KiWeg::Lokal; }
  std::optional<std::string> Fehler() const override;
  void BeimZeigen() override { GleicheKasten(); }

private:
  LokalesTextmodellSeite(WahlZustand* z, const ModellAngebot& modell);
};

}  // namespace varnek::fristwerk::installer::wizard
