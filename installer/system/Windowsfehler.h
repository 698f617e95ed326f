#pragma once
// Win32 failures as the error kinds of basis, and text conversion at the Win32 boundary.
#include <string>

namespace varnek::fristwerk::installer::windowsfehler {

// basis::WirfSystemfehler for a Win32 code.
[[noreturn]] void Wirf(const std::string& was, unsigned long code);
std::wstring Breit(const std::string& utf8);
std::string Schmal(const std::wstring& utf16);

}  // namespace varnek::fristwerk::installer::windowsfehler
