#pragma once
// The rules of the parts of a segmented date field: what each kind reads from a date, its
// range, how a number is put in and how the part steps. Stepping never carries.
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "ui/controls/editing/DatumZeit.h"

namespace varnek::ui {

enum class Segmentart : std::uint8_t {
  Literal = 0,
  Tag = 1,
  MonatZahl = 2,
  MonatName = 3,
  JahrKurz = 4,
  JahrVoll = 5,
  Stunde = 6,
  StundeZwoelf = 7,
  Minute = 8,
  Sekunde = 9,
  Tageshaelfte = 10,
  Wochentag = 11,
};

struct Segmentteil {
  Segmentart art = Segmentart::Literal;
  std::int32_t start = 0;  // the characters of the pattern it was cut from, quotes included
  std::int32_t ende = 0;
  std::int32_t anzahl = 0;  // letter count; 0 for literals

  bool operator==(const Segmentteil&) const = default;
};

struct Zerlegung {
  std::int32_t anzahl = 0;
  bool ueberlauf = false;
};

namespace Segmente {
inline constexpr std::int32_t HoechstTeile = 32;

bool IstBearbeitbar(Segmentart art) noexcept;
bool IstZahl(Segmentart art) noexcept;
std::int32_t Lies(Segmentart art, DatumZeit datum) noexcept;
std::pair<std::int32_t, std::int32_t> Bereich(Segmentart art, DatumZeit datum) noexcept;
DatumZeit Setze(Segmentart art, DatumZeit datum, std::int64_t zahl) noexcept;
DatumZeit Dreh(Segmentart art, DatumZeit datum, std::int32_t schritt) noexcept;
// (year, month, the smaller of day and the month's length) with the source's kind and time.
DatumZeit Datum(std::int32_t jahr, std::int32_t monat, std::int32_t tag, DatumZeit quelle) noexcept;
Zerlegung Zerlege(std::u16string_view muster, std::span<Segmentteil> teile) noexcept;
}  // namespace Segmente

}  // namespace varnek::ui
