/*
 * Replaces the desktop program in the program folder with the one from its own archive. The
 * archive is taken from beside the installer, else from the package folder, else from the source,
 * and the first and last of these go through the signature and version check in Pruefe. It is
 * unpacked into a staging folder that takes the place of the former program only after the unpack
 * has succeeded. PaketFinden must have run before, because its nebenGilt_ and the package path and
 * version it puts into the Kontext steer this step.
 */
#include "installer/schritte/Programmschritt.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "installer/ablauf/Kontext.h"
#include "installer/archiv/Archive.h"
#include "installer/archiv/ZipEntpacker.h"
#include "installer/integration/ISystem.h"
#include "installer/laden/Herkunft.h"
#include "installer/laden/Netz.h"
#include "installer/produkt/Programmort.h"
#include "installer/schritte/PaketFinden.h"
#include "installer/system/Dateiwerk.h"

namespace varnek::fristwerk::installer {

namespace fs = std::filesystem;

namespace {

constexpr const char* kWas = "Das Programm";

void Pruefe(const Kontext& k, const std::string& archiv, const basis::Abbruch& abbruch) {
  const std::optional<std::string> signiert = Herkunft::PruefeAsync(archiv, k.Vertrauen().get(), kWas, abbruch);
  // The floor is the version of the chosen package, so a correctly signed but older program does
  // not pass.
  Herkunft::PruefeFassung(signiert, Herkunft::Mindestens({k.Fassung()}), kWas);
}

void Entpacke(const std::string& name, const fs::path& archiv, const fs::path& ziel, const basis::Abbruch& abbruch) {
  // The format follows from the archive's name, not its content: "fristwerk-app-win-x64.zip" goes
  // to the ZIP reader, and names without that ending are read as tar.gz.
  if (name.ends_with(".zip")) {
    ZipEntpacker::EntpackeAsync(archiv, ziel, abbruch);
    return;
  }
  std::ifstream ein(archiv, std::ios::binary);
  if (!ein) throw basis::EinAusgabeFehler("Die Datei " + basis::PfadText(archiv) + " lässt sich nicht öffnen.");
  Archive::EntpackeTarGzAsync(&ein, ziel, abbruch);
}

}  // namespace

Programmschritt::Programmschritt(std::shared_ptr<const PaketFinden> paket) : paket_(std::move(paket)) {
  // The member is tested because the parameter has already been moved from.
  if (!paket_) throw basis::ArgumentNullFehler("paket");
}

// Quelle ends in "/", so plain appending gives a valid address.
std::string Programmschritt::Url(const std::string& name) const { return paket_->Quelle() + "downloads/" + name; }

std::string Programmschritt::LadeAsync(Kontext& k, const std::string& name, const std::function<void(const Stand&)>& p,
                                       const basis::Abbruch& abbruch) const {
  const fs::path ziel = basis::PfadAus(k.Temp()) / basis::PfadAus(name);
  Netz::LadeAsync(k.Http().get(), Url(name), ziel, kWas, p, abbruch, Grenze);
  return basis::PfadText(ziel);
}

void Programmschritt::AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)> p, const basis::Abbruch& abbruch) {
  if (!p) throw basis::ArgumentNullFehler("p");
  const ISystem& system = k.System();
  const std::string rid = system.ProgrammRid();
  const std::string name = Programmort::Archiv(rid);
  const std::string& app = k.Wahl().Programmordner;

  std::string archiv;
  // NebenGilt is read when the step runs, not when it is built, since the package search may still
  // change it.
  const std::optional<fs::path> daneben =
      paket_->NebenGilt() && paket_->NebenOrdner()
          ? std::optional<fs::path>(basis::PfadAus(*paket_->NebenOrdner()) / basis::PfadAus(name))
          : std::nullopt;
  const std::optional<fs::path> innen =
      k.Paket() ? std::optional<fs::path>(basis::PfadAus(*k.Paket()) / basis::PfadAus(name)) : std::nullopt;
  // The first file that exists is final. If the one beside the installer is refused, the exception
  // ends the step and the copy in the package is not tried.
  if (daneben && Dateiwerk::IstDatei(*daneben)) {
    archiv = basis::PfadText(*daneben);
    Pruefe(k, archiv, abbruch);
  } else if (innen && Dateiwerk::IstDatei(*innen)) {
    // The package that carries it was examined already.
    archiv = basis::PfadText(*innen);
  } else {
    // The try block covers the download of the archive alone. Its failure becomes a skip, as
    // Fristwerk can still be used in the browser; a missing signature or a failed check further
    // down stays a step error.
    try {
      archiv = LadeAsync(k, name, p, abbruch);
    } catch (const Schrittfehler& f) {
      throw Uebersprungen(f.Was() + ": " + f.Warum() +
                          " Fristwerk öffnet sich darum im Browser; das Programm kommt mit der nächsten "
                          "Aktualisierung.");
    }
    fs::path signatur = basis::PfadAus(archiv);
    // The signature is stored under the archive's full name plus ".paket", in the same folder.
    signatur += ".paket";
    Netz::LadeAsync(k.Http().get(), Url(name) + ".paket", signatur, "Die Signatur des Programms", p, abbruch,
                    Signaturgrenze);
    Pruefe(k, archiv, abbruch);
  }

  p(Stand{"Richte das Programm ein …", 0, 0});
  // The new files go into app.neu first, so a failed unpack does not touch the former program.
  const fs::path staging = basis::PfadAus(app) / "programm" / "app.neu";
  const fs::path ziel = basis::PfadAus(Programmort::Ordner(app));
  // An interrupted earlier run may have left files here that would otherwise end up in the new
  // program.
  Dateiwerk::Loesche(staging);
  const auto verwirf = [&] {
    // With an error code remove_all does not throw on a file system error, so a failed cleanup
    // cannot displace the unpack error about to be reported.
    std::error_code ec;
    fs::remove_all(staging, ec);
  };
  try {
    Entpacke(name, basis::PfadAus(archiv), staging, abbruch);
  } catch (const basis::DatenFehler& f) {
    verwirf();
    throw Schrittfehler("Das Programm lässt sich nicht entpacken", f.what(),
                        "Bitte den Installer noch einmal ausführen.", std::current_exception());
  } catch (const basis::EinAusgabeFehler& f) {
    verwirf();
    throw Schrittfehler("Das Programm lässt sich nicht entpacken", f.what(),
                        "Bitte den Installer noch einmal ausführen.", std::current_exception());
  }

  // Archives with and without a top folder "Fristwerk" are both accepted; either way the program
  // file ends up directly in the target folder.
  const fs::path programm = Dateiwerk::IstOrdner(staging / "Fristwerk") ? staging / "Fristwerk" : staging;
  // The former program has to go before the move, or files that the new version no longer has
  // could remain.
  Dateiwerk::Loesche(ziel);
  Dateiwerk::Verschiebe(programm, ziel);
  // With a top folder only its content was moved, so app.neu itself still exists at this point.
  Dateiwerk::Loesche(staging);

  if (!Programmort::Vorhanden(app, rid))
    throw Schrittfehler(
        "Das Programm ist unvollständig",
        "In " + name + " fehlt " + basis::PfadText(basis::PfadAus(Programmort::Pfad(k.App(), rid)).filename()) + ".",
        "Bitte den Installer noch einmal ausführen.");
  k.Protokoll()("Programm eingerichtet: " + Programmort::Pfad(app, rid));
}

}  // namespace varnek::fristwerk::installer
