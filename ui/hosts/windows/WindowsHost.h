#pragma once
// The platform host on Windows: the calling thread becomes the UI thread, and its message loop
// alternates between the dispatcher and the window messages. The header needs no system
// headers; the implementation is the Windows build's.
#include <cstdint>
#include <functional>
#include <memory>

#include "ui/hosts/FensterOptionen.h"
#include "ui/hosts/IVarnekHost.h"
#include "ui/hosts/SystemDarstellung.h"

namespace varnek::ui {

class Dispatcher;
class WindowsFenster;

class WindowsHost final : public IVarnekHost {
public:
  // Without a reader the system's appearance (Systemdarstellung::Lies).
  explicit WindowsHost(std::function<SystemDarstellung()> darstellungsleser = {});
  ~WindowsHost() override;
  WindowsHost(const WindowsHost&) = delete;
  WindowsHost& operator=(const WindowsHost&) = delete;

  HostArt Art() const noexcept override { return HostArt::Windows; }
  // Runs the application until the loop ends. On every way out the thread's Beenden handler
  // is gone and a dispatcher this run created is disposed; a failure kept by a window message
  // handler leaves here.
  void Starte(std::function<void()> anwendungsStart) override;

  // On the UI thread; a window that cannot be created does not count.
  std::shared_ptr<WindowsFenster> ErzeugeFenster(const FensterOptionen* optionen);
  std::shared_ptr<WindowsFenster> ErzeugeFenster(const FensterOptionen& optionen) { return ErzeugeFenster(&optionen); }

  // One round: queued work, then every waiting message; after a painted frame or when work is
  // left it returns at once, else it sleeps until a message or the dispatcher's signal comes.
  // False when the quit message was taken.
  bool EineRunde(Dispatcher& dispatcher, void* signal);
  void PruefeSystemDarstellung();

  const SystemDarstellung& Darstellung() const noexcept;
  // The appearance event: each handler runs, a failure is reported, the first unhandled one
  // is raised after the last handler.
  void BeiDarstellung(std::function<void(const SystemDarstellung&)> handler);
  // Windows created here and not yet closed.
  std::int32_t Fensteranzahl() const noexcept;

private:
  struct Stand;
  std::shared_ptr<Stand> stand_;
};

}  // namespace varnek::ui
