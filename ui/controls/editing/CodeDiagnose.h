#pragma once
// A diagnostic over a range of source text. A plain value: compares by value and prints one fixed text form.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace varnek::ui {

enum class CodeSchwere : std::uint8_t { Hinweis = 0, Warnung = 1, Fehler = 2 };

struct CodeDiagnose {
  std::int32_t Anfang = 0;
  std::int32_t Laenge = 0;
  CodeSchwere Schwere{};
  std::optional<std::u16string> Meldung;

  bool operator==(const CodeDiagnose&) const = default;
  bool Equals(const CodeDiagnose& anderer) const { return *this == anderer; }
  std::size_t GetHashCode() const noexcept;
  std::u16string ToString() const;
};

}  // namespace varnek::ui

template <>
struct std::hash<varnek::ui::CodeDiagnose> {
  std::size_t operator()(const varnek::ui::CodeDiagnose& r) const noexcept { return r.GetHashCode(); }
};
