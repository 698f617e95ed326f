/*
 * Fetches model files over HTTP into the folder "modelle" and accepts each one only when its
 * length and SHA-256 match the offer. LadeAsync skips files that Geprueft finds complete and
 * passes the others to LadeDateiAsync, which resumes a ".teil" file, lets Teilempfaenger hash and
 * write the body as it arrives, and renames the result once the digest fits. A ".sha256" marker
 * beside the finished file records that check, so later calls need not hash the content again.
 * Cancelling or losing the connection leaves the partial file for the next attempt.
 */
#include "installer/laden/Modellabruf.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Textform.h"
#include "basis/Texthilfen.h"
#include "installer/system/Dateiwerk.h"
#include "trust/Krypto.h"

namespace varnek::fristwerk::installer {

namespace fs = std::filesystem;

namespace {

// A signed copy of the block size, so that it can be compared with the signed byte counters
// without conversion.
constexpr std::int64_t Blockgroesse = static_cast<std::int64_t>(Modellabruf::Block);

fs::path P(const std::string& t) { return basis::PfadAus(t); }

// Missing files, directories and failed size queries all give no value and no exception, so
// callers treat them alike as absent.
std::optional<std::int64_t> Laenge(const fs::path& p) {
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) return std::nullopt;
  const auto n = fs::file_size(p, ec);
  if (ec) return std::nullopt;
  return static_cast<std::int64_t>(n);
}

void SchreibeMarke(const std::string& ziel, const std::string& digest) {
  std::ofstream aus(P(ziel + ".sha256"), std::ios::binary | std::ios::trunc);
  aus << digest << '\n';
  // Closing before the test flushes the buffer, so a full disk is noticed here and not lost in the
  // destructor.
  aus.close();
  if (!aus) throw basis::EinAusgabeFehler("Die Marke für „" + ziel + "“ lässt sich nicht schreiben.");
}

void Pruefe(const ModellAngebot* modell, const std::string& ordner) {
  if (!modell) throw basis::ArgumentNullFehler("modell");
  if (basis::Getrimmt(ordner).empty()) throw basis::ArgumentFehler("Der Ordner fehlt.", "ordner");
}

std::string Modellordner(const std::string& ordner) { return basis::PfadText(P(ordner) / "modelle"); }

// Writes the body into the partial file while it arrives: hash and file in one pass.
class Teilempfaenger : public HttpEmpfaenger {
public:
  // `k` and `hash` are references to the caller's variables: the receiver advances them, and
  // LadeDateiAsync reads the final count and digest from them afterwards. All arguments except the
  // copied path must outlive this object.
  Teilempfaenger(const ModellDatei& datei, const fs::path& teil, std::int64_t& k, std::unique_ptr<trust::Hasher>& hash,
                 const std::function<void(std::int64_t)>& fortschritt, const basis::Abbruch& abbruch)
      : datei_(datei),
        teil_(teil),
        k_(k),
        hash_(hash),
        fortschritt_(fortschritt),
        abbruch_(abbruch),
        gemeldet_(k),
        puffer_(Modellabruf::Block) {}

  void Kopf(const HttpAntwort& a) override {
    // With 5000 bytes on disk, 206 continues behind them, 200 means the whole file is coming and
    // starts over, and other statuses are refused. A fresh download accepts any 2xx.
    const bool fortgesetzt = k_ > 0;
    if (fortgesetzt && a.Status == 200) {
      k_ = 0;  // the server ignored the range: start over
      hash_ = std::make_unique<trust::Hasher>(trust::HashArt::Sha256);
    } else if (a.Status < 200 || a.Status > 299 || (fortgesetzt && a.Status != 206)) {
      throw basis::OperationFehler(datei_.Name + " liess sich nicht laden: " + std::to_string(a.Status) + " " +
                                   a.Grund + " (" + datei_.Adresse + ").");
    }
    // The buffer is set before open, because a file stream may ignore the call once it is open.
    aus_.rdbuf()->pubsetbuf(puffer_.data(), static_cast<std::streamsize>(puffer_.size()));
    // Relies on `k_` having been settled above: after a restart it is 0, and the old partial
    // content is cut off instead of being appended to.
    aus_.open(teil_, std::ios::binary | (k_ == 0 ? std::ios::trunc : std::ios::app));
    if (!aus_) throw basis::EinAusgabeFehler("Die Datei „" + basis::PfadText(teil_) + "“ lässt sich nicht schreiben.");
    // Without this, a restart from 0 would report nothing until the count had passed the old
    // offset by a full block.
    gemeldet_ = k_;
  }

