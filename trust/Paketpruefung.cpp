/*
 * Judges a package in three stages that feed each other: the stream overload opens the ZIP, the
 * archive overload picks out the list and the signature file, and the core overload checks them
 * and compares the entries. A null pointer is thrown to the caller before any work starts, while
 * exceptions during the work are turned into a result with a general reason. The order of the core
 * is essential: the list is parsed and the entries are hashed only after the signature over the
 * raw list bytes and the certificate chains have passed. The publisher's name is read from the
 * certificate and normalised, but not compared with an expected one here.
 */
#include "trust/Paketpruefung.h"

#include <map>

#include "basis/Fehler.h"
#include "basis/Utf.h"
#include "trust/Asn1Leser.h"
#include "trust/Kettenpruefung.h"
#include "trust/Paketsignatur.h"
#include "trust/Zeitstempel.h"
#include "trust/Zertifikatsbauer.h"

namespace varnek::trust {
namespace {

// Bounds each of the two JSON files while it is unpacked, before anything is parsed.
constexpr std::uint64_t MaxDatei = 1'048'576;

// The path comes from the package and may be long, so it is shortened before it enters a message.
std::string Zitat(std::string_view pfad) { return "„" + Paketinhalt::Kurz(pfad) + "“"; }

// Quotes only the type of the exception, not its text.
Pruefergebnis Allgemein(const std::exception& e) {
  return Pruefergebnis::Ungueltig("Das Paket lässt sich nicht prüfen (" + Paketpruefung::FehlerName(e) + ").");
}

// A DirectoryString as UTF-8; other string kinds give none.
std::optional<std::string> Zeichenkette(const Asn1Element& e) {
  const std::string_view roh(reinterpret_cast<const char*>(e.Inhalt.data()), e.Inhalt.size());
  switch (e.Tag) {
    case 0x0C:  // UTF8String
    case 0x13:  // PrintableString
    case 0x16:  // IA5String
      return std::string(roh);
    case 0x14: {  // TeletexString, read as Latin-1
      std::string s;
      // `unsigned char` keeps bytes from 0x80 up positive. 0xFC becomes U+00FC; a signed char
      // would be widened to a wrong code point.
      for (unsigned char c : roh) basis::HaengeUtf8An(s, c);
      return s;
    }
    case 0x1E: {  // BMPString
      if (roh.size() % 2) return std::nullopt;
      std::u16string u;
      // BMPString stores the high byte first: 00 DC becomes U+00DC.
      for (std::size_t i = 0; i < roh.size(); i += 2)
        u += static_cast<char16_t>((static_cast<unsigned char>(roh[i]) << 8) | static_cast<unsigned char>(roh[i + 1]));
      return basis::Utf8(u, basis::Schlecht::Ersetzen);
    }
    case 0x1C: {  // UniversalString
      if (roh.size() % 4) return std::nullopt;
      std::string s;
      for (std::size_t i = 0; i < roh.size(); i += 4) {
        char32_t c = 0;
        for (std::size_t k = 0; k < 4; ++k) c = (c << 8) | static_cast<unsigned char>(roh[i + k]);
        // A value that cannot be encoded becomes U+FFFD, so one bad character does not discard the
        // whole name.
        if (!basis::HaengeUtf8An(s, c)) basis::HaengeUtf8An(s, U'\uFFFD');
      }
      return s;
    }
    default: return std::nullopt;
  }
}

// Folds just the capitals that Normalisiere can use afterwards, without depending on a locale. Ä,
// Ö and Ü lie 32 below their small forms, as A to Z do. Capital ẞ, the Kelvin sign and dotted İ
// are mapped one by one; other characters come back unchanged.
char32_t Klein(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c == U'\u00C4' || c == U'\u00D6' || c == U'\u00DC') return c + 32;
  if (c == U'\u1E9E') return U'\u00DF';
  if (c == U'\u212A') return U'k';
  if (c == U'\u0130') return U'i';
  return c;
}

}  // namespace

std::string Paketpruefung::FehlerName(const std::exception& e) { return basis::Fehlerkurzname(e); }

Pruefergebnis Paketpruefung::Pruefe(std::istream* zip, const Vertrauen* vertrauen) {
  // Stands outside the try block, because a null argument is the caller's mistake and must not
  // turn into a verdict on the package.
  if (!zip) throw basis::ArgumentNullFehler("zip");
  if (!vertrauen) throw basis::ArgumentNullFehler("vertrauen");
  try {
    // Declared outside the inner try, so that a failed opening gets its own reason while the
    // opened archive lives on for the call below.
    std::optional<archiv::ZipArchiv> archiv;
    try {
      archiv.emplace(archiv::ZipArchiv::AusStrom(*zip));
    } catch (const basis::DatenFehler& e) {
      return Pruefergebnis::Ungueltig(std::string("Das Paket ist kein gültiges ZIP: ") + e.what());
    }
    return Pruefe(&*archiv, vertrauen);
  } catch (const std::exception& e) {
    return Allgemein(e);
  } catch (...) {
    return Pruefergebnis::Ungueltig("Das Paket lässt sich nicht prüfen (unbekannt).");
  }
}

