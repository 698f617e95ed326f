/*
 * Wraps std::filesystem for the install steps: queries swallow errors and answer false, changes
 * raise an exception. KopiereOrdner creates the target with Ordner and copies each file with
 * Kopiere, so a tree copy replaces files in the same way as a single one.
 */
#include "installer/system/Dateiwerk.h"

#include <system_error>
#include <vector>

#include "basis/Datei.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Systemfehler.h"

namespace varnek::fristwerk::installer {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Wirf(const std::string& text, const std::error_code& ec) { basis::WirfSystemfehler(text, ec); }

}  // namespace

bool Dateiwerk::Da(const fs::path& pfad) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a dangling link counts as present here, while
  // IstOrdner and IstDatei follow it and say false.
  return fs::exists(fs::symlink_status(pfad, ec));
}

bool Dateiwerk::IstOrdner(const fs::path& pfad) {
  std::error_code ec;
  return fs::is_directory(pfad, ec);
}

bool Dateiwerk::IstDatei(const fs::path& pfad) {
  std::error_code ec;
  return fs::is_regular_file(pfad, ec);
}

void Dateiwerk::Ordner(const fs::path& pfad) {
  std::error_code ec;
  fs::create_directories(pfad, ec);
  if (ec) Wirf("Der Ordner " + basis::PfadText(pfad) + " liess sich nicht anlegen", ec);
}

void Dateiwerk::Loesche(const fs::path& pfad) {
  std::error_code ec;
  fs::remove_all(pfad, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) Wirf(basis::PfadText(pfad) + " liess sich nicht löschen", ec);
}

// Through the ".neu" sibling and a rename over the target: the mingw library refuses to
// overwrite with copy_file, and readers never see half a file.
void Dateiwerk::Kopiere(const fs::path& von, const fs::path& nach) {
  const fs::path neu = basis::NeuPfad(nach);
  std::error_code ec;
  // A leftover sibling from an interrupted run would make copy_file fail, as it does not overwrite
  // by default.
  fs::remove(neu, ec);
  fs::copy_file(von, neu, ec);
  if (ec) {
    fs::remove(neu, ec);
    Wirf(basis::PfadText(von) + " liess sich nicht nach " + basis::PfadText(nach) + " kopieren", ec);
  }
  try {
    basis::ErsetzeDurch(neu, nach);
  } catch (...) {
    // The ec overload reports through ec instead of throwing, so the original exception reaches
    // the caller.
    fs::remove(neu, ec);
    throw;
  }
}

void Dateiwerk::Verschiebe(const fs::path& von, const fs::path& nach) {
  std::error_code ec;
  fs::rename(von, nach, ec);
  if (ec) Wirf(basis::PfadText(von) + " liess sich nicht nach " + basis::PfadText(nach) + " verschieben", ec);
}

void Dateiwerk::KopiereOrdner(const fs::path& von, const fs::path& nach, const basis::Abbruch& abbruch) {
  Ordner(nach);
  std::vector<fs::path> dateien, ordner;
  std::error_code ec;
  // The folder is read to its end before anything is copied, so no directory handle stays open
  // during the recursion.
  for (fs::directory_iterator it(von, ec), ende; !ec && it != ende; it.increment(ec)) {
    const fs::file_status s = it->symlink_status(ec);
    if (ec) break;
    // s describes the entry itself: a link to a folder is no directory here and IstDatei rejects
    // it, so it lands in neither list. The same goes for broken links and devices.
    if (fs::is_directory(s))
      ordner.push_back(it->path());
    else if (fs::is_regular_file(s) || (fs::is_symlink(s) && Dateiwerk::IstDatei(it->path())))
      dateien.push_back(it->path());
  }
  if (ec) Wirf("Der Ordner " + basis::PfadText(von) + " liess sich nicht lesen", ec);
  for (const fs::path& d : dateien) {
    abbruch.Pruefe();
    Kopiere(d, nach / d.filename());
  }
  for (const fs::path& o : ordner) KopiereOrdner(o, nach / o.filename(), abbruch);
}

}  // namespace varnek::fristwerk::installer
