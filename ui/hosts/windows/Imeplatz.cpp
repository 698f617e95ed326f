/*
 * Scales a caret rectangle to whole client pixels and mirrors it for right-to-left windows.
 */
#include "ui/hosts/windows/Imeplatz.h"

#include <algorithm>
#include <cmath>

namespace varnek::ui {

std::int32_t Imeplatz::Pixel(double wert, double skalierung) noexcept {
  const double p = wert * skalierung;
  if (!std::isfinite(p)) return 0;
  // Clamped before the cast, since converting an out-of-range double is undefined.
  return static_cast<std::int32_t>(std::clamp(std::nearbyint(p), -32768.0, 32767.0));
}

Imerechteck Imeplatz::Caret(const Rect& caret, double skalierung, bool rechtsNachLinks,
                            std::int32_t clientBreite) noexcept {
  Imerechteck r{Pixel(caret.X, skalierung), Pixel(caret.Y, skalierung), Pixel(caret.X + caret.Width, skalierung),
                Pixel(caret.Y + caret.Height, skalierung)};
  if (rechtsNachLinks) {
    // Width 600 turns the edges 15 and 18 into 582 and 585, so left stays below right.
    const std::int32_t links = clientBreite - r.Rechts;
    r.Rechts = clientBreite - r.Links;
    r.Links = links;
  }
  return r;
}

}  // namespace varnek::ui