Pruefergebnis Paketpruefung::Pruefe(const archiv::ZipArchiv* archiv, const Vertrauen* vertrauen) {
  if (!archiv) throw basis::ArgumentNullFehler("zip");
  if (!vertrauen) throw basis::ArgumentNullFehler("vertrauen");
  try {
    // Looked up first: a package without this exact name is unsigned, whether or not it has a
    // list. Once a signature is present, a missing list makes the package invalid instead.
    const archiv::ZipEintrag* sig = archiv->Finde("signatur.json");
    if (!sig) {
      Pruefergebnis e;
      e.Stufe = Pruefstufe::Unsigniert;
      e.Grund = "Das Paket ist nicht signiert.";
      return e;
    }
    const archiv::ZipEintrag* inh = archiv->Finde("inhalt.json");
    if (!inh) return Pruefergebnis::Ungueltig("Dem Paket fehlt das Inhaltsverzeichnis.");
    const auto inhalt = Paketinhalt::LiesBegrenzt(*archiv, *inh, MaxDatei);
    const auto signatur = Paketinhalt::LiesBegrenzt(*archiv, *sig, MaxDatei);
    if (!inhalt || !signatur) return Pruefergebnis::Ungueltig("Inhaltsverzeichnis oder Signatur sind zu gross.");
    // Hands over the hashing as a function, so that no content entry is unpacked for a package
    // whose signature or chains fail. The captured pointer is enough, since the core calls the
    // function before it returns.
    return Pruefe(
        *inhalt, *signatur, [archiv] { return Paketinhalt::Lies(archiv); }, *vertrauen);
  } catch (const std::exception& e) {
    return Allgemein(e);
  } catch (...) {
    return Pruefergebnis::Ungueltig("Das Paket lässt sich nicht prüfen (unbekannt).");
  }
}

