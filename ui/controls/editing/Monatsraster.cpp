/*
 * Lays out the calendar's views as plain arithmetic. Monatsraster::Fuer fixes the first cell once;
 * Tag counts forward from it, Zelle counts back to an index, and Wochennummer picks its day
 * through Tag, so the format is asked only about cells that hold a date.
 */
#include "ui/controls/editing/Monatsraster.h"

#include <algorithm>

#include "basis/Fehler.h"
#include "ui/controls/editing/Kalenderformat.h"

namespace varnek::ui {

Monatsraster Monatsraster::Fuer(DatumZeit datum, std::int32_t ersterWochentag) noexcept {
  // Folds any number into 0 to 6; % keeps the sign, so -6 stays -6 and becomes 1 after adding 7.
  const auto w = static_cast<std::int32_t>(((static_cast<std::int64_t>(ersterWochentag) % 7) + 7) % 7);
  const std::int64_t erster = DatumZeit::Tagnummer(datum.Jahr(), datum.Monat(), 1);
  std::int32_t vortage = (DatumZeit::WochentagDer(erster) - w + 7) % 7;
  // The first row always shows days of the previous month: June 2025 begins on a Sunday, so
  // Sunday-first rows get 7 leading days, not 0.
  if (vortage == 0) vortage = 7;
  Monatsraster r;
  r.start = (erster - vortage) * DatumZeit::TicksProTag;
  r.vortage = vortage;
  r.tageImMonat = DatumZeit::TageImMonat(datum.Jahr(), datum.Monat());
  r.art = static_cast<std::int32_t>(datum.Art());
  r.ersterWochentag = w;
  return r;
}

std::optional<DatumZeit> Monatsraster::Tag(const Monatsraster& raster, std::int32_t i) noexcept {
  if (i < 0 || i >= 42) return std::nullopt;
  return DatumZeit::AusTicks(raster.start + i * DatumZeit::TicksProTag, static_cast<DatumArt>(raster.art));
}

std::int32_t Monatsraster::Zelle(const Monatsraster& raster, DatumZeit datum) noexcept {
  const std::int64_t abstand = datum.Datum().Ticks() - raster.start;
  if (abstand < 0) return -1;
  const std::int64_t zelle = abstand / DatumZeit::TicksProTag;
  return zelle > 41 ? -1 : static_cast<std::int32_t>(zelle);
}

std::int32_t Monatsraster::Wochennummer(const Monatsraster& raster, std::int32_t zeile, const Kalenderformat* format) {
  // Checked before the row, so a missing format throws even for a row that would answer 0.
  if (!format) throw basis::ArgumentNullFehler("format");
  if (zeile < 0 || zeile >= 6) return 0;
  const std::int32_t zeuge = Kalenderformat::ZeugenSpalte(format->WochenzaehlungDesFormats(), raster.ersterWochentag);
  std::int32_t erste = -1, letzte = -1;
  for (std::int32_t s = 0; s < 7; ++s) {
    if (!Tag(raster, zeile * 7 + s)) continue;
    if (erste < 0) erste = s;
    letzte = s;
  }
  if (erste < 0) return 0;
  // At the range's edges the deciding column may have no date. In the last row of December 9999,
  // Sunday first, columns 0 to 5 are dated, so a column 6 becomes 5.
  const std::int32_t s = std::clamp(zeuge, erste, letzte);
  return format->Woche(*Tag(raster, zeile * 7 + s), raster.ersterWochentag);
}

Jahresraster Jahresraster::Fuer(DatumZeit datum) noexcept {
  return {datum.Jahr(), static_cast<std::int32_t>(datum.Art())};
}

std::optional<DatumZeit> Jahresraster::Monat(const Jahresraster& raster, std::int32_t i) noexcept {
  if (i < 0 || i >= 12) return std::nullopt;
  return DatumZeit::Aus(raster.jahr, i + 1, 1, 0, 0, 0, static_cast<DatumArt>(raster.art));
}

std::optional<std::int32_t> Jahrzehntraster::Jahr(const Jahrzehntraster& raster, std::int32_t i) noexcept {
  if (i < 0 || i >= 12) return std::nullopt;
  // Cell 0 is the year before the decade and cell 11 the one after; 64 bits keep a huge first year
  // from overflowing.
  const std::int64_t y = static_cast<std::int64_t>(raster.erstesJahr) + i - 1;
  if (y < 1 || y > 9999) return std::nullopt;
  return static_cast<std::int32_t>(y);
}

}  // namespace varnek::ui
