#pragma once
// The step that starts the product's watcher in the program folder, also in test mode.
#include <functional>
#include <string>

#include "basis/Abbruch.h"
#include "installer/ablauf/Schritt.h"

namespace varnek::fristwerk::installer {

class Starten final : public Schritt {
public:
  std::string Name() const override { return "Fristwerk starten"; }
  void AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)> p, const basis::Abbruch& abbruch) override;
};

}  // namespace varnek::fristwerk::installer
