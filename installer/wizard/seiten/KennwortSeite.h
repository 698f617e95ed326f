#pragma once
// The optional product password, typed twice. The boxes start empty and are never filled
// from the choice.
#include <memory>
#include <optional>
#include <string>

#include "installer/wizard/Wahlseite.h"
#include "ui/controls/editing/PasswordBox.h"

namespace varnek::fristwerk::installer::wizard {

class KennwortSeite : public Wahlseite {
public:
  VARNEK_TYP(KennwortSeite, Wahlseite)

  explicit KennwortSeite(WahlZustand* z);

  std::string Titel() const override { return "Kennwort"; }
  std::optional<std::string> Fehler() const override;

  ui::PasswordBox& Kennwort() const noexcept { return *kennwort_; }
  ui::PasswordBox& Wiederholung() const noexcept { return *wiederholung_; }

private:
  std::shared_ptr<ui::PasswordBox> kennwort_;
  std::shared_ptr<ui::PasswordBox> wiederholung_;
};

}  // namespace varnek::fristwerk::installer::wizard
