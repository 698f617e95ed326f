/*
 * Checks that a timestamp token covers given bytes and extracts its time and certificates.
 * PruefeToken() limits the size and turns decoding errors into a message; Pruefe() walks the
 * nested structure front to back, with readers that advance field by field, so the order of the
 * reads is the order of the format. The links checked are content to message digest, signed
 * attributes to the authority's key, and finally the imprint to the caller's bytes. The result is
 * filled in after the last of these checks.
 */
#include "trust/Zeitstempel.h"

#include <algorithm>
#include <cstdio>

#include "basis/Fehler.h"
#include "basis/Textform.h"
#include "trust/Kettenpruefung.h"

namespace varnek::trust {
namespace {

constexpr std::string_view SignedData = "1.2.840.113549.1.7.2";
constexpr std::string_view TstInfo = "1.2.840.113549.1.9.16.1.4";
constexpr std::string_view Inhaltsart = "1.2.840.113549.1.9.3";
constexpr std::string_view Nachrichtenhash = "1.2.840.113549.1.9.4";

// Decides just the key family; the hash is taken from the separate digest field.
bool IstRsaAlgorithmus(std::string_view oid) {
  return oid == "1.2.840.113549.1.1.1" || oid == "1.2.840.113549.1.1.11" || oid == "1.2.840.113549.1.1.12" ||
         oid == "1.2.840.113549.1.1.13";
}

[[noreturn]] void Kaputt(const char* text) { throw basis::DatenFehler(std::string("Zeitstempel: ") + text); }

// An OCTET STRING's value; in BER it may come in constructed pieces.
void Oktette(Asn1Leser& eltern, const Asn1Element& e, std::vector<std::uint8_t>& ziel, int tiefe = 0) {
  if (e.Tag == asn1::OctetString) {
    ziel.insert(ziel.end(), e.Inhalt.begin(), e.Inhalt.end());
    return;
  }
  // 0x20 is the bit for constructed encoding. The depth starts at 0, so five nested constructed
  // levels pass and a sixth is refused, which bounds the recursion on hostile nesting.
  if (e.Tag != (asn1::OctetString | 0x20) || tiefe > 4) Kaputt("Eine Bytefolge wird erwartet.");
  Asn1Leser innen = eltern.Innen(e);
  while (!innen.Ende()) Oktette(innen, innen.Lies(), ziel, tiefe + 1);
}

std::string OidVon(Asn1Leser& l) { return Asn1Oid(l.Lies(asn1::Oid).Inhalt); }

// std::span has no comparison of its own. The size test comes first, so std::equal cannot read
// past the end of b.
bool Gleich(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace

std::string ZeitText(std::chrono::sys_seconds zeit) {
  using namespace std::chrono;
  // Rounding down rather than towards zero keeps the time of day positive before 1970: one second
  // before the epoch gives 1969-12-31T23:59:59Z.
  const auto tage = floor<days>(zeit);
  const year_month_day d{tage};
  const hh_mm_ss<seconds> u{zeit - tage};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(d.year()),
                static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()), static_cast<int>(u.hours().count()),
                static_cast<int>(u.minutes().count()), static_cast<int>(u.seconds().count()));
  return text;
}

std::string Zeitstempeltoken::Text() const {
  return basis::Textform("Zeitstempeltoken")
      .Feld("Zeit", ZeitText(Zeit))
      .Feld("Stelle", Stelle)
      .Feld("Zertifikate", Zertifikate)
      .Ende();
}

bool Zeitstempel::FuerZeitstempel(const Zertifikat& zertifikat) {
  return Kettenpruefung::HatVerwendung(zertifikat, Kettenpruefung::Zeitstempelung);
}

// Leaves the caller's reader just behind the whole sequence, so the next field can be read
// directly. The content of the parameter is not looked at.
std::string Zeitstempel::LiesAlgorithmus(Asn1Leser& leser) {
  const auto folge = leser.Lies(asn1::Sequence);
  Asn1Leser a = leser.Innen(folge);
  std::string oid = OidVon(a);
  if (!a.Ende()) a.Lies();
  a.ErwarteEnde();
  return oid;
}

std::optional<HashArt> Zeitstempel::HashName(std::string_view oid) {
  if (oid == "2.16.840.1.101.3.4.2.1") return HashArt::Sha256;
  if (oid == "2.16.840.1.101.3.4.2.2") return HashArt::Sha384;
  if (oid == "2.16.840.1.101.3.4.2.3") return HashArt::Sha512;
  // Callers turn the missing value into a refusal, so a hash has to be listed here before tokens
  // can use it.
  return std::nullopt;
}

std::vector<std::uint8_t> Zeitstempel::HashDaten(HashArt hash, std::span<const std::uint8_t> daten) {
  return Hash(hash, daten);
}

bool Zeitstempel::PruefeToken(std::span<const std::uint8_t> token, std::span<const std::uint8_t> daten,
                              std::optional<Zeitstempeltoken>& ergebnis, std::optional<std::string>& fehler) {
  ergebnis.reset();
  fehler.reset();
  // A token of exactly MaxGroesse bytes is still accepted.
  if (token.empty() || token.size() > MaxGroesse) {
    fehler = "Das Zeitstempel-Token fehlt oder ist zu gross.";
    return false;
  }
  try {
    fehler = Pruefe(token, daten, ergebnis);
  } catch (const basis::DatenFehler&) {
    fehler = "Das Zeitstempel-Token ist unlesbar.";
  } catch (const basis::NichtUnterstuetztFehler&) {
    fehler = "Das Zeitstempel-Token ist unlesbar.";
  }
  // Keeps the outputs exclusive: a reason never comes with a result.
  if (fehler) ergebnis.reset();
  return !fehler;
}

std::optional<std::string> Zeitstempel::Pruefe(std::span<const std::uint8_t> token, std::span<const std::uint8_t> daten,
                                               std::optional<Zeitstempeltoken>& ergebnis) {
  ergebnis.reset();
  Asn1Leser aussen(token, true);
  const auto info = aussen.Lies(asn1::Sequence);
  aussen.ErwarteEnde();
  Asn1Leser ci = aussen.Innen(info);
  if (OidVon(ci) != SignedData) return "Das Zeitstempel-Token ist keine SignedData.";
  const auto inhalt = ci.Lies(asn1::Kontext(0, true));
  Asn1Leser ih = ci.Innen(inhalt);
  const auto sdFolge = ih.Lies(asn1::Sequence);
  ih.ErwarteEnde();
  Asn1Leser sd = ih.Innen(sdFolge);
  // The version and the set of digest algorithms are read to get past them; the digest that counts
  // is the signer's own, further down.
  sd.Lies(asn1::Integer);
  sd.Lies(asn1::Set);

  const auto encap = sd.Lies(asn1::Sequence);
  Asn1Leser ec = sd.Innen(encap);
  if (OidVon(ec) != TstInfo) return "Das Zeitstempel-Token enthält keine TSTInfo.";
  const auto eContent = ec.Lies(asn1::Kontext(0, true));
  ec.ErwarteEnde();
  // Gathers the content in one contiguous buffer, as it is both hashed and parsed later and may
  // arrive in pieces.
  std::vector<std::uint8_t> tst;
  {
    Asn1Leser e = ec.Innen(eContent);
    Oktette(e, e.Lies(), tst);
    e.ErwarteEnde();
  }

  std::vector<Zertifikat> zertifikate;
  if (const auto certs = sd.LiesWenn(asn1::Kontext(0, true))) {
    Asn1Leser c = sd.Innen(*certs);
    while (!c.Ende()) {
      const auto z = c.Lies();
      // Entries that are not plain certificates are skipped and do not count towards
      // MaxZertifikate.
      if (z.Tag != asn1::Sequence) continue;
      if (zertifikate.size() == MaxZertifikate) return "Das Zeitstempel-Token hat zu viele Zertifikate.";
      zertifikate.push_back(Zertifikat::Lade(z.Ganz));
    }
  }
  // Steps over the optional revocation lists of the token; they are not evaluated here.
  sd.LiesWenn(asn1::Kontext(1, true));
  const auto signer = sd.Lies(asn1::Set);
  sd.ErwarteEnde();
  Asn1Leser sis = sd.Innen(signer);
  const auto si = sis.Lies(asn1::Sequence);
  if (!sis.Ende()) return "Das Zeitstempel-Token hat mehr als eine Signatur.";

  Asn1Leser s = sis.Innen(si);
  s.Lies(asn1::Integer);
  // The tag is inspected before reading so that the other way of naming a signer, by key
  // identifier, gets its own message instead of a decoding error.
  if (s.NaechsterTag() != asn1::Sequence)
    return "Das Zeitstempel-Token nennt sein Zertifikat nicht über Aussteller und Seriennummer.";
  const auto sid = s.Lies(asn1::Sequence);
  Asn1Leser is = s.Innen(sid);
  const auto aussteller = is.Lies(asn1::Sequence).Ganz;
  const auto serie = is.Lies(asn1::Integer).Inhalt;
  is.ErwarteEnde();
  // Points into zertifikate, so that vector must not grow or be reassigned while the pointer is in
  // use.
  const Zertifikat* stelle = nullptr;
  for (const auto& z : zertifikate) {
    // Names are compared as encoded bytes: the same name in another encoding does not match.
    if (Gleich(z.Aussteller(), aussteller) && Gleich(z.Seriennummer(), serie)) {
      stelle = &z;
      break;
    }
  }
  if (!stelle) return "Das Zertifikat der Zeitstempelstelle fehlt im Token.";

  const auto hash = HashName(LiesAlgorithmus(s));
  if (!hash) return "Das Zeitstempel-Token benutzt ein unbekanntes Hashverfahren.";
  const auto attribute = s.LiesWenn(asn1::Kontext(0, true));
  if (!attribute) return "Dem Zeitstempel-Token fehlen die signierten Attribute.";
  if (!IstRsaAlgorithmus(LiesAlgorithmus(s))) return "Das Zeitstempel-Token ist nicht mit RSA signiert.";
  std::vector<std::uint8_t> signatur;
  Oktette(s, s.Lies(), signatur);

  std::optional<std::string> art;
  std::optional<std::vector<std::uint8_t>> digest;
  {
    Asn1Leser a(attribute->Inhalt);
    while (!a.Ende()) {
      const auto attr = a.Lies(asn1::Sequence);
      Asn1Leser at = a.Innen(attr);
      const std::string typ = OidVon(at);
      const auto werte = at.Lies(asn1::Set);
      at.ErwarteEnde();
      Asn1Leser w = at.Innen(werte);
      // The first attribute of a type counts and repeats are ignored. A value with the wrong tag
      // still fills the slot, but as empty, so the comparison below fails and a later attribute
      // cannot replace it.
      if (typ == Inhaltsart && !art) {
        const auto wert = w.Lies();
        art = wert.Tag == asn1::Oid ? Asn1Oid(wert.Inhalt) : std::string();
      } else if (typ == Nachrichtenhash && !digest) {
        const auto wert = w.Lies();
        digest.emplace();
        if (wert.Tag == asn1::OctetString) digest->assign(wert.Inhalt.begin(), wert.Inhalt.end());
      }
    }
  }
  // An empty optional is unequal to any text, so this also refuses a token without the attribute.
  if (art != TstInfo) return "Die Inhaltsart des Zeitstempel-Tokens stimmt nicht.";
  // The signature covers the attributes and not the content, so this digest is what ties the
  // content to the signature.
  if (!digest || *digest != HashDaten(*hash, tst)) return "Der Nachrichtenhash des Zeitstempel-Tokens stimmt nicht.";

  std::vector<std::uint8_t> signiert(attribute->Ganz.begin(), attribute->Ganz.end());
  // The attributes are signed as a SET but stored under a context tag, so the first byte changes
  // from 0xA0 to 0x31 while length and content stay. Without the swap, genuine signatures would
  // not verify.
  signiert[0] = asn1::Set;
  const Schluessel* schluessel = stelle->OeffentlicherSchluessel();
  // PruefePkcs1 gets the finished hash, not the attribute bytes. A missing key or one of another
  // kind ends in the same message as a wrong signature.
  if (!schluessel || schluessel->Typ() != Schluessel::Art::Rsa ||
      !schluessel->PruefePkcs1(*hash, HashDaten(*hash, signiert), signatur))
    return "Die Signatur des Zeitstempel-Tokens ist falsch.";
  if (!FuerZeitstempel(*stelle)) return "Das Zertifikat der Zeitstempelstelle ist nicht für Zeitstempel bestimmt.";

  // The content is parsed after the signature has been verified, so the time below comes from
  // signed bytes.
  Asn1Leser t0(tst);
  const auto tstFolge = t0.Lies(asn1::Sequence);
  t0.ErwarteEnde();
  Asn1Leser t = t0.Innen(tstFolge);
  t.Lies(asn1::Integer);
  t.Lies(asn1::Oid);
  const auto imprint = t.Lies(asn1::Sequence);
  {
    Asn1Leser im = t.Innen(imprint);
    // This art is the imprint's own hash and hides the outer variable. It may differ from the
    // signer's: a SHA-256 imprint can sit in a token signed with SHA-512.
    const auto art = HashName(LiesAlgorithmus(im));
    const auto wert = im.Lies(asn1::OctetString).Inhalt;
    im.ErwarteEnde();
    if (!art || !Gleich(wert, HashDaten(*art, daten))) return "Der Zeitstempel gilt für andere Daten.";
  }
  t.Lies(asn1::Integer);
  // Fields after the time, such as accuracy or nonce, are left unread and do not affect the
  // result.
  const auto zeit = Asn1Zeit(t.Lies(asn1::GeneralizedTime));
  // Copied before the vector that stelle points into is moved into the result.
  const Zertifikat kopie = *stelle;
  ergebnis = Zeitstempeltoken{zeit, kopie, std::move(zertifikate)};
  return std::nullopt;
}

}  // namespace varnek::trust
