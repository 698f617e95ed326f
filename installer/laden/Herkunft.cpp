/*
 * Decides whether a downloaded archive is accepted, using the signature package beside it and the
 * archive's own SHA-256. PruefeAsync reads the package into memory once, has trust::Paketpruefung
 * judge those bytes, takes the digest text from the same bytes and compares its first token with
 * the hash of the archive. Only after that match does it return the signed version, which
 * PruefeFassung can hold against a minimum such as the one Mindestens finds. Refusals are
 * Schrittfehler, with separate wording for unsigned, damaged and outdated files.
 */
#include "installer/laden/Herkunft.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "archiv/ZipArchiv.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Texthilfen.h"
#include "trust/Krypto.h"
#include "trust/Paketpruefung.h"
#include "trust/Varnekwurzel.h"

namespace varnek::fristwerk::installer {
namespace {

// Matches the space and the codes 9 to 13 (tab to carriage return), whatever the locale.
bool Leer(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::vector<std::uint8_t> LiesGanz(const std::filesystem::path& pfad, const basis::Abbruch& abbruch) {
  std::ifstream ein(pfad, std::ios::binary);
  if (!ein) throw basis::EinAusgabeFehler("Die Datei " + basis::PfadText(pfad) + " lässt sich nicht öffnen.");
  std::vector<std::uint8_t> daten;
  char puffer[65536];
  while (ein) {
    abbruch.Pruefe();
    ein.read(puffer, sizeof puffer);
    daten.insert(daten.end(), puffer, puffer + ein.gcount());
    // Exactly 1,048,576 bytes do not stop the loop, but the next non-empty block does. The result
    // then exceeds the limit by at most 64 KiB, and PruefeAsync recognises the excess by its size.
    if (daten.size() > Herkunft::MaxSignatur) break;  // grew after the size check
  }
  // The short last block sets eofbit and failbit as a normal end, so only badbit counts as a read
  // error.
  if (ein.bad()) throw basis::EinAusgabeFehler("Die Datei " + basis::PfadText(pfad) + " lässt sich nicht lesen.");
  return daten;
}

// Hashes block by block, so memory use does not grow with the archive, and cancellation is polled
// before each block.
std::string Sha256Datei(const std::filesystem::path& pfad, const basis::Abbruch& abbruch) {
  std::ifstream ein(pfad, std::ios::binary);
  if (!ein) throw basis::EinAusgabeFehler("Die Datei " + basis::PfadText(pfad) + " lässt sich nicht öffnen.");
  trust::Hasher hasher(trust::HashArt::Sha256);
  char puffer[4096];
  while (ein) {
    abbruch.Pruefe();
    ein.read(puffer, sizeof puffer);
    hasher.Dazu(std::span(reinterpret_cast<const std::uint8_t*>(puffer), static_cast<std::size_t>(ein.gcount())));
  }
  if (ein.bad()) throw basis::EinAusgabeFehler("Die Datei " + basis::PfadText(pfad) + " lässt sich nicht lesen.");
  return basis::Hex(hasher.Ende());
}

}  // namespace

// Builds the error without throwing it. `grund` must be a complete sentence, because a fixed
// second sentence is appended to it.
Schrittfehler Herkunft::Unsigniert(const std::string& was, const std::string& grund) {
  return Schrittfehler(was + " ist nicht von Varnek signiert", grund + " Es wird nicht entpackt und nicht ausgeführt.",
                       "Bitte Fristwerk nur von der Produktseite laden und die Datei daneben entfernen.");
}

bool Herkunft::Genuegt(const std::optional<std::string>& fassung, const std::optional<basis::Version>& minimum) {
  if (!minimum) return true;
  if (!fassung) return false;
  const auto v = basis::Version::Lies(*fassung);
  return v && !(*minimum > *v);
}

std::optional<basis::Version> Herkunft::Mindestens(const std::vector<std::optional<std::string>>& fassungen) {
  std::optional<basis::Version> hoechste;
  for (const auto& f : fassungen) {
    if (!f) continue;
    const auto v = basis::Version::Lies(*f);
    if (v && (!hoechste || *v > *hoechste)) hoechste = v;
  }
  // Empty when no text parses, which Genuegt treats as having no minimum.
  return hoechste;
}

void Herkunft::PruefeFassung(const std::optional<std::string>& fassung, const std::optional<basis::Version>& minimum,
                             const std::string& was) {
  if (Genuegt(fassung, minimum)) return;
  // `minimum` can be dereferenced here because Genuegt has already returned true for an empty one.
  throw Schrittfehler(was + " ist veraltet",
                      "Die signierte Fassung (" + fassung.value_or("keine") + ") ist älter als " + minimum->Text() +
                          ". Es wird nicht entpackt und nicht ausgeführt.",
                      "Bitte später noch einmal versuchen oder Fristwerk neu von der Produktseite laden.");
}

// For "  \r\nABC\r\n" the token starts at 4 and ends at 7, giving "ABC". Blank text leaves both
// indexes at the end and gives an empty string.
std::string Herkunft::ErwarteterHash(const std::string& text) {
  std::size_t a = 0;
  while (a < text.size() && Leer(text[a])) ++a;
  std::size_t e = a;
  while (e < text.size() && !Leer(text[e])) ++e;
  return text.substr(a, e - a);
}

std::optional<std::string> Herkunft::SignierteFassung(const std::string& text) {
  std::size_t anfang = 0;
  while (anfang <= text.size()) {
    // Without a further newline the line runs to the end of the text; `anfang` then becomes size +
    // 1 and ends the loop.
    const std::size_t ende = std::min(text.find('\n', anfang), text.size());
    const std::string zeile(basis::GetrimmtAscii(std::string_view(text).substr(anfang, ende - anfang)));
    // The line is already trimmed, so indentation is allowed, but a bare "fassung " has lost its
    // blank and no longer matches. The comparison is case-sensitive.
    if (zeile.size() >= 8 && zeile.compare(0, 8, "fassung ") == 0) {
      std::string rest(basis::GetrimmtAscii(std::string_view(zeile).substr(8)));
      if (rest.empty()) return std::nullopt;
      return rest;
    }
    anfang = ende + 1;
  }
  return std::nullopt;
}

std::optional<std::string> Herkunft::PruefeAsync(const std::string& archiv, const trust::Vertrauen* vertrauen,
                                                 const std::string& was, const basis::Abbruch& abbruch) {
  if (archiv.empty()) throw basis::ArgumentNullFehler("archiv");
  const std::filesystem::path pfad = basis::PfadAus(archiv);
  const std::string name = basis::PfadText(pfad.filename());
  std::filesystem::path paket = pfad;
  paket += ".paket";

  std::error_code fehler;
  if (!std::filesystem::is_regular_file(paket, fehler))
    throw Unsigniert(was, "Zu " + name + " fehlt die Signatur (" + name + ".paket).");
  const auto groesse = std::filesystem::file_size(paket);
  if (groesse > MaxSignatur) throw Unsigniert(was, "Die Signatur zu " + name + " ist ungültig (zu gross).");
  const auto bytes = LiesGanz(paket, abbruch);
  // Repeats the limit on the bytes actually read, since the file may have grown after file_size.
  if (bytes.size() > MaxSignatur) throw Unsigniert(was, "Die Signatur zu " + name + " ist ungültig (zu gross).");

  std::optional<trust::Vertrauen> varnek;
  // `varnek` is declared outside the branch so that the built-in trust outlives the pointer to it.
  if (!vertrauen) vertrauen = &varnek.emplace(trust::Varnekwurzel::Varnek());
  std::istringstream strom(std::string(bytes.begin(), bytes.end()));
  const auto ergebnis = trust::Paketpruefung::Pruefe(&strom, vertrauen);
  if (!ergebnis.Vertrauenswuerdig())
    throw Unsigniert(was, "Die Signatur zu " + name + " gilt nicht (" + ergebnis.Grund.value_or("") + ").");
  if (ergebnis.Herausgeber != "varnek") throw Unsigniert(was, name + " ist nicht von Varnek signiert.");
  const std::string eintrag = name + ".sha256";
  // The entry name ties the signature to this archive: for programm.zip the package must hold
  // programm.zip.sha256 and nothing else.
  if (ergebnis.Eintraege.size() != 1 || ergebnis.Eintraege.front().Pfad != eintrag)
    throw Unsigniert(was, "Die Signatur gehört nicht zu " + name + ".");

  // Opens the buffer that was just verified, not the file again, so the digest text comes from the
  // signed bytes even if the file on disk changes.
  const auto zip = archiv::ZipArchiv::AusBytes(std::span<const std::uint8_t>(bytes));
  abbruch.Pruefe();
  const archiv::ZipEintrag* gefunden = zip.Finde(eintrag);
  if (!gefunden) throw Unsigniert(was, "Die Signatur gehört nicht zu " + name + ".");
  const auto inhalt = zip.LiesAlles(*gefunden, MaxSignatur);
  std::string text;
  text.reserve(inhalt.size());
  for (std::uint8_t b : inhalt) text += b < 0x80 ? static_cast<char>(b) : '?';

  const std::string erwartet = ErwarteterHash(text);
  const std::string berechnet = Sha256Datei(pfad, abbruch);
  // The signature has held by now, so a mismatch is reported as damage and not as a missing
  // signature. Upper-case hex digits are accepted.
  if (erwartet.empty() || !basis::GleichOhneFallAscii(erwartet, berechnet))
    throw Schrittfehler(was + " ist beschädigt", "Die Prüfsumme stimmt nicht mit der von Varnek signierten überein.",
                        "Bitte später noch einmal versuchen.");
  return SignierteFassung(text);
}

}  // namespace varnek::fristwerk::installer
