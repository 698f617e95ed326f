#pragma once
// Windows only: the system's common item dialog (the File Open dialog), reached through COM
// interfaces declared here by hand in the system's method order. Include from *_windows.cpp
// only. A Comdialog and every COM object of a run belong to the thread that made them.
#include <windows.h>

#include <objbase.h>
#include <unknwn.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "ui/hosts/windows/Dialogplan.h"

namespace varnek::ui {

namespace com {

// COMDLG_FILTERSPEC
struct Filtereintrag {
  const wchar_t* name;
  const wchar_t* muster;
};
static_assert(sizeof(Filtereintrag) == 16);

struct IShellItem : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE BindToHandler(void* kontext, const GUID& art, const GUID& schnittstelle,
                                                  void** aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetParent(IShellItem** aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDisplayName(DWORD form, wchar_t** aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAttributes(ULONG maske, ULONG* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE Compare(IShellItem* anderes, DWORD hinweis, int* aus) = 0;
};

struct IShellItemArray : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE BindToHandler(void* kontext, const GUID& art, const GUID& schnittstelle,
                                                  void** aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPropertyStore(int flaggen, const GUID& schnittstelle, void** aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPropertyDescriptionList(const void* schluessel, const GUID& schnittstelle,
                                                               void** aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAttributes(int art, ULONG maske, ULONG* aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCount(DWORD* anzahl) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetItemAt(DWORD index, IShellItem** aus) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumItems(void** aus) = 0;
};

struct IModalWindow : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Show(HWND besitzer) = 0;
};

struct IFileDialog : IModalWindow {
  virtual HRESULT STDMETHODCALLTYPE SetFileTypes(UINT anzahl, const Filtereintrag* filter) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetFileTypeIndex(UINT index) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFileTypeIndex(UINT* index) = 0;
  virtual HRESULT STDMETHODCALLTYPE Advise(void* ereignisse, DWORD* kennung) = 0;
  virtual HRESULT STDMETHODCALLTYPE Unadvise(DWORD kennung) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetOptions(DWORD optionen) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetOptions(DWORD* optionen) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDefaultFolder(IShellItem* ordner) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetFolder(IShellItem* ordner) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFolder(IShellItem** ordner) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentSelection(IShellItem** element) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetFileName(const wchar_t* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFileName(wchar_t** name) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetTitle(const wchar_t* titel) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetOkButtonLabel(const wchar_t* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetFileNameLabel(const wchar_t* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetResult(IShellItem** element) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddPlace(IShellItem* ort, int lage) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDefaultExtension(const wchar_t* endung) = 0;
  virtual HRESULT STDMETHODCALLTYPE Close(HRESULT ergebnis) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetClientGuid(const GUID& kennung) = 0;
  virtual HRESULT STDMETHODCALLTYPE ClearClientData() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetFilter(void* filter) = 0;
};

struct IFileOpenDialog : IFileDialog {
  virtual HRESULT STDMETHODCALLTYPE GetResults(IShellItemArray** elemente) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSelectedItems(IShellItemArray** elemente) = 0;
};

inline constexpr GUID IidFileDialog{0x42f85136, 0xdb7e, 0x439c, {0x85, 0xf1, 0xe4, 0x07, 0x5d, 0x13, 0x5f, 0xc8}};
inline constexpr GUID IidFileOpenDialog{0xd57c7288, 0xd4ad, 0x4768, {0xbe, 0x02, 0x9d, 0x96, 0x95, 0x32, 0xd9, 0x60}};
inline constexpr GUID IidShellItem{0x43826d1e, 0xe718, 0x42ee, {0xbc, 0x55, 0xa1, 0xe2, 0x61, 0xc3, 0x7b, 0xfe}};
inline constexpr GUID IidShellItemArray{0xb63ea76d, 0x1f85, 0x456f, {0xa1, 0x9c, 0x48, 0x15, 0x9e, 0xfa, 0x85, 0x8b}};

// Holds one reference and releases it.
template <typename T>
class Zeiger {
public:
  Zeiger() = default;
  explicit Zeiger(T* p) noexcept : p_(p) {}
  ~Zeiger() { Frei(); }
  Zeiger(const Zeiger&) = delete;
  Zeiger& operator=(const Zeiger&) = delete;
  Zeiger(Zeiger&& z) noexcept : p_(z.p_) { z.p_ = nullptr; }
  Zeiger& operator=(Zeiger&& z) noexcept {
    if (this != &z) {
      Frei();
      p_ = z.p_;
      z.p_ = nullptr;
    }
    return *this;
  }
  T* get() const noexcept { return p_; }
  T* operator->() const noexcept { return p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }
  // For out parameters; releases what it held.
  T** Aus() noexcept {
    Frei();
    return &p_;
  }
  void Frei() noexcept {
    if (p_) p_->Release();
    p_ = nullptr;
  }

private:
  T* p_ = nullptr;
};

}  // namespace com

// A failed COM call with its HRESULT.
class Comfehler : public basis::OperationFehler {
public:
  const char* Art() const noexcept override { return "varnek::ui::Comfehler"; }
  Comfehler(const std::string& funktion, HRESULT code);
  HRESULT Code() const noexcept { return code_; }

private:
  HRESULT code_;
};

class Comdialog {
public:
  static constexpr GUID KlasseOeffnen{0xDC1C5A9C, 0xE88A, 0x4DDE, {0xA5, 0xA1, 0x60, 0xF8, 0x2A, 0x20, 0xAE, 0xF7}};
  static constexpr GUID KlasseSpeichern{0xC0B4E2F3, 0xBA21, 0x4773, {0x8D, 0xBA, 0x33, 0x5E, 0xC9, 0x46, 0xEB, 0x8B}};
  // ERROR_CANCELLED as HRESULT: the user closed the dialog without choosing.
  static constexpr HRESULT Abgewiesen = static_cast<HRESULT>(0x800704C7);
  static constexpr DWORD Dateisystempfad = 0x80058000;  // SIGDN_FILESYSPATH
  static constexpr std::size_t HoechsteAuswahl = 10'000;

  // Takes over one reference of `dialog`; a missing dialog is an argument-null error.
  explicit Comdialog(com::IFileDialog* dialog);
  ~Comdialog() { Dispose(); }
  Comdialog(const Comdialog&) = delete;
  Comdialog& operator=(const Comdialog&) = delete;

  // A new File Open dialog; a Comfehler when the system cannot make one.
  static std::unique_ptr<Comdialog> ErzeugeOeffnen();
  // The object of `klasse` through `schnittstelle`, with one reference for the caller.
  static void* Erzeuge(const GUID& klasse, const GUID& schnittstelle);
  // The shell item of a path, or none.
  static com::Zeiger<com::IShellItem> Element(const std::u16string& pfad);
  // The file-system path of an item, or none.
  static std::optional<std::u16string> Pfad(com::IShellItem* element);

  void Stelle(const Dialogplan& plan);
  // Blocks while the dialog runs. An empty list when the user closed it without choosing.
  std::vector<std::u16string> Zeige(void* besitzer, bool mehrere);
  // Only the first call acts.
  void Dispose() noexcept;

  bool Entsorgt() const noexcept { return entsorgt_; }
  // The task-memory blocks held for the dialog.
  std::size_t Zuteilungen() const noexcept { return zuteilungen_.size(); }

private:
  void* Teile(std::size_t bytes);

  com::IFileDialog* dialog_;
  std::vector<void*> zuteilungen_;
  bool entsorgt_ = false;
};

}  // namespace varnek::ui
