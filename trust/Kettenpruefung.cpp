/*
 * Builds the path from an end certificate to a given root and turns its defects into a single
 * verdict. BaueKette lets Suche walk depth first from issuer to issuer by name, copies the best
 * path found and lists its status entries. Pruefe then takes the first entry that decides and,
 * when none refuses, asks the revocation function for each certificate and its issuer. The order
 * of the status entries is therefore part of the contract: it selects the failure text.
 */
#include "trust/Kettenpruefung.h"

#include <algorithm>
#include <cstdio>

#include "basis/Fehler.h"
#include "basis/Textform.h"
#include "trust/Asn1Leser.h"
#include "trust/Sperrlisten.h"

namespace varnek::trust {
namespace {

// A path of this many certificates is still tested for a root and may be kept, but is not
// extended.
constexpr std::size_t MaxLaenge = 16;
// Bounds the calls of Gehe, since certificates that share names can multiply the paths. When it
// runs out, the best path found so far is used.
constexpr int MaxSchritte = 2000;

bool Gleich(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) { return std::ranges::equal(a, b); }

bool SelbstAusgestellt(const Zertifikat& z) { return Gleich(z.Aussteller(), z.Inhaber()); }

bool Unterschrieben(const Zertifikat& z, const Zertifikat& aussteller) {
  return SignaturPasst(z.SignaturAlgorithmus(), z.SignaturParameter(), z.Signiert(), z.Signatur(), aussteller);
}

// Compares by value, so a copy of a root that arrives among the other certificates counts as that
// root.
bool Enthaelt(std::span<const Zertifikat> liste, const Zertifikat& z) {
  return std::find(liste.begin(), liste.end(), z) != liste.end();
}

bool Bekannt(std::string_view oid) {
  static constexpr std::string_view bekannt[] = {
      "2.5.29.15", "2.5.29.19", "2.5.29.37", "2.5.29.17", "2.5.29.14", "2.5.29.35", "2.5.29.31", "2.5.29.32",
  };
  return std::find(std::begin(bekannt), std::end(bekannt), oid) != std::end(bekannt);
}

// Holds pointers into the caller's certificates, which must outlive the search.
struct Suche {
  std::vector<const Zertifikat*> pool;  // trusted roots first
  std::span<const Zertifikat> wurzeln;
  std::vector<const Zertifikat*> pfad;
  std::vector<const Zertifikat*> besterVertraut;     // trusted end, all signatures good
  std::vector<const Zertifikat*> vertrautMitFehler;  // trusted end, some signature bad
  std::vector<const Zertifikat*> laengster;
  int schritte = 0;

  bool Fertig() const { return !besterVertraut.empty(); }

  // Needs a non-empty pfad and leaves it as it was, because each push is paired with a pop. The
  // first path to a root with good signatures ends the whole search.
  void Gehe() {
    if (++schritte > MaxSchritte || Fertig()) return;
    const Zertifikat& c = *pfad.back();
    if (Enthaelt(wurzeln, c)) {
      bool gut = true;
      // A path holding just a root has no pair to test and counts as good.
      for (std::size_t i = 0; i + 1 < pfad.size(); ++i) gut = gut && Unterschrieben(*pfad[i], *pfad[i + 1]);
      if (gut)
        besterVertraut = pfad;
      else if (vertrautMitFehler.empty())
        vertrautMitFehler = pfad;
      return;
    }
    // Only a strictly longer path replaces the kept one, so among equals the first found stays.
    if (pfad.size() > laengster.size()) laengster = pfad;
    if (pfad.size() >= MaxLaenge) return;
    // Issuers by name; those whose signature holds are tried first.
    std::vector<const Zertifikat*> kandidaten, schwach;
    for (const Zertifikat* p : pool) {
      if (!Gleich(p->Inhaber(), c.Aussteller())) continue;
      // Without this, two certificates that issued each other would alternate until the length
      // limit.
      if (std::find_if(pfad.begin(), pfad.end(), [&](const Zertifikat* q) { return *q == *p; }) != pfad.end()) continue;
      (Unterschrieben(c, *p) ? kandidaten : schwach).push_back(p);
    }
    // Issuers with a failing signature are still followed, so that a chain with a broken signature
    // is reported as such and not as one without a trusted end.
    kandidaten.insert(kandidaten.end(), schwach.begin(), schwach.end());
    for (const Zertifikat* p : kandidaten) {
      pfad.push_back(p);
      Gehe();
      pfad.pop_back();
      if (Fertig()) return;
    }
  }
};

// The calendar day in UTC, such as 2024-03-07; the time of day is cut off.
std::string Datum(std::chrono::sys_seconds zeit) {
  const std::chrono::year_month_day t{std::chrono::floor<std::chrono::days>(zeit)};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(t.year()), static_cast<unsigned>(t.month()),
                static_cast<unsigned>(t.day()));
  return text;
}

}  // namespace

