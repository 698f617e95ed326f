#include "ui/hosts/windows/WindowsDateiauswahl.h"

#include <windows.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "basis/Fehler.h"
#include "ui/hosts/windows/Comdialog.h"
#include "ui/hosts/windows/DialogNativ.h"

namespace varnek::ui {

namespace {

// The state of one run, shared by the caller, the dialog thread and the cancellation callback.
struct Lauf {
  WindowsDateiauswahl::Fabrik fabrik;
  Dialogplan plan;
  HWND besitzer = nullptr;
  bool mehrere = false;
  basis::Abbruch abbruch;
  std::shared_ptr<Ausstehend<WindowsDateiauswahl::Pfadliste>> ergebnis;
  // Written once by the dialog thread before the dialog is made.
  std::atomic<DWORD> faden{0};
  std::mutex sperre;
  std::unique_ptr<basis::AbbruchRueckruf> rueckruf;
  bool fertig = false;
};

BOOL CALLBACK SchliesseFenster(HWND hwnd, LPARAM) { return WindowsDateiauswahl::Schliesse(hwnd) ? TRUE : FALSE; }

// The run of this dialog thread, for its window watch.
thread_local const Lauf* wachlauf = nullptr;

// A cancellation that comes after the dialog thread has looked but before the dialog window
// is visible finds nothing to close; the dialog's own windows then close themselves as they
// are created or activated.
LRESULT CALLBACK Fensterwache(int code, WPARAM wParam, LPARAM lParam) {
  if (wachlauf && wachlauf->abbruch.Angefordert()) {
    const HWND h = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE) {
      DialogNativ::PostMessageW(h, WM_CLOSE, 0, 0);
    } else if (code == HCBT_CREATEWND) {
      const auto* erzeugung = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
      if (erzeugung && erzeugung->lpcs && !(erzeugung->lpcs->style & WS_CHILD))
        DialogNativ::PostMessageW(h, WM_CLOSE, 0, 0);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

class Wache {
public:
  explicit Wache(const Lauf& lauf) : haken_(SetWindowsHookExW(WH_CBT, &Fensterwache, nullptr, GetCurrentThreadId())) {
    wachlauf = &lauf;
  }
  ~Wache() {
    wachlauf = nullptr;
    if (haken_) UnhookWindowsHookEx(haken_);
  }
  Wache(const Wache&) = delete;
  Wache& operator=(const Wache&) = delete;

private:
  HHOOK haken_;
};

void Dialogkoerper(Lauf& lauf) {
  DialogNativ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  DialogNativ::BenenneFaden(WindowsDateiauswahl::Fadenname);
  lauf.faden.store(DialogNativ::GetCurrentThreadId(), std::memory_order_release);
  enum class Ende { Pfade, Abgebrochen, Fehler } ende = Ende::Fehler;
  WindowsDateiauswahl::Pfadliste pfade;
  std::exception_ptr fehler;
  try {
    const Wache wache(lauf);
    std::unique_ptr<Comdialog> dialog = lauf.fabrik();
    if (!dialog) throw basis::OperationFehler("Die Dialogfabrik hat keinen Dialog geliefert.");
    dialog->Stelle(lauf.plan);
    if (lauf.abbruch.Angefordert()) {
      ende = Ende::Abgebrochen;
    } else {
      pfade = dialog->Zeige(lauf.besitzer, lauf.mehrere);
      ende = lauf.abbruch.Angefordert() ? Ende::Abgebrochen : Ende::Pfade;
    }
  } catch (...) {
    // Every kind of failure goes to the result: this thread has no one else to tell.
    fehler = std::current_exception();
    ende = Ende::Fehler;
  }
  DialogNativ::CoUninitialize();
  // After this no callback looks for the thread's windows any more.
  std::unique_ptr<basis::AbbruchRueckruf> rueckruf;
  {
    std::lock_guard s(lauf.sperre);
    lauf.fertig = true;
    rueckruf = std::move(lauf.rueckruf);
  }
  rueckruf.reset();
  switch (ende) {
    case Ende::Pfade: lauf.ergebnis->Erfuelle(std::move(pfade)); break;
    case Ende::Abgebrochen: lauf.ergebnis->BrichAb(); break;
    case Ende::Fehler: lauf.ergebnis->Scheitere(fehler); break;
  }
}

}  // namespace

bool WindowsDateiauswahl::Schliesse(void* hwnd) {
  HWND h = static_cast<HWND>(hwnd);
  if (DialogNativ::IsWindowVisible(h)) DialogNativ::PostMessageW(h, WM_CLOSE, 0, 0);
  return true;
}

std::shared_ptr<Ausstehend<WindowsDateiauswahl::Pfadliste>> WindowsDateiauswahl::Laufe(void* besitzer, Fabrik fabrik,
                                                                                       Dialogplan plan, bool mehrere,
                                                                                       const basis::Abbruch& abbruch) {
  if (!fabrik) throw basis::ArgumentNullFehler("fabrik");
  if (abbruch.Angefordert()) return Ausstehend<Pfadliste>::Abgebrochen();
  auto lauf = std::make_shared<Lauf>();
  lauf->fabrik = std::move(fabrik);
  lauf->plan = std::move(plan);
  lauf->besitzer = static_cast<HWND>(besitzer);
  lauf->mehrere = mehrere;
  lauf->abbruch = abbruch;
  lauf->ergebnis = Ausstehend<Pfadliste>::Neu();
  const auto ergebnis = lauf->ergebnis;
  // A background thread: it does not keep the process alive.
  std::thread([lauf] { Dialogkoerper(*lauf); }).detach();
  if (abbruch.KannAbbrechen()) {
    Lauf* l = lauf.get();
    auto rueckruf = std::make_unique<basis::AbbruchRueckruf>(abbruch, [l] {
      // Before the thread id is known there is nothing to close; the dialog thread then sees
      // the cancellation itself before it shows the dialog.
      if (const DWORD faden = l->faden.load(std::memory_order_acquire))
        DialogNativ::EnumThreadWindows(faden, &SchliesseFenster, 0);
    });
    std::unique_lock s(lauf->sperre);
    if (!lauf->fertig) lauf->rueckruf = std::move(rueckruf);
    s.unlock();
  }
  return ergebnis;
}

std::vector<std::shared_ptr<const Ordner>> WindowsDateiauswahl::WaehleOrdnerAsync(const OrdnerOptionen& optionen,
                                                                                  const basis::Abbruch& abbruch) {
  const OrdnerOptionen geprueft = optionen.Geprueft();
  Fabrik fabrik = fabrik_ ? fabrik_ : Fabrik(&Comdialog::ErzeugeOeffnen);
  const auto ergebnis =
      Laufe(besitzer_, std::move(fabrik), Dateidialogplan::Ordner(geprueft), geprueft.Mehrfach, abbruch);
  ergebnis->Warte();
  const Pfadliste pfade = ergebnis->Ergebnis();
  std::vector<std::shared_ptr<const Ordner>> ordner;
  ordner.reserve(pfade.size());
  for (const auto& p : pfade) ordner.push_back(std::make_shared<const Pfadordner>(p));
  return ordner;
}

}  // namespace varnek::ui
