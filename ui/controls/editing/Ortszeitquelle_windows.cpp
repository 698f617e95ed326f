/*
 * Leaves the zone rules to Win32: ticks become a FILETIME and then a SYSTEMTIME, are converted,
 * and come back the same way. Both zone calls pass a null zone, which means the currently active
 * one.
 */
#include <windows.h>

#include "basis/Fehler.h"
#include "ui/controls/editing/Ortszeitquelle_plattform.h"

namespace varnek::ui::Ortszeitsystem {

namespace {

constexpr std::int64_t DateitzeitTicks = 504'911'232'000'000'000;  // 1 January 1601

std::int64_t AusDateizeit(const FILETIME& f) {
  // The high half is widened before the shift; shifting it as 32 bits would lose it.
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime) +
         DateitzeitTicks;
}
FILETIME NachDateizeit(std::int64_t ticks) {
  // Ticks before 1601 wrap to a huge unsigned value, which FileTimeToSystemTime refuses, so
  // Systemzeit throws for them.
  const auto w = static_cast<std::uint64_t>(ticks - DateitzeitTicks);
  FILETIME f;
  f.dwLowDateTime = static_cast<DWORD>(w & 0xFFFFFFFFu);
  f.dwHighDateTime = static_cast<DWORD>(w >> 32);
  return f;
}
SYSTEMTIME Systemzeit(std::int64_t ticks) {
  const FILETIME f = NachDateizeit(ticks);
  SYSTEMTIME s;
  if (!FileTimeToSystemTime(&f, &s)) throw basis::OperationFehler("Die Zeit ist ungültig.");
  return s;
}
std::int64_t AusSystemzeit(const SYSTEMTIME& s) {
  FILETIME f;
  if (!SystemTimeToFileTime(&s, &f)) throw basis::OperationFehler("Die Zeit ist ungültig.");
  return AusDateizeit(f);
}
}  // namespace

std::int64_t UtcNachLokal(std::int64_t utc) {
  const SYSTEMTIME u = Systemzeit(utc);
  SYSTEMTIME l;
  if (!SystemTimeToTzSpecificLocalTime(nullptr, &u, &l))
    throw basis::OperationFehler("Die Ortszeit ist nicht bekannt.");
  return AusSystemzeit(l) + utc % 10'000;  // SYSTEMTIME keeps milliseconds only
}
std::int64_t LokalNachUtcRoh(std::int64_t lokal) {
  const SYSTEMTIME l = Systemzeit(lokal);
  SYSTEMTIME u;
  if (!TzSpecificLocalTimeToSystemTime(nullptr, &l, &u))
    throw basis::OperationFehler("Die Ortszeit ist nicht bekannt.");
  // Puts back the ticks below a millisecond. Without them a time such as 12:00 plus 5 ticks would
  // fail the exact round-trip comparison and count as skipped.
  return AusSystemzeit(u) + lokal % 10'000;
}

std::int64_t JetztUtc() {
  FILETIME f;
  GetSystemTimeAsFileTime(&f);
  // FILETIME counts in 100-nanosecond steps like the ticks, so only the starting point has to be
  // shifted.
  return AusDateizeit(f);
}

}  // namespace varnek::ui::Ortszeitsystem
