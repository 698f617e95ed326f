#pragma once
// Windows only: the OLE, shell and global-memory functions of drag and drop and the clipboard
// formats, through one replaceable table so tests can make each of them fail. Include from
// *_windows.cpp only.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <ole2.h>

#include <exception>

namespace varnek::ui {

class OleNativ {
public:
  OleNativ() = delete;

  struct Quellen {
    HRESULT(WINAPI* OleInitialize)(LPVOID);
    void(WINAPI* OleUninitialize)();
    HRESULT(WINAPI* RegisterDragDrop)(HWND, LPDROPTARGET);
    HRESULT(WINAPI* RevokeDragDrop)(HWND);
    HRESULT(WINAPI* DoDragDrop)(LPDATAOBJECT, LPDROPSOURCE, DWORD, LPDWORD);
    void(WINAPI* ReleaseStgMedium)(LPSTGMEDIUM);
    UINT(WINAPI* RegisterClipboardFormatW)(LPCWSTR);
    HRESULT(WINAPI* SHCreateStdEnumFmtEtc)(UINT, const FORMATETC*, IEnumFORMATETC**);
    UINT(WINAPI* DragQueryFileW)(HDROP, UINT, LPWSTR, UINT);
    HGLOBAL(WINAPI* GlobalAlloc)(UINT, SIZE_T);
    LPVOID(WINAPI* GlobalLock)(HGLOBAL);
    BOOL(WINAPI* GlobalUnlock)(HGLOBAL);
    SIZE_T(WINAPI* GlobalSize)(HGLOBAL);
  };

  static Quellen System() noexcept;
  static const Quellen& Aktuell() noexcept;
  // Replaces the table while it lives; only for the UI thread of a test.
  class Ersatz {
  public:
    explicit Ersatz(const Quellen& quellen) noexcept;
    ~Ersatz();
    Ersatz(const Ersatz&) = delete;
    Ersatz& operator=(const Ersatz&) = delete;

  private:
    Quellen vorher_;
  };

  // Each returns the system's result unchanged.
  static HRESULT OleInitialize() { return Aktuell().OleInitialize(nullptr); }
  static void OleUninitialize() { Aktuell().OleUninitialize(); }
  static HRESULT RegisterDragDrop(HWND hwnd, IDropTarget* ziel) { return Aktuell().RegisterDragDrop(hwnd, ziel); }
  static HRESULT RevokeDragDrop(HWND hwnd) { return Aktuell().RevokeDragDrop(hwnd); }
  // The out effect is zeroed first.
  static HRESULT DoDragDrop(IDataObject* daten, IDropSource* quelle, DWORD erlaubt, DWORD* effekt) {
    *effekt = 0;
    return Aktuell().DoDragDrop(daten, quelle, erlaubt, effekt);
  }
  static void ReleaseStgMedium(STGMEDIUM* medium) { Aktuell().ReleaseStgMedium(medium); }
  static UINT RegisterClipboardFormatW(const wchar_t* name) { return Aktuell().RegisterClipboardFormatW(name); }
  static HRESULT SHCreateStdEnumFmtEtc(UINT anzahl, const FORMATETC* formate, IEnumFORMATETC** aus) {
    return Aktuell().SHCreateStdEnumFmtEtc(anzahl, formate, aus);
  }
  static UINT DragQueryFileW(HDROP drop, UINT index, wchar_t* puffer, UINT groesse) {
    return Aktuell().DragQueryFileW(drop, index, puffer, groesse);
  }
  // Records the thread's last error.
  static HGLOBAL GlobalAlloc(UINT flaggen, SIZE_T bytes);
  static DWORD LetzterFehler() noexcept;
  static void* GlobalLock(HGLOBAL speicher) { return Aktuell().GlobalLock(speicher); }
  static bool GlobalUnlock(HGLOBAL speicher) { return Aktuell().GlobalUnlock(speicher) != 0; }
  static SIZE_T GlobalSize(HGLOBAL speicher) { return Aktuell().GlobalSize(speicher); }
};

// Format descriptors: global memory, content aspect.
namespace Formatangabe {

inline FORMATETC Hglobal(CLIPFORMAT format) noexcept {
  return FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}
}  // namespace Formatangabe

// The interface ids the hand-written COM objects answer to.
namespace ole_ids {
inline constexpr GUID IUnknown_ = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr GUID IDataObject_ = {0x0000010E, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr GUID IDropSource_ = {0x00000121, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr GUID IDropTarget_ = {0x00000122, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
}  // namespace ole_ids

// The HRESULT for an error caught at a COM boundary.
HRESULT ComFehler(std::exception_ptr fehler) noexcept;

}  // namespace varnek::ui
