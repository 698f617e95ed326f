#pragma once
// The console mode: a silent install or update driven by the command line, a choice file and
// the environment, or a silent removal. Returns the process's exit code.
#include <cstdint>
#include <functional>
#include <string>

#include "basis/Abbruch.h"
#include "installer/Umgebung.h"
#include "installer/Vorgaenge.h"
#include "installer/ablauf/Schritt.h"

namespace varnek::fristwerk::installer {

struct Still {
  static constexpr const char* Gebrauch =
      "fristwerk-installer [--entfernen] | --still [--wahl datei.json] [--paket ordner|tar.gz] | --still "
      "--entfernen [--alles]  [--programmordner p] [--briefe p] [--port n] [--ohne-autostart] [--quelle "
      "https-Adresse]";

  using Melde = std::function<void(const std::string&)>;

  // Where the run's step lists and the removal come from (tests give their own).
  struct Vorgangsquelle {
    std::function<Vorgaenge::Liste(const Umgebung&)> Installieren;
    std::function<Vorgaenge::Liste(const Umgebung&)> Aktualisieren;
    std::function<std::string(Kontext&, bool alles, const basis::Abbruch&)> Entfernen;
    static Vorgangsquelle Echt();
  };

  // 0 done, 1 not finished, 2 usage error or a refused choice. ArgumentNullFehler "u" or
  // "melde" when absent.
  static std::int32_t LaufeAsync(const Umgebung* u, const Melde& melde, const basis::Abbruch& abbruch);
  static std::int32_t LaufeAsync(const Umgebung& u, const Melde& melde, const basis::Abbruch& abbruch,
                                 const Vorgangsquelle& vorgaenge);
};

}  // namespace varnek::fristwerk::installer
