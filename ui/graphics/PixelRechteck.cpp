/*
 * Intersection, hash and text form of the integer pixel rectangle, with wrapping arithmetic as in
 * the header.
 */
#include "ui/graphics/PixelRechteck.h"

#include <algorithm>

#include "basis/Textform.h"

namespace varnek::ui {

// Works on edges and turns them back into a size at the end. The strict comparisons make touching
// rectangles empty, and (0, 0, 10, 10) with (5, 5, 10, 10) gives (5, 5, 5, 5).
PixelRechteck PixelRechteck::Schnitt(const PixelRechteck& o) const {
  const std::int32_t links = std::max(X, o.X);
  const std::int32_t oben = std::max(Y, o.Y);
  const std::int32_t rechts = std::min(Rechts(), o.Rechts());
  const std::int32_t unten = std::min(Unten(), o.Unten());
  if (rechts > links && unten > oben)
    return {links, oben, Wrap(static_cast<std::int64_t>(rechts) - links),
            Wrap(static_cast<std::int64_t>(unten) - oben)};
  return {};
}

std::int32_t PixelRechteck::Hash() const {
  // Unsigned, because the products are meant to wrap and signed overflow would be undefined.
  constexpr std::uint32_t faktor = static_cast<std::uint32_t>(-1521134295);
  std::uint32_t h = static_cast<std::uint32_t>(X);
  h = h * faktor + static_cast<std::uint32_t>(Y);
  h = h * faktor + static_cast<std::uint32_t>(Breite);
  h = h * faktor + static_cast<std::uint32_t>(Hoehe);
  return static_cast<std::int32_t>(h);
}

std::string PixelRechteck::Text() const {
  return basis::Textform("PixelRechteck")
      .Feld("X", X)
      .Feld("Y", Y)
      .Feld("Breite", Breite)
      .Feld("Hoehe", Hoehe)
      .Feld("Rechts", Rechts())
      .Feld("Unten", Unten())
      .Feld("IstLeer", IstLeer())
      .Ende();
}

}  // namespace varnek::ui
