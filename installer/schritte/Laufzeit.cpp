/*
 * Replaces the "dotnet" folder of the program with the ASP.NET Core archive that the release
 * metadata names for this system. AusfuehrenAsync drives the work: Da decides whether to skip,
 * Waehle picks address and digest out of the downloaded JSON, Dateiname turns the address into a
 * name for the temporary file, and Sha512Async checks the stored bytes before anything is
 * unpacked. The archive is unpacked to "dotnet.neu" and takes the place of "dotnet" only when
 * complete, so a failure up to then leaves the old folder as it was. Damaged metadata ends in
 * Kaputt, while metadata that merely lacks the archive gives an empty Laufzeitwahl.
 */
#include "installer/schritte/Laufzeit.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "basis/Fehler.h"
#include "basis/Json.h"
#include "basis/Pfad.h"
#include "basis/Systemfehler.h"
#include "basis/Textform.h"
#include "basis/Texthilfen.h"
#include "installer/ablauf/Kontext.h"
#include "installer/archiv/Archive.h"
#include "installer/archiv/ZipEntpacker.h"
#include "installer/http/Adresse.h"
#include "installer/integration/ISystem.h"
#include "installer/laden/Netz.h"
#include "trust/Krypto.h"

// The maker's address of Microsoft's release metadata; a build may set its own.
#ifndef FWK_LAUFZEIT_METADATEN
#define FWK_LAUFZEIT_METADATEN "https://builds.dotnet.microsoft.com/dotnet/release-metadata/10.0/releases.json"
#endif

namespace varnek::fristwerk::installer {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr int HoechstTiefe = 64;

[[noreturn]] void Kaputt(const std::string& was) { throw basis::DatenFehler("Laufzeitangaben: " + was); }

// On a non-object the JSON library's find also yields end(), so without the first check a list or
// a number would be reported as a missing member.
const Json& Mitglied(const Json& objekt, const char* name, const char* wo) {
  if (!objekt.is_object()) Kaputt(std::string(wo) + " ist kein Objekt.");
  const auto it = objekt.find(name);
  if (it == objekt.end()) Kaputt(std::string("„") + name + "“ fehlt.");
  return *it;
}

std::string TextVon(const Json& objekt, const char* name) {
  const Json& wert = Mitglied(objekt, name, "Eine Datei");
  if (!wert.is_string()) Kaputt(std::string("„") + name + "“ ist kein Text.");
  return wert.get<std::string>();
}

// Separates an absent member (false, which Waehle takes as "nothing offered") from a parent of the
// wrong type (an error); contains() alone answers false to both.
bool Hat(const Json& objekt, const char* name, const char* wo) {
  if (!objekt.is_object()) Kaputt(std::string(wo) + " ist kein Objekt.");
  return objekt.contains(name);
}

// The last segment of the address's path; outside data, so it must stay a plain name in
// the temporary folder.
std::string Dateiname(const std::string& adresse) {
  std::string_view rest = adresse;
  rest.remove_prefix(rest.find("://") + 3);
  rest = rest.substr(0, rest.find_first_of("?#"));
  const std::size_t schraeg = rest.find('/');
  const std::string_view pfad = schraeg == std::string_view::npos ? "" : rest.substr(schraeg);
  const std::string name(pfad.substr(pfad.find_last_of('/') + 1));
  // An address without a path, or with one ending in "/", arrives here as an empty name. Windows
  // reads backslash and colon as folder and drive separators, so "b\..\x.zip" would be more than
  // one name there.
  bool schlecht = name.empty() || name == "." || name == ".." || name.find_first_of("\\:*?\"<>|") != std::string::npos;
  for (unsigned char c : name) schlecht = schlecht || c < 0x20;
  if (schlecht) Kaputt("Die Adresse " + adresse + " nennt keinen Dateinamen.");
  return name;
}

void Weg(const fs::path& pfad) {
  // A path that does not exist is no error for remove_all, so a first installation without
  // "dotnet" passes too.
  std::error_code ec;
  fs::remove_all(pfad, ec);
  if (ec) {
    basis::WirfSystemfehler("Der Ordner " + basis::PfadText(pfad) + " liess sich nicht löschen", ec);
  }
}

}  // namespace

std::string Laufzeitwahl::Text() const {
  return basis::Textform("Laufzeitwahl").Feld("Gefunden", Gefunden).Feld("Adresse", Adresse).Feld("Hash", Hash).Ende();
}

const std::string& Laufzeit::Metadaten() {
  static const std::string adresse = FWK_LAUFZEIT_METADATEN;
  return adresse;
}

Laufzeit::Laufzeit(std::string metadaten) : metadaten_(std::move(metadaten)) {}

std::string Laufzeit::Archivname(std::string_view rid) {
  return "aspnetcore-runtime-" + std::string(rid) + (rid.starts_with("win-") ? ".zip" : ".tar.gz");
}

bool Laufzeit::Da(const std::string& programmordner) {
  const fs::path ordner = basis::PfadAus(programmordner) / "dotnet" / "shared" / "Microsoft.AspNetCore.App";
  // With error codes instead of exceptions, a folder that cannot be listed counts as "not there",
  // and the step goes on to install.
  std::error_code ec;
  if (!fs::is_directory(ordner, ec)) return false;
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
    if (!it->is_directory(ec)) continue;
    const std::string name = basis::PfadText(it->path().filename());
    // The pattern "10.*" of the system's folder search, which also matches a bare "10".
    if (name == "10" || name.starts_with("10.")) return true;
  }
  return false;
}

