#pragma once
// Windows only: the few system functions of the file dialogs. Each returns the system's result
// unchanged. Include from *_windows.cpp only.
#include <windows.h>

namespace varnek::ui {

class DialogNativ {
public:
  DialogNativ() = delete;

  // The out pointer is cleared first.
  static HRESULT CoCreateInstance(const GUID& klasse, const GUID& schnittstelle, void** aus);
  static HRESULT CoInitializeEx(void* reserviert, DWORD art);
  static void CoUninitialize();
  // The out pointer is cleared first.
  static HRESULT SHCreateItemFromParsingName(const wchar_t* pfad, void* bindekontext, const GUID& schnittstelle,
                                             void** aus);
  static bool EnumThreadWindows(DWORD faden, WNDENUMPROC rueckruf, LPARAM wert);
  static bool IsWindowVisible(HWND hwnd);
  static bool PostMessageW(HWND hwnd, UINT nachricht, WPARAM wParam, LPARAM lParam);
  static DWORD GetCurrentThreadId();
  // Names the calling thread for debuggers; nothing where the system lacks the function.
  static void BenenneFaden(const wchar_t* name);
};

}  // namespace varnek::ui
