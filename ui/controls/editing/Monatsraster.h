#pragma once
// The grids of the calendar's views: six weeks of a month, the months of a year, the years
// around a decade. Any input is accepted; the edges answer none, -1 or 0.
#include <cstdint>
#include <optional>

#include "ui/controls/editing/DatumZeit.h"

namespace varnek::ui {

class Kalenderformat;

struct Monatsraster {
  std::int64_t start = 0;    // cell 0; before tick 0 in January of year 1
  std::int32_t vortage = 7;  // 1 to 7
  std::int32_t tageImMonat = 31;
  std::int32_t art = 0;
  std::int32_t ersterWochentag = 0;

  static Monatsraster Fuer(DatumZeit datum, std::int32_t ersterWochentag) noexcept;
  static std::optional<DatumZeit> Tag(const Monatsraster& raster, std::int32_t i) noexcept;
  static std::int32_t Zelle(const Monatsraster& raster, DatumZeit datum) noexcept;
  // 0 for rows outside 0 to 5 or rows without any date.
  static std::int32_t Wochennummer(const Monatsraster& raster, std::int32_t zeile, const Kalenderformat* format);

  bool operator==(const Monatsraster&) const = default;
};

struct Jahresraster {
  std::int32_t jahr = 1;
  std::int32_t art = 0;

  static Jahresraster Fuer(DatumZeit datum) noexcept;
  static std::optional<DatumZeit> Monat(const Jahresraster& raster, std::int32_t i) noexcept;
};

struct Jahrzehntraster {
  std::int32_t erstesJahr = 0;

  static std::optional<std::int32_t> Jahr(const Jahrzehntraster& raster, std::int32_t i) noexcept;
};

}  // namespace varnek::ui