// `inhalt` has to be the list exactly as stored: the same bytes are first hashed for the signature
// and later parsed.
Pruefergebnis Paketpruefung::Pruefe(std::span<const std::uint8_t> inhalt, std::span<const std::uint8_t> signatur,
                                    const Eintragsquelle& eintraege, const Vertrauen& vertrauen) {
  try {
    std::string fehler;
    const auto datei = Paketsignatur::LiesSignatur(signatur, fehler);
    if (!datei) return Pruefergebnis::Ungueltig(fehler);

    // The first certificate in the signature file is taken as the publisher's, so LiesSignatur has
    // to deliver at least one. The reference points into `datei`.
    const Zertifikat& herausgeber = datei->Zertifikate.front();
    const Schluessel* schluessel = herausgeber.OeffentlicherSchluessel();
    // Only RSA with PKCS #1 and SHA-256 is accepted. A missing key or another kind, such as EC,
    // gets the same reason as a wrong signature value.
    if (!schluessel || schluessel->Typ() != Schluessel::Art::Rsa ||
        !schluessel->PruefePkcs1(HashArt::Sha256, Hash(HashArt::Sha256, inhalt), datei->Wert))
      return Pruefergebnis::Ungueltig("Die Signatur passt nicht zum Inhaltsverzeichnis.");
    if (!Kettenpruefung::HatVerwendung(herausgeber, Kettenpruefung::Codesignatur))
      return Pruefergebnis::Ungueltig("Das Zertifikat ist nicht für Codesignatur bestimmt.");

    // Collects from both chains whether revocation could not be settled. It does not end the
    // check, but it lowers the final level.
    bool unklar = false;
    std::optional<Zeitstempeltoken> token;
    if (datei->Zeitstempel) {
      std::optional<std::string> grund;
      // The token is checked against the signature value, not the list, so it dates this very
      // signature.
      if (!Zeitstempel::PruefeToken(*datei->Zeitstempel, datei->Wert, token, grund))
        return Pruefergebnis::Ungueltig("Zeitstempel: " + *grund);
      const auto kette = Kettenpruefung::Pruefe(token->Stelle, token->Zertifikate, vertrauen, token->Zeit,
                                                "Die Kette der Zeitstempelstelle");
      if (kette.Fehler) return Pruefergebnis::Ungueltig(*kette.Fehler);
      unklar = kette.Unklar;
    }
    // The publisher's chain is judged at the time in the token, else at the time set in
    // `vertrauen`, else now. A certificate that has expired since therefore still passes if the
    // token's time lies within its validity.
    const std::chrono::sys_seconds zeit =
        token ? token->Zeit
              : vertrauen.Pruefzeit().value_or(
                    std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
    const auto kette =
        Kettenpruefung::Pruefe(herausgeber, datei->Zertifikate, vertrauen, zeit, "Die Kette des Herausgebers");
    if (kette.Fehler) return Pruefergebnis::Ungueltig(*kette.Fehler);
    // Combined with "or", so that a doubt from the timestamp chain is not overwritten by a clear
    // result here.
    unklar = unklar || kette.Unklar;

    const auto liste = Paketinhalt::AusVerzeichnis(inhalt, fehler);
    if (!liste) return Pruefergebnis::Ungueltig(fehler);
    std::vector<Paketeintrag> gehasht;
    try {
      // A DatenFehler from the source already carries a reason for the user and is passed on as it
      // is. Other exceptions fall through to the general reason.
      gehasht = eintraege();
    } catch (const basis::DatenFehler& e) {
      return Pruefergebnis::Ungueltig(e.what());
    }

    // Holds pointers into `liste`, which stays unchanged until the end. Paths are compared
    // exactly, so "A.txt" does not match "a.txt".
    std::map<std::string, const Paketeintrag*, std::less<>> index;
    for (const auto& e : *liste)
      if (!index.emplace(e.Pfad, &e).second)
        return Pruefergebnis::Ungueltig("Das Inhaltsverzeichnis nennt einen Pfad doppelt.");
    for (const auto& e : gehasht) {
      // Each match is erased from the index, so what remains after the loop is listed but not in
      // the archive. An extra entry is thus reported before a missing one.
      const auto it = index.find(e.Pfad);
      if (it == index.end()) return Pruefergebnis::Ungueltig(Zitat(e.Pfad) + " steht nicht im Inhaltsverzeichnis.");
      if (it->second->Groesse != e.Groesse || it->second->Sha256 != e.Sha256)
        return Pruefergebnis::Ungueltig(Zitat(e.Pfad) + " wurde verändert.");
      index.erase(it);
    }
    if (!index.empty()) {
      // Walks the list and not the index, so the missing path named is the first in document order
      // and not the first in sorted order.
      for (const auto& e : *liste)
        if (index.count(e.Pfad)) return Pruefergebnis::Ungueltig(Zitat(e.Pfad) + " fehlt im Paket.");
    }

    Pruefergebnis ergebnis;
    // An open revocation question still gives a full result with publisher and entries; only the
    // level and the reason differ.
    ergebnis.Stufe = unklar ? Pruefstufe::SperreNichtPruefbar : Pruefstufe::Gueltig;
    if (unklar) ergebnis.Grund = "Die Sperre der Zertifikate liess sich nicht prüfen.";
    ergebnis.Herausgeber = Herausgeber(&herausgeber);
    ergebnis.Fingerabdruck = Zertifikatsbauer::Fingerabdruck(&herausgeber);
    // Set only from a token. A time taken from `vertrauen` or the clock says nothing about when
    // the package was signed.
    if (token) ergebnis.Signiert = token->Zeit;
    ergebnis.Eintraege = std::move(gehasht);
    return ergebnis;
  } catch (const std::exception& e) {
    return Allgemein(e);
  } catch (...) {
    return Pruefergebnis::Ungueltig("Das Paket lässt sich nicht prüfen (unbekannt).");
  }
}

// Walks the encoded subject, a SEQUENCE of SETs of type and value pairs, and keeps the last
// organisation that can be decoded.
std::optional<std::string> Paketpruefung::Herausgeber(const Zertifikat* zertifikat) {
  const Zertifikat& z = basis::NichtNull(zertifikat, "zertifikat");
  Asn1Leser aussen(z.Inhaber());
  const auto name = aussen.Lies(asn1::Sequence);
  Asn1Leser rdns = aussen.Innen(name);
  std::optional<std::string> letzte;  // display order starts with the name encoded last
  while (!rdns.Ende()) {
    const auto rdn = rdns.Lies(asn1::Set);
    Asn1Leser attribute = rdns.Innen(rdn);
    const auto erstes = attribute.Lies(asn1::Sequence);
    // A name part with several attributes is skipped whole: "O=Erste" followed by "O=Zwei+CN=y"
    // gives "erste".
    if (!attribute.Ende()) continue;
    Asn1Leser atv = attribute.Innen(erstes);
    if (Asn1Oid(atv.Lies(asn1::Oid).Inhalt) != "2.5.4.10") continue;
    if (auto wert = Zeichenkette(atv.Lies())) letzte = std::move(wert);
  }
  if (!letzte) return std::nullopt;
  return Normalisiere(*letzte);
}

std::optional<std::string> Paketpruefung::Normalisiere(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  std::string aus;
  std::size_t pos = 0;
  while (pos < text->size()) {
    // LiesUtf8 moves `pos` past the character it read; the loop relies on that to end.
    const char32_t c = Klein(basis::LiesUtf8(*text, pos));
    if ((c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9')) {
      aus += static_cast<char>(c);
    } else if (c == U'\u00E4') {
      aus += "ae";
    } else if (c == U'\u00F6') {
      aus += "oe";
    } else if (c == U'\u00FC') {
      aus += "ue";
    } else if (c == U'\u00DF') {
      aus += "ss";
    } else if (c == U' ' || c == U'-' || c == U'.' || c == U'_') {
      // Writes no "-" at the start and none after another. In "Müller & Söhne" the "&" is dropped,
      // so the blanks on both sides of it give one "-".
      if (!aus.empty() && aus.back() != '-') aus += '-';
    }
  }
  while (!aus.empty() && aus.back() == '-') aus.pop_back();
  // Names such as "&&&" leave nothing, and the caller gets none instead of an empty name.
  if (aus.empty()) return std::nullopt;
  return aus;
}

}  // namespace varnek::trust
