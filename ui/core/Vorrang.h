#pragma once
#include <cstdint>

namespace varnek::ui {

// Precedence levels of a property value; the highest set level wins. 0 has no name and is
// never written; `Geerbt` belongs to the inheritance tree.
enum class Vorrang : std::uint8_t {
  Geerbt = 1,
  Theme = 2,
  Style = 3,
  Trigger = 4,
  Animation = 5,
  Lokal = 6,
};

}  // namespace varnek::ui
