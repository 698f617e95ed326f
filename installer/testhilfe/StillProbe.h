/*
 * Drives Still::LaufeAsync with replaced steps and gathers what comes out of it. Lauf completes
 * the given Auftrag with paths inside its own Probeordner, Quelle() supplies two Probeschritt
 * objects or a removal function, and Start() hands both to the run. Which source was asked, what
 * the first step saw and the reported lines end up in members for the test to check afterwards.
 */
#pragma once
// Tests only: a silent run over steps that the test defines.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "basis/Datei.h"
#include "basis/Pfad.h"
#include "installer/Still.h"
#include "installer/ablauf/Kontext.h"
#include "installer/testhilfe/Probeordner.h"

namespace varnek::fristwerk::installer {

class Probeschritt : public Schritt {
public:
  Probeschritt(std::string name, std::function<void(Kontext&)> tun) : name_(std::move(name)), tun_(std::move(tun)) {}
  std::string Name() const override { return name_; }
  void AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)>, const basis::Abbruch&) override { tun_(k); }

private:
  std::string name_;
  std::function<void(Kontext&)> tun_;
};

struct Lauf {
  // Declared first, so the folder exists before the constructor body builds paths from it, and it
  // is removed after the other members are gone.
  Probeordner ordner;
  Umgebung u;
  std::vector<std::string> zeilen;
  // Stays "keine" when the run asked for no steps and no removal.
  std::string art = "keine";
  std::optional<Installationswahl> wahl;
  // Read when the second step runs, so set it before Start(); it wins over `werfen` because it is
  // tested first.
  bool scheitern = false;
  bool werfen = false;  // the second step raises an error that is no step error
  std::string temp;     // the run's temporary folder, filled by the first step

  explicit Lauf(Auftrag a) {
    // Paths the test gave are kept, and an Auftrag of Art::Falsch gets none filled in.
    if (!a.Programmordner && a.Art != Art::Falsch) a.Programmordner = ordner.Unter("Programm");
    if (!a.Briefe && a.Art != Art::Falsch) a.Briefe = ordner.Unter("Briefe");
    u.Auftrag = a;
    u.Protokolldatei = ordner.Unter("installer.log");
    u.NebenInstaller = ordner.Unter("neben");
  }

  Still::Vorgangsquelle Quelle() {
    // The lambdas hold `this`, so the Lauf must outlive the source made here.
    auto liste = [this](const char* was) {
      return [this, was](const Umgebung&) {
        art = was;
        Vorgaenge::Liste l;
        l.push_back(std::make_shared<Probeschritt>("Eins", [this](Kontext& k) {
          wahl = k.Wahl();
          temp = k.Temp();
          std::filesystem::create_directories(basis::PfadAus(temp) / "paket");
          basis::ErsetzeDatei(basis::PfadAus(temp) / "paket" / "FASSUNG", "2.4.0");
        }));
        l.push_back(std::make_shared<Probeschritt>("Zwei", [this](Kontext& k) {
          if (scheitern) throw Schrittfehler("Das Paket fehlt", "Es ist nicht da.", "Bitte laden.");
          if (werfen) throw std::logic_error("kaputt");
          k.SetFassung("2.4.0");
          k.SetPort(18099);
        }));
        return l;
      };
    };
    return {liste("installieren"), liste("aktualisieren"), [this](Kontext&, bool alles, const basis::Abbruch&) {
              art = alles ? "entfernen alles" : "entfernen";
              return std::string("Entfernt.");
            }};
  }

  int Start() {
    return Still::LaufeAsync(
        u, [this](const std::string& z) { zeilen.push_back(z); }, {}, Quelle());
  }
};

}  // namespace varnek::fristwerk::installer
