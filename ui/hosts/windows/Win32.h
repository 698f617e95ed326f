#pragma once
// Windows only: the system functions of the Windows host. Functions that older Windows 10
// releases or some installations lack are bound by name on their first call, so that only the
// call fails where they are missing; the rest link as usual. Include from *_windows.cpp only.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "basis/Fehler.h"

namespace varnek::ui {

// A failed system call with its Windows error code.
class Windowsfehler : public basis::OperationFehler {
public:
  const char* Art() const noexcept override { return "varnek::ui::Windowsfehler"; }
  Windowsfehler(const std::string& funktion, DWORD code);
  DWORD Code() const noexcept { return code_; }

private:
  DWORD code_;
};

// A system function bound by name on its first call: the library only from the system folder,
// the address kept for all later calls from any thread. A missing library or function is a
// basis::NichtUnterstuetztFehler at the call.
struct Win32Bindung {
  const char* bibliothek;
  const char* name;
  std::atomic<FARPROC> adresse{nullptr};

  FARPROC Adresse();
  template <typename F>
  F* Als() {
    return reinterpret_cast<F*>(reinterpret_cast<void*>(Adresse()));
  }
};

// POINTER_INFO and POINTER_PEN_INFO as far as the host reads them; the layout is the
// system's 64-bit one.
struct Zeigerinfo {
  std::uint32_t pointerType;
  std::uint32_t pointerId;
  std::uint32_t frameId;
  std::uint32_t pointerFlags;
  void* sourceDevice;
  HWND hwndTarget;
  POINT ptPixelLocation;
  POINT ptHimetricLocation;
  POINT ptPixelLocationRaw;
  POINT ptHimetricLocationRaw;
  DWORD dwTime;
  std::uint32_t historyCount;
  std::int32_t InputData;
  DWORD dwKeyStates;
  std::uint64_t PerformanceCount;
  std::int32_t ButtonChangeType;
};
static_assert(sizeof(Zeigerinfo) == 96 && offsetof(Zeigerinfo, ptPixelLocation) == 32 &&
              offsetof(Zeigerinfo, ButtonChangeType) == 88);

struct Stiftinfo {
  Zeigerinfo pointerInfo;
  std::uint32_t penFlags;
  std::uint32_t penMask;
  std::uint32_t pressure;
  std::uint32_t rotation;
  std::int32_t tiltX;
  std::int32_t tiltY;
};
static_assert(sizeof(Stiftinfo) == 120 && offsetof(Stiftinfo, penMask) == 100 && offsetof(Stiftinfo, pressure) == 104);

namespace Win32 {

// The error of the last call that captures it (RegisterClassExW, UnregisterClassW,
// SetWindowTextW, CreateWindowExW, LoadImageW) on this thread.
DWORD LetzterFehler() noexcept;

// Bound by name.
bool SetProcessDpiAwarenessContext(HANDLE kontext);
UINT GetDpiForWindow(HWND hwnd);
bool AdjustWindowRectExForDpi(RECT& rechteck, DWORD stil, bool menue, DWORD erweitert, UINT dpi);
bool EnableMouseInPointer(bool an);
// Zeroed before the call, so a failure leaves zeros.
bool GetPointerInfo(std::uint32_t id, Zeigerinfo& info);
bool GetPointerPenInfo(std::uint32_t id, Stiftinfo& info);
HRESULT DwmFlush();
HRESULT DwmSetWindowAttribute(HWND hwnd, DWORD attribut, const void* wert, DWORD groesse);
HIMC ImmGetContext(HWND hwnd);
bool ImmReleaseContext(HWND hwnd, HIMC kontext);
LONG ImmGetCompositionStringW(HIMC kontext, DWORD art, void* puffer, DWORD bytes);

// With last-error capture.
ATOM RegisterClassExW(const WNDCLASSEXW& klasse);
bool UnregisterClassW(const wchar_t* name, HINSTANCE instanz);
bool SetWindowTextW(HWND hwnd, const wchar_t* titel);
HWND CreateWindowExW(DWORD erweitert, const wchar_t* klasse, const wchar_t* titel, DWORD stil, int x, int y, int breite,
                     int hoehe, HWND eltern, HMENU menue, HINSTANCE instanz, void* parameter);
HANDLE LoadImageW(HINSTANCE instanz, UINT id, UINT art, int breite, int hoehe, UINT flaggen);

// Zeroed output structures.
RECT ClientRechteck(HWND hwnd);
RECT Fensterrechteck(HWND hwnd);
}  // namespace Win32

}  // namespace varnek::ui
