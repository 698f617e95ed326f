#pragma once
// A small fixed set of dirty rectangles: a new rectangle is fused into a stored one whenever
// the union costs no more area than the two parts, and the set never exceeds its capacity.
#include <cstdint>
#include <span>
#include <vector>

#include "ui/graphics/Rect.h"

namespace varnek::ui {

class Schmutzbereiche {
public:
  explicit Schmutzbereiche(std::int32_t hoechstzahl);

  void Melde(const Rect& r);
  static bool Lohnt(const Rect& a, const Rect& b);
  void Leere();

  std::span<const Rect> Bereiche() const { return {feld_.data(), static_cast<std::size_t>(anzahl_)}; }
  std::int32_t Anzahl() const noexcept { return anzahl_; }
  std::int32_t Hoechstzahl() const noexcept { return static_cast<std::int32_t>(feld_.size()); }

private:
  std::vector<Rect> feld_;
  std::int32_t anzahl_ = 0;
};

}  // namespace varnek::ui
