#include "ui/hosts/windows/Win32.h"

#include <atomic>
#include <cstddef>

namespace varnek::ui {

namespace {

thread_local DWORD letzterFehler = 0;

using Bindung = Win32Bindung;

FARPROC Loese(Bindung& b) { return b.Adresse(); }

template <typename F>
F* Funktion(Bindung& b) {
  return reinterpret_cast<F*>(reinterpret_cast<void*>(Loese(b)));
}

}  // namespace

FARPROC Win32Bindung::Adresse() {
  if (FARPROC a = adresse.load(std::memory_order_acquire)) return a;
  // Only the system folder: a program started from a download folder must not pick up a
  // library of the same name lying beside it.
  HMODULE modul = LoadLibraryExA(bibliothek, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!modul)
    throw basis::NichtUnterstuetztFehler("Die Systembibliothek " + std::string(bibliothek) + " fehlt (Fehler " +
                                         std::to_string(GetLastError()) + ").");
  FARPROC a = GetProcAddress(modul, name);
  if (!a)
    throw basis::NichtUnterstuetztFehler("Die Systemfunktion " + std::string(name) + " fehlt in " +
                                         std::string(bibliothek) + "; diese Windows-Version ist zu alt.");
  adresse.store(a, std::memory_order_release);
  return a;
}

Windowsfehler::Windowsfehler(const std::string& funktion, DWORD code)
    : basis::OperationFehler(funktion + " ist gescheitert (Fehler " + std::to_string(code) + ")."), code_(code) {}

DWORD Win32::LetzterFehler() noexcept { return letzterFehler; }

bool Win32::SetProcessDpiAwarenessContext(HANDLE kontext) {
  static Bindung b{"user32.dll", "SetProcessDpiAwarenessContext"};
  return Funktion<BOOL WINAPI(HANDLE)>(b)(kontext) != 0;
}

UINT Win32::GetDpiForWindow(HWND hwnd) {
  static Bindung b{"user32.dll", "GetDpiForWindow"};
  return Funktion<UINT WINAPI(HWND)>(b)(hwnd);
}

bool Win32::AdjustWindowRectExForDpi(RECT& rechteck, DWORD stil, bool menue, DWORD erweitert, UINT dpi) {
  static Bindung b{"user32.dll", "AdjustWindowRectExForDpi"};
  return Funktion<BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT)>(b)(&rechteck, stil, menue ? TRUE : FALSE, erweitert,
                                                                   dpi) != 0;
}

bool Win32::EnableMouseInPointer(bool an) {
  static Bindung b{"user32.dll", "EnableMouseInPointer"};
  return Funktion<BOOL WINAPI(BOOL)>(b)(an ? TRUE : FALSE) != 0;
}

bool Win32::GetPointerInfo(std::uint32_t id, Zeigerinfo& info) {
  static Bindung b{"user32.dll", "GetPointerInfo"};
  info = Zeigerinfo{};
  return Funktion<BOOL WINAPI(UINT32, Zeigerinfo*)>(b)(id, &info) != 0;
}

bool Win32::GetPointerPenInfo(std::uint32_t id, Stiftinfo& info) {
  static Bindung b{"user32.dll", "GetPointerPenInfo"};
  info = Stiftinfo{};
  return Funktion<BOOL WINAPI(UINT32, Stiftinfo*)>(b)(id, &info) != 0;
}

HRESULT Win32::DwmFlush() {
  static Bindung b{"dwmapi.dll", "DwmFlush"};
  return Funktion<HRESULT WINAPI()>(b)();
}

HRESULT Win32::DwmSetWindowAttribute(HWND hwnd, DWORD attribut, const void* wert, DWORD groesse) {
  static Bindung b{"dwmapi.dll", "DwmSetWindowAttribute"};
  return Funktion<HRESULT WINAPI(HWND, DWORD, const void*, DWORD)>(b)(hwnd, attribut, wert, groesse);
}

HIMC Win32::ImmGetContext(HWND hwnd) {
  static Bindung b{"imm32.dll", "ImmGetContext"};
  return Funktion<HIMC WINAPI(HWND)>(b)(hwnd);
}

bool Win32::ImmReleaseContext(HWND hwnd, HIMC kontext) {
  static Bindung b{"imm32.dll", "ImmReleaseContext"};
  return Funktion<BOOL WINAPI(HWND, HIMC)>(b)(hwnd, kontext) != 0;
}

LONG Win32::ImmGetCompositionStringW(HIMC kontext, DWORD art, void* puffer, DWORD bytes) {
  static Bindung b{"imm32.dll", "ImmGetCompositionStringW"};
  return Funktion<LONG WINAPI(HIMC, DWORD, void*, DWORD)>(b)(kontext, art, puffer, bytes);
}

ATOM Win32::RegisterClassExW(const WNDCLASSEXW& klasse) {
  SetLastError(0);
  const ATOM a = ::RegisterClassExW(&klasse);
  letzterFehler = GetLastError();
  return a;
}

bool Win32::UnregisterClassW(const wchar_t* name, HINSTANCE instanz) {
  SetLastError(0);
  const BOOL ok = ::UnregisterClassW(name, instanz);
  letzterFehler = GetLastError();
  return ok != 0;
}

bool Win32::SetWindowTextW(HWND hwnd, const wchar_t* titel) {
  SetLastError(0);
  const BOOL ok = ::SetWindowTextW(hwnd, titel);
  letzterFehler = GetLastError();
  return ok != 0;
}

HWND Win32::CreateWindowExW(DWORD erweitert, const wchar_t* klasse, const wchar_t* titel, DWORD stil, int x, int y,
                            int breite, int hoehe, HWND eltern, HMENU menue, HINSTANCE instanz, void* parameter) {
  SetLastError(0);
  HWND h = ::CreateWindowExW(erweitert, klasse, titel, stil, x, y, breite, hoehe, eltern, menue, instanz, parameter);
  letzterFehler = GetLastError();
  return h;
}

HANDLE Win32::LoadImageW(HINSTANCE instanz, UINT id, UINT art, int breite, int hoehe, UINT flaggen) {
  SetLastError(0);
  HANDLE h = ::LoadImageW(instanz, MAKEINTRESOURCEW(id), art, breite, hoehe, flaggen);
  letzterFehler = GetLastError();
  return h;
}

RECT Win32::ClientRechteck(HWND hwnd) {
  RECT r{};
  if (!::GetClientRect(hwnd, &r)) r = RECT{};
  return r;
}

RECT Win32::Fensterrechteck(HWND hwnd) {
  RECT r{};
  if (!::GetWindowRect(hwnd, &r)) r = RECT{};
  return r;
}

}  // namespace varnek::ui
