/*
 * Reads whole files into strings and replaces files through a sibling. The bounded read leaves
 * opening and reading to LiesGewoehnlich and judges only the length. ErsetzeDatei writes the
 * sibling, then calls SchreibeDurch before ErsetzeDurch, so that the new name does not reach the
 * disk ahead of the contents.
 */
#include "basis/Datei.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Systemfehler.h"

namespace varnek::basis {

namespace fs = std::filesystem;

fs::path NeuPfad(const fs::path& datei) {
  fs::path p = datei;
  p += ".neu";
  return p;
}

std::string LiesDatei(const fs::path& datei) {
  // A folder opens as a file on Linux (with a size of "everything") and is refused with
  // "access denied" on Windows; both are no file to read.
  std::error_code art;
  // With the error code a missing file gives false instead of throwing, and the open below reports
  // it.
  if (fs::is_directory(datei, art)) throw EinAusgabeFehler("„" + PfadText(datei) + "“ ist ein Ordner, keine Datei.");
  std::ifstream ein(datei, std::ios::binary);
  if (!ein) {
    WirfSystemfehler("Die Datei „" + PfadText(datei) + "“ lässt sich nicht öffnen", Posixcode(errno));
  }
  std::string inhalt;
  ein.seekg(0, std::ios::end);
  const auto groesse = ein.tellg();
  // A failed tellg gives -1, which must not reach resize as a huge size.
  if (groesse > 0) {
    inhalt.resize(static_cast<std::size_t>(groesse));
    ein.seekg(0);
    ein.read(inhalt.data(), groesse);
  }
  if (!ein && !ein.eof()) throw EinAusgabeFehler("Die Datei „" + PfadText(datei) + "“ lässt sich nicht lesen.");
  return inhalt;
}

std::string LiesDatei(const fs::path& datei, std::size_t hoechstens) {
  std::string inhalt = LiesGewoehnlich(datei, hoechstens);
  // LiesGewoehnlich reads up to one byte beyond the limit; that byte alone marks the file as too
  // long.
  if (inhalt.size() > hoechstens)
    throw DatenFehler("Die Datei „" + PfadText(datei) + "“ ist größer als " + std::to_string(hoechstens) + " Bytes.");
  return inhalt;
}

void ErsetzeDatei(const fs::path& datei, std::string_view inhalt) {
  const fs::path neu = NeuPfad(datei);
  try {
    {
      // The inner block closes the stream before the file is flushed by name and renamed.
      std::ofstream aus(neu, std::ios::binary | std::ios::trunc);
      if (!aus) {
        WirfSystemfehler("Die Datei „" + PfadText(neu) + "“ lässt sich nicht anlegen", Posixcode(errno));
      }
      aus.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
      // Without the flush, a full disk might show only in the destructor, which reports nothing.
      aus.flush();
      if (!aus) throw EinAusgabeFehler("Die Datei „" + PfadText(neu) + "“ lässt sich nicht schreiben.");
    }
    SchreibeDurch(neu);
    ErsetzeDurch(neu, datei);
  } catch (...) {
    std::error_code ignoriert;
    fs::remove(neu, ignoriert);
    throw;
  }
}

}  // namespace varnek::basis
