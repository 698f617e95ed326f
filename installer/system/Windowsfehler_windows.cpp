/*
 * Passes Win32 error codes to the error kinds of basis and converts between UTF-8 and wide text,
 * with Schlecht::Ersetzen as the mode for malformed input.
 */
#include "installer/system/Windowsfehler.h"

#include <windows.h>

#include "basis/Fehler.h"
#include "basis/Systemfehler.h"
#include "basis/Utf.h"

namespace varnek::fristwerk::installer::windowsfehler {

void Wirf(const std::string& was, unsigned long code) { basis::WirfSystemfehler(was, basis::Windowscode(code)); }

std::wstring Breit(const std::string& utf8) {
  const std::u16string u = basis::Utf16(utf8, basis::Schlecht::Ersetzen);
  // Copies unit by unit, which fits because wchar_t has 16 bits on Windows.
  return std::wstring(u.begin(), u.end());
}

std::string Schmal(const std::wstring& utf16) {
  return basis::Utf8(std::u16string(utf16.begin(), utf16.end()), basis::Schlecht::Ersetzen);
}

}  // namespace varnek::fristwerk::installer::windowsfehler
