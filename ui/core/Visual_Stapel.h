#pragma once
// A growable stack of value frames for the tree walks: kept per thread and reused, so that a
// walk that has run once on a thread allocates nothing again. Nested walks continue above the
// frames of the outer one.
#include <cstdint>
#include <vector>

namespace varnek::ui {

template <typename F>
class Visual_Stapel {
public:
  explicit Visual_Stapel(std::int32_t kapazitaet = 64) : feld_(static_cast<std::size_t>(kapazitaet)) {}

  // Reserves the next frame and returns its index; the caller writes the frame in place.
  std::int32_t Neu() {
    if (anzahl_ == static_cast<std::int32_t>(feld_.size())) feld_.resize(feld_.size() * 2);
    return anzahl_++;
  }
  // Releases the top frame; its contents are reset so that it holds nothing alive.
  void Entferne() {
    --anzahl_;
    feld_[static_cast<std::size_t>(anzahl_)] = F{};
  }
  F& operator[](std::int32_t i) { return feld_[static_cast<std::size_t>(i)]; }
  F& Oben() { return feld_[static_cast<std::size_t>(anzahl_ - 1)]; }
  std::int32_t Anzahl() const noexcept { return anzahl_; }
  std::int32_t Kapazitaet() const noexcept { return static_cast<std::int32_t>(feld_.size()); }

private:
  std::vector<F> feld_;
  std::int32_t anzahl_ = 0;
};

}  // namespace varnek::ui
