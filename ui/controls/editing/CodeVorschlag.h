#pragma once
// A completion suggestion. A plain value: compares by value and prints one fixed text form.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace varnek::ui {

enum class CodeVorschlagArt : std::uint8_t {
  Text = 0,
  Schluesselwort = 1,
  Funktion = 2,
  Typ = 3,
  Tabelle = 4,
  Spalte = 5,
  Variable = 6,
  Ausschnitt = 7
};

struct CodeVorschlag {
  std::u16string Text;
  CodeVorschlagArt Art{};
  std::optional<std::u16string> Beschreibung;
  std::optional<std::u16string> Einfuegen;
  std::optional<std::u16string> Sortierung;
  std::optional<std::u16string> Filter;
  bool Schnipsel = false;

  bool operator==(const CodeVorschlag&) const = default;
  bool Equals(const CodeVorschlag& anderer) const { return *this == anderer; }
  std::size_t GetHashCode() const noexcept;
  std::u16string ToString() const;
};

}  // namespace varnek::ui

template <>
struct std::hash<varnek::ui::CodeVorschlag> {
  std::size_t operator()(const varnek::ui::CodeVorschlag& r) const noexcept { return r.GetHashCode(); }
};
