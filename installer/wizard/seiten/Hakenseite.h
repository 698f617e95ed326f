#pragma once
// The shape of the component pages: one yes-or-no question with a single check box that
// edits one flag of the choice.
#include <memory>
#include <string>
#include <string_view>

#include "installer/wizard/Wahlseite.h"
#include "ui/controls/base/CheckBox.h"

namespace varnek::fristwerk::installer::wizard {

class Hakenseite : public Wahlseite {
public:
  VARNEK_TYP(Hakenseite, Wahlseite)

  using Flagge = bool Installationswahl::*;

  Hakenseite(WahlZustand* z, std::string titel, std::string_view frage, std::string_view hinweis,
             std::string_view kastentext, Flagge flagge);

  std::string Titel() const override { return titel_; }

  ui::CheckBox& Kasten() const noexcept { return *kasten_; }

protected:
  // Sets the box to the flag's current value, for a flag another page may have changed.
  void GleicheKasten();

private:
  std::string titel_;
  Flagge flagge_;
  std::shared_ptr<ui::CheckBox> kasten_;
};

}  // namespace varnek::fristwerk::installer::wizard
