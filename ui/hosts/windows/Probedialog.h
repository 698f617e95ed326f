/*
 * Fakes the COM file dialog: the dialog copies what its setters receive into a Probeprotokoll
 * supplied by the test, and hands out shell items and item lists built from paths the test has
 * set. A list counts the items fetched from it in that same record, so the record must outlive the
 * lists as well as the dialog. Methods with neither a recording nor a prepared answer return
 * E_NOTIMPL.
 */
#pragma once
// Test stand-in for the system's File Open dialog: records what is set on it and answers Show
// and the results as told. Windows only; for test files.
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/hosts/windows/ComObjekt.h"
#include "ui/hosts/windows/Comdialog.h"

namespace varnek::ui::test {

// A shell item with a fixed path (none: GetDisplayName fails).
class Probeelement final : public ComObjekt<com::IShellItem> {
public:
  // An empty optional means an item without a path, whereas an empty string is a path of length
  // zero with which GetDisplayName succeeds.
  explicit Probeelement(std::optional<std::u16string> pfad) : ComObjekt(com::IidShellItem), pfad_(std::move(pfad)) {}
  HRESULT STDMETHODCALLTYPE BindToHandler(void*, const GUID&, const GUID&, void**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetParent(IShellItem**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDisplayName(DWORD form, wchar_t** aus) override {
    *aus = nullptr;
    if (form != Comdialog::Dateisystempfad || !pfad_) return E_INVALIDARG;
    // The caller frees this with CoTaskMemFree, so memory from new or malloc would not do. The
    // size is two bytes per character plus the terminator: a path of 4 characters takes (4 + 1) *
    // 2 = 10 bytes.
    auto* p = static_cast<wchar_t*>(CoTaskMemAlloc((pfad_->size() + 1) * 2));
    std::copy(pfad_->begin(), pfad_->end(), p);
    p[pfad_->size()] = L'\0';
    *aus = p;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetAttributes(ULONG, ULONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Compare(IShellItem*, DWORD, int*) override { return E_NOTIMPL; }

private:
  std::optional<std::u16string> pfad_;
};

// The result list. It owns a copy of the paths but counts into a variable of its creator.
class Probeliste final : public ComObjekt<com::IShellItemArray> {
public:
  Probeliste(std::vector<std::optional<std::u16string>> pfade, std::size_t& abgefragt)
      : ComObjekt(com::IidShellItemArray), pfade_(std::move(pfade)), abgefragt_(abgefragt) {}
  HRESULT STDMETHODCALLTYPE BindToHandler(void*, const GUID&, const GUID&, void**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPropertyStore(int, const GUID&, void**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPropertyDescriptionList(const void*, const GUID&, void**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAttributes(int, ULONG, ULONG*) override { return E_NOTIMPL; }
  // Entries without a path count too; the caller meets the failure only when it asks such an item
  // for its name.
  HRESULT STDMETHODCALLTYPE GetCount(DWORD* anzahl) override {
    *anzahl = static_cast<DWORD>(pfade_.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetItemAt(DWORD i, com::IShellItem** aus) override {
    *aus = nullptr;
    if (i >= pfade_.size()) return E_INVALIDARG;
    // Counts requests within range, repeats included: with two paths, asking for 0, 1 and 2 leaves
    // the count at 2.
    ++abgefragt_;
    *aus = new Probeelement(pfade_[i]);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EnumItems(void**) override { return E_NOTIMPL; }

private:
  std::vector<std::optional<std::u16string>> pfade_;
  std::size_t& abgefragt_;
};

// What the dialog was told, readable after the run.
struct Probeprotokoll {
  DWORD optionen = 0;
  // Has no value until SetTitle is called, so a title never set differs from an empty one. The
  // same goes for endung and dateiname.
  std::optional<std::u16string> titel;
  std::vector<std::pair<std::u16string, std::u16string>> filter;
  UINT filterindex = 0;
  std::optional<std::u16string> endung;
  std::optional<std::u16string> dateiname;
  std::optional<std::u16string> ordner;  // the path of the item given to SetFolder
  int gezeigt = 0;
  HWND besitzer = nullptr;
  // The thread that called Show; stays 0 until then.
  DWORD faden = 0;
  bool freigegeben = false;
  std::size_t ergebnisseAbgefragt = 0;
};

// Must be created with new, because the last Release deletes it.
class Probedialog final : public com::IFileOpenDialog {
public:
  // `protokoll` must outlive the dialog.
  explicit Probedialog(Probeprotokoll& protokoll) : p_(protokoll) {}

  // What Show returns; S_OK by default.
  HRESULT zeigeErgebnis = S_OK;
  // Runs inside Show, on the dialog thread, before it returns.
  std::function<void()> beimZeigen;
  std::optional<std::u16string> ergebnis;                 // GetResult
  std::vector<std::optional<std::u16string>> ergebnisse;  // GetResults
  bool mehrfachSchnittstelle = true;                      // answers IFileOpenDialog
  DWORD eigeneOptionen = 0x1000;                          // what GetOptions gives first

  HRESULT STDMETHODCALLTYPE QueryInterface(const GUID& iid, void** aus) override {
    *aus = nullptr;
    // With mehrfachSchnittstelle off, IFileOpenDialog is refused although the class implements it,
    // so the caller has to manage with IFileDialog.
    if (iid == IID_IUnknown || iid == com::IidFileDialog || (mehrfachSchnittstelle && iid == com::IidFileOpenDialog)) {
      *aus = this;
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++zaehler_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // Kept in a local because zaehler_ is gone once the object has been deleted.
    const ULONG n = --zaehler_;
    if (n == 0) {
      // Has to come before the delete, as p_ is itself a member; the record lies outside the
      // object and stays readable.
      p_.freigegeben = true;
      delete this;
    }
    return n;
  }
  HRESULT STDMETHODCALLTYPE Show(HWND besitzer) override {
    ++p_.gezeigt;
    p_.besitzer = besitzer;
    p_.faden = GetCurrentThreadId();
    // The record is already filled here, so the callback can check owner and thread. zeigeErgebnis
    // is read afterwards, so the callback can still change it.
    if (beimZeigen) beimZeigen();
    return zeigeErgebnis;
  }
  HRESULT STDMETHODCALLTYPE SetFileTypes(UINT n, const com::Filtereintrag* f) override {
    // Both strings are copied, so the caller's array need not outlive the call; the casts rely on
    // wchar_t having 16 bits on Windows. Entries are appended, so a second call adds to the first.
    for (UINT i = 0; i < n; ++i)
      p_.filter.emplace_back(reinterpret_cast<const char16_t*>(f[i].name),
                             reinterpret_cast<const char16_t*>(f[i].muster));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetFileTypeIndex(UINT i) override {
    p_.filterindex = i;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetFileTypeIndex(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Advise(void*, DWORD*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetOptions(DWORD o) override {
    p_.optionen = o;
    return S_OK;
  }
  // Gives the preset, not what SetOptions stored. Code that reads the options, adds a bit and
  // writes them back leaves 0x1000 in the record; code that starts from zero does not.
  HRESULT STDMETHODCALLTYPE GetOptions(DWORD* o) override {
    *o = eigeneOptionen;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetDefaultFolder(com::IShellItem*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetFolder(com::IShellItem* ordner) override {
    p_.ordner = Comdialog::Pfad(ordner);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetFolder(com::IShellItem**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCurrentSelection(com::IShellItem**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetFileName(const wchar_t* n) override {
    p_.dateiname = reinterpret_cast<const char16_t*>(n);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetFileName(wchar_t**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetTitle(const wchar_t* t) override {
    p_.titel = reinterpret_cast<const char16_t*>(t);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetOkButtonLabel(const wchar_t*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetFileNameLabel(const wchar_t*) override { return E_NOTIMPL; }
  // Without a result the pointer is null and the status a failure, whatever Show returned.
  HRESULT STDMETHODCALLTYPE GetResult(com::IShellItem** aus) override {
    *aus = ergebnis ? new Probeelement(ergebnis) : nullptr;
    return ergebnis ? S_OK : E_UNEXPECTED;
  }
  HRESULT STDMETHODCALLTYPE AddPlace(com::IShellItem*, int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetDefaultExtension(const wchar_t* e) override {
    p_.endung = reinterpret_cast<const char16_t*>(e);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Close(HRESULT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetClientGuid(const GUID&) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ClearClientData() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetFilter(void*) override { return E_NOTIMPL; }
  // Succeeds with an empty ergebnisse too, giving a list of count 0. The paths are copied now, so
  // later changes to ergebnisse do not reach the list.
  HRESULT STDMETHODCALLTYPE GetResults(com::IShellItemArray** aus) override {
    auto* liste = new Probeliste(ergebnisse, p_.ergebnisseAbgefragt);
    *aus = liste;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSelectedItems(com::IShellItemArray**) override { return E_NOTIMPL; }

private:
  // Starts at 1 for the creator's own reference, so one Release without an AddRef ends the object.
  std::atomic<ULONG> zaehler_{1};
  Probeprotokoll& p_;
};

}  // namespace varnek::ui::test
