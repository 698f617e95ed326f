#include <windows.h>

#include "basis/Utf.h"
#include "basis/Windowsgriff.h"
#include "installer/Tempkopie.h"
#include "installer/Tempkopie_plattform.h"

namespace varnek::fristwerk::installer {

namespace {
std::wstring Breit(const std::string& t) {
  const std::u16string u = basis::Utf16(t, basis::Schlecht::Ersetzen);
  return std::wstring(u.begin(), u.end());
}
}  // namespace

std::string Systemordner() {
  wchar_t puffer[MAX_PATH];
  const UINT n = GetSystemDirectoryW(puffer, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return "C:\\Windows\\System32";
  return basis::Utf8(std::u16string(puffer, puffer + n), basis::Schlecht::Ersetzen);
}

void StarteSpaetesLoeschen(const std::string& pfad, const std::string& ordner) {
  const auto [programm, argumente] = Tempkopie::Loeschbefehl(pfad);
  std::wstring zeile = L"\"" + Breit(programm) + L"\" " + Breit(argumente);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  const std::wstring wprogramm = Breit(programm), wordner = Breit(ordner);
  if (CreateProcessW(wprogramm.c_str(), zeile.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                     wordner.empty() ? nullptr : wordner.c_str(), &si, &pi)) {
    const basis::Griff faden(pi.hThread), prozess(pi.hProcess);
  }
}

}  // namespace varnek::fristwerk::installer
