// The text services of the Windows window: input-method placement and composition, clipboard
// text and the folder picker.
#include <windows.h>

#include <imm.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "basis/Fehler.h"
#include "ui/hosts/windows/Imeplatz.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/WindowsDateiauswahl.h"
#include "ui/hosts/windows/WindowsFenster.h"

namespace varnek::ui {

namespace {

constexpr std::size_t HoechsteAblagelaenge = 0x1000000;  // UTF-16 units
constexpr DWORD IACE_DEFAULT_ = 0x10;

HWND H(void* h) { return static_cast<HWND>(h); }

// Lends the window's input context to the reader for one message and takes it back, also on
// failure.
class Kontextleihe {
public:
  Kontextleihe(HWND hwnd, ImeLeser& leser, bool leihen)
      : hwnd_(hwnd), leser_(leser), kontext_(leihen && hwnd ? Win32::ImmGetContext(hwnd) : nullptr) {
    leser_.SetzeKontext(kontext_);
  }
  ~Kontextleihe() {
    leser_.SetzeKontext(nullptr);
    if (kontext_) Win32::ImmReleaseContext(hwnd_, kontext_);
  }
  Kontextleihe(const Kontextleihe&) = delete;
  Kontextleihe& operator=(const Kontextleihe&) = delete;
  HIMC Kontext() const noexcept { return kontext_; }

private:
  HWND hwnd_;
  ImeLeser& leser_;
  HIMC kontext_;
};

// The clipboard memory of a text: allocated, filled and unlocked, or null.
HGLOBAL Ablagetext(const std::u16string& text, const WindowsFenster::Ablagespeicher& speicher) {
  const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
  HGLOBAL g = static_cast<HGLOBAL>(speicher ? speicher(bytes) : GlobalAlloc(GMEM_MOVEABLE, bytes));
  if (!g) return nullptr;
  void* ziel = GlobalLock(g);
  if (!ziel) {
    GlobalFree(g);
    return nullptr;
  }
  std::memcpy(ziel, text.data(), text.size() * sizeof(char16_t));
  static_cast<char16_t*>(ziel)[text.size()] = u'\0';
  GlobalUnlock(g);
  return g;
}

}  // namespace

void WindowsFenster::SetzeTexteingabe(const TexteingabeZustand& zustand) {
  PruefeThread();
  if (!hwnd_) return;
  HWND h = H(hwnd_);
  const bool aus = !zustand.Aktiv || !zustand.ImeErlaubt;
  if (aus != imeGeloest_) {
    if (aus)
      ImmAssociateContext(h, nullptr);
    else
      ImmAssociateContextEx(h, nullptr, IACE_DEFAULT_);
    imeGeloest_ = aus;
  }
  if (aus) return;
  HIMC kontext = Win32::ImmGetContext(h);
  if (!kontext) return;
  struct Frei {
    HWND h;
    HIMC k;
    ~Frei() { Win32::ImmReleaseContext(h, k); }
  } frei{h, kontext};
  const Imerechteck r = Imeplatz::Caret(zustand.Caret, skalierung_, rechtsNachLinks_, ClientBreite());
  COMPOSITIONFORM komposition{};
  komposition.dwStyle = CFS_POINT;
  komposition.ptCurrentPos = POINT{r.Links, r.Oben};
  komposition.rcArea = RECT{r.Links, r.Oben, r.Rechts, r.Unten};
  ImmSetCompositionWindow(kontext, &komposition);
  CANDIDATEFORM kandidaten{};
  kandidaten.dwIndex = 0;
  kandidaten.dwStyle = CFS_EXCLUDE;
  kandidaten.ptCurrentPos = POINT{r.Links, r.Oben};
  kandidaten.rcArea = RECT{r.Links, r.Oben, r.Rechts, r.Unten};
  ImmSetCandidateWindow(kontext, &kandidaten);
}

void WindowsFenster::Loese() {
  PruefeThread();
  if (hwnd_ && imeGeloest_) ImmAssociateContextEx(H(hwnd_), nullptr, IACE_DEFAULT_);
  imeGeloest_ = false;
}

void WindowsFenster::VerarbeiteIme(std::uint32_t nachricht, std::int64_t lParam, std::int64_t zeit) {
  std::int32_t n = 0;
  {
    Kontextleihe leihe(H(hwnd_), imeLeser_, nachricht == WM_IME_COMPOSITION);
    n = Uebersetzer::Ime(nachricht, lParam, imeLeser_, komponiert_, zeit, komposition_);
  }
  // One failing record does not keep the others from the UI.
  std::exception_ptr erste;
  for (std::int32_t i = 0; i < n; ++i) {
    try {
      Gib(komposition_[i]);
    } catch (...) {
      if (!erste)
        erste = std::current_exception();
      else
        MerkeAusnahme(std::current_exception());
    }
  }
  if (erste) std::rethrow_exception(erste);
}

std::optional<std::u16string> WindowsFenster::LeseText() {
  PruefeThread();
  if (!OpenClipboard(H(hwnd_))) return std::nullopt;
  struct Zu {
    ~Zu() { CloseClipboard(); }
  } zu;
  HANDLE daten = GetClipboardData(CF_UNICODETEXT);
  if (!daten) return std::nullopt;
  const auto* text = static_cast<const char16_t*>(GlobalLock(daten));
  if (!text) return std::nullopt;
  const std::size_t laenge = std::min<std::size_t>(GlobalSize(daten) / 2, HoechsteAblagelaenge);
  const std::size_t ende = std::find(text, text + laenge, u'\0') - text;
  std::u16string ergebnis(text, ende);
  GlobalUnlock(daten);
  return ergebnis;
}

bool WindowsFenster::SchreibeText(const std::u16string& text) {
  PruefeThread();
  // Without a window the clipboard would have no owner and refuse the data after emptying.
  if (!hwnd_ || text.size() > HoechsteAblagelaenge) return false;
  // The memory comes first: when it cannot be had, what the clipboard holds stays.
  HGLOBAL speicher = Ablagetext(text, ablagespeicher_);
  if (!speicher) return false;
  if (!OpenClipboard(H(hwnd_))) {
    GlobalFree(speicher);
    return false;
  }
  EmptyClipboard();
  const bool genommen = SetClipboardData(CF_UNICODETEXT, speicher) != nullptr;
  if (!genommen) GlobalFree(speicher);
  CloseClipboard();
  return genommen;
}

WindowsDateiauswahl& WindowsFenster::Auswahl() {
  // Workers ask for folders; the first two must not each make a picker.
  static std::mutex sperre;
  std::lock_guard s(sperre);
  if (!auswahl_) auswahl_ = std::make_shared<WindowsDateiauswahl>(hwnd_);
  return *auswahl_;
}

std::vector<std::shared_ptr<const Ordner>> WindowsFenster::WaehleOrdnerAsync(const OrdnerOptionen& optionen,
                                                                             const basis::Abbruch& abbruch) {
  return Auswahl().WaehleOrdnerAsync(optionen, abbruch);
}

}  // namespace varnek::ui
