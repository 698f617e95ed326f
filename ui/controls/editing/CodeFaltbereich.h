#pragma once
// A range of lines that can be folded. A plain value: compares by value and prints one fixed text form.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace varnek::ui {

struct CodeFaltbereich {
  std::int32_t ErsteZeile = 0;
  std::int32_t LetzteZeile = 0;

  bool operator==(const CodeFaltbereich&) const = default;
  bool Equals(const CodeFaltbereich& anderer) const { return *this == anderer; }
  std::size_t GetHashCode() const noexcept;
  std::u16string ToString() const;
};

}  // namespace varnek::ui

template <>
struct std::hash<varnek::ui::CodeFaltbereich> {
  std::size_t operator()(const varnek::ui::CodeFaltbereich& r) const noexcept { return r.GetHashCode(); }
};
