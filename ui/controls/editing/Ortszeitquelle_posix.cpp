/*
 * Leaves the zone rules to the C library: ticks become whole seconds since 1970 and the result
 * becomes ticks again.
 */
#include <time.h>

#include <cerrno>

#include "basis/Fehler.h"
#include "ui/controls/editing/Ortszeitquelle_plattform.h"

namespace varnek::ui::Ortszeitsystem {

std::int64_t UtcNachLokal(std::int64_t utc) {
  // Rounds down, not toward zero: one tick before 1970 belongs to second -1.
  const std::int64_t s = (utc - UnixTicks) / TicksProSekunde - ((utc - UnixTicks) % TicksProSekunde < 0 ? 1 : 0);
  const time_t t = static_cast<time_t>(s);
  tm l{};
  if (!localtime_r(&t, &l)) throw basis::OperationFehler("Die Ortszeit ist nicht bekannt.");
  return utc + static_cast<std::int64_t>(l.tm_gmtoff) * TicksProSekunde;
}
std::int64_t LokalNachUtcRoh(std::int64_t lokal) {
  // Fields of the local clock time from its ticks, as if it were UTC.
  const std::int64_t sek = (lokal - UnixTicks) / TicksProSekunde;
  const time_t roh = static_cast<time_t>(sek);
  tm f{};
  if (!gmtime_r(&roh, &f)) throw basis::OperationFehler("Die Zeit ist ungültig.");
  // A negative value lets mktime find out itself whether summer time applies.
  f.tm_isdst = -1;
  errno = 0;
  const time_t t = mktime(&f);
  // -1 is also the valid second before 1970, so only errno, cleared beforehand, tells a failure
  // apart.
  if (t == static_cast<time_t>(-1) && errno != 0) throw basis::OperationFehler("Die Ortszeit ist nicht bekannt.");
  return UnixTicks + static_cast<std::int64_t>(t) * TicksProSekunde + lokal % TicksProSekunde;
}

std::int64_t JetztUtc() {
  timespec z{};
  clock_gettime(CLOCK_REALTIME, &z);
  // A tick is 100 nanoseconds.
  return UnixTicks + static_cast<std::int64_t>(z.tv_sec) * TicksProSekunde + z.tv_nsec / 100;
}

}  // namespace varnek::ui::Ortszeitsystem
