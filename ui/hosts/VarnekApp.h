#pragma once
// The base of an application object and the toolkit's start.
#include <cstdint>
#include <memory>
#include <optional>

#include "ui/core/Anwendung.h"
#include "ui/hosts/HostArt.h"
#include "ui/hosts/IHauptfenster.h"
#include "ui/hosts/IVarnekHost.h"

namespace varnek::ui {

class VarnekApp {
public:
  virtual ~VarnekApp() = default;

  // Whether this run wants a main window; a run without one always runs headless.
  virtual bool MitHauptfenster() const = 0;
  // The application's own start work, on the UI thread before any window exists; it may end
  // the process itself.
  virtual void BeimStart(IVarnekHost& host) = 0;
  virtual std::shared_ptr<IHauptfenster> ErzeugeHauptfenster() = 0;
  // Sees every report of Anwendung::UnhandledException after the start connected it; it
  // cannot mark the report handled.
  virtual void BeiUnbehandelterAusnahme(const UnbehandelteAusnahmeEventArgs& args) {}

  // Runs `anwendung` on the host of `wahl` (Hostwahl::Aktuell); 0 once the host's run ended.
  static std::int32_t Starte(const std::shared_ptr<VarnekApp>& anwendung, std::optional<HostArt> wahl);

  // The inner steps of Starte.
  static void Verbinde(const std::shared_ptr<VarnekApp>& anwendung, HostArt art);
  static void Beende();
  static std::unique_ptr<IVarnekHost> ErzeugeHost(HostArt art);
  static void Laufe(IVarnekHost& host, const std::shared_ptr<VarnekApp>& anwendung);
  static void Zeige(IVarnekHost& host, VarnekApp& anwendung);
};

}  // namespace varnek::ui
