#pragma once
// How a search in source text matches. A plain value: compares by value and prints one fixed text form.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace varnek::ui {

struct CodeSuchOptionen {
  bool GrossKlein = false;
  bool GanzesWort = false;
  bool Regex = false;

  bool operator==(const CodeSuchOptionen&) const = default;
  bool Equals(const CodeSuchOptionen& anderer) const { return *this == anderer; }
  std::size_t GetHashCode() const noexcept;
  std::u16string ToString() const;
};

}  // namespace varnek::ui

template <>
struct std::hash<varnek::ui::CodeSuchOptionen> {
  std::size_t operator()(const varnek::ui::CodeSuchOptionen& r) const noexcept { return r.GetHashCode(); }
};
