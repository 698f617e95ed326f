// A small child program for the process tests of the windows build.
//   zeilen N        N lines on each of stdout and stderr, then "Grüße" and a last line
//                   without an end mark; exit code 7
//   lies            reads stdin to its end, then prints "fertig"
//   argumente ...   prints each argument on a line of its own
//   baum DATEI T    appends its id to DATEI and starts itself with T-1 below it; then waits
//   folgsam         waits for "stopp" beside the executable, then writes "gesehen" there
//   taub            waits for ever
//   bildschirm DATEI  writes what its console window shows, line by line in UTF-8, to DATEI:
//                   the text a user reads there, whatever the bytes written to it were
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "basis/Windowsgriff.h"

namespace {

std::wstring Ordner() {
  wchar_t pfad[MAX_PATH];
  GetModuleFileNameW(nullptr, pfad, MAX_PATH);
  std::wstring p = pfad;
  return p.substr(0, p.find_last_of(L'\\'));
}

void Schreibe(HANDLE h, const std::string& text) {
  DWORD n = 0;
  WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &n, nullptr);
}

std::string Utf8(const wchar_t* w) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w, -1, s.data(), n, nullptr, nullptr);
  return s;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const std::wstring art = argv[1];
  HANDLE aus = GetStdHandle(STD_OUTPUT_HANDLE);
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  if (art == L"zeilen" && argc == 3) {
    const int n = _wtoi(argv[2]);
    for (int i = 0; i < n; ++i) {
      Schreibe(aus, "aus " + std::to_string(i) + "\r\n");
      Schreibe(err, "err " + std::to_string(i) + "\n");
    }
    Schreibe(aus,
             "Gr\xC3\xBC\xC3\x9F"
             "e\r\nletzte ohne Ende");
    return 7;
  }
  if (art == L"lies") {
    char puffer[256];
    DWORD n = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), puffer, sizeof puffer, &n, nullptr) && n > 0) {
    }
    Schreibe(aus, "fertig\n");
    return 0;
  }
  if (art == L"argumente") {
    for (int i = 2; i < argc; ++i) {
      // Appended, not "[" + …: GCC 12 at -O3 warns of an overlap in that form.
      std::string zeile = "[";
      zeile += Utf8(argv[i]);
      zeile += "]\n";
      Schreibe(aus, zeile);
    }
    return 0;
  }
  if (art == L"baum" && argc == 4) {
    const std::wstring datei = argv[2];
    const int tiefe = _wtoi(argv[3]);
    Schreibe(varnek::basis::Griff(CreateFileW(datei.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                              nullptr, OPEN_ALWAYS, 0, nullptr))
                 .Wert(),
             std::to_string(GetCurrentProcessId()) + "\n");
    if (tiefe > 1) {
      wchar_t selbst[MAX_PATH];
      GetModuleFileNameW(nullptr, selbst, MAX_PATH);
      std::wstring zeile = L"\"" + std::wstring(selbst) + L"\" baum \"" + datei + L"\" " + std::to_wstring(tiefe - 1);
      STARTUPINFOW si{};
      si.cb = sizeof si;
      PROCESS_INFORMATION pi{};
      if (CreateProcessW(selbst, zeile.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi)) {
        varnek::basis::Griff(pi.hThread).Schliesse();
        varnek::basis::Griff(pi.hProcess).Schliesse();
      }
    }
    Sleep(INFINITE);
  }
  if (art == L"folgsam") {
    const std::wstring stopp = Ordner() + L"\\stopp";
    while (GetFileAttributesW(stopp.c_str()) == INVALID_FILE_ATTRIBUTES) Sleep(20);
    varnek::basis::Griff(
        CreateFileW((Ordner() + L"\\gesehen").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr))
        .Schliesse();
    return 0;
  }
  if (art == L"bildschirm" && argc == 3) {
    varnek::basis::Griff konsole(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!konsole || !GetConsoleScreenBufferInfo(konsole.Wert(), &info)) return 3;
    std::string text;
    for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
      std::wstring zeile(static_cast<std::size_t>(info.dwSize.X), L' ');
      DWORD gelesen = 0;
      ReadConsoleOutputCharacterW(konsole.Wert(), zeile.data(), static_cast<DWORD>(zeile.size()), COORD{0, y},
                                  &gelesen);
      zeile.resize(gelesen);
      while (!zeile.empty() && zeile.back() == L' ') zeile.pop_back();
      text += Utf8(zeile.c_str()) + "\n";
    }
    konsole.Schliesse();
    Schreibe(varnek::basis::Griff(CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)).Wert(),
             text);
    return 0;
  }
  if (art == L"taub") Sleep(INFINITE);
  return 2;
}
