#pragma once
#include <cstdint>
#include <string>

#include "ui/graphics/Rect.h"

namespace varnek::ui {

// The text-input state of the focused text element as the input manager reports it.
struct TexteingabeZustand {
  bool Aktiv = false;
  bool ImeErlaubt = false;
  Rect Caret;  // window-root coordinates
  std::int32_t Tastatur = 0;  // 1 asks for no on-screen keyboard
  std::int32_t Aktion = 0;
  bool Mehrzeilig = false;
  bool Kennwort = false;

  bool operator==(const TexteingabeZustand&) const = default;
  std::string Text() const;
};

}  // namespace varnek::ui
