// The chain verdicts against `openssl verify` on the test PKI.
#include <gtest/gtest.h>

#include "trust/Kettenpruefung.h"

#include "basis/Fehler.h"
#include "trust/Sperrliste.h"
#include "trust/testhilfe/TestPki.h"

namespace varnek::trust {
namespace {

using namespace test;
using namespace std::chrono;

// Every case is judged at this fixed instant, midnight UTC, and not by the clock. The expected
// texts spell the same day as 2026-06-01, so changing the constant means changing those texts too.
const sys_seconds Pruefzeit = sys_days(2026y / 6 / 1);
constexpr const char* Was = "Die Kette des Herausgebers";

// Category of a verdict: "ok", "zeit", "wurzel", "gesperrt" or "ungueltig".
std::string Art(const std::optional<std::string>& fehler) {
  // A missing failure is the good verdict. The other categories are recognised by a fragment of
  // the message, so rewording a message in the checker also needs a change here.
  if (!fehler) return "ok";
  if (fehler->find("war am") != std::string::npos) return "zeit";
  if (fehler->find("vertrauten Wurzel") != std::string::npos) return "wurzel";
  if (fehler->find("gesperrt") != std::string::npos) return "gesperrt";
  if (fehler->find(" ist ungültig (") != std::string::npos) return "ungueltig";
  // This prefix occurs in no result of OpensslArt, so an unrecognised message makes the comparison
  // fail and shows its text.
  return "anders: " + *fehler;
}

// Runs the command line tool on the same certificates and reduces its answer to the words that Art
// uses. Each call overwrites the same two bundle files in the PKI directory, so calls must not run
// side by side.
std::string OpensslArt(const std::string& blatt, const std::vector<std::string>& weitere,
                       const std::vector<std::string>& wurzeln, sys_seconds zeit, bool sperren) {
  // Joins the PEM files into one, because each option of the command gets a single bundle file.
  // The stream is a temporary that closes at the end of its statement, so the content is on disk
  // before the command starts.
  auto sammle = [](const std::vector<std::string>& namen, const std::string& datei) {
    std::string inhalt;
    for (const auto& n : namen) {
      const auto b = LiesBytes(PkiDatei(n + ".pem"));
      inhalt.append(b.begin(), b.end());
    }
    std::ofstream(PkiDatei(datei), std::ios::binary) << inhalt;
    return PkiDatei(datei).string();
  };
  // The option -attime takes seconds since 1970, which is what the count of a sys_seconds is:
  // 2026-06-01 becomes 1780272000.
  std::string befehl = "openssl verify -attime " + std::to_string(zeit.time_since_epoch().count()) + " -CAfile '" +
                       sammle(wurzeln, "o-wurzeln.pem") + "'";
  if (!weitere.empty()) befehl += " -untrusted '" + sammle(weitere, "o-weitere.pem") + "'";
  if (sperren) befehl += " -crl_check_all -CRLfile '" + PkiDatei("sperrlisten.pem").string() + "'";
  // Error output is joined to standard output because the search for "error " below needs the
  // diagnostics in the captured text.
  befehl += " '" + PkiDatei(blatt + ".pem").string() + "' 2>&1";
  const auto [rc, aus] = Befehl(befehl);
  if (rc == 0) return "ok";
  const auto pos = aus.find("error ");
  if (pos == std::string::npos) return "unklar: " + aus;
  // Skips the six characters of "error ". For "error 20 at 0 depth" atoi starts at the 2 and stops
  // at the blank, giving 20.
  const int code = std::atoi(aus.c_str() + pos + 6);
  // Several codes fall into one category because the checker's messages are coarser than the
  // tool's codes. A code not listed keeps its number and the whole output, so the mismatch can be
  // read from the test log.
  switch (code) {
    case 9:
    case 10: return "zeit";
    case 2:
    case 18:
    case 19:
    case 20:
    case 21: return "wurzel";
    case 23: return "gesperrt";
    case 7:
    case 24:
    case 32:
    case 79: return "ungueltig";
    default: return "openssl " + std::to_string(code) + ": " + aus;
  }
}

// Revocation from the CRL files of the test PKI, as the distribution points would serve.
Sperrstand AusDateien(const Zertifikat& z, const Zertifikat& a) {
  // Tries both lists and takes the first that can decide about this pair of certificate and
  // issuer. The out parameter `naechste` is required by the call but not used here.
  for (const char* name : {"zwischen.crl", "root.crl"}) {
    std::optional<sys_seconds> naechste;
    const auto stand = Sperrliste::Pruefe(LiesBytes(PkiDatei(name)), a, z, Pruefzeit, naechste);
    // Good and revoked are both final answers; just an undecided one moves on to the next list.
    if (stand != Sperrstand::Unbekannt) return stand;
  }
  return Sperrstand::Unbekannt;
}

// Each row is checked twice: against the exact text the checker must give, and by category against
// what openssl says about the same files.
TEST(KettenpruefungPki, StimmtMitOpensslUeberein) {
  // A copy of the code certificate with one signature bit flipped.
  {
    auto der = LiesBytes(PkiDatei("code.der"));
    // The signature is the last field of a certificate, so the fifth byte from the end lies inside
    // it. Flipping a bit there leaves the signed content and the DER lengths intact, and the file
    // still parses and fails at the signature check alone.
    der[der.size() - 5] ^= 1;
    SchreibeBytes(PkiDatei("verdorben.der"), der);
    Befehl("openssl x509 -inform DER -in '" + PkiDatei("verdorben.der").string() + "' -out '" +
           PkiDatei("verdorben.pem").string() + "'");
  }
  // More intermediates than a single chain needs, so the rows using this list also test that the
  // builder picks the fitting issuer and is not disturbed by the others.
  const std::vector<std::string> alle = {"zwischen", "zwischen-ec", "kein-ca", "ohne-certsign"};
  const struct {
    const char* fall;
    std::string blatt;
    std::vector<std::string> weitere, wurzeln;
    std::string erwartet;  // exact text after `Was`, "" for no failure
    // Rows that end after the expected text keep these two defaults. The row "vor der
    // Zwischenstelle" replaces just the time, and the last two rows also switch on revocation.
    sys_seconds zeit = Pruefzeit;
    bool sperren = false;
  } faelle[] = {
      {"RSA über Zwischenstelle", "code", {"zwischen"}, {"root"}, ""},
      {"P-256 unter P-384", "code-ec", alle, {"root"}, ""},
      {"P-521 mit SHA-512", "code-p521", alle, {"root", "fremdroot"}, ""},
      {"Zeitstempelstelle", "ts", alle, {"root"}, ""},
      {"RSA-PSS mit SHA-384", "code-pss", alle, {"root"}, ""},
      {"direkt unter der Wurzel", "direkt", {}, {"root"}, ""},
      {"nur die Wurzel", "root", {}, {"root"}, ""},
      {"Zwischenstelle fehlt", "code", {"zwischen-ec"}, {"root"}, " endet nicht bei einer vertrauten Wurzel."},
      {"andere Wurzel", "code", alle, {"fremdroot"}, " endet nicht bei einer vertrauten Wurzel."},
      {"fremde Wurzel als Beilage", "fremd", {"fremdroot"}, {"root"}, " endet nicht bei einer vertrauten Wurzel."},
      {"abgelaufen", "abgelaufen", alle, {"root"}, ": ein Zertifikat war am 2026-06-01 nicht gültig."},
      {"noch nicht gültig", "zukunft", alle, {"root"}, ": ein Zertifikat war am 2026-06-01 nicht gültig."},
      {"vor der Zwischenstelle",
       "code",
       alle,
       {"root"},
       ": ein Zertifikat war am 2020-06-01 nicht gültig.",
       sys_days(2020y / 6 / 1)},
      {"Aussteller ohne CA", "unter-kein-ca", alle, {"root"}, " ist ungültig (InvalidBasicConstraints)."},
      {"Aussteller ohne Zertifikatssignatur",
       "unter-ohne-certsign",
       alle,
       {"root"},
       " ist ungültig (NotValidForUsage)."},
      {"Signatur verdorben", "verdorben", alle, {"root"}, " ist ungültig (NotSignatureValid)."},
      {"gesperrt", "gesperrt", alle, {"root"}, ": ein Zertifikat ist gesperrt.", Pruefzeit, true},
      {"nicht gesperrt", "code", alle, {"root"}, "", Pruefzeit, true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    std::vector<Zertifikat> weitere, wurzeln;
    for (const auto& n : f.weitere) weitere.push_back(PkiZert(n));
    for (const auto& n : f.wurzeln) wurzeln.push_back(PkiZert(n));
    // Without `sperren` each certificate is answered as good, which matches openssl running
    // without its CRL options. With it, both sides decide from revocation lists.
    const Vertrauen vertrauen(
        wurzeln, seconds(10), std::nullopt,
        f.sperren ? Sperrfunktion(AusDateien) : [](const Zertifikat&, const Zertifikat&) { return Sperrstand::Gut; });
    const auto ergebnis = Kettenpruefung::Pruefe(PkiZert(f.blatt), weitere, vertrauen, f.zeit, Was);
    // The expected text is the subject followed by the row's ending, for example "Die Kette des
    // Herausgebers" plus ": ein Zertifikat ist gesperrt.". An empty ending stands for no failure
    // at all and must not leave the bare subject.
    EXPECT_EQ(ergebnis.Fehler.value_or(""), f.erwartet.empty() ? "" : Was + f.erwartet);
    EXPECT_FALSE(ergebnis.Unklar);
    EXPECT_EQ(Art(ergebnis.Fehler), OpensslArt(f.blatt, f.weitere, f.wurzeln, f.zeit, f.sperren));
  }
}

TEST(KettenpruefungPki, KetteEndetBeiDerGegebenenWurzel) {
  // Same name and key as the root, other bytes: the chain ends at the anchor as given,
  // never at the look-alike offered among the extra certificates.
  const auto variante = PkiZert("root-variante"), root = PkiZert("root");
  // If both files held the same bytes, the check on the last element below could not tell the
  // anchor from the look-alike.
  ASSERT_NE(variante, root);
  const std::vector<Zertifikat> weitere = {PkiZert("zwischen"), root};
  const Kette kette = BaueKette(PkiZert("code"), weitere, std::vector{variante}, Pruefzeit);
  // This must stop the test on a mismatch, because back() on an empty chain is undefined. The
  // three elements are the leaf, the intermediate and the anchor.
  ASSERT_EQ(kette.Elemente.size(), 3u);
  EXPECT_EQ(kette.Elemente.back(), variante);
  EXPECT_TRUE(kette.Status.empty());
  // With only the look-alike's twin among the extras and another anchor, nothing is trusted.
  const Vertrauen fremd({PkiZert("fremdroot")}, seconds(10), std::nullopt,
                        [](const Zertifikat&, const Zertifikat&) { return Sperrstand::Gut; });
  // The real root is still among the extras, yet being supplied does not make it trusted: the
  // anchors alone decide.
  EXPECT_EQ(Kettenpruefung::Pruefe(PkiZert("code"), weitere, fremd, Pruefzeit, Was).Fehler,
            std::string(Was) + " endet nicht bei einer vertrauten Wurzel.");
}

// Records each revocation question as "certificate<issuer" and answers from a prepared list, which
// pins down the order of the questions and how the answers combine.
TEST(KettenpruefungPki, SperrfrageEntlangDerKette) {
  struct Frage {
    std::string zert, aussteller;
  };
  auto name = [](const Zertifikat& z) {
    for (const char* n : {"code", "zwischen", "root", "direkt"})
      if (PkiZert(n) == z) return std::string(n);
    // An unknown certificate shows up as "?" in the recorded question, so it fails the comparison
    // visibly.
    return std::string("?");
  };
  const auto code = PkiZert("code"), zwischen = PkiZert("zwischen"), root = PkiZert("root"), direkt = PkiZert("direkt");
  const struct {
    const char* fall;
    Zertifikat blatt;
    std::vector<Sperrstand> antworten;
    // Questions run from the leaf upwards, one per link. The root itself is never asked about, so
    // three elements give two questions and a lone root gives none.
    std::vector<std::string> erwartetFragen;
    std::optional<std::string> fehler;
    // True when no certificate is revoked but some answer stayed undecided. A later revocation
    // outweighs an earlier undecided answer and clears the warning, and a revoked leaf ends the
    // walk after one question.
    bool unklar;
  } faelle[] = {
      {"drei Glieder",
       code,
       {Sperrstand::Gut, Sperrstand::Gut},
       {"code<zwischen", "zwischen<root"},
       std::nullopt,
       false},
      {"zwei Glieder", direkt, {Sperrstand::Gut}, {"direkt<root"}, std::nullopt, false},
      {"nur Wurzel", root, {}, {}, std::nullopt, false},
      {"unklar bleibt Warnung",
       code,
       {Sperrstand::Unbekannt, Sperrstand::Gut},
       {"code<zwischen", "zwischen<root"},
       std::nullopt,
       true},
      {"gesperrt nach unklar",
       code,
       {Sperrstand::Unbekannt, Sperrstand::Gesperrt},
       {"code<zwischen", "zwischen<root"},
       std::string(Was) + ": ein Zertifikat ist gesperrt.",
       false},
      {"gesperrt am Blatt",
       code,
       {Sperrstand::Gesperrt},
       {"code<zwischen"},
       std::string(Was) + ": ein Zertifikat ist gesperrt.",
       false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    std::vector<std::string> fragen;
    const Vertrauen vertrauen({root}, seconds(10), std::nullopt, [&](const Zertifikat& z, const Zertifikat& a) {
      fragen.push_back(name(z) + "<" + name(a));
      // The first question has pushed one entry and so reads answer 0. One question more than
      // prepared makes at() throw instead of reading past the end.
      return f.antworten.at(fragen.size() - 1);
    });
    const auto ergebnis = Kettenpruefung::Pruefe(f.blatt, std::vector{zwischen}, vertrauen, Pruefzeit, Was);
    EXPECT_EQ(fragen, f.erwartetFragen);
    EXPECT_EQ(ergebnis, (Kettenergebnis{f.fehler, f.unklar}));
  }
}

TEST(KettenpruefungPki, SperrlistenHinterUnerreichbarerQuelleLassenDieSperreOffen) {
  // Every download fails: the revocation status stays undecided and the chain is good with
  // a warning. The addresses asked for are those of the certificates' distribution points.
  std::vector<std::string> gefragt;
  auto listen = std::make_shared<Sperrlisten>([&](const std::string& adresse, const basis::Abbruch&) -> SperrAntwort {
    gefragt.push_back(adresse);
    throw basis::EinAusgabeFehler("nicht erreichbar");
  });
  const Vertrauen vertrauen({PkiZert("root")}, listen);
  const auto ergebnis =
      Kettenpruefung::Pruefe(PkiZert("code"), std::vector{PkiZert("zwischen")}, vertrauen, Pruefzeit, Was);
  EXPECT_EQ(ergebnis, (Kettenergebnis{std::nullopt, true}));
  // Both certificates below the root contribute their addresses. A skipped address or a second
  // attempt after a failure would change the count.
  EXPECT_EQ(gefragt.size(),
            Sperrliste::Adressen(PkiZert("code")).size() + Sperrliste::Adressen(PkiZert("zwischen")).size());

  // A trust set without a revocation check cannot be made.
  EXPECT_THROW(Vertrauen({}, listen), basis::ArgumentFehler);
  // A null list source and an empty function both count as null arguments, while the empty root
  // set above is reported as an invalid one.
  EXPECT_THROW(Vertrauen({PkiZert("root")}, std::shared_ptr<Sperrlisten>()), basis::ArgumentNullFehler);
  EXPECT_THROW(Vertrauen({PkiZert("root")}, std::chrono::seconds(1), std::nullopt, Sperrfunktion()),
               basis::ArgumentNullFehler);
}

// Each certificate is asked for both usages, so a code certificate must also be refused for time
// stamping. One without the extension ("ohne-eku") has neither usage: absence does not mean that
// everything is allowed.
TEST(KettenpruefungPki, HatVerwendung) {
  const struct {
    const char* name;
    bool code, zeit;
  } faelle[] = {{"code", true, false},
                {"code-ec", true, false},
                {"ts", false, true},
                {"ohne-eku", false, false},
                {"zwischen", false, false}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const auto z = PkiZert(f.name);
    EXPECT_EQ(Kettenpruefung::HatVerwendung(z, Kettenpruefung::Codesignatur), f.code);
    EXPECT_EQ(Kettenpruefung::HatVerwendung(z, Kettenpruefung::Zeitstempelung), f.zeit);
  }
}

}  // namespace
}  // namespace varnek::trust
