#include <windows.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "basis/Fehler.h"
#include "basis/Utf.h"
#include "basis/Windowsgriff.h"
#include "installer/system/Prozesse.h"
#include "installer/system/Prozessplattform.h"
#include "installer/system/Windowsfehler.h"

namespace varnek::fristwerk::installer {

namespace {

using windowsfehler::Breit;
using windowsfehler::Schmal;

using basis::Griff;

[[noreturn]] void StartFehler(const std::string& programm, DWORD code) {
  windowsfehler::Wirf("Das Programm „" + programm + "“ lässt sich nicht starten", code);
}

// One argument quoted so that CommandLineToArgvW and the C runtime read it back unchanged.
void HaengeArgumentAn(std::wstring& zeile, const std::wstring& arg) {
  if (!zeile.empty()) zeile += L' ';
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    zeile += arg;
    return;
  }
  zeile += L'"';
  std::size_t striche = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++striche;
    } else if (c == L'"') {
      zeile.append(striche * 2 + 1, L'\\');
      zeile += L'"';
      striche = 0;
    } else {
      zeile.append(striche, L'\\');
      zeile += c;
      striche = 0;
    }
  }
  zeile.append(striche * 2, L'\\');
  zeile += L'"';
}

std::wstring Befehlszeile(const std::string& programm, const std::vector<std::string>& argumente) {
  std::wstring zeile;
  HaengeArgumentAn(zeile, Breit(programm));
  for (const auto& a : argumente) HaengeArgumentAn(zeile, Breit(a));
  return zeile;
}

// Inheritable handles exist only while this lock is held, so that a process started on
// another thread never inherits a pipe end of ours and keeps it open.
std::mutex& Startsperre() {
  static std::mutex m;
  return m;
}

struct Gestartet {
  Griff prozess;
  Griff faden;
  DWORD id = 0;
};

Gestartet Erzeuge(const std::string& programm, const std::vector<std::string>& argumente,
                  const std::optional<std::string>& ordner, DWORD flags, STARTUPINFOW& si, bool erben) {
  std::wstring zeile = Befehlszeile(programm, argumente);
  const std::wstring anwendung = Breit(programm);
  std::wstring ort;
  if (ordner && !ordner->empty()) ort = Breit(*ordner);
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(anwendung.c_str(), zeile.data(), nullptr, nullptr, erben ? TRUE : FALSE,
                      flags | CREATE_UNICODE_ENVIRONMENT, nullptr, ort.empty() ? nullptr : ort.c_str(), &si, &pi))
    StartFehler(programm, GetLastError());
  Gestartet g;
  g.prozess = Griff(pi.hProcess);
  g.faden = Griff(pi.hThread);
  g.id = pi.dwProcessId;
  return g;
}

// Decodes a line: UTF-8 when it is well-formed, otherwise the console's OEM code page.
std::string Zeilentext(const std::string& roh) {
  if (basis::IstUtf8(roh)) return roh;
  const UINT seite = GetOEMCP();
  const int n = MultiByteToWideChar(seite, 0, roh.data(), static_cast<int>(roh.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(seite, 0, roh.data(), static_cast<int>(roh.size()), w.data(), n);
  return Schmal(w);
}

void LiesZeilen(HANDLE rohr, const std::function<void(const std::string&)>& zeile, std::exception_ptr& fehler) {
  char puffer[4096];
  bool weiter = true;
  prozessplattform::Zeilenteiler teiler([&](const std::string& roh) {
    if (!weiter) return;
    try {
      zeile(Zeilentext(roh));
    } catch (...) {
      fehler = std::current_exception();
      weiter = false;  // keep draining so that the child never blocks on a full pipe
    }
  });
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(rohr, puffer, sizeof puffer, &n, nullptr) || n == 0) break;
    teiler.Dazu(puffer, n);
  }
  teiler.Ende();
}

std::uint64_t Startzeit(HANDLE h) {
  FILETIME start, ende, kern, nutzer;
  if (!GetProcessTimes(h, &start, &ende, &kern, &nutzer)) return 0;
  return (static_cast<std::uint64_t>(start.dwHighDateTime) << 32) | start.dwLowDateTime;
}

