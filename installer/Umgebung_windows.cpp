/*
 * Reads the fixed file version from a Windows file's version resource and gives it as dotted text.
 * The installer's own version takes the same path, starting from its executable, and is looked up
 * once per process, a failure included.
 */
#include <windows.h>

#include "basis/Utf.h"
#include "installer/Umgebung.h"
#include "installer/system/Benutzerorte.h"

namespace varnek::fristwerk::installer {

std::optional<std::string> Umgebung::FassungDerDatei(const std::string& pfad) {
  const std::u16string breit = basis::Utf16(pfad, basis::Schlecht::Ersetzen);
  const auto* name = reinterpret_cast<const wchar_t*>(breit.c_str());
  DWORD griff = 0;
  const DWORD groesse = GetFileVersionInfoSizeW(name, &griff);
  if (groesse == 0) return std::nullopt;
  std::string daten(groesse, '\0');
  if (!GetFileVersionInfoW(name, 0, groesse, daten.data())) return std::nullopt;
  VS_FIXEDFILEINFO* info = nullptr;
  UINT laenge = 0;
  // The info pointer points into daten, so the buffer has to stay alive until the text is built.
  if (!VerQueryValueW(daten.data(), L"\\", reinterpret_cast<void**>(&info), &laenge) || !info ||
      laenge < sizeof(VS_FIXEDFILEINFO) || info->dwSignature != VS_FFI_SIGNATURE)
    return std::nullopt;
  return std::to_string(HIWORD(info->dwFileVersionMS)) + "." + std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
         std::to_string(HIWORD(info->dwFileVersionLS)) + "." + std::to_string(LOWORD(info->dwFileVersionLS));
}

std::optional<std::string> Umgebung::EigeneFassung() {
  static const std::optional<std::string> fassung = []() -> std::optional<std::string> {
    const auto selbst = Benutzerorte::EigenerPfad();
    if (!selbst) return std::nullopt;
    return FassungDerDatei(*selbst);
  }();
  return fassung;
}

}  // namespace varnek::fristwerk::installer
