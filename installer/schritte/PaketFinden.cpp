/*
 * Settles which package folder an install or update run works with and stores its path and version
 * in the Kontext. A path named by the user ends the search either way; otherwise a package beside
 * the installer is tried, and the download follows when there is none or its version does not
 * suit. Archives from those two places pass signature check, version floor and unpacking, and the
 * unpacked FASSUNG must then match the signed version. The search also settles nebenGilt_, which
 * Programmschritt reads, so this step has to run before that one.
 */
#include "installer/schritte/PaketFinden.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "basis/Datei.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Texthilfen.h"
#include "installer/ablauf/Kontext.h"
#include "installer/archiv/Archive.h"
#include "installer/archiv/Archivsystem.h"
#include "installer/laden/Herkunft.h"
#include "installer/laden/Netz.h"
#include "installer/system/Dateiwerk.h"

namespace varnek::fristwerk::installer {

namespace fs = std::filesystem;

namespace {

std::string OhneBom(std::string text) {
  // rfind with position 0 compares at the start of the text only. A mark left in place would
  // become part of the version number.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  return text;
}

std::string ErsteZeile(const fs::path& datei) {
  const std::string text = OhneBom(basis::LiesDatei(datei));
  // Without a line break find_first_of gives npos and substr keeps the whole text. A blank first
  // line counts as the first line, so "  \r\n2.4.42" gives "".
  return std::string(basis::Getrimmt(text.substr(0, text.find_first_of("\r\n"))));
}

void Protokolliere(const Kontext& k, const std::string& text) { k.Protokoll()(text); }

bool PasstMuster(const std::string& name) {
  static constexpr std::string_view vorsatz = "Fristwerk-";
  if (name.size() < vorsatz.size()) return false;
  const std::string_view anfang = std::string_view(name).substr(0, vorsatz.size());
  // Posix rules demand the exact spelling; under the other rules "fristwerk-2.4" matches as well.
  if (archivsystem::Regeln() == Pfadregeln::Posix) return anfang == vorsatz;
  return basis::GleichOhneFallAscii(anfang, vorsatz);
}

}  // namespace

// nebenGilt_ is computed from the member because the parameter has been moved from by then, which
// requires eigeneFassung_ to be declared before nebenGilt_.
PaketFinden::PaketFinden(std::optional<std::string> paket, std::optional<std::string> nebenOrdner, std::string quelle,
                         std::optional<std::string> eigeneFassung)
    : paket_(std::move(paket)),
      nebenOrdner_(std::move(nebenOrdner)),
      quelle_(std::move(quelle)),
      eigeneFassung_(std::move(eigeneFassung)),
      nebenGilt_(!eigeneFassung_) {
  // The test for empty comes first because back() on an empty string is undefined. Addresses are
  // later built by plain appending, so a source ending in "a" would otherwise give "adownloads/".
  if (quelle_.empty() || quelle_.back() != '/') quelle_ += '/';
}

const std::string& PaketFinden::StandardQuelle() {
  static const std::string quelle = "https://fristwerk.varnek.org/";
  return quelle;
}

// The Kontext is changed only after the search has returned, so a search that throws leaves
// k.Paket and k.Fassung as they were.
void PaketFinden::AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)> p, const basis::Abbruch& abbruch) {
  if (!p) throw basis::ArgumentNullFehler("p");
  const std::string ordner = FindeAsync(k, p, abbruch);
  k.SetPaket(ordner);
  const std::string fassung = Fassung(ordner);
  // An empty first line in FASSUNG does not fail the step; k.Fassung then holds this word instead
  // of empty text.
  k.SetFassung(fassung.empty() ? "unbekannt" : fassung);
  p(Stand{"Fristwerk " + k.Fassung() + " aus " + ordner, 0, 0});
}

