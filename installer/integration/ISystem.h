#pragma once
// The install steps' single view of the operating system. Steps never touch processes,
// shortcuts or the registry themselves; they call the ISystem held by their Kontext.
//
// Operations named …Async do their work on the calling thread (a worker) and raise
// basis::AbbruchFehler when `abbruch` fires. A skip is raised as Uebersprungen.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "basis/Abbruch.h"

namespace varnek::fristwerk::installer {

class Kontext;
struct Stand;

class ISystem {
public:
  virtual ~ISystem() = default;

  // "win-arm64" on an Arm64 Windows, otherwise "win-x64".
  virtual std::string LaufzeitRid() const = 0;
  // The platform kind of the desktop program build.
  virtual std::string ProgrammRid() const = 0;
  // Asks the running product to stop (stop file), waits for it, then ends what is left.
  virtual void AnhaltenAsync(const std::string& programmordner, const basis::Abbruch& abbruch) = 0;
  virtual std::optional<std::string> Tesseractpfad() = 0;
  // `k` and `fortschritt` must be given (argument errors "k" and "p").
  virtual void TesseractAsync(Kontext* k, const std::function<void(const Stand&)>& fortschritt,
                              const basis::Abbruch& abbruch) = 0;
  virtual std::optional<std::string> Claudepfad() = 0;
  // `skript`: full path of the verified set-up script; empty counts as absent ("skript").
  virtual void ClaudeCodeAsync(Kontext* k, const std::string& skript,
                               const std::function<void(const Stand&)>& fortschritt, const basis::Abbruch& abbruch) = 0;
  virtual void Autostart(Kontext* k) = 0;
  virtual bool HatAutostart(const std::string& programmordner) = 0;
  virtual void AutostartEntfernen(const std::string& programmordner) = 0;
  virtual void Startmenueeintrag(Kontext* k) = 0;
  virtual void Verknuepfungen(Kontext* k) = 0;
  virtual void VerknuepfungenEntfernen(const std::string& programmordner) = 0;
  virtual bool HatVerknuepfungen(const std::string& programmordner) = 0;
  virtual void Eintrag(Kontext* k) = 0;
  virtual void EintragEntfernen() = 0;
  // Starts the product's watcher in the program folder and returns at once.
  virtual void WaechterStarten(const std::string& programmordner) = 0;
};

namespace Systeme {

// The integration of this machine for the current user: WindowsSystem on Windows, a
// small stand-in elsewhere.
std::shared_ptr<ISystem> Eigenes();

}  // namespace Systeme

}  // namespace varnek::fristwerk::installer
