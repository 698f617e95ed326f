#pragma once
// The environment of one installer process: command line, operating-system integration,
// HTTP client factory, log file and the folder of the running installer.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "installer/Auftrag.h"
#include "installer/ablauf/Kontext.h"
#include "installer/http/HttpKlient.h"
#include "installer/wahl/Installationswahl.h"

namespace varnek::fristwerk::installer {

class ISystem;
class PaketFinden;

struct Umgebung {
  installer::Auftrag Auftrag;
  std::shared_ptr<ISystem> System;
  // One client per Kontext; one factory for the whole process.
  std::shared_ptr<const HttpFabrik> Http;
  std::string Protokolldatei;
  std::string NebenInstaller;

  // The environment of this process for `auftrag`.
  static Umgebung Eigene(const installer::Auftrag& auftrag);

  // The log file path. On Windows "fristwerk-installer.log" in `temp`; elsewhere
  // "installer.log" in the macOS, XDG state or home state folder (created), falling back
  // to a new folder in `temp`. May create folders.
  static std::string Protokollort(const std::string& temp, const std::optional<std::string>& heim,
                                  const std::optional<std::string>& xdg, bool windows, bool mac);

  // Creates the folder and its parents when missing (owner-only on POSIX).
  static void NurFuerMich(const std::string& ordner);

  // The folder of the running executable; for one inside "X.app/Contents/MacOS", the
  // folder holding the bundle.
  static std::string NebenOrdner();
  static std::string NebenOrdner(std::string_view basisordner);

  // The installer's own version as recorded in its build (four numbers), none without one:
  // the file version of the executable on Windows, a compiled-in value elsewhere.
  static std::optional<std::string> EigeneFassung();
  // The file version of an executable on Windows; none when it records none.
  static std::optional<std::string> FassungDerDatei(const std::string& pfad);

  // The base address of the package source when "--quelle" is not given.
  static const std::string& StandardQuelle();

  // The default choice of this run: folders and port from the command line, an
  // installation around the installer, or the defaults; a free port; test mode.
  Installationswahl Vorgabe() const;

  // "--quelle" as an absolute http(s) address ending in "/", else StandardQuelle().
  // A malformed address raises basis::DatenFehler.
  std::string Quelle() const;

  // The context for a step list; its log callback writes to the log and then hands the
  // text to `weiter` when given.
  installer::Kontext Kontext(const Installationswahl& wahl,
                             std::function<void(const std::string&)> weiter = nullptr) const;

  // The package-finding step of this run.
  std::shared_ptr<PaketFinden> Paket() const;
  // Appends one line to the log; a file that cannot be written loses the line.
  void Protokolliere(std::string_view text) const;

  bool operator==(const Umgebung&) const = default;
  std::string Text() const;
};

}  // namespace varnek::fristwerk::installer
