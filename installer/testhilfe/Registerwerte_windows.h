#pragma once
// Tests only, Windows only: values under HKEY_CURRENT_USER as the registry holds them, and
// the wide-text conversions of the Win32 calls.
#include <windows.h>

#include <optional>
#include <string>

#include "basis/Utf.h"

namespace varnek::fristwerk::installer::test {

inline std::wstring W(const std::string& s) {
  const std::u16string u = basis::Utf16(s, basis::Schlecht::Ablehnen);
  return std::wstring(u.begin(), u.end());
}

inline std::string S(const std::wstring& w) {
  return basis::Utf8(std::u16string(w.begin(), w.end()), basis::Schlecht::Ersetzen);
}

// A REG_SZ value; none when the key or the value is missing. `wert` nullptr: the default.
inline std::optional<std::string> RegText(const std::string& schluessel, const wchar_t* wert) {
  wchar_t puffer[2048];
  DWORD n = sizeof puffer;
  if (RegGetValueW(HKEY_CURRENT_USER, W(schluessel).c_str(), wert, RRF_RT_REG_SZ, nullptr, puffer, &n) != ERROR_SUCCESS)
    return std::nullopt;
  return S(puffer);
}

// A REG_DWORD value; none when the key or the value is missing.
inline std::optional<DWORD> RegZahl(const std::string& schluessel, const wchar_t* wert) {
  DWORD zahl = 0, n = sizeof zahl;
  if (RegGetValueW(HKEY_CURRENT_USER, W(schluessel).c_str(), wert, RRF_RT_REG_DWORD, nullptr, &zahl, &n) !=
      ERROR_SUCCESS)
    return std::nullopt;
  return zahl;
}

}  // namespace varnek::fristwerk::installer::test