std::string PaketFinden::FindeAsync(Kontext& k, const std::function<void(const Stand&)>& p,
                                    const basis::Abbruch& abbruch) {
  // Each path through this block returns or throws, so a faulty named package is reported and not
  // silently replaced by another one.
  if (paket_) {
    const fs::path pfad = basis::PfadAus(*paket_);
    if (Dateiwerk::IstOrdner(pfad)) {
      if (auto inhalt = Inhalt(*paket_)) return *inhalt;
      throw Unvollstaendig(*paket_);
    }
    if (!Dateiwerk::IstDatei(pfad))
      throw Schrittfehler("Das Paket fehlt", *paket_ + " gibt es nicht.", "Bitte den Pfad hinter --paket prüfen.");
    return EntpackeAsync(*paket_, k, abbruch);
  }
  if (nebenOrdner_ && Dateiwerk::IstOrdner(basis::PfadAus(*nebenOrdner_)))
    if (auto kandidat = Daneben(k, abbruch)) {
      const std::string fassung = Fassung(*kandidat);
      if (!eigeneFassung_ || basis::Version::Gleich(fassung, *eigeneFassung_)) {
        nebenGilt_ = true;
        return *kandidat;
      }
      // This point is reached only with eigeneFassung_ set, since the condition above holds
      // without it, so it can be dereferenced.
      Protokolliere(k, "Das Paket neben dem Installer hat die Fassung " + fassung + ", der Installer " +
                           *eigeneFassung_ + ": es wird von der Produktseite geladen.");
    }
  return Herunterladen(k, p, abbruch);
}

// An empty result sends FindeAsync on to the download, while an exception from the checks or the
// unpacking ends the step. Only the folder itself is tested as an unpacked package, not its
// "Fristwerk-" sub-folders.
std::optional<std::string> PaketFinden::Daneben(Kontext& k, const basis::Abbruch& abbruch) {
  if (IstPaket(*nebenOrdner_)) return *nebenOrdner_;
  const std::string archiv = basis::PfadText(basis::PfadAus(*nebenOrdner_) / Archivname);
  if (!Dateiwerk::IstDatei(basis::PfadAus(archiv))) return std::nullopt;
  const std::optional<std::string> signiert = Herkunft::PruefeAsync(archiv, k.Vertrauen().get(), "Das Paket", abbruch);
  const std::optional<basis::Version> boden = Mindestens(k);
  // The floor is only a lower bound, so an archive that passes here can still be turned down by
  // FindeAsync, which asks for equality with the installer's own version.
  if (Herkunft::Genuegt(signiert, boden)) return Gleich(EntpackeAsync(archiv, k, abbruch), signiert);
  Protokolliere(k, "Das Paket neben dem Installer hat die signierte Fassung " + signiert.value_or("keine") +
                       ", verlangt ist " + (boden ? boden->Text() : std::string()) +
                       ": es wird von der Produktseite geladen.");
  return std::nullopt;
}

std::string PaketFinden::Herunterladen(Kontext& k, const std::function<void(const Stand&)>& p,
                                       const basis::Abbruch& abbruch) {
  const std::string adresse = quelle_ + "downloads/" + Archivname;
  const fs::path ziel = basis::PfadAus(k.Temp()) / Archivname;
  fs::path signatur = ziel;
  // += extends the file name without a separator, giving "fristwerk-lokal.tar.gz.paket" beside the
  // archive. PruefeAsync is handed the archive's path alone.
  signatur += ".paket";
  Netz::LadeAsync(k.Http().get(), adresse, ziel, "Das Paket", p, abbruch, Paketgrenze);
  Netz::LadeAsync(k.Http().get(), adresse + ".paket", signatur, "Die Signatur des Pakets", p, abbruch, Signaturgrenze);
  const std::string archiv = basis::PfadText(ziel);
  const std::optional<std::string> signiert = Herkunft::PruefeAsync(archiv, k.Vertrauen().get(), "Das Paket", abbruch);
  // No further source is left to fall back on, so the floor is enforced here, where Daneben merely
  // asks whether it is met.
  Herkunft::PruefeFassung(signiert, Mindestens(k), "Das Paket");
  return Gleich(EntpackeAsync(archiv, k, abbruch), signiert);
}

std::optional<basis::Version> PaketFinden::Mindestens(const Kontext& k) const {
  std::optional<std::string> installiert;
  const fs::path fassung = basis::PfadAus(k.Wahl().Programmordner) / "FASSUNG";
  if (Dateiwerk::IstDatei(fassung)) installiert = ErsteZeile(fassung);
  return Herkunft::Mindestens({eigeneFassung_, installiert});
}

