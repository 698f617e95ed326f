#pragma once
// A classified section of source text. A plain value: compares by value and prints one fixed text form.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace varnek::ui {

enum class CodeArt : std::uint8_t {
  Text = 0,
  Schluesselwort = 1,
  Bezeichner = 2,
  Zeichenkette = 3,
  Zahl = 4,
  Kommentar = 5,
  Operator = 6,
  Typ = 7,
  Funktion = 8,
  Variable = 9,
  Namensraum = 10,
  Eigenschaft = 11,
  Parameter = 12,
  Konstante = 13,
  Aufzaehlung = 14,
  Schnittstelle = 15,
  Struktur = 16,
  Makro = 17
};

struct CodeAbschnitt {
  std::int32_t Anfang = 0;
  std::int32_t Laenge = 0;
  CodeArt Art{};

  bool operator==(const CodeAbschnitt&) const = default;
  bool Equals(const CodeAbschnitt& anderer) const { return *this == anderer; }
  std::size_t GetHashCode() const noexcept;
  std::u16string ToString() const;
};

}  // namespace varnek::ui

template <>
struct std::hash<varnek::ui::CodeAbschnitt> {
  std::size_t operator()(const varnek::ui::CodeAbschnitt& r) const noexcept { return r.GetHashCode(); }
};
