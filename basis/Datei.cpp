#include "basis/Datei.h"

#include <fstream>
#include <system_error>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Systemgrund.h"

namespace varnek::basis {

namespace fs = std::filesystem;

namespace {
[[noreturn]] void Wirf(const std::string& was, const fs::path& datei, std::error_code ec) {
  const std::string text = was + " „" + PfadText(datei) + "“: " + Systemgrund(ec);
  if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
    throw ZugriffFehler(text);
  throw EinAusgabeFehler(text);
}
}  // namespace

fs::path NeuPfad(const fs::path& datei) {
  fs::path p = datei;
  p += ".neu";
  return p;
}

std::string LiesDatei(const fs::path& datei) {
  // A folder opens as a file on Linux (with a size of "everything") and is refused with
  // "access denied" on Windows; both are no file to read.
  std::error_code art;
  if (fs::is_directory(datei, art))
    throw EinAusgabeFehler("„" + PfadText(datei) + "“ ist ein Ordner, keine Datei.");
  std::ifstream ein(datei, std::ios::binary);
  if (!ein) {
    std::error_code ec(errno, std::generic_category());
    Wirf("Die Datei lässt sich nicht öffnen:", datei, ec);
  }
  std::string inhalt;
  ein.seekg(0, std::ios::end);
  const auto groesse = ein.tellg();
  if (groesse > 0) {
    inhalt.resize(static_cast<std::size_t>(groesse));
    ein.seekg(0);
    ein.read(inhalt.data(), groesse);
  }
  if (!ein && !ein.eof())
    throw EinAusgabeFehler("Die Datei „" + PfadText(datei) + "“ lässt sich nicht lesen.");
  return inhalt;
}

std::string LiesDatei(const fs::path& datei, std::size_t hoechstens) {
  std::string inhalt = LiesGewoehnlich(datei, hoechstens);
  if (inhalt.size() > hoechstens)
    throw DatenFehler("Die Datei „" + PfadText(datei) + "“ ist größer als " + std::to_string(hoechstens) +
                      " Bytes.");
  return inhalt;
}

void ErsetzeDatei(const fs::path& datei, std::string_view inhalt) {
  const fs::path neu = NeuPfad(datei);
  try {
    {
      std::ofstream aus(neu, std::ios::binary | std::ios::trunc);
      if (!aus) {
        std::error_code ec(errno, std::generic_category());
        Wirf("Die Datei lässt sich nicht anlegen:", neu, ec);
      }
      aus.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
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
