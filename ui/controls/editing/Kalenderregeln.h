#pragma once
// The small stateless date rules the calendar and the date field share.
#include <optional>
#include <string>

#include "ui/controls/editing/DatumZeit.h"

namespace varnek::ui {

using OptDatum = std::optional<DatumZeit>;

namespace Kalenderregeln {
// The date part of `datum`, kept inside [start, ende]; a start above the end wins.
DatumZeit KoerziereAnzeige(DatumZeit datum, OptDatum start, OptDatum ende) noexcept;
OptDatum KoerziereStart(OptDatum wert, OptDatum ausgewaehlt) noexcept;
OptDatum KoerziereEnde(OptDatum wert, OptDatum start, OptDatum ausgewaehlt) noexcept;
// Hands a non-fatal limit to the application's report; never throws.
void MeldeUeberlauf(const std::optional<std::string>& meldung) noexcept;
}  // namespace Kalenderregeln

namespace Kalenderdienst {
// Today's local date from the framework's time source; the system's own when that fails.
DatumZeit Heute();
}  // namespace Kalenderdienst

namespace Datumsleser {
// The full year of a two-digit year in the 100 years that begin 80 years before `heute`.
int ZweistelligesJahr(int jahr, int tag, int monat, DatumZeit heute) noexcept;
}  // namespace Datumsleser

}  // namespace varnek::ui