std::string Text(Kettenstatus status) {
  switch (status) {
    case Kettenstatus::NotTimeValid: return "NotTimeValid";
    case Kettenstatus::Revoked: return "Revoked";
    case Kettenstatus::NotSignatureValid: return "NotSignatureValid";
    case Kettenstatus::NotValidForUsage: return "NotValidForUsage";
    case Kettenstatus::UntrustedRoot: return "UntrustedRoot";
    case Kettenstatus::RevocationStatusUnknown: return "RevocationStatusUnknown";
    case Kettenstatus::InvalidBasicConstraints: return "InvalidBasicConstraints";
    case Kettenstatus::HasNotSupportedCriticalExtension: return "HasNotSupportedCriticalExtension";
    case Kettenstatus::PartialChain: return "PartialChain";
    case Kettenstatus::OfflineRevocation: return "OfflineRevocation";
  }
  return "Unbekannt";
}

Kette BaueKette(const Zertifikat& zertifikat, std::span<const Zertifikat> weitere, std::span<const Zertifikat> wurzeln,
                std::chrono::sys_seconds zeit) {
  Suche suche;
  suche.wurzeln = wurzeln;
  for (const auto& w : wurzeln) suche.pool.push_back(&w);
  for (const auto& w : weitere)
    if (!Enthaelt(wurzeln, w)) suche.pool.push_back(&w);
  suche.pfad = {&zertifikat};
  suche.Gehe();
  // Never empty: the first call of Gehe stores the end certificate alone, either as a trusted path
  // or as the longest.
  const auto& pfad = !suche.besterVertraut.empty()      ? suche.besterVertraut
                     : !suche.vertrautMitFehler.empty() ? suche.vertrautMitFehler
                                                        : suche.laengster;
  Kette kette;
  for (const Zertifikat* z : pfad) kette.Elemente.push_back(*z);
  const std::size_t n = kette.Elemente.size();
  const auto& e = kette.Elemente;
  auto melde = [&](Kettenstatus s, std::size_t i) { kette.Status.push_back({s, i}); };

  const bool vertraut = Enthaelt(wurzeln, e.back());
  if (!vertraut) {
    // Equal names alone do not make a root; the certificate must also verify under its own key.
    const bool selbst = SelbstAusgestellt(e.back()) && Unterschrieben(e.back(), e.back());
    melde(selbst ? Kettenstatus::UntrustedRoot : Kettenstatus::PartialChain, n - 1);
  }
  std::size_t zwischen = 0;  // non-self-issued intermediates below the current issuer
  for (std::size_t i = 0; i < n; ++i) {
    const Zertifikat& z = e[i];
    for (const auto& erw : z.Erweiterungen())
      if (erw.Kritisch && !Bekannt(erw.Oid)) {
        melde(Kettenstatus::HasNotSupportedCriticalExtension, i);
        break;
      }
    if (i == 0) continue;
    // A negative path length means no limit. With end certificate, A, B and root, where B allows
    // 0, A passes with zwischen at 0, but B sees 1 > 0 and is refused.
    if (!z.IstCa() || (z.PfadLaenge() >= 0 && zwischen > static_cast<std::size_t>(z.PfadLaenge())))
      melde(Kettenstatus::InvalidBasicConstraints, i);
    // Without a key usage extension there is no restriction to apply.
    if (z.Schluesselverwendung() && !(*z.Schluesselverwendung() & Verwendung::Zertifikatssignatur))
      melde(Kettenstatus::NotValidForUsage, i);
    // Counted after the check, so that a certificate does not use up its own limit.
    if (!SelbstAusgestellt(z)) ++zwischen;
  }
  for (std::size_t k = n; k-- > 0;) {
    // The entry names the signed certificate, not its issuer. The last element has no issuer here
    // and is skipped.
    if (k + 1 < n && !Unterschrieben(e[k], e[k + 1])) melde(Kettenstatus::NotSignatureValid, k);
    // Both ends of the validity period still count as valid.
    if (zeit < e[k].GueltigAb() || zeit > e[k].GueltigBis()) melde(Kettenstatus::NotTimeValid, k);
  }
  return kette;
}

