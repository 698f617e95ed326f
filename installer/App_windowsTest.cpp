// The real installer under Wine: what its console output looks like and what a silent
// removal from the program folder reports.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "basis/Datei.h"
#include "basis/Utf.h"
#include "basis/Windowsgriff.h"
#include "installer/Still.h"
#include "installer/testhilfe/EntfernenProbe.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;

std::wstring Breit(const std::string& t) {
  const std::u16string u = basis::Utf16(t, basis::Schlecht::Ersetzen);
  return std::wstring(u.begin(), u.end());
}

std::string Exe() {
  std::string pfad = FWK_INSTALLER_EXE;
  std::replace(pfad.begin(), pfad.end(), '/', '\\');
  return "Z:" + pfad;
}

struct Ergebnis {
  DWORD code = 0;
  std::string ausgabe;
};

// Runs `programm` with `argumente` (already quoted), standard output into a pipe or a file.
Ergebnis Laufe(const std::string& programm, const std::string& argumente, bool inDatei, const fs::path& datei,
               const std::wstring& umgebung = {}) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  basis::Griff lesen, schreiben;
  if (inDatei) {
    schreiben = basis::Griff(CreateFileW(datei.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
  } else {
    HANDLE l = nullptr, s = nullptr;
    CreatePipe(&l, &s, &sa, 0);
    lesen = basis::Griff(l);
    schreiben = basis::Griff(s);
    SetHandleInformation(lesen.Wert(), HANDLE_FLAG_INHERIT, 0);
  }
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = schreiben.Wert();
  si.hStdError = schreiben.Wert();
  std::wstring zeile = L"\"" + Breit(programm) + L"\" " + Breit(argumente);
  PROCESS_INFORMATION pi{};
  Ergebnis e;
  const BOOL ok = CreateProcessW(nullptr, zeile.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                                 umgebung.empty() ? nullptr : const_cast<wchar_t*>(umgebung.data()), nullptr, &si, &pi);
  const DWORD startfehler = GetLastError();
  // Our copy of the write end goes, so the read below ends with the child.
  schreiben.Schliesse();
  if (!ok) {
    ADD_FAILURE() << "Start misslungen: " << startfehler;
    return e;
  }
  const basis::Griff prozess(pi.hProcess), faden(pi.hThread);
  if (lesen) {
    char puffer[4096];
    DWORD n = 0;
    while (ReadFile(lesen.Wert(), puffer, sizeof puffer, &n, nullptr) && n > 0) e.ausgabe.append(puffer, n);
    lesen.Schliesse();
  }
  WaitForSingleObject(prozess.Wert(), INFINITE);
  GetExitCodeProcess(prozess.Wert(), &e.code);
  if (inDatei) e.ausgabe = basis::LiesDatei(datei);
  return e;
}

TEST(App, JedeKonsolenzeileEndetEinmalMitCrLf) {
  Probeordner ordner;
  for (bool inDatei : {false, true}) {
    SCOPED_TRACE(inDatei ? "Datei" : "Rohr");
    const Ergebnis e = Laufe(Exe(), "--unbekannt", inDatei, ordner.pfad / "aus.txt");
    EXPECT_EQ(e.code, 2u);
    EXPECT_EQ(e.ausgabe, std::string(Still::Gebrauch) + "\r\n");
  }
}

// The environment of this process with TEMP and TMP pointing at `temp`.
std::wstring MitTemp(const fs::path& temp) {
  std::wstring block;
  wchar_t* alt = GetEnvironmentStringsW();
  for (const wchar_t* p = alt; *p; p += wcslen(p) + 1) {
    const std::wstring eintrag(p);
    if (_wcsnicmp(p, L"TEMP=", 5) == 0 || _wcsnicmp(p, L"TMP=", 4) == 0) continue;
    block += eintrag + L'\0';
  }
  FreeEnvironmentStringsW(alt);
  block += L"TEMP=" + temp.wstring() + L'\0' + L"TMP=" + temp.wstring() + L'\0';
  return block;
}

// A window run on the headless host: the main window is made, its loading runs in the host's
// rounds, and the run ends without a message.
TEST(App, FensterlaufZeigtDasHauptfensterOhneMeldung) {
  Probeordner ordner;
  std::wstring umgebung = MitTemp(ordner.pfad);
  umgebung += L"VARNEK_UI_HOST=headless";
  umgebung += L'\0';
  const Ergebnis e = Laufe(Exe(), "--programmordner \"" + basis::PfadText(ordner.pfad / "Programm") + "\"", false,
                           ordner.pfad / "aus.txt", umgebung);
  EXPECT_EQ(e.code, 0u) << e.ausgabe;
  EXPECT_EQ(e.ausgabe.find("Fristwerk-Installer:"), std::string::npos) << e.ausgabe;
}

TEST(App, StillesEntfernenAusDemProgrammordnerMeldetDenAusgangDerKopie) {
  PruefeStillesEntfernen(fs::path(Breit(Exe())), "\r\n",
                         [](const fs::path& exe, const fs::path& app, const fs::path& temp, const Probeordner&) {
                           const Ergebnis e =
                               Laufe(basis::PfadText(exe),
                                     "--still --entfernen --programmordner \"" + basis::PfadText(app) + "\"", false, {},
                                     MitTemp(temp));
                           return Programmausgang{static_cast<int>(e.code), e.ausgabe};
                         });
}

}  // namespace
}  // namespace varnek::fristwerk::installer
