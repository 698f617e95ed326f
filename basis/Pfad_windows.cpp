#include <windows.h>

#include <string>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Utf.h"

namespace varnek::basis {

std::string VollerPfad(std::string_view pfad) {
  const DWORD n = GetCurrentDirectoryW(0, nullptr);
  std::wstring puffer(n, L'\0');
  const DWORD m = GetCurrentDirectoryW(n, puffer.data());
  if (m == 0 || m >= n) throw EinAusgabeFehler("Der aktuelle Ordner lässt sich nicht bestimmen.");
  puffer.resize(m);
  const std::u16string u(puffer.begin(), puffer.end());
  return VollerPfadWindows(pfad, Utf8(u, Schlecht::Ersetzen));
}

}  // namespace varnek::basis
