// A foreign application for the drag-and-drop tests: another process that drags data onto a
// window of the tests (quelle) or takes a drop from one and writes down what it read (ziel).
//   ole_fremd quelle <text|pfade|url|html> <ergebnisdatei>
//   ole_fremd ziel <x> <y> <bereit-ereignis> <ergebnisdatei> [<ordner>]
// With a folder the target copies every dropped folder into it, as a file manager does.
// It reads and writes the formats with the system's functions only.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <ole2.h>

#include <map>
#include <string>
#include <vector>

#include "basis/Windowsgriff.h"
#include "ui/hosts/windows/ComObjekt.h"

using namespace varnek::ui;

namespace {

constexpr GUID IidDataObject = {0x0000010E, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID IidDropSource = {0x00000121, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID IidDropTarget = {0x00000122, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Copies n bytes into a new movable global block, the kind that TYMED_HGLOBAL demands; the caller
// owns it. An empty input still asks for one byte, because a movable block of size 0 is created as
// discarded and has no memory to lock.
HGLOBAL Speicher(const void* daten, std::size_t n) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, n ? n : 1);
  void* z = GlobalLock(h);
  if (n) memcpy(z, daten, n);
  GlobalUnlock(h);
  return h;
}

// Turns text into its UTF-16 bytes plus a terminating zero unit, which receivers need to find the
// end: "ab" gives (2 + 1) * 2 = 6 bytes.
std::vector<std::uint8_t> Breit(const std::wstring& t) {
  std::vector<std::uint8_t> b((t.size() + 1) * 2, 0);
  memcpy(b.data(), t.data(), t.size() * 2);
  return b;
}

// Data object that offers whatever bytes lie in formate, keyed by clipboard format. The map must
// be filled before the drag starts, as queries, enumeration and GetData all answer from it
// directly.
class Quelldaten final : public ComObjekt<IDataObject> {
public:
  Quelldaten() : ComObjekt(IidDataObject) {}
  std::map<CLIPFORMAT, std::vector<std::uint8_t>> formate;
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* f, STGMEDIUM* m) override {
    // This check also covers a null f and makes the at() below certain to find its entry.
    if (QueryGetData(f) != S_OK) return DV_E_FORMATETC;
    const auto& b = formate.at(f->cfFormat);
    *m = STGMEDIUM{};
    m->tymed = TYMED_HGLOBAL;
    // Each call hands out a block of its own. With pUnkForRelease left null by the reset above,
    // the receiver frees it through ReleaseStgMedium, so the bytes in formate must never be lent
    // out directly.
    m->hGlobal = Speicher(b.data(), b.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* f) override {
    return f && (f->tymed & TYMED_HGLOBAL) && formate.count(f->cfFormat) ? S_OK : DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* aus) override {
    if (aus) aus->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD richtung, IEnumFORMATETC** aus) override {
    if (!aus) return E_POINTER;
    *aus = nullptr;
    // Only the reading direction can be listed, matching SetData, which accepts nothing.
    if (richtung != DATADIR_GET) return E_NOTIMPL;
    std::vector<FORMATETC> f;
    for (const auto& [format, b] : formate)
      f.push_back(FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
    return SHCreateStdEnumFmtEtc(static_cast<UINT>(f.size()), f.data(), aus);
  }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }
};

class Quelle final : public ComObjekt<IDropSource> {
public:
  Quelle() : ComObjekt(IidDropSource) {}
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD tasten) override {
    if (escape) return DRAGDROP_S_CANCEL;
    // The drag lasts as long as at least one mouse button is down; the first call without one
    // means a drop. Escape is tested earlier and wins even when the button is released at the same
    // moment.
    return (tasten & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) ? S_OK : DRAGDROP_S_DROP;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

// Writes the text as raw UTF-16 without a byte-order mark, replacing an existing file. Share mode
// 0 keeps others from opening it while the handle is open. If it cannot be opened, nothing is
// written and the caller is not told.
void Schreibe(const wchar_t* datei, const std::wstring& text) {
  const varnek::basis::Griff h(CreateFileW(datei, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  if (!h) return;
  DWORD n = 0;
  WriteFile(h.Wert(), text.data(), static_cast<DWORD>(text.size() * 2), &n, nullptr);
}

// Fills a data object according to art, runs one drag and writes its outcome. An unknown art
// leaves the object without formats, yet the drag still runs.
int Quellmodus(const std::wstring& art, const wchar_t* datei) {
  Quelldaten* d = new Quelldaten();
  if (art == L"text") d->formate[CF_UNICODETEXT] = Breit(L"Fremder Text \u00e4\U0001F600");
  if (art == L"url")
    d->formate[static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"UniformResourceLocatorW"))] =
        Breit(L"   https://beispiel.de/fremd   ");
  if (art == L"html") {
    const std::string fragment = "<i>kursiv \xC3\xA4</i>";
    std::string kopf = "Version:0.9\r\nStartHTML:0000000000\r\nEndHTML:0000000000\r\nStartFragment:";
    char zahl[128];
    const std::size_t anfang = 200;
    snprintf(zahl, sizeof zahl, "%010zu\r\nEndFragment:%010zu\r\n", anfang, anfang + fragment.size());
    kopf += zahl;
    // The offsets were fixed before the header was complete, so blanks pad it to exactly 200
    // bytes. The fragment has 16 bytes in UTF-8 and thus spans 200 to 216. The header text itself
    // must stay shorter than 200, or resize would cut it.
    kopf.resize(anfang, ' ');
    const std::string alles = kopf + fragment;
    std::vector<std::uint8_t> b(alles.begin(), alles.end());
    // The closing zero lies behind EndFragment and is not counted in the offsets.
    b.push_back(0);
    d->formate[static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"HTML Format"))] = b;
  }
  if (art == L"pfade") {
    std::wstring liste;
    for (int i = 0; i < 12'000; ++i)
      liste += L"C:\\fremd\\datei" + std::to_wstring(i) + L".txt" + std::wstring(1, L'\0');
    // Every path already ends in a zero; this second one in a row marks the end of the list.
    liste += L'\0';
    // A DROPFILES header of 20 bytes comes first: byte 0 holds the offset of the list, and byte 16
    // the flag that its characters are wide. The zeroed rest is the drop point and the non-client
    // flag.
    std::vector<std::uint8_t> b(20 + liste.size() * 2, 0);
    b[0] = 20;
    b[16] = 1;
    memcpy(b.data() + 20, liste.data(), liste.size() * 2);
    d->formate[CF_HDROP] = b;
  }
  Quelle* q = new Quelle();
  DWORD effekt = 0;
  // Blocks and runs its own message loop until Quelle reports a drop or a cancel.
  const HRESULT hr = DoDragDrop(d, q, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effekt);
  // Released instead of deleted, because the objects are reference counted and another holder may
  // still have a reference.
  d->Release();
  q->Release();
  // The result code is written as an unsigned decimal, followed by the effect: a drop taken as a
  // copy gives "262400 1".
  Schreibe(datei, std::to_wstring(static_cast<unsigned long>(hr)) + L" " + std::to_wstring(effekt));
  return 0;
}

// --- target ------------------------------------------------------------------------------------

std::wstring Lies(IDataObject* d, UINT format, bool* da = nullptr, std::size_t* groesse = nullptr) {
  FORMATETC f{static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM m{};
  // da tells a missing format from one whose text is empty, since both return an empty string.
  if (da) *da = false;
  if (d->GetData(&f, &m) != S_OK) return L"";
  if (da) *da = true;
  std::wstring t;
  if (groesse) *groesse = GlobalSize(m.hGlobal);
  if (const auto* z = static_cast<const wchar_t*>(GlobalLock(m.hGlobal))) {
    if (format != CF_HDROP) t = z;
    GlobalUnlock(m.hGlobal);
  }
  if (format == CF_HDROP) {
    auto* drop = static_cast<HDROP>(m.hGlobal);
    // The index 0xFFFFFFFF asks for the number of paths; the result reads "2|C:\a|C:\b" for two of
    // them.
    const UINT n = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    t = std::to_wstring(n);
    for (UINT i = 0; i < n; ++i) {
      wchar_t puffer[1024] = {};
      DragQueryFileW(drop, i, puffer, 1024);
      t += L"|";
      t += puffer;
    }
  }
  ReleaseStgMedium(&m);
  return t;
}

// Drop target that accepts copies only. It keeps the two pointers without copying the strings, so
// they must outlive it; they come from argv, which lasts for the whole process.
class Ziel final : public ComObjekt<IDropTarget> {
public:
  Ziel(const wchar_t* datei, const wchar_t* ordner) : ComObjekt(IidDropTarget), datei_(datei), ordner_(ordner) {}
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* e) override {
    *e &= DROPEFFECT_COPY;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* e) override {
    *e &= DROPEFFECT_COPY;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* d, DWORD, POINTL, DWORD* e) override {
    bool marke = false;
    std::size_t markengroesse = 0;
    std::wstring aus = L"text=" + Lies(d, CF_UNICODETEXT) + L"\n";
    aus += L"pfade=" + Lies(d, CF_HDROP) + L"\n";
    aus += L"url=" + Lies(d, RegisterClipboardFormatW(L"UniformResourceLocatorW")) + L"\n";
    Lies(d, RegisterClipboardFormatW(L"Varnek.UI.Ziehen"), &marke, &markengroesse);
    aus += L"marke=" + std::to_wstring(marke ? markengroesse : 0) + L"\n";
    // The report is written before any folder is created, so its presence does not yet mean that
    // Kopiere is done.
    Schreibe(datei_, aus);
    if (ordner_) Kopiere(d);
    *e &= DROPEFFECT_COPY;
    // Ends the message loop in Zielmodus, so the process takes a single drop.
    PostQuitMessage(0);
    return S_OK;
  }

private:
  void Kopiere(IDataObject* d) {
    FORMATETC f{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM m{};
    if (d->GetData(&f, &m) != S_OK) return;
    auto* drop = static_cast<HDROP>(m.hGlobal);
    const UINT n = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < n; ++i) {
      wchar_t pfad[1024] = {};
      DragQueryFileW(drop, i, pfad, 1024);
      if (!(GetFileAttributesW(pfad) & FILE_ATTRIBUTE_DIRECTORY)) continue;
      std::wstring name(pfad);
      // Takes the part after the last backslash: "C:\a\b" gives "b". Without a backslash npos + 1
      // wraps to 0 and the whole name stays. Only the folder itself is then created, not its
      // contents.
      name = name.substr(name.find_last_of(L'\\') + 1);
      CreateDirectoryW((std::wstring(ordner_) + L"\\" + name).c_str(), nullptr);
    }
    ReleaseStgMedium(&m);
  }
  const wchar_t* datei_;
  const wchar_t* ordner_;
};

// Shows a topmost window at the given place, waits there for one drop and returns 0 after a drop
// or a timeout alike; whether something was dropped shows only in the report file.
int Zielmodus(int x, int y, const wchar_t* bereit, const wchar_t* datei, const wchar_t* ordner) {
  WNDCLASSW k{};
  k.lpfnWndProc = DefWindowProcW;
  k.hInstance = GetModuleHandleW(nullptr);
  k.lpszClassName = L"Varnek.Test.Fremd";
  k.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  RegisterClassW(&k);
  HWND h = CreateWindowExW(WS_EX_TOPMOST, k.lpszClassName, L"Fremd", WS_POPUP | WS_VISIBLE, x, y, 240, 160, nullptr,
                           nullptr, k.hInstance, nullptr);
  Ziel* ziel = new Ziel(datei, ordner);
  if (!h || RegisterDragDrop(h, ziel) != S_OK) return 3;
  // Signalled only after RegisterDragDrop has succeeded, so whoever waits for the event can start
  // dragging without meeting a window that does not accept drops yet.
  if (const varnek::basis::Griff e(OpenEventW(EVENT_MODIFY_STATE, FALSE, bereit)); e) SetEvent(e.Wert());
  // Limits the wait to 20 seconds, so the process does not linger if no drop comes. A timer
  // without a window posts WM_TIMER with a null hwnd, by which the loop below tells it from timers
  // of windows.
  SetTimer(nullptr, 0, 20'000, nullptr);
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    if (m.message == WM_TIMER && !m.hwnd) break;
    DispatchMessageW(&m);
  }
  RevokeDragDrop(h);
  ziel->Release();
  DestroyWindow(h);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // OLE must be initialised on this thread before DoDragDrop or RegisterDragDrop. Exit codes: 0
  // the mode ran, 1 the arguments fit no mode, 2 OLE failed, 3 the target window could not be set
  // up.
  if (FAILED(OleInitialize(nullptr))) return 2;
  int ergebnis = 1;
  if (argc == 4 && std::wstring(argv[1]) == L"quelle") ergebnis = Quellmodus(argv[2], argv[3]);
  if ((argc == 6 || argc == 7) && std::wstring(argv[1]) == L"ziel")
    ergebnis = Zielmodus(_wtoi(argv[2]), _wtoi(argv[3]), argv[4], argv[5], argc == 7 ? argv[6] : nullptr);
  OleUninitialize();
  return ergebnis;
}