std::string PaketFinden::EntpackeAsync(const std::string& archiv, Kontext& k, const basis::Abbruch& abbruch) {
  const fs::path ziel = basis::PfadAus(k.Temp()) / "paket";
  // The folder may hold an earlier unpack, even one FindeAsync has just turned down for its
  // version. Its files must not mix with the new ones or be found by Inhalt.
  Dateiwerk::Loesche(ziel);
  try {
    // The buffer is declared before the stream so that it outlives it, and is set before open
    // because a file stream may ignore a buffer set later.
    std::vector<char> puffer(4096);
    std::ifstream ein;
    ein.rdbuf()->pubsetbuf(puffer.data(), static_cast<std::streamsize>(puffer.size()));
    ein.open(basis::PfadAus(archiv), std::ios::binary);
    if (!ein) throw basis::EinAusgabeFehler("Die Datei " + archiv + " lässt sich nicht öffnen.");
    Archive::EntpackeTarGzAsync(&ein, ziel, abbruch);
  } catch (const basis::DatenFehler& f) {
    // The original exception travels along as the cause. Only these two kinds are translated;
    // others leave the method unchanged.
    throw Schrittfehler("Das Paket lässt sich nicht entpacken", f.what(), "Bitte das Paket neu herunterladen.",
                        std::current_exception());
  } catch (const basis::EinAusgabeFehler& f) {
    throw Schrittfehler("Das Paket lässt sich nicht entpacken", f.what(), "Bitte das Paket neu herunterladen.",
                        std::current_exception());
  }
  if (auto inhalt = Inhalt(basis::PfadText(ziel))) return *inhalt;
  // The error names the archive, as the temporary folder would mean nothing to the user.
  throw Unvollstaendig(archiv);
}

bool PaketFinden::IstPaket(const std::string& ordner) {
  const fs::path o = basis::PfadAus(ordner);
  return Dateiwerk::IstOrdner(o / "dienst") && Dateiwerk::IstOrdner(o / "datenbank") &&
         Dateiwerk::IstDatei(o / "FASSUNG");
}

std::optional<std::string> PaketFinden::Inhalt(const std::string& ordner) {
  if (IstPaket(ordner)) return ordner;
  std::vector<std::string> kandidaten;
  std::error_code ec;
  // A folder that cannot be read sets ec and ends the loop without an exception; what was
  // collected so far is still examined.
  for (fs::directory_iterator it(basis::PfadAus(ordner), ec), ende; !ec && it != ende; it.increment(ec)) {
    // A separate code keeps an entry whose type cannot be read from ending the whole loop; it is
    // just skipped.
    std::error_code ec2;
    if (it->is_directory(ec2) && PasstMuster(basis::PfadText(it->path().filename())))
      kandidaten.push_back(basis::PfadText(it->path()));
  }
  // Directory order is unspecified, so sorting makes the choice repeatable. The order is that of
  // text, not of versions: "Fristwerk-2.10" comes before "Fristwerk-2.9".
  std::sort(kandidaten.begin(), kandidaten.end());
  for (const std::string& k : kandidaten)
    if (IstPaket(k)) return k;
  return std::nullopt;
}

std::string PaketFinden::Fassung(const std::string& paketordner) {
  return ErsteZeile(basis::PfadAus(paketordner) / "FASSUNG");
}

std::string PaketFinden::Gleich(const std::string& paketordner, const std::optional<std::string>& signiert) {
  if (!signiert) return paketordner;
  const std::string fassung = Fassung(paketordner);
  // The comparison is by version, not by text, so FASSUNG 2.4.42 matches a signed 2.4.42.0.
  if (basis::Version::Gleich(fassung, *signiert)) return paketordner;
  throw Schrittfehler("Das Paket passt nicht zu seiner Signatur",
                      "Es hat die Fassung " + fassung + ", signiert ist " + *signiert + ".",
                      "Bitte Fristwerk neu von der Produktseite laden.");
}

Schrittfehler PaketFinden::Unvollstaendig(const std::string& pfad) {
  return Schrittfehler("Das Paket ist unvollständig", "In " + pfad + " fehlen dienst, datenbank oder FASSUNG.",
                       "Bitte das Paket neu herunterladen und ganz entpacken.");
}

}  // namespace varnek::fristwerk::installer
