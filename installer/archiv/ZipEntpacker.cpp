/*
 * Unpacks a ZIP entry by entry in the calling thread, returning once the last file is closed. Each
 * name is first turned into a target path, then the way to it is checked for links, and only then
 * are folders and files made. An error or cancellation ends the run and leaves the entries already
 * written.
 */
#include "installer/archiv/ZipEntpacker.h"

#include <system_error>
#include <vector>

#include "archiv/ZipArchiv.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "installer/archiv/Archive.h"
#include "installer/archiv/Archivsystem.h"
#include "installer/system/Dateiwerk.h"

namespace varnek::fristwerk::installer {

namespace {

// Cuts at the last separator: "/ziel/sub/x.txt" gives "/ziel/sub".
std::string Elternordner(const std::string& pfad, Pfadregeln r) {
  const std::size_t pos = pfad.find_last_of(r == Pfadregeln::Windows ? '\\' : '/');
  return pos == std::string::npos ? std::string() : pfad.substr(0, pos);
}

}  // namespace

void ZipEntpacker::EntpackeAsync(const std::filesystem::path& datei, const std::filesystem::path& ziel,
                                 const basis::Abbruch& abbruch) {
  const std::string zielText = basis::PfadText(ziel);
  const Pfadregeln regeln = archivsystem::Regeln();
  const std::string wurzel = basis::VollerPfad(zielText);
  // Opened before the target folder is made, so an archive refused here leaves no new folder.
  const archiv::ZipArchiv archiv = archiv::ZipArchiv::AusDatei(datei);
  Dateiwerk::Ordner(basis::PfadAus(wurzel));

  std::vector<std::uint8_t> puffer(65536);
  Wegpruefung weg(wurzel, zielText);
  for (const archiv::ZipEintrag& e : archiv.Eintraege()) {
    abbruch.Pruefe();
    const std::string pfad = Archive::Zielpfad(wurzel, e.Name, zielText, regeln);
    if (pfad.empty()) continue;
    if (e.IstOrdner()) {
      // Must precede the folder creation, which could otherwise go through a link.
      weg.Pruefe(pfad, e.Name);
      Dateiwerk::Ordner(basis::PfadAus(pfad));
      continue;
    }
    const std::string eltern = Elternordner(pfad, regeln);
    weg.Pruefe(eltern, e.Name);
    Dateiwerk::Ordner(basis::PfadAus(eltern));
    const std::filesystem::path nativ = basis::PfadAus(pfad);
    // What sits at the path (a link, or a hard link to a file elsewhere) is removed, never
    // written through.
    archivsystem::EntferneEintrag(nativ);
    // Opened before the new file is created, so a failure here leaves no empty file.
    const auto strom = archiv.Oeffne(e);
    auto aus = archivsystem::ErzeugeDatei(nativ);
    for (;;) {
      abbruch.Pruefe();
      const std::size_t n = strom->Lies(puffer);
      if (!n) break;
      aus->Schreibe({puffer.data(), n});
    }
    // Closing explicitly lets a late write error surface as an exception.
    aus->Schliesse();
  }
}

}  // namespace varnek::fristwerk::installer
