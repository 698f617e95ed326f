/*
 * Finds the addresses of revocation lists in a certificate and decides from one such list whether
 * a certificate is revoked. Pruefe splits the list into signed part, algorithm and signature, lets
 * SignaturStimmt check them against the issuer and then walks the signed part: issuer name, times,
 * revoked serials. The readers move forward with each Lies, so the calls must follow the order of
 * the encoding.
 */
#include "trust/Sperrliste.h"

#include <algorithm>

#include "basis/Fehler.h"
#include "basis/Texthilfen.h"
#include "trust/Asn1Leser.h"

namespace varnek::trust {
namespace {

// With nothing left to read the tag is empty, which equals neither time type and gives false.
bool IstZeit(std::optional<std::uint8_t> tag) { return tag == asn1::UtcTime || tag == asn1::GeneralizedTime; }

}  // namespace

std::vector<std::string> Sperrliste::Adressen(const Zertifikat& zertifikat) {
  std::vector<std::string> adressen;
  const ZertifikatErweiterung* erw = zertifikat.Erweiterung("2.5.29.31");
  if (!erw) return adressen;
  try {
    Asn1Leser aussen(erw->Wert);
    Asn1Leser punkte = aussen.Innen(aussen.Lies(asn1::Sequence));
    while (!punkte.Ende()) {
      const auto punkt = punkte.Lies(asn1::Sequence);
      Asn1Leser p = punkte.Innen(punkt);
      const auto name = p.LiesWenn(asn1::Kontext(0, true));
      // A distribution point may lack a name or give it in another form than a full name; it is
      // passed over and the next one is read.
      if (!name) continue;
      Asn1Leser n = p.Innen(*name);
      const auto voll = n.LiesWenn(asn1::Kontext(0, true));
      if (!voll) continue;
      Asn1Leser namen = n.Innen(*voll);
      while (!namen.Ende()) {
        const auto g = namen.Lies();
        // Tag 6 is the URI form of a general name; other forms are skipped.
        if (g.Tag != asn1::Kontext(6, false)) continue;
        const std::string uri(g.Inhalt.begin(), g.Inhalt.end());
        // The scheme is compared without regard to case, but the address is kept as written. On a
        // text shorter than the prefix substr returns what there is, and the comparison fails.
        if (basis::GleichOhneFallAscii(uri.substr(0, 7), "http://") ||
            basis::GleichOhneFallAscii(uri.substr(0, 8), "https://"))
          adressen.push_back(uri);
      }
    }
  } catch (const basis::DatenFehler&) {
    // A damaged extension ends the reading; what was found so far stands.
  }
  return adressen;
}

std::span<const std::uint8_t> Sperrliste::Kurz(std::span<const std::uint8_t> serie) {
  // Stopping one byte before the end keeps zero itself: 00 8F becomes 8F, and 00 00 becomes 00.
  std::size_t i = 0;
  while (i + 1 < serie.size() && serie[i] == 0) ++i;
  return serie.subspan(i);
}

bool Sperrliste::SignaturStimmt(std::string_view algorithmus, std::span<const std::uint8_t> signiert,
                                std::span<const std::uint8_t> signatur, const Zertifikat& aussteller) {
  static constexpr std::string_view erlaubt[] = {
      "1.2.840.113549.1.1.11", "1.2.840.113549.1.1.12", "1.2.840.113549.1.1.13",
      "1.2.840.10045.4.3.2",   "1.2.840.10045.4.3.3",   "1.2.840.10045.4.3.4",
  };
  if (std::find(std::begin(erlaubt), std::end(erlaubt), algorithmus) == std::end(erlaubt)) return false;
  return SignaturPasst(algorithmus, {}, signiert, signatur, aussteller);
}

Sperrstand Sperrliste::Pruefe(std::span<const std::uint8_t> daten, const Zertifikat& aussteller,
                              const Zertifikat& zertifikat, std::chrono::sys_seconds jetzt,
                              std::optional<std::chrono::sys_seconds>& naechste) {
  // Cleared before the first return, so no refusal leaves a caller's old value standing.
  naechste.reset();
  if (daten.empty() || daten.size() > MaxGroesse) return Sperrstand::Unbekannt;
  try {
    Asn1Leser aussen(daten);
    const auto liste = aussen.Lies(asn1::Sequence);
    // Bytes after the list are refused, though the signature does not cover them.
    aussen.ErwarteEnde();
    Asn1Leser l = aussen.Innen(liste);
    const auto tbs = l.Lies(asn1::Sequence);
    const auto alg = l.Lies(asn1::Sequence);
    const auto sig = l.Lies(asn1::BitString);
    l.ErwarteEnde();
    Asn1Leser a = l.Innen(alg);
    const std::string oid = Asn1Oid(a.Lies(asn1::Oid).Inhalt);
    // The signature covers the signed part with its tag and length, hence Ganz and not Inhalt. It
    // is checked before names, times and serials are used.
    if (!SignaturStimmt(oid, tbs.Ganz, Asn1Bits(sig), aussteller)) return Sperrstand::Unbekannt;

    Asn1Leser t = l.Innen(tbs);
    // The version is optional; the algorithm field after it is read only to move past it.
    t.LiesWenn(asn1::Integer);
    t.Lies(asn1::Sequence);
    // Names are compared byte for byte, so the same name in another encoding does not match.
    if (!std::ranges::equal(t.Lies(asn1::Sequence).Ganz, aussteller.Inhaber())) return Sperrstand::Unbekannt;
    const auto diese = Asn1Zeit(t.Lies());
    // Allows for clocks that differ: at 12:00 a list dated 12:10 passes, one dated 12:11 does not.
    if (diese > jetzt + std::chrono::minutes(10)) return Sperrstand::Unbekannt;
    std::optional<std::chrono::sys_seconds> folgende;
    if (IstZeit(t.NaechsterTag())) {
      folgende = Asn1Zeit(t.Lies());
      // A list whose nextUpdate equals the present second still counts.
      if (*folgende < jetzt) return Sperrstand::Unbekannt;
    }
    Sperrstand stand = Sperrstand::Gut;
    // The revoked serials are optional too. Without them the answer stays Gut.
    if (t.NaechsterTag() == asn1::Sequence) {
      const auto gesperrte = t.Lies(asn1::Sequence);
      Asn1Leser g = t.Innen(gesperrte);
      const auto gesucht = Kurz(zertifikat.Seriennummer());
      while (!g.Ende()) {
        Asn1Leser eintrag = g.Innen(g.Lies(asn1::Sequence));
        // Both serials are shortened first, as one side may carry a leading zero byte that the
        // other lacks.
        if (std::ranges::equal(Kurz(eintrag.Lies(asn1::Integer).Inhalt), gesucht)) {
          stand = Sperrstand::Gesperrt;
          break;
        }
      }
    }
    // Handed out only here, after the entries have been read, because a damaged entry can still
    // throw and turn the answer into Unbekannt.
    naechste = folgende;
    return stand;
  } catch (const basis::DatenFehler&) {
    return Sperrstand::Unbekannt;
  } catch (const basis::ArgumentFehler&) {
    return Sperrstand::Unbekannt;
  } catch (const basis::OperationFehler&) {
    return Sperrstand::Unbekannt;
  }
}

}  // namespace varnek::trust
