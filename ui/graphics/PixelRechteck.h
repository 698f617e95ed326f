#pragma once
#include <cstdint>
#include <string>

namespace varnek::ui {

// An integer rectangle in pixels; arithmetic on the fields wraps like 32-bit two's complement.
struct PixelRechteck {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Breite = 0;
  std::int32_t Hoehe = 0;

  std::int32_t Rechts() const { return Wrap(static_cast<std::int64_t>(X) + Breite); }
  std::int32_t Unten() const { return Wrap(static_cast<std::int64_t>(Y) + Hoehe); }
  bool IstLeer() const { return Breite <= 0 || Hoehe <= 0; }

  // Touching rectangles do not intersect; no overlap gives (0, 0, 0, 0).
  PixelRechteck Schnitt(const PixelRechteck& anderes) const;

  bool operator==(const PixelRechteck&) const = default;
  std::int32_t Hash() const;
  std::string Text() const;

private:
  static std::int32_t Wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }
};

}  // namespace varnek::ui
