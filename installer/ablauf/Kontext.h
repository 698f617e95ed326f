#pragma once
// What every step of one run receives. Mutable: steps read it, and some fill members for
// later steps (package folder and version, port, whether the settings were written new).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "installer/ablauf/Zeitgeber.h"
#include "installer/http/HttpKlient.h"
#include "installer/wahl/Installationswahl.h"

namespace varnek::trust {
class Vertrauen;
}

namespace varnek::fristwerk::installer {

class ISystem;

class Kontext {
public:
  using Protokollierer = std::function<void(const std::string&)>;

  // Sets Temp (a new name in the system's temporary folder, not created), Installer (the
  // running executable) and Neu (true). An empty `protokoll` writes nowhere. The last owner
  // of the context deletes Temp with everything in it, however the run ends; the log file
  // never lies there.
  Kontext(Installationswahl wahl, std::shared_ptr<ISystem> system, Protokollierer protokoll,
          std::shared_ptr<HttpKlient> http, std::shared_ptr<Zeitgeber> zeit);

  Kontext(const Kontext&) = delete;
  Kontext& operator=(const Kontext&) = delete;
  Kontext(Kontext&&) = default;
  Kontext& operator=(Kontext&&) = default;

  const Installationswahl& Wahl() const noexcept { return wahl_; }
  void SetWahl(Installationswahl wahl) { wahl_ = std::move(wahl); }

  // The one check for a run without a system: ArgumentNullFehler "k.System".
  ISystem& System() const;
  // Writes one log line; never empty.
  const Protokollierer& Protokoll() const noexcept { return protokoll_; }
  const std::shared_ptr<HttpKlient>& Http() const noexcept { return http_; }
  const std::shared_ptr<Zeitgeber>& Zeit() const noexcept { return zeit_; }

  // Folder of the unpacked package.
  const std::optional<std::string>& Paket() const noexcept { return paket_; }
  void SetPaket(std::optional<std::string> paket) { paket_ = std::move(paket); }

  // Version of the package being installed.
  const std::string& Fassung() const noexcept { return fassung_; }
  void SetFassung(std::string fassung) { fassung_ = std::move(fassung); }

  // The run's temporary folder.
  const std::string& Temp() const noexcept { return temp_.pfad; }

  // Trust anchors for package checks; none means the maker's built-in trust.
  const std::shared_ptr<const trust::Vertrauen>& Vertrauen() const noexcept { return vertrauen_; }
  void SetVertrauen(std::shared_ptr<const trust::Vertrauen> v) { vertrauen_ = std::move(v); }

  // Full path of the running installer executable ("" when the system does not tell).
  const std::string& Installer() const noexcept { return installer_; }

  std::int32_t Port() const noexcept { return port_; }
  void SetPort(std::int32_t port) { port_ = port; }

  // True when the product's settings file was written new.
  bool Neu() const noexcept { return neu_; }
  void SetNeu(bool neu) { neu_ = neu; }

  // Without autostart, shortcuts and uninstall entry.
  bool Testmodus() const noexcept { return testmodus_; }
  void SetTestmodus(bool testmodus) { testmodus_ = testmodus; }

  // The program folder of the choice.
  const std::string& App() const noexcept { return wahl_.Programmordner; }

private:
  Installationswahl wahl_;
  std::shared_ptr<ISystem> system_;
  Protokollierer protokoll_;
  std::shared_ptr<HttpKlient> http_;
  std::shared_ptr<Zeitgeber> zeit_;
  std::optional<std::string> paket_;
  std::string fassung_;
  // Deletes the folder when destroyed; a moved-from one deletes nothing.
  struct Tempordner {
    std::string pfad;
    bool eigen = true;
    explicit Tempordner(std::string p) : pfad(std::move(p)) {}
    Tempordner(Tempordner&& o) noexcept : pfad(std::move(o.pfad)), eigen(std::exchange(o.eigen, false)) {}
    Tempordner& operator=(Tempordner&& o) noexcept;
    ~Tempordner();
  };
  Tempordner temp_;
  std::shared_ptr<const trust::Vertrauen> vertrauen_;
  std::string installer_;
  std::int32_t port_ = 0;
  bool neu_ = true;
  bool testmodus_ = false;
};

}  // namespace varnek::fristwerk::installer
