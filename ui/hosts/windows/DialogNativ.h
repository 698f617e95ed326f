#pragma once
// Windows only: the few system functions of the file dialogs. Each returns the system's result
// unchanged. Include from *_windows.cpp only.
#include <windows.h>

namespace varnek::ui {

namespace DialogNativ {

// The out pointer is cleared first.
HRESULT CoCreateInstance(const GUID& klasse, const GUID& schnittstelle, void** aus);
HRESULT CoInitializeEx(void* reserviert, DWORD art);
void CoUninitialize();
// The out pointer is cleared first.
HRESULT SHCreateItemFromParsingName(const wchar_t* pfad, void* bindekontext, const GUID& schnittstelle, void** aus);
bool EnumThreadWindows(DWORD faden, WNDENUMPROC rueckruf, LPARAM wert);
bool IsWindowVisible(HWND hwnd);
bool PostMessageW(HWND hwnd, UINT nachricht, WPARAM wParam, LPARAM lParam);
DWORD GetCurrentThreadId();
// Names the calling thread for debuggers; nothing where the system lacks the function.
void BenenneFaden(const wchar_t* name);
}  // namespace DialogNativ

}  // namespace varnek::ui
