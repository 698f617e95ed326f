#pragma once
// Where the input method's composition and candidate windows go: the caret rectangle in client
// pixels. Written without the system headers, so that the linux build checks the table too.
#include <cstdint>

#include "ui/graphics/Rect.h"

namespace varnek::ui {

struct Imerechteck {
  std::int32_t Links = 0;
  std::int32_t Oben = 0;
  std::int32_t Rechts = 0;
  std::int32_t Unten = 0;
  bool operator==(const Imerechteck&) const = default;
};

namespace Imeplatz {

// v × scale, halves to even, within [−32768, 32767]; 0 when the product is not finite.
std::int32_t Pixel(double wert, double skalierung) noexcept;
// The caret in client pixels; mirrored at the client width in a right-to-left window.
Imerechteck Caret(const Rect& caret, double skalierung, bool rechtsNachLinks, std::int32_t clientBreite) noexcept;
}  // namespace Imeplatz

}  // namespace varnek::ui