  void Daten(std::span<const std::uint8_t> teil) override {
    abbruch_.Pruefe();
    const auto n = static_cast<std::int64_t>(teil.size());
    // Tested before hashing and writing, so surplus data never reaches the file or the digest.
    if (k_ + n > datei_.Bytes)
      throw basis::OperationFehler("Der Server liefert mehr als die erwarteten " + std::to_string(datei_.Bytes) +
                                   " Bytes.");
    hash_->Dazu(teil);
    aus_.write(reinterpret_cast<const char*>(teil.data()), static_cast<std::streamsize>(teil.size()));
    if (!aus_) throw basis::EinAusgabeFehler("Die Datei „" + basis::PfadText(teil_) + "“ lässt sich nicht schreiben.");
    // Advanced only after the write, so hash, stream and counter cover the same bytes.
    k_ += n;
    if (fortschritt_ && k_ - gemeldet_ >= Blockgroesse) {
      fortschritt_(k_);
      gemeldet_ = k_;
    }
  }

  // Must run before the file is renamed, since the last buffered bytes are written only here and
  // the destructor would hide an error. The is_open test covers a transfer in which Kopf never
  // opened the file.
  void Schliessen() {
    if (aus_.is_open()) {
      aus_.close();
      if (aus_.fail())
        throw basis::EinAusgabeFehler("Die Datei „" + basis::PfadText(teil_) + "“ lässt sich nicht schreiben.");
    }
  }

private:
  const ModellDatei& datei_;
  fs::path teil_;
  std::int64_t& k_;
  std::unique_ptr<trust::Hasher>& hash_;
  const std::function<void(std::int64_t)>& fortschritt_;
  const basis::Abbruch& abbruch_;
  std::int64_t gemeldet_;
  // Declared before `aus_` and therefore destroyed after it, because the stream may still flush
  // through this buffer in its destructor.
  std::vector<char> puffer_;
  std::ofstream aus_;
};

}  // namespace

std::string AbrufStand::Text() const {
  return basis::Textform("AbrufStand").Feld("Datei", Datei).Feld("Geladen", Geladen).Feld("Gesamt", Gesamt).Ende();
}

// Compares only the length and the marker. That is enough because the marker is written solely
// after the content's digest has matched.
bool Modellabruf::Geprueft(const ModellDatei& datei, const std::string& pfad) {
  const auto laenge = Laenge(P(pfad));
  if (!laenge || *laenge != datei.Bytes) return false;
  std::ifstream marke(P(pfad + ".sha256"), std::ios::binary);
  if (!marke) return false;
  // The marker holds 64 hex digits and a newline, so 200 bytes are ample and also bound the read
  // for a foreign file.
  std::string text(200, '\0');
  marke.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(marke.gcount()));
  return basis::GleichOhneFallAscii(basis::Getrimmt(text), datei.Sha256);
}

bool Modellabruf::IstDa(const ModellAngebot* modell, const std::string& ordner) {
  Pruefe(modell, ordner);
  const std::string f = Modellordner(ordner);
  for (const auto& d : modell->Dateien)
    if (!Geprueft(d, basis::PfadText(P(f) / P(d.Name)))) return false;
  return true;
}

void Modellabruf::LadeAsync(HttpKlient* http, const ModellAngebot* modell, const std::string& ordner,
                            const std::function<void(const AbrufStand&)>& fortschritt, const basis::Abbruch& abbruch) {
  Pruefe(modell, ordner);
  if (!http) throw basis::ArgumentNullFehler("http");
  const std::string f = Modellordner(ordner);
  Dateiwerk::Ordner(P(f));
  const std::int64_t gesamt = modell->Bytes();
  std::int64_t summe = 0;
  for (const auto& d : modell->Dateien) {
    const std::string pfad = basis::PfadText(P(f) / P(d.Name));
    if (!Geprueft(d, pfad)) {
      const std::int64_t anfang = summe;
      std::function<void(std::int64_t)> melde;
      // Turns the count within one file into a total: with files of 100 and 50 bytes, 20 bytes of
      // the second are reported as 120 of 150. `anfang` is captured by reference and used only
      // during the call below.
      if (fortschritt) melde = [&](std::int64_t n) { fortschritt({d.Name, anfang + n, gesamt}); };
      LadeDateiAsync(*http, d, pfad, melde, abbruch);
    }
    // Files already present count in full too, so the last report reaches the total.
    summe += d.Bytes;
    if (fortschritt) fortschritt({d.Name, summe, gesamt});
  }
}

