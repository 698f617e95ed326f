#pragma once
// The step that registers autostart, shortcuts, the Start-menu entry and the removal entry.
// On an update the installation's own autostart and shortcuts decide, not the choice.
#include <functional>
#include <string>

#include "basis/Abbruch.h"
#include "installer/ablauf/Schritt.h"

namespace varnek::fristwerk::installer {

class Autostart final : public Schritt {
public:
  std::string Name() const override { return "Autostart und Verknüpfungen"; }
  void AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)> p, const basis::Abbruch& abbruch) override;
};

}  // namespace varnek::fristwerk::installer
