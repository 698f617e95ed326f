#include <windows.h>

#include "ui/hosts/windows/WindowsHost.h"

#include <vector>

#include "basis/Fehler.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Ausnahmefalle.h"
#include "ui/core/Dispatcher.h"
#include "ui/hosts/windows/Systemdarstellung.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/WindowsTaskleiste.h"

namespace varnek::ui {

namespace {

constexpr DWORD Weckmaske = 0x1CFF;  // all input, posted and sent messages, timers, paint; not QS_ALLPOSTMESSAGE

}  // namespace

struct WindowsHost::Stand {
  std::function<SystemDarstellung()> leser;
  SystemDarstellung darstellung = SystemDarstellung::Headless();
  Ausnahmefalle::Liste<SystemDarstellung> handler =
      std::make_shared<const std::vector<std::function<void(const SystemDarstellung&)>>>();
  std::int32_t fenster = 0;
  DWORD uiThread = 0;
  // A window closed after the run must not leave a quit message for the next run.
  bool laeuft = false;
};

WindowsHost::WindowsHost(std::function<SystemDarstellung()> darstellungsleser) : stand_(std::make_shared<Stand>()) {
  stand_->leser = darstellungsleser ? std::move(darstellungsleser)
                                    : std::function<SystemDarstellung()>([] { return Systemdarstellung::Lies(); });
}
WindowsHost::~WindowsHost() = default;

const SystemDarstellung& WindowsHost::Darstellung() const noexcept { return stand_->darstellung; }
void WindowsHost::BeiDarstellung(std::function<void(const SystemDarstellung&)> handler) {
  if (!handler) return;
  auto neu = std::make_shared<std::vector<std::function<void(const SystemDarstellung&)>>>(*stand_->handler);
  neu->push_back(std::move(handler));
  stand_->handler = std::move(neu);
}
std::int32_t WindowsHost::Fensteranzahl() const noexcept { return stand_->fenster; }

void WindowsHost::PruefeSystemDarstellung() {
  SystemDarstellung neu = stand_->leser();
  if (neu == stand_->darstellung) return;
  stand_->darstellung = std::move(neu);
  const SystemDarstellung kopie = stand_->darstellung;
  Ausnahmefalle::Rufe(stand_->handler, kopie);
}

void WindowsHost::Starte(std::function<void()> anwendungsStart) {
  if (!anwendungsStart) throw basis::ArgumentNullFehler("anwendungsStart");
  // Older Windows 10 releases lack these; the run goes on without them.
  try {
    Win32::SetProcessDpiAwarenessContext(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)));
  } catch (const basis::NichtUnterstuetztFehler&) {
  }
  try {
    Win32::EnableMouseInPointer(true);
  } catch (const basis::NichtUnterstuetztFehler&) {
  }

  struct Rueckbau {
    Stand* stand;
    std::shared_ptr<Dispatcher> erzeugt;
    basis::Abo beenden;
    std::shared_ptr<WindowsTaskleiste> taskleiste;
    ~Rueckbau() {
      stand->laeuft = false;
      beenden.Kuendigen();
      if (taskleiste) {
        if (AktuellerTaskleistendienst() == taskleiste.get()) SetzeTaskleistendienst(nullptr);
        try {
          taskleiste->Dispose();
        } catch (...) {
        }
      }
      if (erzeugt) {
        try {
          erzeugt->Dispose();
        } catch (...) {
        }
      }
    }
  } rueckbau{stand_.get(), nullptr, {}, nullptr};

  if (!Dispatcher::Aktueller()) rueckbau.erzeugt = Dispatcher::Erzeuge();
  Dispatcher* dispatcher = Dispatcher::Aktueller();
  stand_->uiThread = GetCurrentThreadId();
  stand_->laeuft = true;
  Anwendung::SetzeBeendet(false);
  const DWORD ui = stand_->uiThread;
  // Beenden may be raised on any thread; the quit message belongs in the UI thread's queue.
  rueckbau.beenden = Anwendung::Beenden().Abonniere([ui] {
    if (GetCurrentThreadId() == ui)
      PostQuitMessage(0);
    else
      PostThreadMessageW(ui, WM_QUIT, 0, 0);
  });
  rueckbau.taskleiste = WindowsTaskleiste::Erzeuge();
  SetzeTaskleistendienst(rueckbau.taskleiste.get());
  stand_->darstellung = stand_->leser();

  anwendungsStart();
  WindowsFenster::WirfAusstehende();

  void* signal = dispatcher->Signal().NativerGriff();
  while (Anwendung::LaeuftWeiter(stand_->fenster) && EineRunde(*dispatcher, signal)) {
  }
}

bool WindowsHost::EineRunde(Dispatcher& dispatcher, void* signal) {
  dispatcher.Abarbeiten(DispatcherPrioritaet::Hintergrund);
  WindowsFenster::WirfAusstehende();
  MSG m{};
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      WindowsFenster::WirfAusstehende();
      return false;
    }
    TranslateMessage(&m);
    DispatchMessageW(&m);
    WindowsFenster::WirfAusstehende();
    // The dispatcher runs between frames.
    if (m.message == WM_PAINT) return true;
  }
  if (dispatcher.Anzahl() > 0 || !Anwendung::LaeuftWeiter(stand_->fenster)) return true;
  HANDLE h = static_cast<HANDLE>(signal);
  SetLastError(0);
  const DWORD r = MsgWaitForMultipleObjectsEx(1, &h, INFINITE, Weckmaske, MWMO_INPUTAVAILABLE);
  if (r == WAIT_FAILED) throw Windowsfehler("MsgWaitForMultipleObjectsEx", GetLastError());
  return true;
}

std::shared_ptr<WindowsFenster> WindowsHost::ErzeugeFenster(const FensterOptionen* optionen) {
  std::shared_ptr<WindowsFenster> fenster = WindowsFenster::Erzeuge(optionen);
  ++stand_->fenster;
  std::weak_ptr<Stand> schwach = stand_;
  WindowsHost* host = this;
  // Both subscriptions live as long as the window; the host may be gone by then.
  fenster->SystemGeaendert()
      .Abonniere([schwach, host] {
        if (schwach.lock()) host->PruefeSystemDarstellung();
      })
      .Behalten();
  fenster->Geaendert()
      .Abonniere([schwach, host](const FensterAenderung& a) {
        const std::shared_ptr<Stand> s = schwach.lock();
        if (!s) return;
        if (a.Art == FensterAenderungsArt::Geschlossen) {
          const std::int32_t vorher = s->fenster--;
          if (vorher == 1 && s->laeuft && Anwendung::Laufmodus() == 0) PostQuitMessage(0);
        } else if (a.Art == FensterAenderungsArt::Aktiviert) {
          host->PruefeSystemDarstellung();
        }
      })
      .Behalten();
  return fenster;
}

}  // namespace varnek::ui
