#pragma once
// The length of a grid row or column: fixed, following its content, or a weighted share.
#include <cstdint>
#include <span>
#include <string_view>

namespace varnek::ui {

enum class GridUnitType : std::uint8_t { Auto = 0, Pixel = 1, Star = 2 };

inline std::span<const std::string_view> Namen(GridUnitType) {
  static constexpr std::string_view namen[] = {"Auto", "Pixel", "Star"};
  return namen;
}

class GridLength {
public:
  constexpr GridLength() noexcept = default;

  static GridLength Pixel(double einheiten) { return {Pruefe(einheiten, "einheiten"), GridUnitType::Pixel}; }
  static GridLength Star(double gewicht) { return {Pruefe(gewicht, "gewicht"), GridUnitType::Star}; }
  static constexpr GridLength Auto() noexcept { return {}; }
  // The number when it is finite and not negative, else an argument error naming `parameter`.
  static double Pruefe(double zahl, const char* parameter);

  constexpr double Value() const noexcept { return wert_; }
  constexpr GridUnitType Einheit() const noexcept { return einheit_; }
  constexpr bool IsAuto() const noexcept { return einheit_ == GridUnitType::Auto; }
  constexpr bool IsStar() const noexcept { return einheit_ == GridUnitType::Star; }

  // Two lengths of undefined number and the same unit count as equal.
  constexpr bool operator==(const GridLength& o) const noexcept {
    return einheit_ == o.einheit_ && (wert_ == o.wert_ || (wert_ != wert_ && o.wert_ != o.wert_));
  }

private:
  constexpr GridLength(double wert, GridUnitType einheit) noexcept : wert_(wert), einheit_(einheit) {}

  double wert_ = 1;
  GridUnitType einheit_ = GridUnitType::Auto;
};

}  // namespace varnek::ui
