#include "installer/App.h"

#include <cstdlib>
#include <filesystem>
#include <future>

#include "basis/EigenesProgramm.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Systemfehler.h"
#include "basis/Zufall.h"
#include "imaging/Bilddatei.h"
#include "installer/Still.h"
#include "installer/Tempkopie.h"
#include "installer/Umgebung.h"
#include "installer/ablauf/Schritt.h"
#include "installer/system/Dateiwerk.h"
#include "installer/system/Konsole.h"
#include "installer/system/Prozesse.h"
#include "installer/wahl/Ordnerpruefung.h"
#include "installer/wizard/fenster/Hauptfenster.h"
#include "installer/wizard/seiten/Einrichtungsseiten.h"
#include "text/Schrift.h"
#include "ui/accessibility/baum/Barrierebaum.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/listen/Listenmenue.h"
#include "ui/core/Anwendungskennung.h"
#include "ui/core/Dispatcher.h"
#include "ui/hosts/Hostwahl.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/fluent/FluentStile.h"

namespace varnek::fristwerk::installer {

namespace fs = std::filesystem;

App::App(std::vector<std::string> argumente, const Umgebungslookup& umgebung)
    : argumente_(std::move(argumente)), auftrag_(Befehlszeile::Lies(argumente_, umgebung)) {}

bool App::MitHauptfenster() const { return auftrag_.Art == Art::Fenster || auftrag_.Art == Art::Entfernen; }

namespace {
// A running program's file cannot be deleted but can be renamed: the waiting process steps
// out of the program folder, so that the removal can take the folder whole, and steps back
// when the removal failed or was refused, so that the uninstall entry still finds its installer.
int WarteAufKopie(const std::string& selbst, const std::string& kopie, const std::vector<std::string>& argumente,
                  const std::string& temp) {
  const fs::path hier = basis::PfadAus(selbst);
  // Not named like a copy: the copy's sweep would take it from under a failed removal.
  const fs::path beiseite = basis::PfadAus(temp) / ("fristwerk-installer-alt-" + basis::ZufallsKennung() + ".exe");
  std::error_code ec;
  fs::rename(hier, beiseite, ec);  // another drive: the file stays and the removal names it
  const bool draussen = !ec;
  const int code = Prozesse::LaufeMitKonsole(kopie, &argumente, temp);
  if (draussen) {
    // A refused removal ends with 0 as well; it leaves "FASSUNG", which every removal that
    // took the program deleted.
    const bool zurueck = code != 0 || Dateiwerk::Da(hier.parent_path() / "FASSUNG");
    if (zurueck && Dateiwerk::IstOrdner(hier.parent_path())) {
      fs::rename(beiseite, hier, ec);
      if (!ec) return code;
    }
    Tempkopie::BeimEndeLoeschen(basis::PfadText(beiseite));
  }
  return code;
}
}  // namespace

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
  std::error_code kopiert;
  fs::copy_file(basis::PfadAus(*selbst), basis::PfadAus(neu), fs::copy_options::none, kopiert);
  if (kopiert) basis::WirfSystemfehler("Der Installer lässt sich nicht nach " + neu + " kopieren", kopiert);
  std::vector<std::string> argumente = argumente_;
  if (!auftrag_.Programmordner) {
    argumente.push_back("--programmordner");
    argumente.push_back(app);
  }
  // A silent removal is judged by its exit code: the first process waits for the copy, which
  // writes to the same console, and ends with the copy's code. A window removal just hands over.
  if (auftrag_.Art == Art::StillEntfernen) std::exit(WarteAufKopie(*selbst, neu, argumente, temp));
  Prozesse::StarteVersteckt(neu, &argumente, temp);
  std::exit(0);
}

namespace {
// The log keeps the full form for whoever looks into it; the console gets the message and
// where the log lies.
[[noreturn]] void EndeMitFehler(const Umgebung& u, const std::exception_ptr& fehler) {
  u.Protokolliere(FehlerVolltext(fehler));
  std::string text = "Fehler";
  try {
    std::rethrow_exception(fehler);
  } catch (const std::exception& e) {
    text = e.what();
  } catch (...) {
  }
  SchreibeKonsole(text + " Protokoll: " + u.Protokolldatei);
  std::exit(1);
}
}  // namespace

void App::BeimStart(ui::IVarnekHost&) {
  // Before the first line, the start check's own errors included: a console still on its
  // old code page shows UTF-8 as mojibake.
  if (!MitHauptfenster()) HaengeAnKonsole();
  try {
    AusDemProgrammordnerWeg();
  } catch (...) {
    const std::exception_ptr fehler = std::current_exception();
    if (MitHauptfenster()) HaengeAnKonsole();
    EndeMitFehler(Umgebung::Eigene(auftrag_), fehler);
  }
  if (MitHauptfenster()) return;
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
    EndeMitFehler(u, std::current_exception());
  }
  std::exit(code);
}

std::shared_ptr<ui::IHauptfenster> App::ErzeugeHauptfenster() {
  const Umgebung u = Umgebung::Eigene(auftrag_);
  const wizard::Hauptfenster::Seitenquelle seiten = [](wizard::WahlZustand& z) {
    return wizard::Einrichtungsseiten::Fuer(&z);
  };
  auto fenster = ui::FrameworkElement::Neu<wizard::Hauptfenster>(&u, seiten);
  fenster->SetTheme(ui::Fluent::Hell());
  // At the lowest priority: the loading text is drawn before the installation is read.
  if (ui::Dispatcher* d = ui::Dispatcher::Aktueller())
    d->Post(ui::DispatcherPrioritaet::Hintergrund, [w = std::weak_ptr<wizard::Hauptfenster>(fenster)] {
      if (const auto f = w.lock()) f->Lade();
    });
  return fenster;
}

void VarnekKennung::Setze() { ui::Anwendungskennung::SetzeWennLeer("org.varnek.fristwerk.installer"); }

void VarnekKennung::VerbindeBilddecoder() { text::Schrift::SetzeBilddecoder(&imaging::Bilddatei::Dekodiere); }

void VarnekKennung::VerbindeBarrierebaum() { ui::Barrierebaum::Installiere(); }

int VarnekEinstieg::Main(const std::vector<std::string>& argumente) {
  VarnekKennung::Setze();
  VarnekKennung::VerbindeBilddecoder();
  VarnekKennung::VerbindeBarrierebaum();
  // List boxes find their default menu only once it is announced.
  ui::Listenmenue::Anmelden();
  // Before the first theme is built: the controls' Fluent styles, and text blocks as the
  // content presenters' text display.
  ui::FluentStile::Verbinde();
  ui::TextBlock::AlsTextanzeige();
  auto app = std::make_shared<App>(argumente);
  try {
    return ui::VarnekApp::Starte(app, ui::Hostwahl::Aktuell());
  } catch (const std::exception& f) {
    // Only window runs get here (no host or no wizard): say so instead of aborting.
    HaengeAnKonsole();
    SchreibeKonsole(std::string("Fristwerk-Installer: ") + f.what());
    return 1;
  }
}

}  // namespace varnek::fristwerk::installer