// The process and its descendants; a child counts only when it started after its parent,
// so that a reused parent id does not pull in strangers.
void BeendeBaum(DWORD wurzel) {
  Griff schnappschuss(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  std::multimap<DWORD, DWORD> kinder;
  if (schnappschuss) {
    PROCESSENTRY32W e{};
    e.dwSize = sizeof e;
    for (BOOL ok = Process32FirstW(schnappschuss.Wert(), &e); ok; ok = Process32NextW(schnappschuss.Wert(), &e))
      if (e.th32ProcessID != e.th32ParentProcessID) kinder.emplace(e.th32ParentProcessID, e.th32ProcessID);
  }
  const DWORD selbst = GetCurrentProcessId();
  std::set<DWORD> gesehen;
  std::vector<std::pair<DWORD, std::uint64_t>> offen{{wurzel, 0}};
  while (!offen.empty()) {
    auto [id, elterStart] = offen.back();
    offen.pop_back();
    if (id == selbst || !gesehen.insert(id).second) continue;
    Griff p(OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    if (!p) continue;
    const std::uint64_t start = Startzeit(p.Wert());
    if (elterStart != 0 && start != 0 && start < elterStart) continue;
    TerminateProcess(p.Wert(), 1);
    auto [von, bis] = kinder.equal_range(id);
    for (auto i = von; i != bis; ++i) offen.emplace_back(i->second, start);
  }
}

}  // namespace

std::int32_t Prozesse::LaufeVerstecktAsync(const std::string& programm, const std::vector<std::string>* argumente,
                                           const std::function<void(const std::string&)>& zeile,
                                           const basis::Abbruch& abbruch) {
  if (!argumente) throw basis::ArgumentNullFehler("argumente");
  if (!zeile) throw basis::ArgumentNullFehler("zeile");
  abbruch.Pruefe();

  Griff einLesen, einSchreiben, ausLesen, ausSchreiben, errLesen, errSchreiben;
  Gestartet kind;
  Griff job(CreateJobObjectW(nullptr, nullptr));
  {
    std::lock_guard<std::mutex> l(Startsperre());
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    // Inheritable ends exist only under the start lock, so no other child inherits them.
    if (!CreatePipe(einLesen.Ziel(), einSchreiben.Ziel(), &sa, 0) ||
        !CreatePipe(ausLesen.Ziel(), ausSchreiben.Ziel(), &sa, 0) ||
        !CreatePipe(errLesen.Ziel(), errSchreiben.Ziel(), &sa, 0))
      windowsfehler::Wirf("Eine Pipe lässt sich nicht anlegen", GetLastError());
    SetHandleInformation(einSchreiben.Wert(), HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(ausLesen.Wert(), HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errLesen.Wert(), HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = einLesen.Wert();
    si.hStdOutput = ausSchreiben.Wert();
    si.hStdError = errSchreiben.Wert();
    kind = Erzeuge(programm, *argumente, std::nullopt, CREATE_NO_WINDOW | CREATE_SUSPENDED, si, true);
    einLesen.Schliesse();
    ausSchreiben.Schliesse();
    errSchreiben.Schliesse();
  }
  einSchreiben.Schliesse();  // the child sees the end of its input at once
  Griff& aus = ausLesen;
  Griff& err = errLesen;
  // The job holds the child's descendants together, even those whose parent is gone.
  if (job) AssignProcessToJobObject(job.Wert(), kind.prozess.Wert());
  ResumeThread(kind.faden.Wert());
  kind.faden.Schliesse();

  std::exception_ptr fehlerAus, fehlerErr;
  std::thread leserAus([&] { LiesZeilen(aus.Wert(), zeile, fehlerAus); });
  std::thread leserErr([&] { LiesZeilen(err.Wert(), zeile, fehlerErr); });

  Griff signal(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  bool abgebrochen = false;
  {
    basis::AbbruchRueckruf beimAbbruch(abbruch, [&] { SetEvent(signal.Wert()); });
    HANDLE warte[2] = {kind.prozess.Wert(), signal.Wert()};
    const DWORD r = WaitForMultipleObjects(2, warte, FALSE, INFINITE);
    if (r == WAIT_OBJECT_0 + 1) {
      abgebrochen = true;
      BeendeBaum(kind.id);
      if (job) TerminateJobObject(job.Wert(), 1);
      WaitForSingleObject(kind.prozess.Wert(), INFINITE);
    }
  }
  leserAus.join();
  leserErr.join();
  if (abgebrochen) throw basis::AbbruchFehler();
  if (fehlerAus) std::rethrow_exception(fehlerAus);
  if (fehlerErr) std::rethrow_exception(fehlerErr);
  DWORD code = 0;
  GetExitCodeProcess(kind.prozess.Wert(), &code);
  return static_cast<std::int32_t>(code);
}

void Prozesse::Beende(std::int32_t id) {
  if (id <= 0) return;
  BeendeBaum(static_cast<DWORD>(id));
}

void Prozesse::StarteVersteckt(const std::string& programm, const std::vector<std::string>* argumente,
                               const std::optional<std::string>& ordner) {
  if (!argumente) throw basis::ArgumentNullFehler("argumente");
  std::lock_guard<std::mutex> l(Startsperre());
  STARTUPINFOW si{};
  si.cb = sizeof si;
  Erzeuge(programm, *argumente, ordner, CREATE_NO_WINDOW, si, false);
}

std::int32_t Prozesse::LaufeMitKonsole(const std::string& programm, const std::vector<std::string>* argumente,
                                       const std::optional<std::string>& ordner) {
  if (!argumente) throw basis::ArgumentNullFehler("argumente");
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  Gestartet g;
  {
    // Only the three standard handles are meant to reach the child; the lock keeps other
    // starts from handing theirs over meanwhile.
    std::lock_guard<std::mutex> l(Startsperre());
    for (HANDLE h : {si.hStdInput, si.hStdOutput, si.hStdError})
      if (h && h != INVALID_HANDLE_VALUE) SetHandleInformation(h, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    g = Erzeuge(programm, *argumente, ordner, 0, si, true);
  }
  WaitForSingleObject(g.prozess.Wert(), INFINITE);
  DWORD code = 1;
  if (!GetExitCodeProcess(g.prozess.Wert(), &code)) code = 1;
  return static_cast<std::int32_t>(code);
}

void Prozesse::StarteProgramm(const std::string& programm) {
  if (programm.empty()) throw basis::ArgumentNullFehler("programm");
  const auto elter = std::filesystem::path(Breit(programm)).parent_path();
  std::optional<std::string> ordner;
  if (!elter.empty()) ordner = Schmal(elter.wstring());
  std::lock_guard<std::mutex> l(Startsperre());
  STARTUPINFOW si{};
  si.cb = sizeof si;
  Erzeuge(programm, {}, ordner, 0, si, false);
}

void Prozesse::Oeffne(const std::string& ziel) {
  const std::wstring w = Breit(ziel);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = L"open";
  info.lpFile = w.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExW(&info)) {
    windowsfehler::Wirf("„" + ziel + "“ lässt sich nicht öffnen", GetLastError());
  }
}

namespace prozessplattform {

std::vector<Eintrag> Prozessliste() {
  std::vector<Eintrag> liste;
  Griff schnappschuss(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!schnappschuss) return liste;
  const DWORD selbst = GetCurrentProcessId();
  PROCESSENTRY32W e{};
  e.dwSize = sizeof e;
  for (BOOL ok = Process32FirstW(schnappschuss.Wert(), &e); ok; ok = Process32NextW(schnappschuss.Wert(), &e)) {
    if (e.th32ProcessID == selbst || e.th32ProcessID == 0) continue;
    Eintrag eintrag{static_cast<std::int32_t>(e.th32ProcessID), std::nullopt};
    Griff p(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, e.th32ProcessID));
    if (p) {
      std::wstring puffer(32768, L'\0');
      DWORD n = static_cast<DWORD>(puffer.size());
      if (QueryFullProcessImageNameW(p.Wert(), 0, puffer.data(), &n)) {
        puffer.resize(n);
        eintrag.Programm = Schmal(puffer);
      }
    }
    liste.push_back(std::move(eintrag));
  }
  return liste;
}

std::optional<std::int32_t> Elternprozess() {
  Griff schnappschuss(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!schnappschuss) return std::nullopt;
  const DWORD selbst = GetCurrentProcessId();
  PROCESSENTRY32W e{};
  e.dwSize = sizeof e;
  for (BOOL ok = Process32FirstW(schnappschuss.Wert(), &e); ok; ok = Process32NextW(schnappschuss.Wert(), &e))
    if (e.th32ProcessID == selbst) return static_cast<std::int32_t>(e.th32ParentProcessID);
  return std::nullopt;
}

namespace {
std::string Registrierungspfad(HKEY wurzel, const wchar_t* schluessel) {
  basis::Registergriff schluesselGriff;
  if (RegOpenKeyExW(wurzel, schluessel, 0, KEY_QUERY_VALUE, schluesselGriff.Ziel()) != ERROR_SUCCESS) return {};
  const HKEY h = schluesselGriff.Wert();
  DWORD typ = 0, groesse = 0;
  std::string text;
  if (RegQueryValueExW(h, L"Path", nullptr, &typ, nullptr, &groesse) == ERROR_SUCCESS &&
      (typ == REG_SZ || typ == REG_EXPAND_SZ) && groesse > 0) {
    std::wstring w(groesse / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(h, L"Path", nullptr, &typ, reinterpret_cast<BYTE*>(w.data()), &groesse) == ERROR_SUCCESS) {
      w.resize(wcsnlen(w.c_str(), w.size()));
      text = Schmal(w);
    }
  }
  return text;
}
}  // namespace

std::vector<std::string> Suchpfade() {
  std::string eigen;
  const DWORD n = GetEnvironmentVariableW(L"PATH", nullptr, 0);
  if (n > 0) {
    std::wstring w(n, L'\0');
    const DWORD m = GetEnvironmentVariableW(L"PATH", w.data(), n);
    w.resize(m);
    eigen = Schmal(w);
  }
  return {eigen,
          Registrierungspfad(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment"),
          Registrierungspfad(HKEY_CURRENT_USER, L"Environment")};
}

char Suchtrenner() { return ';'; }

std::string Erweitere(const std::string& text) {
  const std::wstring w = Breit(text);
  const DWORD n = ExpandEnvironmentStringsW(w.c_str(), nullptr, 0);
  if (n == 0) return text;
  std::wstring aus(n, L'\0');
  const DWORD m = ExpandEnvironmentStringsW(w.c_str(), aus.data(), n);
  if (m == 0 || m > n) return text;
  aus.resize(m - 1);
  return Schmal(aus);
}

bool IstGueltigerPfad(const std::string& text) {
  if (text.empty()) return false;
  for (unsigned char c : text)
    if (c < 32 || c == '"' || c == '<' || c == '>' || c == '|') return false;
  return true;
}

}  // namespace prozessplattform

}  // namespace varnek::fristwerk::installer
