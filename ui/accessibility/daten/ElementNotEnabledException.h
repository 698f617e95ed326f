#pragma once
// The refusal of an automation operation on an element that is not active (or not writable).
#include <string>
#include <string_view>

#include "basis/Fehler.h"

namespace varnek::ui {

class UIElement;

class ElementNotEnabledException : public basis::OperationFehler {
public:
  const char* Art() const noexcept override { return "varnek::ui::ElementNotEnabledException"; }
  explicit ElementNotEnabledException(const std::string& nachricht) : basis::OperationFehler(nachricht) {}

  // Returns when the element is enabled; else raises with "<aktion> ist nicht möglich: Das
  // Element ist nicht aktiv.". Every changing pattern operation calls it first.
  static void WennInaktiv(const UIElement* element, std::string_view aktion);
};

}  // namespace varnek::ui
