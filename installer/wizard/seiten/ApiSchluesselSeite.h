#pragma once
// The page for the provider and its API key, shown only on the API-key path. The key box is
// never filled from the choice: the key is not read back onto the screen.
#include <memory>
#include <optional>
#include <string>

#include "installer/wizard/Wahlseite.h"
#include "ui/controls/editing/PasswordBox.h"
#include "ui/controls/listen/ComboBox.h"

namespace varnek::fristwerk::installer::wizard {

class ApiSchluesselSeite : public Wahlseite {
public:
  VARNEK_TYP(ApiSchluesselSeite, Wahlseite)

  explicit ApiSchluesselSeite(WahlZustand* z);

  std::string Titel() const override { return "API-Schlüssel"; }
  std::optional<std::string> Fehler() const override;
  bool Sichtbar() const override { return Zustand().Wahl.Ki == KiWeg::ApiSchluessel; }
  // A choice without provider gets "anthropic" here without a change report; the list then
  // shows the choice's provider.
  void BeimZeigen() override;

  ui::ComboBox& Anbieterliste() const noexcept { return *anbieter_; }
  ui::PasswordBox& Schluesselfeld() const noexcept { return *schluessel_; }

private:
  std::shared_ptr<ui::ComboBox> anbieter_;
  std::shared_ptr<ui::PasswordBox> schluessel_;
};

}  // namespace varnek::fristwerk::installer::wizard
