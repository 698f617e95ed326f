/*
 * Implements the platform calls of Protokolle with Win32 file handles. Appending waits a short
 * while for a file that someone else holds; reading opens once and fails at once. Both pass their
 * data in pieces, because ReadFile and WriteFile count in a DWORD, and turn failures into an
 * exception that carries the Windows error code.
 */
#include <windows.h>

#include <string>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Systemfehler.h"
#include "basis/Windowsgriff.h"
#include "installer/ablauf/Protokolle.h"

namespace varnek::fristwerk::installer {

namespace {
[[noreturn]] void Wirf(const std::string& text, DWORD code) { basis::WirfSystemfehler(text, basis::Windowscode(code)); }

// Lets others read, write, rename and delete the file while it is open here. With less sharing,
// another process that opens the log at that moment would be turned away.
constexpr DWORD alleTeilen = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
}  // namespace

void Protokolle::SchreibeAnsEnde(const std::string& pfad, std::string_view daten) {
  const std::wstring name = basis::PfadAus(pfad).wstring();
  HANDLE h = INVALID_HANDLE_VALUE;
  // Another process may hold the file briefly without sharing it; a line is given up
  // only when that lasts.
  for (int versuch = 0;; ++versuch) {
    // FILE_APPEND_DATA without FILE_WRITE_DATA makes each write go to the current end of the file,
    // wherever another process has moved it. OPEN_ALWAYS creates a missing log.
    h = CreateFileW(name.c_str(), FILE_APPEND_DATA, alleTeilen, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) break;
    const DWORD code = GetLastError();
    // Sharing and lock conflicts may pass, so they are tried 11 times with 10 pauses of 10 ms,
    // about a tenth of a second. Other errors end the attempt at once. HaengeAn keeps its lock
    // meanwhile, so other logging threads wait too.
    if ((code != ERROR_SHARING_VIOLATION && code != ERROR_LOCK_VIOLATION) || versuch >= 10)
      Wirf("Das Protokoll „" + pfad + "“ lässt sich nicht öffnen", code);
    Sleep(10);
  }
  const basis::Griff g(h);
  while (!daten.empty()) {
    DWORD geschrieben = 0;
    const DWORD menge = daten.size() > 0x10000000 ? 0x10000000 : static_cast<DWORD>(daten.size());
    if (!WriteFile(g.Wert(), daten.data(), menge, &geschrieben, nullptr))
      Wirf("Das Protokoll „" + pfad + "“ lässt sich nicht schreiben", GetLastError());
    // Advances by what was really written, so the loop also copes with a piece that was taken in
    // part.
    daten.remove_prefix(geschrieben);
  }
}

std::string Protokolle::LiesEnde(const std::string& pfad, std::int64_t hoechstens, bool& abgeschnitten) {
  const std::wstring name = basis::PfadAus(pfad).wstring();
  const basis::Griff g(
      CreateFileW(name.c_str(), GENERIC_READ, alleTeilen, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!g) Wirf("Die Datei „" + pfad + "“ lässt sich nicht öffnen", GetLastError());
  LARGE_INTEGER groesse{};
  if (!GetFileSizeEx(g.Wert(), &groesse)) Wirf("Die Datei „" + pfad + "“ lässt sich nicht lesen", GetLastError());
  const std::int64_t laenge = groesse.QuadPart;
  const std::int64_t menge = hoechstens < laenge ? hoechstens : laenge;
  // Tells LetzteZeilen that the window starts inside the file and its first piece may be a
  // fragment.
  abgeschnitten = laenge > hoechstens;
  LARGE_INTEGER stelle{};
  stelle.QuadPart = laenge - menge;
  if (!SetFilePointerEx(g.Wert(), stelle, nullptr, FILE_BEGIN))
    Wirf("Die Datei „" + pfad + "“ lässt sich nicht lesen", GetLastError());
  std::string daten(static_cast<std::size_t>(menge), '\0');
  std::size_t gelesen = 0;
  while (gelesen < daten.size()) {
    DWORD n = 0;
    const std::size_t rest = daten.size() - gelesen;
    const DWORD stueck = rest > 0x10000000 ? 0x10000000 : static_cast<DWORD>(rest);
    if (!ReadFile(g.Wert(), daten.data() + gelesen, stueck, &n, nullptr))
      Wirf("Die Datei „" + pfad + "“ lässt sich nicht lesen", GetLastError());
    // End of file before the expected length: the file has become shorter since its size was read,
    // and the resize below drops the unfilled rest.
    if (n == 0) break;
    gelesen += n;
  }
  daten.resize(gelesen);
  return daten;
}

// Microsoft's localtime_s takes the result first, the reverse of localtime_r.
void Protokolle::Ortszeit(std::time_t zeit, std::tm& ergebnis) { localtime_s(&ergebnis, &zeit); }

}  // namespace varnek::fristwerk::installer
