#include <windows.h>

#include <string>

#include "basis/Utf.h"
#include "installer/system/Konsole.h"

namespace varnek::fristwerk::installer {

bool HaengeAnKonsole() {
  // A console program has its console already; a window program borrows the parent's.
  const bool verbunden = GetConsoleWindow() != nullptr || AttachConsole(ATTACH_PARENT_PROCESS);
  if (verbunden) SetConsoleOutputCP(CP_UTF8);
  return verbunden;
}

void SchreibeKonsole(const std::string& zeile) {
  // Straight to the handle: the C runtime's text mode would turn the "\n" of "\r\n" into a
  // second line end, whether the output is a console, a pipe or a file.
  const HANDLE aus = GetStdHandle(STD_OUTPUT_HANDLE);
  if (aus == nullptr || aus == INVALID_HANDLE_VALUE) return;
  const std::string text = zeile + "\r\n";
  DWORD modus = 0;
  if (GetConsoleMode(aus, &modus)) {
    // A console window shows UTF-16 as it is, whatever its code page.
    const std::u16string breit = basis::Utf16(text, basis::Schlecht::Ersetzen);
    const char16_t* rest = breit.data();
    DWORD uebrig = static_cast<DWORD>(breit.size());
    while (uebrig > 0) {
      DWORD geschrieben = 0;
      if (!WriteConsoleW(aus, rest, uebrig, &geschrieben, nullptr) || geschrieben == 0) return;
      rest += geschrieben;
      uebrig -= geschrieben;
    }
    return;
  }
  const char* rest = text.data();
  DWORD uebrig = static_cast<DWORD>(text.size());
  while (uebrig > 0) {
    DWORD geschrieben = 0;
    if (!WriteFile(aus, rest, uebrig, &geschrieben, nullptr) || geschrieben == 0) return;
    rest += geschrieben;
    uebrig -= geschrieben;
  }
}

}  // namespace varnek::fristwerk::installer
