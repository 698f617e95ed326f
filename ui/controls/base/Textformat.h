#pragma once
// Format strings of the content controls: a plain format such as N2 becomes the composite
// format "{0:N2}", and a composite format is applied to one object in a culture. A malformed
// or absurd format gives no text, so that callers fall back to the object's own text form.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ui/controls/base/Objekt.h"

namespace varnek::ui {

// How a culture writes numbers: decimal mark, group separator, and the percent sign's gap.
struct Zahlenkultur {
  char16_t Komma = u'.';
  std::u16string_view Gruppe = u",";
  std::u16string_view Prozent = u"%";

  // From a culture name ("de-DE", "fr_CA", ""): the invariant form for unknown languages.
  static Zahlenkultur Von(std::u16string_view name);
};

namespace Textformat {

// The most units one formatting may produce; a longer result counts as absurd.
inline constexpr std::size_t HoechsteLaenge = 65'536;
// Indexes and alignments from here on are malformed.
inline constexpr std::int64_t HoechsteZahl = 1'000'000;
// The largest precision of a standard number format (N0 … N99).
inline constexpr int HoechsteStellen = 99;

// Null gives an argument-null error naming "format".
std::u16string Zusammengesetzt(const std::optional<std::u16string>& format);

// Applies the composite format to the object as argument 0; none for a malformed format, an
// index other than 0, an index or alignment of a million or more, a number format that is not
// a standard one, or a result longer than HoechsteLaenge.
std::optional<std::u16string> Formatiere(std::u16string_view zusammengesetzt, const Objekt& wert,
                                         const Zahlenkultur& kultur);

// A number in one standard format ("N2", "F0", "E3", "G", "P1", "R"; empty: shortest form).
std::optional<std::u16string> Zahl(double wert, std::u16string_view format, const Zahlenkultur& kultur);

}  // namespace Textformat

}  // namespace varnek::ui