void Modellabruf::LadeDateiAsync(HttpKlient& http, const ModellDatei& datei, const std::string& ziel,
                                 const std::function<void(std::int64_t)>& fortschritt, const basis::Abbruch& abbruch) {
  const fs::path z = P(ziel);
  const fs::path teil = P(ziel + ".teil");
  const std::int64_t s = datei.Bytes;
  if (const auto vorhanden = Laenge(z)) {
    // A complete file without a valid marker, perhaps from a run stopped between renaming and
    // marking, is hashed and marked again instead of being downloaded. Otherwise it is deleted.
    if (*vorhanden == s && SummeAsync(ziel, abbruch) == datei.Sha256) {
      SchreibeMarke(ziel, datei.Sha256);
      return;
    }
    Dateiwerk::Loesche(z);
  }

  auto hash = std::make_unique<trust::Hasher>(trust::HashArt::Sha256);
  std::int64_t k = Laenge(teil).value_or(0);
  // A partial file longer than the target cannot be its beginning, so it is dropped.
  if (k > s) {
    Dateiwerk::Loesche(teil);
    k = 0;
  }
  if (k >= 1) {
    std::ifstream ein(teil, std::ios::binary);
    if (!ein) throw basis::EinAusgabeFehler("Die Datei „" + basis::PfadText(teil) + "“ lässt sich nicht lesen.");
    // The hash state is not stored on disk, so it is rebuilt from the existing bytes before new
    // ones are added.
    SummiereAsync(ein, *hash, nullptr, 0, abbruch, INT64_MAX, nullptr);
  }

  // A partial file that already has full length needs no request and goes straight to the digest
  // check.
  if (k < s) {
    HttpAnfrage anfrage{datei.Adresse, {}};
    // Offsets count from 0, so "bytes=5000-" asks for the first byte missing after 5000 stored
    // ones.
    if (k > 0) anfrage.Kopfzeilen.push_back({"Range", "bytes=" + std::to_string(k) + "-"});
    Teilempfaenger empfaenger(datei, teil, k, hash, fortschritt, abbruch);
    http.Hole(anfrage, empfaenger, abbruch);
    empfaenger.Schliessen();
    // Reports the rest that did not fill a whole block.
    if (fortschritt) fortschritt(k);
  }

  const std::string digest = basis::Hex(hash->Ende());
  // Here the partial file is removed, unlike after an exception from the transfer: its content is
  // wrong or the server ended early, so the next attempt starts from the beginning.
  if (k != s || digest != datei.Sha256) {
    std::error_code ec;
    fs::remove(teil, ec);
    if (k == s)
      throw basis::OperationFehler("Die Prüfsumme von " + datei.Name +
                                   " stimmt nicht; die Datei wurde gelöscht und nicht geöffnet.");
    throw basis::OperationFehler(datei.Name + " ist unvollständig (" + std::to_string(k) + " von " + std::to_string(s) +
                                 " Bytes); die Datei wurde gelöscht.");
  }
  Dateiwerk::Verschiebe(teil, z);
  // Written after the rename, so the marker follows a file whose digest has been checked.
  SchreibeMarke(ziel, datei.Sha256);
}

// Adds the stream to `hash` and, if given, copies it to `ziel`. The result includes `bisher`, so a
// caller can continue an earlier count.
std::int64_t Modellabruf::SummiereAsync(std::istream& quelle, trust::Hasher& hash, std::ostream* ziel,
                                        std::int64_t bisher, const basis::Abbruch& abbruch, std::int64_t grenze,
                                        const std::function<void(std::int64_t)>& fortschritt) {
  std::vector<char> block(Block);
  std::int64_t zahl = bisher, gemeldet = bisher;
  while (true) {
    abbruch.Pruefe();
    quelle.read(block.data(), static_cast<std::streamsize>(block.size()));
    const auto n = static_cast<std::int64_t>(quelle.gcount());
    // A short block does not end the loop; the read after it yields 0 bytes, and only then are the
    // end of the file and a read error told apart.
    if (n == 0) {
      if (quelle.bad()) throw basis::EinAusgabeFehler("Lesefehler beim Prüfen der Datei.");
      if (fortschritt) fortschritt(zahl);
      return zahl;
    }
    if (zahl + n > grenze)
      throw basis::OperationFehler("Der Server liefert mehr als die erwarteten " + std::to_string(grenze) + " Bytes.");
    hash.Dazu(std::span(reinterpret_cast<const std::uint8_t*>(block.data()), static_cast<std::size_t>(n)));
    if (ziel) {
      ziel->write(block.data(), static_cast<std::streamsize>(n));
      if (!*ziel) throw basis::EinAusgabeFehler("Schreibfehler beim Laden der Datei.");
    }
    zahl += n;
    if (fortschritt && zahl - gemeldet >= Blockgroesse) {
      fortschritt(zahl);
      gemeldet = zahl;
    }
  }
}

std::string Modellabruf::SummeAsync(const std::string& pfad, const basis::Abbruch& abbruch) {
  std::ifstream ein(P(pfad), std::ios::binary);
  if (!ein) throw basis::EinAusgabeFehler("Die Datei „" + pfad + "“ lässt sich nicht lesen.");
  trust::Hasher hash(trust::HashArt::Sha256);
  // Hashes only: no copy, no progress, and INT64_MAX as a limit no file reaches.
  SummiereAsync(ein, hash, nullptr, 0, abbruch, INT64_MAX, nullptr);
  return basis::Hex(hash.Ende());
}

}  // namespace varnek::fristwerk::installer
