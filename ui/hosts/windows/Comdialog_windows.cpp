/*
 * Drives the system's file dialog from a plan to a list of chosen paths. The usual order is
 * create, Stelle, Zeige, Dispose: Stelle copies the plan into the dialog, Zeige runs it and turns
 * the picked shell items into paths, and Dispose lets go of the dialog and of the filter memory.
 * After Dispose both Stelle and Zeige throw. A failed HRESULT given to Pruefe becomes a Comfehler,
 * while a dismissed dialog gives an empty list.
 */
#include "ui/hosts/windows/Comdialog.h"

#include <objbase.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "ui/hosts/windows/DialogNativ.h"

namespace varnek::ui {

namespace {

std::string Hex(HRESULT code) {
  char text[16];
  // The text takes 10 characters and a terminator, so 16 are enough: E_OUTOFMEMORY becomes
  // 0x8007000E.
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(static_cast<std::uint32_t>(code)));
  return text;
}

void Pruefe(HRESULT code, const char* funktion) {
  if (FAILED(code)) throw Comfehler(funktion, code);
}

// Copies unit by unit without recoding, as wchar_t also has 16 bits on Windows.
std::wstring Breit(const std::u16string& t) { return std::wstring(t.begin(), t.end()); }

bool Gesetzt(const std::optional<std::u16string>& t) { return t && !t->empty(); }

bool IstOrdner(const std::u16string& pfad) {
  const DWORD a = GetFileAttributesW(Breit(pfad).c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, so the directory bit alone would take a missing path
  // for a folder.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Blocks at addresses below 64 KiB are no memory of ours (a null or a resource-style id).
bool EchteAdresse(const void* p) { return reinterpret_cast<std::uintptr_t>(p) >= 0x10000; }

}  // namespace

Comfehler::Comfehler(const std::string& funktion, HRESULT code)
    : basis::OperationFehler("Der Systemdialog ist gescheitert: " + funktion + " meldet " + Hex(code) + "."),
      code_(code) {}

Comdialog::Comdialog(com::IFileDialog* dialog) : dialog_(dialog) {
  // Throwing here means the destructor never runs, so Dispose can rely on a non-null dialog_.
  if (!dialog) throw basis::ArgumentNullFehler("dialog");
}

void* Comdialog::Erzeuge(const GUID& klasse, const GUID& schnittstelle) {
  void* aus = nullptr;
  Pruefe(DialogNativ::CoCreateInstance(klasse, schnittstelle, &aus), "CoCreateInstance");
  if (!aus) throw Comfehler("CoCreateInstance", E_NOINTERFACE);
  return aus;
}

std::unique_ptr<Comdialog> Comdialog::ErzeugeOeffnen() {
  auto* dialog = static_cast<com::IFileDialog*>(Erzeuge(KlasseOeffnen, com::IidFileDialog));
  return std::make_unique<Comdialog>(dialog);
}

void* Comdialog::Teile(std::size_t bytes) {
  // Makes room first, so push_back cannot throw and lose the block just allocated.
  zuteilungen_.reserve(zuteilungen_.size() + 1);
  void* p = CoTaskMemAlloc(bytes);
  if (!p) throw std::bad_alloc();
  zuteilungen_.push_back(p);
  return p;
}

void Comdialog::Stelle(const Dialogplan& plan) {
  if (entsorgt_) throw basis::OperationFehler("Der Dialog ist schon freigegeben.");
  DWORD optionen = 0;
  Pruefe(dialog_->GetOptions(&optionen), "GetOptions");
  // Adds the plan's flags to the options already set instead of replacing them.
  Pruefe(dialog_->SetOptions(optionen | plan.Flags), "SetOptions");
  if (Gesetzt(plan.Titel)) Pruefe(dialog_->SetTitle(Breit(*plan.Titel).c_str()), "SetTitle");
  if (plan.Filter && !plan.Filter->empty()) {
    const std::size_t n = plan.Filter->size();
    // One block holds the array and each entry adds two strings, so two filters take 5 blocks,
    // kept until Dispose.
    auto* feld = static_cast<com::Filtereintrag*>(Teile(n * sizeof(com::Filtereintrag)));
    std::memset(feld, 0, n * sizeof(com::Filtereintrag));
    auto kopie = [&](const std::u16string& t) {
      auto* p = static_cast<wchar_t*>(Teile((t.size() + 1) * sizeof(wchar_t)));
      std::memcpy(p, t.data(), t.size() * sizeof(wchar_t));
      p[t.size()] = L'\0';
      return p;
    };
    for (std::size_t i = 0; i < n; ++i) {
      feld[i].name = kopie((*plan.Filter)[i].first);
      feld[i].muster = kopie((*plan.Filter)[i].second);
    }
    Pruefe(dialog_->SetFileTypes(static_cast<UINT>(n), feld), "SetFileTypes");
    // The dialog counts file types from one, so this picks the first.
    Pruefe(dialog_->SetFileTypeIndex(1), "SetFileTypeIndex");
  }
  if (Gesetzt(plan.Standardendung))
    Pruefe(dialog_->SetDefaultExtension(Breit(*plan.Standardendung).c_str()), "SetDefaultExtension");
  if (Gesetzt(plan.Dateiname)) Pruefe(dialog_->SetFileName(Breit(*plan.Dateiname).c_str()), "SetFileName");
  if (plan.Startpfad && IstOrdner(*plan.Startpfad)) {
    if (auto ordner = Element(*plan.Startpfad)) Pruefe(dialog_->SetFolder(ordner.get()), "SetFolder");
  }
}

com::Zeiger<com::IShellItem> Comdialog::Element(const std::u16string& pfad) {
  void* aus = nullptr;
  const std::wstring p = Breit(pfad);
  const HRESULT hr = DialogNativ::SHCreateItemFromParsingName(p.c_str(), nullptr, com::IidShellItem, &aus);
  com::Zeiger<com::IShellItem> element(static_cast<com::IShellItem*>(aus));
  if (FAILED(hr)) return {};
  return element;
}

std::optional<std::u16string> Comdialog::Pfad(com::IShellItem* element) {
  if (!element) return std::nullopt;
  wchar_t* name = nullptr;
  const HRESULT hr = element->GetDisplayName(Dateisystempfad, &name);
  if (!EchteAdresse(name)) return std::nullopt;
  std::optional<std::u16string> text;
  if (SUCCEEDED(hr)) text = std::u16string(reinterpret_cast<const char16_t*>(name));
  CoTaskMemFree(name);
  return text;
}

std::vector<std::u16string> Comdialog::Zeige(void* besitzer, bool mehrere) {
  if (entsorgt_) throw basis::OperationFehler("Der Dialog ist schon freigegeben.");
  const HRESULT hr = dialog_->Show(static_cast<HWND>(besitzer));
  // Abgewiesen is itself a failed HRESULT, so it must be caught before Pruefe would throw.
  if (hr == Abgewiesen) return {};
  Pruefe(hr, "Show");
  std::vector<std::u16string> pfade;
  com::Zeiger<com::IFileOpenDialog> oeffnen;
  // Without IFileOpenDialog a multiple choice falls back to the single result below.
  if (mehrere && SUCCEEDED(dialog_->QueryInterface(com::IidFileOpenDialog, reinterpret_cast<void**>(oeffnen.Aus()))) &&
      oeffnen) {
    com::Zeiger<com::IShellItemArray> elemente;
    Pruefe(oeffnen->GetResults(elemente.Aus()), "GetResults");
    if (!elemente) return pfade;
    DWORD anzahl = 0;
    Pruefe(elemente->GetCount(&anzahl), "GetCount");
    // The limit counts positions, not paths: items that fail or have no path use up part of the
    // 10,000.
    for (DWORD i = 0; i < anzahl && i < HoechsteAuswahl; ++i) {
      com::Zeiger<com::IShellItem> element;
      if (FAILED(elemente->GetItemAt(i, element.Aus()))) continue;
      if (auto p = Pfad(element.get())) pfade.push_back(std::move(*p));
    }
    return pfade;
  }
  com::Zeiger<com::IShellItem> element;
  Pruefe(dialog_->GetResult(element.Aus()), "GetResult");
  if (auto p = Pfad(element.get())) pfade.push_back(std::move(*p));
  return pfade;
}

void Comdialog::Dispose() noexcept {
  if (entsorgt_) return;
  entsorgt_ = true;
  // Lets go of the dialog before freeing the filter array and strings it was given.
  dialog_->Release();
  for (void* p : zuteilungen_)
    if (EchteAdresse(p)) CoTaskMemFree(p);
  zuteilungen_.clear();
}

}  // namespace varnek::ui
