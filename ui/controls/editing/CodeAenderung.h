#pragma once
// One edit of source text and the lines it shifts. A plain value: compares by value and prints one fixed text form.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace varnek::ui {

struct CodeAenderung {
  std::int32_t Von = 0;
  std::int32_t AltLaenge = 0;
  std::int32_t NeuLaenge = 0;
  std::int32_t ErsteZeile = 0;
  std::int32_t ZeilenDelta = 0;

  bool operator==(const CodeAenderung&) const = default;
  bool Equals(const CodeAenderung& anderer) const { return *this == anderer; }
  std::size_t GetHashCode() const noexcept;
  std::u16string ToString() const;
};

}  // namespace varnek::ui

template <>
struct std::hash<varnek::ui::CodeAenderung> {
  std::size_t operator()(const varnek::ui::CodeAenderung& r) const noexcept { return r.GetHashCode(); }
};
