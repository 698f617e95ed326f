/*
 * Asks Windows for the executable's path, doubling the buffer until the path fits.
 */
#include <windows.h>

#include <string>

#include "basis/EigenesProgramm.h"
#include "basis/Utf.h"

namespace varnek::basis {

std::optional<std::string> EigenesProgramm() {
  std::wstring puffer(MAX_PATH, L'\0');
  while (true) {
    const DWORD n = GetModuleFileNameW(nullptr, puffer.data(), static_cast<DWORD>(puffer.size()));
    if (n == 0) return std::nullopt;
    // A cut-off path returns the full buffer size, so only a smaller result is complete; sizes run
    // 260, 520 and so on.
    if (n < puffer.size()) {
      puffer.resize(n);
      return Utf8(std::u16string(puffer.begin(), puffer.end()), Schlecht::Ersetzen);
    }
    if (puffer.size() >= 32768) return std::nullopt;
    puffer.resize(puffer.size() * 2);
  }
}

}  // namespace varnek::basis
