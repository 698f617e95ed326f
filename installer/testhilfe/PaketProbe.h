/*
 * Builds everything an installer run needs around one context: fresh folders, a fake system, an
 * in-memory HTTP client, a clock that does not really wait and a log kept as lines. Tests lay out
 * a package with Paket and Lege, or pack it with TarGz, then run steps on the context and inspect
 * folders and log.
 */
#pragma once
// Tests only: a run's context over a fresh folder, a recording system and an HTTP client
// from memory, and builders for package folders and archives.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "basis/Pfad.h"
#include "installer/ablauf/Kontext.h"
#include "installer/testhilfe/Probeklient.h"
#include "installer/testhilfe/Probeordner.h"
#include "installer/testhilfe/Probesystem.h"
#include "installer/testhilfe/TarBauer.h"

namespace varnek::fristwerk::installer::test {

using Dateien = std::map<std::string, std::string>;  // relative path → content

struct PaketProbe {
  Probeordner ordner;
  std::shared_ptr<Probesystem> system = std::make_shared<Probesystem>();
  std::shared_ptr<Probeklient> http = std::make_shared<Probeklient>();
  std::vector<std::string> protokoll;
  // Must stay the last field: its construction calls Wahl, which reads `ordner`, and takes
  // `system` and `http`, and its log callback writes to `protokoll`.
  Kontext k;

  // With `anderes` given, the context uses that system and the field `system` sees none of the
  // run's calls.
  explicit PaketProbe(std::shared_ptr<ISystem> anderes = nullptr)
      : k(
            Wahl(), anderes ? anderes : system, [this](const std::string& z) { protokoll.push_back(z); }, http,
            std::make_shared<Probeuhr>()) {}
  ~PaketProbe() {
    std::error_code ec;
    // Runs while the context still exists, since its temporary folder is asked for here. The error
    // code overload keeps a failed deletion from throwing out of the destructor.
    std::filesystem::remove_all(basis::PfadAus(k.Temp()), ec);
  }

  Installationswahl Wahl() const {
    Installationswahl w;
    w.Programmordner = ordner.Unter("Programm");
    w.Briefordner = ordner.Unter("Briefe");
    return w;
  }
  std::string App() const { return k.App(); }
  std::string In(const std::string& name) const {
    return basis::PfadText(basis::PfadAus(App()) / basis::PfadAus(name));
  }

  // The files of a package folder of version `fassung` (the first line of "FASSUNG").
  static Dateien Paket(const std::string& fassung, Dateien weitere = {}) {
    Dateien d{{"FASSUNG", fassung + "\n"},
              {"dienst/Fristwerk.Dienst.dll", "dienst " + fassung},
              {"dienst/wwwroot/index.html", "<p>" + fassung + "</p>"},
              {"datenbank/schema.sql", "create table " + fassung + ";"},
              {"starten.ps1", "start"},
              {"deinstallieren.ps1", "weg"},
              {"LIESMICH.txt", "lies"},
              {"einstellungen.beispiel", "FWK_PORT=18080\n"}};
    // An extra file with a known name replaces the default content, a new name adds a file.
    for (auto& [n, i] : weitere) d[n] = i;
    return d;
  }
  std::string Lege(const std::string& unter, const Dateien& dateien) const {
    for (const auto& [name, inhalt] : dateien) ordner.Schreibe(unter + "/" + name, inhalt);
    return ordner.Unter(unter);
  }
  static std::string TarGz(const Dateien& dateien, const std::string& vorsatz = "") {
    TarBauer t;
    // The prefix is joined as it is, so a folder needs its slash: "p/" + "FASSUNG" gives
    // "p/FASSUNG". The map yields the names in sorted order.
    for (const auto& [name, inhalt] : dateien) t.Datei(vorsatz + name, inhalt);
    return t.Ende().Gz();
  }
  bool Hat(const std::string& zeile) const {
    // A part of a line is enough for a match.
    for (const auto& z : protokoll)
      if (z.find(zeile) != std::string::npos) return true;
    return false;
  }
};

}  // namespace varnek::fristwerk::installer::test
