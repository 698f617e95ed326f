#include "installer/App.h"

#include <cstdlib>
#include <filesystem>
#include <future>

#include "basis/EigenesProgramm.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "installer/system/Konsole.h"
#include "installer/wahl/Ordnerpruefung.h"
#include "installer/system/Prozesse.h"
#include "installer/ablauf/Schritt.h"
#include "installer/laden/Sperrabruf.h"
#include "installer/Still.h"
#include "installer/Tempkopie.h"
#include "installer/Umgebung.h"
#include "ui/core/Anwendungskennung.h"
#include "ui/hosts/Hostwahl.h"

namespace varnek::fristwerk::installer {

namespace fs = std::filesystem;

App::App(std::vector<std::string> argumente, const Umgebungslookup& umgebung)
    : argumente_(std::move(argumente)), auftrag_(Befehlszeile::Lies(argumente_, umgebung)) {}

bool App::MitHauptfenster() const { return auftrag_.Art == Art::Fenster || auftrag_.Art == Art::Entfernen; }

void App::AusDemProgrammordnerWeg() {
  const std::optional<std::string> selbst = basis::EigenesProgramm();
  std::error_code ec;
  const std::string temp = basis::PfadText(fs::temp_directory_path(ec));
  Tempkopie::AlteWeg(temp, selbst);
  if (selbst && Tempkopie::IstKopie(*selbst, temp)) {
    Tempkopie::BeimEndeLoeschen(*selbst);
    return;
  }
  if (auftrag_.Art != Art::Entfernen && auftrag_.Art != Art::StillEntfernen) return;
  const std::string app = Umgebung::Eigene(auftrag_).Vorgabe().Programmordner;
  if (!selbst || !Ordnerpruefung::IstUnter(Ordnerpruefung::Voll(*selbst), Ordnerpruefung::Voll(app))) return;

  const std::string neu = Tempkopie::Neu(temp);
  fs::copy_file(basis::PfadAus(*selbst), basis::PfadAus(neu), fs::copy_options::none);
  std::vector<std::string> argumente = argumente_;
  if (!auftrag_.Programmordner) {
    argumente.push_back("--programmordner");
    argumente.push_back(app);
  }
  Prozesse::StarteVersteckt(neu, &argumente, temp);
  std::exit(0);
}

void App::BeimStart(ui::IVarnekHost&) {
  AusDemProgrammordnerWeg();
  if (MitHauptfenster()) return;
  HaengeAnKonsole();
  const Umgebung u = Umgebung::Eigene(auftrag_);
  auto zeile = [&u](const std::string& text) {
    u.Protokolliere(text);
    SchreibeKonsole(text);
  };
  int code = 1;
  try {
    // The silent run must not wait for this thread's dispatcher: it runs on a worker.
    auto lauf = std::async(std::launch::async, [&] { return Still::LaufeAsync(&u, zeile, basis::Abbruch()); });
    code = lauf.get();
  } catch (...) {
    zeile(FehlerVolltext(std::current_exception()));
    code = 1;
  }
  std::exit(code);
}

std::shared_ptr<ui::IHauptfenster> App::ErzeugeHauptfenster() {
  throw basis::NichtUnterstuetztFehler(
      "Der Einrichtungsassistent ist in dieser Fassung nicht enthalten; bitte mit --still einrichten.");
}

void VarnekKennung::Setze() { ui::Anwendungskennung::SetzeWennLeer("org.varnek.fristwerk.installer"); }

int VarnekEinstieg::Main(const std::vector<std::string>& argumente) {
  VarnekKennung::Setze();
  VerbindeSperrlisten();
  auto app = std::make_shared<App>(argumente);
  try {
    return ui::VarnekApp::Starte(app, ui::Hostwahl::Aktuell());
  } catch (const std::exception& f) {
    // Only window runs get here (no host or no wizard): say so instead of aborting.
    SchreibeKonsole(std::string("Fristwerk-Installer: ") + f.what());
    return 1;
  }
}

}  // namespace varnek::fristwerk::installer
