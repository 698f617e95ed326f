#pragma once
// An out-of-range argument that carries the value it was given.
#include <string>

#include "basis/Fehler.h"

namespace varnek::ui {

class WertBereichFehler : public basis::BereichFehler {
public:
  const char* Art() const noexcept override { return "varnek::ui::WertBereichFehler"; }
  WertBereichFehler(const std::string& nachricht, std::string parameter, std::string wert)
      : basis::BereichFehler(nachricht, std::move(parameter), std::move(wert)) {}
};

}  // namespace varnek::ui
