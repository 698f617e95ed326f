/*
 * Turns a package into a list of paths, sizes and SHA-256 hashes, either measured from the archive
 * itself or read from its JSON directory. Measuring unpacks the entries piece by piece with one
 * shared buffer and stops as soon as a limit on count or total size is passed. The measured list
 * is sorted, while the one read from JSON keeps the order of the document. Breaches in the archive
 * raise DatenFehler; most faults in the directory come back as a text with no list.
 */
#include "trust/Paketinhalt.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "basis/Pfad.h"
#include "basis/Textform.h"
#include "basis/Texthilfen.h"
#include "basis/Utf.h"
#include "trust/Krypto.h"
#include "trust/PaketJson.h"

namespace varnek::trust {
namespace {

using basis::DatenFehler;

std::string Zitat(std::string_view name) { return "„" + Paketinhalt::Kurz(name) + "“"; }

bool IstHex(std::string_view s) {
  // SHA-256 has 32 bytes, hence 64 digits; capital letters are refused.
  return s.size() == 64 &&
         std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

std::string Paketeintrag::Text() const {
  return basis::Textform("Paketeintrag").Feld("Pfad", Pfad).Feld("Groesse", Groesse).Feld("Sha256", Sha256).Ende();
}

std::string Paketinhalt::Kurz(std::string_view text) {
  std::size_t pos = 0, einheiten = 0;
  while (pos < text.size()) {
    std::size_t naechste = pos;
    const char32_t c = basis::LiesUtf8(text, naechste);
    const std::size_t breite = c > 0xFFFF ? 2 : 1;
    // Lengths count in UTF-16 units, where a character beyond FFFF takes two. After 59 letters an
    // emoji would make 61, so the text is cut before it and never inside a character; exactly 60
    // units stay as they are.
    if (einheiten + breite > 60) return std::string(text.substr(0, pos)) + "…";
    einheiten += breite;
    pos = naechste;
  }
  return std::string(text);
}

std::optional<std::string> Paketinhalt::PfadFehler(std::string_view pfad) {
  std::size_t einheiten = 0;
  bool steuer = false;
  for (std::size_t pos = 0; pos < pfad.size();) {
    const char32_t c = basis::LiesUtf8(pfad, pos);
    einheiten += c > 0xFFFF ? 2 : 1;
    // Just noted here and reported later, so that a path with several faults always gets the same
    // reason.
    if (c <= 0x1F || (c >= 0x7F && c <= 0x9F)) steuer = true;
  }
  if (pfad.empty() || einheiten > 260) return "Der Pfad ist leer oder zu lang.";
  if (pfad.front() == '/' || pfad.find_first_of("\\:") != std::string_view::npos) return "Der Pfad ist nicht relativ.";
  if (steuer) return "Der Pfad enthält Steuerzeichen.";
  // The comparison includes the end so that a trailing slash is caught: "a/" gives the part "a"
  // and then, at i = 2, an empty one, which is refused.
  for (std::size_t i = 0; i <= pfad.size();) {
    const std::size_t j = std::min(pfad.find('/', i), pfad.size());
    const std::string_view teil = pfad.substr(i, j - i);
    if (teil.empty() || teil == "." || teil == "..") return "Der Pfad führt aus dem Paket.";
    i = j + 1;
  }
  return std::nullopt;
}

std::vector<Paketeintrag> Paketinhalt::Lies(const archiv::ZipArchiv* zip) {
  if (!zip) throw basis::ArgumentNullFehler("zip");
  std::vector<Paketeintrag> ergebnis;
  std::unordered_set<std::string> gesehen;
  std::uint64_t gesamt = 0;
  std::vector<std::uint8_t> puffer(Puffer);
  for (const archiv::ZipEintrag& e : zip->Eintraege()) {
    // Folders without content are not listed; one that carries data goes through the same checks
    // as a file.
    if (e.IstOrdner() && e.Groesse == 0) continue;
    if (e.Name == "inhalt.json" || e.Name == "signatur.json") continue;
    if (ergebnis.size() >= MaxEintraege) throw DatenFehler("Mehr als 2000 Einträge.");
    if (auto grund = PfadFehler(e.Name)) throw DatenFehler(Zitat(e.Name) + ": " + *grund);
    // Compared in capitals, so "A.txt" and "a.TXT" count as the same path.
    if (!gesehen.insert(basis::Grossbuchstaben(e.Name)).second)
      throw DatenFehler(Zitat(e.Name) + " steht doppelt im Paket.");
    auto strom = zip->Oeffne(e);
    Hasher hash(HashArt::Sha256);
    std::uint64_t gelesen = 0;
    while (const std::size_t n = strom->Lies(puffer)) {
      gesamt += n;
      // Counts the bytes that really come out, summed over the entries, and does not rely on the
      // sizes the archive declares.
      if (gesamt > MaxEntpackt) throw DatenFehler("Mehr als 256 MiB entpackt.");
      hash.Dazu(std::span(puffer).first(n));
      gelesen += n;
    }
    ergebnis.push_back({e.Name, static_cast<std::int64_t>(gelesen), basis::Hex(hash.Ende())});
  }
  std::vector<std::pair<std::u16string, std::size_t>> schluessel;
  schluessel.reserve(ergebnis.size());
  // Sorting goes by UTF-16 units, which differs from the order of UTF-8 bytes: U+1F600 begins with
  // D83D and comes before U+FF01, although its UTF-8 bytes are larger. The index leads back to the
  // entry.
  for (std::size_t i = 0; i < ergebnis.size(); ++i)
    schluessel.emplace_back(basis::Utf16(ergebnis[i].Pfad, basis::Schlecht::Ersetzen), i);
  std::sort(schluessel.begin(), schluessel.end());
  std::vector<Paketeintrag> sortiert;
  sortiert.reserve(ergebnis.size());
  for (const auto& [_, i] : schluessel) sortiert.push_back(std::move(ergebnis[i]));
  return sortiert;
}

std::optional<std::vector<Paketeintrag>> Paketinhalt::AusVerzeichnis(std::span<const std::uint8_t> daten,
                                                                     std::string& fehler) {
  using nlohmann::json;
  auto nein = [&](const char* grund) {
    fehler = grund;
    return std::nullopt;
  };
  if (daten.size() > MaxVerzeichnis) return nein("Das Inhaltsverzeichnis ist zu gross.");
  json wurzel;
  if (!paketjson::Parse(daten, MaxTiefe, wurzel)) return nein("Das Inhaltsverzeichnis ist kein gültiges JSON.");
  json* dok = &wurzel;
  // The test for the key comes first, because [] on a missing key would insert it. The number 1.0
  // is no integer here and counts as an unknown format, while a text in its place raises
  // JsonTypFehler.
  if (!dok->is_object() || !dok->contains("format") || paketjson::Int32((*dok)["format"], "format") != 1)
    return nein("Unbekanntes Format des Inhaltsverzeichnisses.");
  const auto eintraege = dok->find("eintraege");
  if (eintraege == dok->end() || !eintraege->is_array()) return nein("Dem Inhaltsverzeichnis fehlen die Einträge.");
  if (eintraege->size() > MaxEintraege) return nein("Mehr als 2000 Einträge im Inhaltsverzeichnis.");
  std::vector<Paketeintrag> liste;
  liste.reserve(eintraege->size());
  for (const json& e : *eintraege) {
    if (!e.is_object()) return nein("Ein Eintrag im Inhaltsverzeichnis ist unvollständig.");
    const auto pfad = e.find("pfad"), groesse = e.find("groesse"), sha = e.find("sha256");
    if (pfad == e.end() || !pfad->is_string() || groesse == e.end())
      return nein("Ein Eintrag im Inhaltsverzeichnis ist unvollständig.");
    // A size that is no number at all leaves as an exception; a fraction or a value out of range
    // gives none and is reported as incomplete below.
    const auto wert = paketjson::Int64(*groesse, "groesse");
    if (!wert || *wert < 0 || sha == e.end() || !sha->is_string())
      return nein("Ein Eintrag im Inhaltsverzeichnis ist unvollständig.");
    if (!IstHex(sha->get_ref<const std::string&>())) return nein("Ein Hash im Inhaltsverzeichnis ist ungültig.");
    liste.push_back({pfad->get<std::string>(), *wert, sha->get<std::string>()});
  }
  return liste;
}

std::optional<std::vector<std::uint8_t>> Paketinhalt::LiesBegrenzt(const archiv::ZipArchiv& zip,
                                                                   const archiv::ZipEintrag& eintrag,
                                                                   std::uint64_t grenze) {
  // The declared size allows an early refusal without unpacking anything.
  if (eintrag.Groesse > grenze) return std::nullopt;
  auto strom = zip.Oeffne(eintrag);
  std::vector<std::uint8_t> aus;
  std::vector<std::uint8_t> stueck(8192);
  while (true) {
    const std::size_t n = strom->Lies(stueck);
    if (n == 0) break;
    // The real length is checked again before each piece is added, so the buffer never grows past
    // the limit. Content of exactly `grenze` bytes is accepted.
    if (aus.size() + n > grenze) return std::nullopt;
    aus.insert(aus.end(), stueck.begin(), stueck.begin() + n);
  }
  return aus;
}

}  // namespace varnek::trust
