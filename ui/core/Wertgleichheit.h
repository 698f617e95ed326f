#pragma once
// When two property values count as the same, so that a change is reported only when the
// effective value really changed: doubles equal or both NaN, optional values both empty or
// both holding equal values, references by the pointee's own equality where it has one and
// by identity otherwise. A record opts in with a free `bool WertGleich(const R&, const R&)`
// found by argument-dependent lookup (compare its doubles with GleichDouble).
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "basis/Textform.h"

namespace varnek::ui {

inline bool GleichDouble(double a, double b) noexcept { return a == b || (std::isnan(a) && std::isnan(b)); }

namespace wert_detail {
template <typename T>
struct IstOptional : std::false_type {};
template <typename T>
struct IstOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IstShared : std::false_type {};
template <typename T>
struct IstShared<std::shared_ptr<T>> : std::true_type {};

template <typename T>
concept HatWertGleich = requires(const T& a, const T& b) {
  { WertGleich(a, b) } -> std::convertible_to<bool>;
};
template <typename T>
concept Vergleichbar = requires(const T& a, const T& b) {
  { a == b } -> std::convertible_to<bool>;
};
}  // namespace wert_detail

template <typename T>
bool Gleich(const T& a, const T& b) {
  using namespace wert_detail;
  if constexpr (std::is_floating_point_v<T>) {
    return GleichDouble(a, b);
  } else if constexpr (IstOptional<T>::value) {
    if (a.has_value() != b.has_value()) return false;
    return !a.has_value() || Gleich(*a, *b);
  } else if constexpr (IstShared<T>::value) {
    using Ziel = std::remove_cv_t<typename T::element_type>;
    if (a == b) return true;
    if (!a || !b) return false;
    if constexpr (std::is_void_v<Ziel>) {
      return false;
    } else if constexpr (HatWertGleich<Ziel> || Vergleichbar<Ziel>) {
      return Gleich<Ziel>(*a, *b);
    } else {
      return false;
    }
  } else if constexpr (HatWertGleich<T>) {
    return WertGleich(a, b);
  } else {
    return a == b;
  }
}

namespace wert_detail {
// An enumeration with a name table: a free `Namen(E)` next to it, found by argument-dependent
// lookup, lists the names in value order.
template <typename T>
concept HatNamen = std::is_enum_v<T> && requires(const T& t) {
  { Namen(t) } -> std::convertible_to<std::span<const std::string_view>>;
};
template <typename T>
concept HatTextform = std::is_arithmetic_v<T> || std::is_convertible_v<const T&, std::string_view> ||
    std::is_convertible_v<const T&, std::u16string_view> || basis::textform_detail::HatTextMember<T> ||
    basis::textform_detail::HatTextFrei<T>;
}  // namespace wert_detail

// The text form of a value inside messages.
template <typename T>
std::string WertText(const T& wert) {
  using namespace wert_detail;
  if constexpr (HatNamen<T>) {
    const std::span<const std::string_view> namen = Namen(wert);
    const auto zahl = static_cast<long long>(wert);
    if (zahl >= 0 && static_cast<unsigned long long>(zahl) < namen.size())
      return std::string(namen[static_cast<std::size_t>(zahl)]);
    return std::to_string(zahl);
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<long long>(wert));
  } else if constexpr (std::is_same_v<T, char16_t>) {
    return basis::Textform::Wert(std::u16string(1, wert));
  } else if constexpr (IstShared<T>::value) {
    if constexpr (std::is_void_v<typename T::element_type>)
      return wert ? std::string("Objekt") : std::string("null");
    else
      return wert ? WertText(*wert) : std::string("null");
  } else if constexpr (IstOptional<T>::value) {
    return wert ? WertText(*wert) : std::string("null");
  } else if constexpr (HatTextform<T>) {
    return basis::Textform::Wert(wert);
  } else {
    return "Wert";
  }
}

}  // namespace varnek::ui
