#pragma once
// The rules for the keys and values of the remembered-values store.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace varnek::ui {

struct Merkspeicher {
  static constexpr std::size_t LaengsterSchluessel = 64;
  static constexpr std::size_t LaengsterWert = 65536;

  // 1 to 64 characters of A–Z, a–z, 0–9, "_", "-" and, after the first, "."; otherwise an
  // argument error on "schluessel" naming the key (a null key leaves the quotes empty).
  static void PruefeSchluessel(const std::u16string* schluessel);
  static void PruefeSchluessel(std::u16string_view schluessel);
  // At most 65,536 UTF-16 code units; none passes.
  static void PruefeWert(const std::optional<std::u16string>& wert);
};

}  // namespace varnek::ui
