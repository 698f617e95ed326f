#pragma once
// The page that asks whether Claude Code is set up; only on the Claude subscription path.
#include "installer/wizard/seiten/Hakenseite.h"

namespace varnek::fristwerk::installer::wizard {

class ClaudeCodeSeite : public Hakenseite {
public:
  VARNEK_TYP(ClaudeCodeSeite, Hakenseite)

  explicit ClaudeCodeSeite(WahlZustand* z);

  bool Sichtbar() const override { return Zustand().Wahl.Ki == KiWeg::ClaudeAbo; }
};

}  // namespace varnek::fristwerk::installer::wizard
