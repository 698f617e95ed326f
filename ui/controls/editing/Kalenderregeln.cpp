/*
 * Holds dates within their limits, finds today's date and widens two-digit years. The coercion
 * functions work on whole days and keep no state; an absent limit does not restrict. Failures of
 * the time source or of reporting are caught here, so a caller can go on with a usable date.
 */
#include "ui/controls/editing/Kalenderregeln.h"

#include <exception>

#include "basis/Fehler.h"
#include "ui/controls/editing/Ortszeitquelle.h"
#include "ui/core/Anwendung.h"

namespace varnek::ui {

namespace Kalenderregeln {

DatumZeit KoerziereAnzeige(DatumZeit datum, OptDatum start, OptDatum ende) noexcept {
  const DatumZeit d = datum.Datum();
  if (start && d < start->Datum()) return start->Datum();
  if (ende && ende->Datum() < d) return ende->Datum();
  return d;
}

OptDatum KoerziereStart(OptDatum wert, OptDatum ausgewaehlt) noexcept {
  if (!wert) return std::nullopt;
  const DatumZeit d = wert->Datum();
  if (ausgewaehlt && ausgewaehlt->Datum() < d) return ausgewaehlt->Datum();
  return d;
}

OptDatum KoerziereEnde(OptDatum wert, OptDatum start, OptDatum ausgewaehlt) noexcept {
  if (!wert) return std::nullopt;
  const DatumZeit v = wert->Datum();
  DatumZeit r = v;
  if (start && v < start->Datum()) r = start->Datum();
  // Compared with the wanted end, not with r, and assigned last, so the selection overrides the
  // start: end 5, start 10 and selection 8 give 8.
  if (ausgewaehlt && v < ausgewaehlt->Datum()) r = ausgewaehlt->Datum();
  return r;
}

void MeldeUeberlauf(const std::optional<std::string>& meldung) noexcept {
  try {
    try {
      // Thrown only to be caught at once, because current_exception needs an active exception to
      // hand on.
      throw basis::OperationFehler(meldung ? *meldung
                                           : "Operation is not valid due to the current state of the object.");
    } catch (...) {
      Anwendung::MeldeAusnahme(std::current_exception());
    }
  } catch (...) {
    // A failing report must not reach the field that only warned.
  }
}

}  // namespace Kalenderregeln

namespace Kalenderdienst {

DatumZeit Heute() {
  std::int64_t lokal;
  try {
    lokal = Ortszeitquelle::Aktuelle()->Jetzt().LokaleTicks();
  } catch (...) {
    Anwendung::Melde(std::current_exception());
    lokal = Ortszeitquelle::System()->Jetzt().LokaleTicks();
  }
  const auto d = DatumZeit::AusTicks(lokal, DatumArt::Lokal);
  // A local offset can push the ticks past either end of the calendar; the nearer limit is used.
  if (!d) return *DatumZeit::AusTicks(lokal < 0 ? 0 : DatumZeit::HoechsteTicks, DatumArt::Lokal);
  return d->Datum();
}

}  // namespace Kalenderdienst

namespace Datumsleser {

int ZweistelligesJahr(int jahr, int tag, int monat, DatumZeit heute) noexcept {
  // Up to year 80, going back 80 years would leave the calendar.
  const DatumZeit p = heute.Jahr() <= 80 ? DatumZeit() : *heute.PlusJahre(-80);
  // For 10 May 2026 the window begins on 10 May 1946: 45 becomes 1945, which is earlier, and so
  // 2045.
  const int y = jahr + 100 * (p.Jahr() / 100);
  const bool frueher = y != p.Jahr() ? y < p.Jahr() : monat != p.Monat() ? monat < p.Monat() : tag < p.Tag();
  return frueher ? y + 100 : y;
}

}  // namespace Datumsleser

}  // namespace varnek::ui
