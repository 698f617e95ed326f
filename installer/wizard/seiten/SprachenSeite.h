#pragma once
// The languages of the letters, in the order the user checks them: the first is read most
// exactly.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "installer/wizard/Wahlseite.h"
#include "ui/controls/base/CheckBox.h"

namespace varnek::fristwerk::installer::wizard {

class SprachenSeite : public Wahlseite {
public:
  VARNEK_TYP(SprachenSeite, Wahlseite)

  explicit SprachenSeite(WahlZustand* z);

  std::string Titel() const override { return "Sprachen"; }
  std::optional<std::string> Fehler() const override;

  // One box per language, in the order of the built-in list.
  const std::vector<std::shared_ptr<ui::CheckBox>>& Haekchen() const noexcept { return haekchen_; }

private:
  std::vector<std::shared_ptr<ui::CheckBox>> haekchen_;
};

}  // namespace varnek::fristwerk::installer::wizard
