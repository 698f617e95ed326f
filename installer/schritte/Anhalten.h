#pragma once
// The step that stops a running installation before its files are replaced.
#include <functional>
#include <string>

#include "basis/Abbruch.h"
#include "installer/ablauf/Schritt.h"

namespace varnek::fristwerk::installer {

class Anhalten final : public Schritt {
public:
  std::string Name() const override { return "Laufende Fassung anhalten"; }
  // Skipped while the program folder has no "programm" folder.
  void AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)> p, const basis::Abbruch& abbruch) override;
};

}  // namespace varnek::fristwerk::installer
