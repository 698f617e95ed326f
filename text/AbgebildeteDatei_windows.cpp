/*
 * Maps a file through a Windows file mapping object and a view of it, and releases both in Gib.
 */
#include <windows.h>

#include "basis/Fehler.h"
#include "basis/Systemfehler.h"
#include "basis/Windowsgriff.h"
#include "text/AbgebildeteDatei.h"

namespace varnek::text {

bool AbgebildeteDatei::IstGriff(Dateigriff handle) noexcept {
  // Windows functions report failure with either value, depending on the function, so both count
  // as no handle.
  return handle.Wert != 0 && reinterpret_cast<HANDLE>(handle.Wert) != INVALID_HANDLE_VALUE;
}

// Oeffne limits `laenge` to 2147483647, so it fits the low DWORD of the mapping size and the high
// one can be 0.
AbgebildeteDatei::Abbildung AbgebildeteDatei::Bilde(Dateigriff handle, std::int64_t laenge) {
  auto datei = reinterpret_cast<HANDLE>(handle.Wert);
  LARGE_INTEGER groesse{};
  if (!GetFileSizeEx(datei, &groesse))
    basis::WirfSystemfehler("Die Datei lässt sich nicht abbilden", basis::Windowscode(GetLastError()));
  if (groesse.QuadPart < laenge)
    throw basis::EinAusgabeFehler("Die Datei lässt sich nicht abbilden: Sie ist kürzer als die verlangte Länge.");
  // The mapping does not inherit and leaves the file handle to its owner.
  basis::Griff abbildung(CreateFileMappingW(datei, nullptr, PAGE_READONLY, 0, static_cast<DWORD>(laenge), nullptr));
  if (!abbildung) basis::WirfSystemfehler("Die Datei lässt sich nicht abbilden", basis::Windowscode(GetLastError()));
  void* ansicht = MapViewOfFile(abbildung.Wert(), FILE_MAP_READ, 0, 0, static_cast<SIZE_T>(laenge));
  if (!ansicht) basis::WirfSystemfehler("Die Datei lässt sich nicht abbilden", basis::Windowscode(GetLastError()));
  // Loslassen comes last: until both steps have worked, the mapping handle stays with `abbildung`,
  // also when the view fails.
  return {reinterpret_cast<std::intptr_t>(abbildung.Loslassen()), ansicht, static_cast<std::size_t>(laenge)};
}

void AbgebildeteDatei::Gib(Abbildung& abbildung) noexcept {
  if (abbildung.ansicht) UnmapViewOfFile(abbildung.ansicht);
  // This is the mapping's handle, not the file's, which stays with the caller.
  basis::Griff(reinterpret_cast<HANDLE>(abbildung.griff)).Schliesse();
  // Both fields are reset so that a second call finds nothing to release.
  abbildung.ansicht = nullptr;
  abbildung.griff = 0;
}

}  // namespace varnek::text