std::string Kettenergebnis::Text() const {
  return basis::Textform("Kettenergebnis").Feld("Fehler", Fehler).Feld("Unklar", Unklar).Ende();
}

// A certificate without the extension yields false, not unrestricted use. Malformed content also
// yields false, unless the wanted OID was read before the defect.
bool Kettenpruefung::HatVerwendung(const Zertifikat& zertifikat, std::string_view oid) {
  const ZertifikatErweiterung* eku = zertifikat.Erweiterung("2.5.29.37");
  if (!eku) return false;
  try {
    Asn1Leser aussen(eku->Wert);
    Asn1Leser liste = aussen.Innen(aussen.Lies(asn1::Sequence));
    while (!liste.Ende())
      if (Asn1Oid(liste.Lies(asn1::Oid).Inhalt) == oid) return true;
  } catch (const basis::DatenFehler&) {
  }
  return false;
}

Kettenergebnis Kettenpruefung::Pruefe(const Zertifikat& zertifikat, std::span<const Zertifikat> weitere,
                                      const Vertrauen& vertrauen, std::chrono::sys_seconds zeit, std::string_view was) {
  const std::string w(was);
  // Every failure carries Unklar as false, even if an undecided status was seen earlier.
  auto fehler = [](std::string text) { return Kettenergebnis{std::move(text), false}; };
  const Kette kette = BaueKette(zertifikat, weitere, vertrauen.Wurzeln(), zeit);
  bool unklar = false;
  for (const auto& s : kette.Status) {
    switch (s.Status) {
      case Kettenstatus::NotTimeValid: return fehler(w + ": ein Zertifikat war am " + Datum(zeit) + " nicht gültig.");
      case Kettenstatus::Revoked: return fehler(w + ": ein Zertifikat ist gesperrt.");
      case Kettenstatus::UntrustedRoot:
      case Kettenstatus::PartialChain: return fehler(w + " endet nicht bei einer vertrauten Wurzel.");
      case Kettenstatus::RevocationStatusUnknown:
      case Kettenstatus::OfflineRevocation: unklar = true; break;
      default: return fehler(w + " ist ungültig (" + Text(s.Status) + ").");
    }
  }
  if (kette.Elemente.empty() || !Enthaelt(vertrauen.Wurzeln(), kette.Elemente.back()))
    return fehler(w + " endet nicht bei einer vertrauten Wurzel.");
  const Sperrfunktion& sperre = vertrauen.Sperrpruefung();
  // The root is not asked about, as no issuer follows it; a chain of one asks nothing.
  for (std::size_t i = 0; i + 1 < kette.Elemente.size(); ++i) {
    const Zertifikat& z = kette.Elemente[i];
    const Zertifikat& a = kette.Elemente[i + 1];
    const Sperrstand stand = sperre(z, a);
    if (stand == Sperrstand::Gesperrt) return fehler(w + ": ein Zertifikat ist gesperrt.");
    // The loop goes on, because a revoked certificate further up must still win over an undecided
    // one.
    if (stand == Sperrstand::Unbekannt) unklar = true;
  }
  return {std::nullopt, unklar};
}

}  // namespace varnek::trust
