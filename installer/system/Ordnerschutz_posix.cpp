/*
 * Creates and narrows folders with POSIX modes: NurFuerMich changes only folders it makes, while
 * ZugriffslisteWindows sets 0700 on a folder that is already there.
 */
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Systemfehler.h"
#include "installer/system/Ordnerschutz.h"

namespace varnek::fristwerk::installer {

namespace {
[[noreturn]] void Wirf(const std::string& ordner, int fehler) {
  basis::WirfSystemfehler("Die Rechte des Ordners „" + ordner + "“ lassen sich nicht setzen", basis::Posixcode(fehler));
}
}  // namespace

void Ordnerschutz::NurFuerMich(const std::string& ordner) {
  namespace fs = std::filesystem;
  const fs::path ziel = fs::absolute(basis::PfadAus(ordner));
  std::error_code ec;
  if (fs::is_directory(ziel, ec)) return;
  // Only the folders made here are narrowed; existing parents keep their rights.
  std::vector<fs::path> neu;
  // Collected before creation, as afterwards nothing would tell new folders from old. With /srv
  // present and /srv/a/b wanted, neu holds /srv/a/b and /srv/a. The root is its own parent, so the
  // break ends the walk there.
  for (fs::path p = ziel; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
    neu.push_back(p);
    if (p == p.parent_path()) break;
  }
  fs::create_directories(ziel, ec);
  if (ec) {
    basis::WirfSystemfehler("Der Ordner „" + ordner + "“ lässt sich nicht anlegen", ec);
  }
  for (const auto& p : neu)
    if (::chmod(p.c_str(), S_IRWXU) != 0) Wirf(basis::PfadText(p), errno);
}

void Ordnerschutz::ZugriffslisteWindows(const std::string& ordner) {
  const std::filesystem::path ziel = basis::PfadAus(ordner);
  // chmod alone would accept a plain file too, so the folder is checked first.
  if (!std::filesystem::is_directory(ziel)) throw basis::EinAusgabeFehler("Der Ordner „" + ordner + "“ fehlt.");
  if (::chmod(ziel.c_str(), S_IRWXU) != 0) Wirf(ordner, errno);
}

}  // namespace varnek::fristwerk::installer
