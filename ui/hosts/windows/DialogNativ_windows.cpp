#include "ui/hosts/windows/DialogNativ.h"

#include <objbase.h>

extern "C" __declspec(dllimport) HRESULT WINAPI
    SHCreateItemFromParsingName(PCWSTR pfad, IBindCtx* kontext, REFIID schnittstelle, void** aus);

namespace varnek::ui {

HRESULT DialogNativ::CoCreateInstance(const GUID& klasse, const GUID& schnittstelle, void** aus) {
  *aus = nullptr;
  return ::CoCreateInstance(klasse, nullptr, CLSCTX_INPROC_SERVER, schnittstelle, aus);
}

HRESULT DialogNativ::CoInitializeEx(void* reserviert, DWORD art) { return ::CoInitializeEx(reserviert, art); }

void DialogNativ::CoUninitialize() { ::CoUninitialize(); }

HRESULT DialogNativ::SHCreateItemFromParsingName(const wchar_t* pfad, void* bindekontext, const GUID& schnittstelle,
                                                 void** aus) {
  *aus = nullptr;
  return ::SHCreateItemFromParsingName(pfad, static_cast<IBindCtx*>(bindekontext), schnittstelle, aus);
}

bool DialogNativ::EnumThreadWindows(DWORD faden, WNDENUMPROC rueckruf, LPARAM wert) {
  return ::EnumThreadWindows(faden, rueckruf, wert) != 0;
}

bool DialogNativ::IsWindowVisible(HWND hwnd) { return ::IsWindowVisible(hwnd) != 0; }

bool DialogNativ::PostMessageW(HWND hwnd, UINT nachricht, WPARAM wParam, LPARAM lParam) {
  return ::PostMessageW(hwnd, nachricht, wParam, lParam) != 0;
}

DWORD DialogNativ::GetCurrentThreadId() { return ::GetCurrentThreadId(); }

void DialogNativ::BenenneFaden(const wchar_t* name) {
  using Benenne = HRESULT(WINAPI*)(HANDLE, PCWSTR);
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  auto f = kernel ? reinterpret_cast<Benenne>(reinterpret_cast<void*>(GetProcAddress(kernel, "SetThreadDescription")))
                  : nullptr;
  if (f) f(GetCurrentThread(), name);
}

}  // namespace varnek::ui