Laufzeitwahl Laufzeit::Waehle(std::string_view metadaten, std::string_view rid) {
  Json wurzel;
  std::string grund;
  if (!basis::LiesJson(metadaten, HoechstTiefe, wurzel, grund)) Kaputt("Kein gültiges JSON: " + grund);
  if (!Hat(wurzel, "releases", "Das Dokument")) return {};
  const Json& releases = wurzel.at("releases");
  if (!releases.is_array()) Kaputt("„releases“ ist keine Liste.");
  if (releases.empty()) return {};
  const Json& erste = releases.front();
  if (!Hat(erste, "aspnetcore-runtime", "Die erste Ausgabe")) return {};
  const Json& laufzeit = erste.at("aspnetcore-runtime");
  if (!Hat(laufzeit, "files", "„aspnetcore-runtime“")) return {};
  const Json& dateien = laufzeit.at("files");
  if (!dateien.is_array()) Kaputt("„files“ ist keine Liste.");
  const std::string gesucht = Archivname(rid);
  for (const Json& datei : dateien) {
    // Each entry up to the match needs a "name", but only the match needs "url" and "hash", so
    // entries for other systems may lack them. The comparison is case-sensitive and the first
    // match wins.
    if (TextVon(datei, "name") != gesucht) continue;
    Laufzeitwahl wahl{true, TextVon(datei, "url"), TextVon(datei, "hash")};
    if (!IstWebadresse(wahl.Adresse)) Kaputt("„url“ ist keine absolute Adresse: " + wahl.Adresse.substr(0, 60));
    return wahl;
  }
  return {};
}

std::string Laufzeit::Sha512Async(const std::string& datei, const basis::Abbruch& abbruch) {
  std::ifstream ein(basis::PfadAus(datei), std::ios::binary);
  if (!ein) throw basis::EinAusgabeFehler("Die Datei " + datei + " lässt sich nicht lesen.");
  trust::Hasher hasher(trust::HashArt::Sha512);
  std::vector<char> puffer(4096);
  for (;;) {
    abbruch.Pruefe();
    // The last read falls short and puts the stream in a failed state, so its bytes are hashed
    // before that state is tested. A file of 10000 bytes comes as 4096, 4096 and 1808; one of 8192
    // ends with an empty third read.
    ein.read(puffer.data(), static_cast<std::streamsize>(puffer.size()));
    const auto n = static_cast<std::size_t>(ein.gcount());
    if (n) hasher.Dazu({reinterpret_cast<const std::uint8_t*>(puffer.data()), n});
    if (!ein) break;
  }
  // The loop ends the same way at the end of the file and on a read error. Only bad() tells them
  // apart; without it the digest of a partly read file would be returned.
  if (ein.bad()) throw basis::EinAusgabeFehler("Die Datei " + datei + " lässt sich nicht lesen.");
  return basis::Hex(hasher.Ende());
}

void Laufzeit::AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)> p, const basis::Abbruch& abbruch) {
  if (!p) throw basis::ArgumentNullFehler("p");
  const std::string& app = k.Wahl().Programmordner;
  // Da looks only below "dotnet", so a "dotnet.neu" left by an interrupted run does not count as
  // installed.
  if (Da(app)) throw Uebersprungen("Schon da.");
  const std::string rid = k.System().LaufzeitRid();

  const std::string text = Netz::TextAsync(k.Http().get(), metadaten_, "Die Angaben zur .NET-Laufzeit", abbruch);
  const Laufzeitwahl wahl = Waehle(text, rid);
  if (!wahl.Gefunden)
    throw Schrittfehler("Die .NET-Laufzeit fehlt", "Microsoft bietet für " + rid + " kein Archiv an.",
                        "Dieses System wird nicht unterstützt.");

  const std::string name = Dateiname(wahl.Adresse);
  const fs::path archiv = basis::PfadAus(k.Temp()) / basis::PfadAus(name);
  Netz::LadeAsync(k.Http().get(), wahl.Adresse, archiv, Name(), p, abbruch, Grenze);

  // Sha512Async writes lower case but the published digest may use capitals, hence the comparison
  // without case. It has to stay ahead of the first Weg, so that a wrong archive changes nothing
  // in the program folder.
  if (!basis::GleichOhneFallAscii(Sha512Async(basis::PfadText(archiv), abbruch), wahl.Hash))
    throw Schrittfehler("Die .NET-Laufzeit ist beschädigt", "Die Prüfsumme stimmt nicht mit der von Microsoft überein.",
                        "Bitte später noch einmal versuchen.");

  p(Stand{"Entpacke die .NET-Laufzeit …"});
  const fs::path ordner = basis::PfadAus(app);
  const fs::path neu = ordner / "dotnet.neu";
  // Leftovers of an earlier run would otherwise mix with the new files and move into "dotnet" with
  // them.
  Weg(neu);
  if (basis::EndetMitOhneFallAscii(name, ".zip")) {
    ZipEntpacker::EntpackeAsync(archiv, neu, abbruch);
  } else {
    std::ifstream ein(archiv, std::ios::binary);
    if (!ein) throw basis::EinAusgabeFehler("Die Datei " + basis::PfadText(archiv) + " lässt sich nicht lesen.");
    Archive::EntpackeTarGzAsync(&ein, neu, abbruch);
  }
  // Reached only after a complete extraction. The old folder must go first, because a rename does
  // not replace a directory that still has entries.
  const fs::path dotnet = ordner / "dotnet";
  Weg(dotnet);
  std::error_code ec;
  fs::rename(neu, dotnet, ec);
  if (ec)
    basis::WirfSystemfehler(
        "Der Ordner " + basis::PfadText(neu) + " liess sich nicht nach " + basis::PfadText(dotnet) + " verschieben",
        ec);
  // The runtime is in place by now, so a failed deletion is ignored. The tar stream was closed at
  // the end of its block, since Windows would refuse to delete a file still open.
  fs::remove(archiv, ec);
}

}  // namespace varnek::fristwerk::installer
