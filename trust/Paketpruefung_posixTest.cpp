// Whole packages signed on the test PKI, with real CRLs served to the revocation cache.
#include <gtest/gtest.h>

#include <sstream>

#include "basis/Fehler.h"
#include "basis/Texthilfen.h"
#include "trust/Paketpruefung.h"
#include "trust/Sperrlisten.h"
#include "trust/Zertifikatsbauer.h"
#include "trust/testhilfe/TestPaket.h"

namespace varnek::trust {
namespace {

using namespace test;
using namespace std::chrono;
using L = std::vector<TestInhalt>;

// Serves the test PKI's CRL files at their distribution points, or nothing at all.
SperrAbruf Abruf(bool erreichbar) {
  return [erreichbar](const std::string& adresse, const basis::Abbruch&) -> SperrAntwort {
    const std::string basis = "http://127.0.0.1:8419/";
    // An address outside the test PKI's prefix fails like a dead connection. The rest of the
    // address after the prefix is the name of the CRL file.
    if (!erreichbar || adresse.rfind(basis, 0) != 0) throw basis::EinAusgabeFehler("nicht erreichbar");
    const auto datei = PkiDatei(adresse.substr(basis.size()));
    // A missing file is an answer with status 404, unlike the exception above, which stands for no
    // answer at all.
    if (!std::filesystem::exists(datei)) return SperrAntwort{404, std::nullopt, {}};
    // Data and position are shared because the reader returned below outlives this call and may be
    // copied. All copies then go on from the same position.
    auto daten = std::make_shared<std::vector<std::uint8_t>>(LiesBytes(datei));
    auto pos = std::make_shared<std::size_t>(0);
    return SperrAntwort{200, daten->size(), [daten, pos](std::span<std::uint8_t> ziel) {
                          // Gives at most what fits into `ziel` and moves the position on. Once
                          // everything is read, `n` is 0, which marks the end.
                          const std::size_t n = std::min(ziel.size(), daten->size() - *pos);
                          std::copy_n(daten->begin() + static_cast<std::ptrdiff_t>(*pos), n, ziel.begin());
                          *pos += n;
                          return n;
                        }};
  };
}

// Builds a new revocation cache for each call, so a list fetched in one test cannot answer for
// another. The fixed time makes checks without a timestamp independent of the clock.
Vertrauen MitSperrlisten(bool erreichbar) {
  auto listen = std::make_shared<Sperrlisten>(Abruf(erreichbar));
  // The callback holds `listen` by value and so keeps the cache alive as long as the returned
  // object uses it.
  return Vertrauen({PkiZert("root")}, seconds(2), sys_days(2026y / 6 / 1),
                   [listen](const Zertifikat& z, const Zertifikat& a) { return listen->Pruefe(&z, &a, seconds(2)); });
}

Pruefergebnis Pruefe(const std::vector<std::uint8_t>& paket, const Vertrauen& vertrauen) {
  std::istringstream strom(std::string(paket.begin(), paket.end()));
  return Paketpruefung::Pruefe(&strom, &vertrauen);
}

// Already in path order, so the indexes into Eintraege below match the order here.
const std::vector<TestInhalt> Inhalt = {{"app/programm.exe", "MZ..."}, {"liesmich.txt", "Hallo"}};

TEST(PaketpruefungPki, GutePaketeMitUndOhneZeitstempel) {
  const auto vertrauen = MitSperrlisten(true);
  const auto ohne = Pruefe(TestPaket{Inhalt}.Bytes(), vertrauen);
  EXPECT_EQ(ohne.Stufe, Pruefstufe::Gueltig) << ohne.Text();
  EXPECT_EQ(ohne.Grund, std::nullopt);
  EXPECT_EQ(ohne.Herausgeber, "varnek");
  const auto code = PkiZert("code");
  // The fingerprint is that of the signing certificate, not of the root or an intermediate.
  EXPECT_EQ(ohne.Fingerabdruck, Zertifikatsbauer::Fingerabdruck(&code));
  // Without a token there is no signing time, although the chain was judged at the fixed time.
  EXPECT_EQ(ohne.Signiert, std::nullopt);
  ASSERT_EQ(ohne.Eintraege.size(), 2u);
  EXPECT_EQ(ohne.Eintraege[0].Pfad, "app/programm.exe");
  EXPECT_EQ(ohne.Eintraege[1], (Paketeintrag{"liesmich.txt", 5, basis::Hex(Hash(HashArt::Sha256, Bytes("Hallo")))}));
  EXPECT_TRUE(ohne.Vertrauenswuerdig());

  TestPaket mit{Inhalt};
  mit.stelle = "ts-rsa";
  // Rounded down and moved back two seconds, since a token in whole seconds may otherwise seem
  // older than the moment just before it was made.
  const auto vorher = floor<seconds>(system_clock::now()) - seconds(2);
  const auto gestempelt = Pruefe(mit.Bytes(), vertrauen);
  EXPECT_EQ(gestempelt.Stufe, Pruefstufe::Gueltig) << gestempelt.Text();
  ASSERT_TRUE(gestempelt.Signiert);
  EXPECT_GE(*gestempelt.Signiert, vorher);

  // Another organisation under the same trusted chain passes here; the installer refuses it.
  TestPaket anders{Inhalt};
  anders.herausgeber = "code-anders";
  EXPECT_EQ(Pruefe(anders.Bytes(), vertrauen).Herausgeber, "andere-firma-ag");
}

TEST(PaketpruefungPki, AbgelaufenesZertifikatMitZeitstempel) {
  const auto vertrauen = MitSperrlisten(true);
  TestPaket alt{Inhalt};
  alt.herausgeber = "code-alt";  // valid in 2022 only
  // Without a token the chain is judged at the fixed time from MitSperrlisten, long after this
  // certificate expired, and the reason quotes that day.
  EXPECT_EQ(Pruefe(alt.Bytes(), vertrauen).Grund,
            "Die Kette des Herausgebers: ein Zertifikat war am 2026-06-01 nicht gültig.");
  alt.stelle = "ts-rsa";
  // Lies within the certificate's validity, so the same package now passes. The trailing Z means
  // UTC, which gives the 12 hours expected below.
  alt.zeit = "20220601120000Z";
  const auto e = Pruefe(alt.Bytes(), vertrauen);
  EXPECT_EQ(e.Stufe, Pruefstufe::Gueltig) << e.Text();
  EXPECT_EQ(e.Signiert, sys_days(2022y / 6 / 1) + hours(12));
  // A timestamp outside the certificate's validity does not help.
  alt.zeit = "20230601120000Z";
  // The day in the reason is now that of the token, which shows that a token replaces the fixed
  // time even when this does not help.
  EXPECT_EQ(Pruefe(alt.Bytes(), vertrauen).Grund,
            "Die Kette des Herausgebers: ein Zertifikat war am 2023-06-01 nicht gültig.");
}

TEST(PaketpruefungPki, Sperren) {
  TestPaket gesperrt{Inhalt};
  gesperrt.herausgeber = "gesperrt";
  const auto e = Pruefe(gesperrt.Bytes(), MitSperrlisten(true));
  // Compares the whole result, so a revoked publisher must leave name, fingerprint and entries
  // unset as well.
  EXPECT_EQ(e, Pruefergebnis::Ungueltig("Die Kette des Herausgebers: ein Zertifikat ist gesperrt."));

  // The package is good and only the revocation source is silent. The level drops to
  // SperreNichtPruefbar, but the publisher and both entries are reported and the result stays
  // usable.
  const auto unklar = Pruefe(TestPaket{Inhalt}.Bytes(), MitSperrlisten(false));
  EXPECT_EQ(unklar.Stufe, Pruefstufe::SperreNichtPruefbar) << unklar.Text();
  EXPECT_EQ(unklar.Grund, "Die Sperre der Zertifikate liess sich nicht prüfen.");
  EXPECT_EQ(unklar.Herausgeber, "varnek");
  EXPECT_EQ(unklar.Eintraege.size(), 2u);
  EXPECT_TRUE(unklar.Vertrauenswuerdig());
}

TEST(PaketpruefungPki, Verweigerungen) {
  const auto vertrauen = MitSperrlisten(true);
  // Starts each case from a good package and lets the caller change it, so a refusal can be traced
  // to that change.
  auto mit = [](auto aendern) {
    TestPaket p{Inhalt};
    aendern(p);
    return p.Bytes();
  };
  // The list that belongs to `Inhalt`. With one newline added after signing it still means the
  // same as JSON, but its bytes no longer match the signature.
  const std::string liste = InhaltJson(Inhalt);
  const struct {
    const char* name;
    std::vector<std::uint8_t> paket;
    std::string grund;
  } faelle[] = {
      {"EC-Herausgeber", mit([](TestPaket& p) {
         // The key kind is refused before the signature value is tested, so the reason is the same
         // as for a wrong signature.
         p.herausgeber = "code-ec";
         p.kette = {"zwischen-ec"};
       }),
       "Die Signatur passt nicht zum Inhaltsverzeichnis."},
      {"Liste nach dem Signieren geändert", mit([&](TestPaket& p) { p.listeImArchiv = liste + "\n"; }),
       "Die Signatur passt nicht zum Inhaltsverzeichnis."},
      {"ohne Codesignatur", mit([](TestPaket& p) { p.herausgeber = "ts-rsa"; }),
       "Das Zertifikat ist nicht für Codesignatur bestimmt."},
      {"EC-Zeitstempel", mit([](TestPaket& p) { p.stelle = "ts"; }),
       "Zeitstempel: Das Zeitstempel-Token ist nicht mit RSA signiert."},
      {"fremde Zeitstempelstelle", mit([](TestPaket& p) { p.stelle = "ts-fremd"; }),
       "Die Kette der Zeitstempelstelle endet nicht bei einer vertrauten Wurzel."},
      {"Zwischenzertifikat fehlt", mit([](TestPaket& p) { p.kette = {}; }),
       "Die Kette des Herausgebers endet nicht bei einer vertrauten Wurzel."},
      {"zusätzlicher Eintrag vor fehlendem", mit([](TestPaket& p) {
         // The package has two faults: "zz.txt" is not listed and "c.txt" is missing. The extra
         // entry is named because archive entries are walked first.
         p.archiv = L{{"b.txt", "b"}, {"zz.txt", "z"}};
         p.inhalt = L{{"b.txt", "b"}, {"c.txt", "c"}};
       }),
       "„zz.txt“ steht nicht im Inhaltsverzeichnis."},
      {"Gross/klein", mit([](TestPaket& p) {
         // The spelling differs only in case, yet the entry counts as unknown and not as changed.
         p.archiv = L{{"A.txt", "a"}};
         p.inhalt = L{{"a.txt", "a"}};
       }),
       "„A.txt“ steht nicht im Inhaltsverzeichnis."},
      {"andere Bytes", mit([](TestPaket& p) {
         // Both contents are one byte long, so only the hash can tell them apart.
         p.archiv = L{{"a.txt", "b"}};
         p.inhalt = L{{"a.txt", "a"}};
       }),
       "„a.txt“ wurde verändert."},
      {"falsche Grösse", mit([](TestPaket& p) {
         // The hash is right and just the size is wrong (2 instead of 1), which shows that the
         // size is compared on its own.
         p.archiv = L{{"a.txt", "a"}};
         p.signierteListe = R"({"format":1,"eintraege":[{"pfad":"a.txt","groesse":2,"sha256":")" +
                            basis::Hex(Hash(HashArt::Sha256, Bytes("a"))) + "\"}]}";
       }),
       "„a.txt“ wurde verändert."},
      {"fehlt", mit([](TestPaket& p) {
         // Both "x.txt" and "b.txt" are missing. The reason names "x.txt", first in the list,
         // although "b.txt" comes first in sorted order.
         p.archiv = L{{"a.txt", "a"}};
         p.inhalt = L{{"x.txt", "x"}, {"a.txt", "a"}, {"b.txt", "b"}};
       }),
       "„x.txt“ fehlt im Paket."},
      {"doppelt gelistet", mit([](TestPaket& p) {
         // Both lines are identical and fit the archive, but a path listed twice is refused all
         // the same.
         p.archiv = L{{"a.txt", "a"}};
         p.inhalt = L{{"a.txt", "a"}, {"a.txt", "a"}};
       }),
       "Das Inhaltsverzeichnis nennt einen Pfad doppelt."},
      {"Pfad aus dem Paket", mit([](TestPaket& p) {
         // The path is refused by Lies while the entries are gathered, before any comparison with
         // the list. The reason is passed on unchanged.
         p.inhalt = L{{"../boese.txt", "x"}};
       }),
       "„../boese.txt“: Der Pfad führt aus dem Paket."},
      {"Liste unlesbar", mit([](TestPaket& p) { p.signierteListe = "{\"format\":1}"; }),
       "Dem Inhaltsverzeichnis fehlen die Einträge."},
  };
  for (const auto& f : faelle) {
    const auto e = Pruefe(f.paket, vertrauen);
    // Equality covers every field, so a refusal must not carry a publisher or entries along with
    // its reason.
    EXPECT_EQ(e, Pruefergebnis::Ungueltig(f.grund)) << f.name << ": " << e.Text();
  }
}

TEST(PaketpruefungPki, HerausgeberAusDemInhaber) {
  // With two separate organisations the last one counts. A part joined with "+" is passed over, so
  // "Erste" remains in the second case and nothing in the third. "&&&" is found but normalises to
  // nothing.
  const struct {
    const char* subjekt;
    std::optional<std::string> herausgeber;
  } faelle[] = {
      {"/O=Erste/O=Zweite GmbH/CN=x", "zweite-gmbh"},
      {"/O=Erste/O=Zwei+CN=y", "erste"},
      {"/O=Nur+CN=mehrteilig", std::nullopt},
      {"/CN=ohne Organisation", std::nullopt},
      {"/O=Müller & Söhne GmbH", "mueller-soehne-gmbh"},
      {"/O=&&&", std::nullopt},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.subjekt);
    const auto aus = NeueDatei("subjekt");
    // The single quotes keep "&" and blanks in the subject away from the shell, so no subject may
    // contain a single quote. The options make openssl read the subject as UTF-8 and treat "+" as
    // joining attributes into one part.
    Ausfuehren(
        "openssl req -x509 -new -key code.key -utf8 -multivalue-rdn -config /dev/null -addext "
        "basicConstraints=critical,CA:true -days 1 -subj '" +
        std::string(f.subjekt) + "' -outform DER -out '" + aus.string() + "'");
    // The certificate is self-signed and leads to no known root; that does not matter, because
    // Herausgeber reads only the subject.
    const auto z = Zertifikat::Lade(LiesBytes(aus));
    EXPECT_EQ(Paketpruefung::Herausgeber(&z), f.herausgeber);
  }
}

}  // namespace
}  // namespace varnek::trust
