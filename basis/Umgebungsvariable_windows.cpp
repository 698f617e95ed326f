#include <windows.h>

#include "basis/Umgebungsvariable.h"
#include "basis/Utf.h"

namespace varnek::basis {

std::optional<std::string> Umgebungsvariable(std::string_view name) {
  const std::u16string n = Utf16(name, Schlecht::Ersetzen);
  const auto* wn = reinterpret_cast<const wchar_t*>(n.c_str());
  SetLastError(0);
  DWORD laenge = GetEnvironmentVariableW(wn, nullptr, 0);
  if (laenge == 0) {
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::string();
  }
  std::u16string wert(laenge, u'\0');
  // The value may change between the two calls; retry until it fits.
  while (true) {
    const DWORD n2 = GetEnvironmentVariableW(wn, reinterpret_cast<wchar_t*>(wert.data()), laenge);
    if (n2 == 0) return GetLastError() == ERROR_ENVVAR_NOT_FOUND ? std::nullopt : std::optional<std::string>("");
    if (n2 < laenge) {
      wert.resize(n2);
      return Utf8(wert, Schlecht::Ersetzen);
    }
    laenge = n2;
    wert.assign(laenge, u'\0');
  }
}

}  // namespace varnek::basis
