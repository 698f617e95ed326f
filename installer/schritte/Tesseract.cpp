/*
 * Brings the OCR engine onto the machine when none is found and then fills the program folder's
 * "tessdata" with checked language files. The built-in source address and digests come from one
 * resource, read into shared data that the default constructor copies into the step. A run turns
 * the chosen languages into codes, keeps files whose digest already matches and downloads the rest
 * under a temporary name. Failures of single languages are logged and gathered, so the loop goes
 * on and one skip notice names them at the end.
 */
#include "installer/schritte/Tesseract.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "basis/Einmalig.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Texthilfen.h"
#include "installer/ablauf/Kontext.h"
#include "installer/integration/ISystem.h"
#include "installer/laden/Netz.h"
#include "installer/system/Dateiwerk.h"
#include "installer/wahl/Ocrsprachen.h"
#include "installer/wahl/Ressourcen.h"
#include "trust/Krypto.h"

namespace varnek::fristwerk::installer {

namespace fs = std::filesystem;

namespace {

// This is 2^32, one more than an unsigned 32-bit value can hold, hence the 64-bit type.
constexpr std::int64_t Grenze = 4294967296;

struct Sprachdaten {
  std::string quelle;
  Tesseract::Tabelle pruefsummen;
};

// The revision and its digests are data, carried as a resource; the host is a build setting.
const Sprachdaten& Eingebaut() {
  static const basis::Einmalig<Sprachdaten> daten([] {
    const auto roh = EingebauteRessource("tessdata.json");
    if (!roh) throw basis::OperationFehler("tessdata.json fehlt im Programm.");
    const auto j = nlohmann::json::parse(roh->begin(), roh->end());
    Sprachdaten d;
    // The closing "/" is needed because the run appends the file name directly: code "deu" gives
    // ".../raw/<revision>/deu.traineddata".
    d.quelle = std::string(FWK_TESSDATA_HOST) + "/tesseract-ocr/tessdata_fast/raw/" +
               j.at("revision").get<std::string>() + "/";
    for (const auto& [code, digest] : j.at("pruefsummen").items()) d.pruefsummen[code] = digest.get<std::string>();
    return d;
  });
  return daten.Wert();
}

// Returns "" when the file cannot be opened or read; that never equals a 64-digit digest, so such
// a file counts as unchecked.
std::string Sha256(const std::string& pfad) {
  std::ifstream ein(basis::PfadAus(pfad), std::ios::binary);
  if (!ein) return {};
  trust::Hasher h(trust::HashArt::Sha256);
  std::vector<char> puffer(4096);
  // The last block is usually short: read() then fails although gcount() is above zero. A file of
  // 5000 bytes gives 4096, then 904 with a failed read, then 0, which ends the loop.
  while (ein.read(puffer.data(), static_cast<std::streamsize>(puffer.size())) || ein.gcount() > 0)
    h.Dazu(std::span(reinterpret_cast<const std::uint8_t*>(puffer.data()), static_cast<std::size_t>(ein.gcount())));
  // Reaching the end also sets the stream's fail bit, so only bad() tells a real read error from a
  // normal end.
  if (ein.bad()) return {};
  return basis::Hex(h.Ende());
}

}  // namespace

Tesseract::Tesseract() : quelle_(Quelle()), pruefsummen_(Pruefsummen()) {}
Tesseract::Tesseract(std::string quelle, Tabelle pruefsummen)
    : quelle_(std::move(quelle)), pruefsummen_(std::move(pruefsummen)) {}

const std::string& Tesseract::Quelle() { return Eingebaut().quelle; }
const Tesseract::Tabelle& Tesseract::Pruefsummen() { return Eingebaut().pruefsummen; }

bool Tesseract::Geprueft(const Tabelle& tabelle, const std::string& code, const std::string& pfad) {
  const auto it = tabelle.find(code);
  if (it == tabelle.end()) return false;
  std::error_code ec;
  // The overload with an error code makes a missing or unreachable path a plain false instead of
  // an exception.
  if (!fs::is_regular_file(basis::PfadAus(pfad), ec)) return false;
  return Sha256(pfad) == it->second;
}

bool Tesseract::Geprueft(const std::string& code, const std::string& pfad) {
  return Geprueft(Pruefsummen(), code, pfad);
}

void Tesseract::AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)> p, const basis::Abbruch& abbruch) {
  if (!p) throw basis::ArgumentNullFehler("p");
  ISystem& system = k.System();
  // The user's choice counts only while no installation is found. After a fresh installation the
  // run goes on to the language data below.
  if (!system.Tesseractpfad()) {
    if (!k.Wahl().Tesseract)
      throw Uebersprungen("Nicht gewählt. Fristwerk liest dann nur mit dem eigenen Netz und der KI.");
    system.TesseractAsync(&k, p, abbruch);
  }

  std::vector<std::string> codes;
  // Keeps the order of first mention and drops repeats, since several chosen languages may lead to
  // the same code.
  auto dazu = [&](const std::string& c) {
    if (std::find(codes.begin(), codes.end(), c) == codes.end()) codes.push_back(c);
  };
  for (const std::string& sprache : k.Wahl().Sprachen)
    if (auto c = Ocrsprachen::Tesseract(sprache)) dazu(*c);
  // Added whatever the languages are, so the list is never empty.
  dazu("osd");

  const fs::path ordner = basis::PfadAus(k.Wahl().Programmordner) / "tessdata";
  std::vector<std::string> fehlend;
  for (const std::string& code : codes) {
    abbruch.Pruefe();
    const fs::path ziel = ordner / (code + ".traineddata");
    const std::string zielText = basis::PfadText(ziel);
    if (Geprueft(pruefsummen_, code, zielText)) continue;
    std::error_code ec;
    // Reached also for a code without a digest, because Geprueft is false for it: a file already
    // there under that name is removed too.
    fs::remove(ziel, ec);
    if (!pruefsummen_.contains(code)) {
      fehlend.push_back(code);
      continue;
    }
    // The download gets its own name, such as "deu.traineddata.laden", and takes the final name
    // only after its digest matched. An interrupted run therefore does not leave half a file under
    // the name Tesseract reads.
    fs::path teil = ziel;
    teil += ".laden";
    try {
      Dateiwerk::Ordner(ordner);
      Netz::LadeAsync(k.Http().get(), quelle_ + code + ".traineddata", teil, "Sprachdaten " + code, p, abbruch, Grenze);
      if (!Geprueft(pruefsummen_, code, basis::PfadText(teil)))
        throw Schrittfehler("Sprachdaten " + code + " sind nicht die erwarteten", "Die Prüfsumme stimmt nicht.",
                            "Tesseract nimmt dann seine eigenen.");
      Dateiwerk::Verschiebe(teil, ziel);
    } catch (const Schrittfehler&) {
      k.Protokoll()(FehlerVolltext(std::current_exception()));
      fehlend.push_back(code);
    } catch (const basis::EinAusgabeFehler& f) {
      // A folder or file that cannot be written costs this language, not the run.
      k.Protokoll()(f.what());
      fehlend.push_back(code);
    } catch (const basis::ZugriffFehler& f) {
      k.Protokoll()(f.what());
      fehlend.push_back(code);
    } catch (...) {
      // Anything else, cancellation included, ends the whole step; the partial file is removed
      // first.
      fs::remove(teil, ec);
      throw;
    }
    // Clears what a refused or broken download left; after a successful move there is nothing to
    // remove, and the error code keeps that quiet.
    fs::remove(teil, ec);
  }
  // Raised only after the loop, so the languages that did load are already in place.
  if (!fehlend.empty()) {
    std::string liste;
    for (const auto& c : fehlend) liste += (liste.empty() ? "" : ", ") + c;
    throw Uebersprungen("Die Sprachdaten " + liste + " liessen sich nicht laden; Tesseract nimmt dann seine eigenen.");
  }
}

}  // namespace varnek::fristwerk::installer
