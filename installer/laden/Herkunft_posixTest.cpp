// The provenance check on ".paket" files signed by the test PKI.
#include <gtest/gtest.h>

#include <cstdlib>

#include "basis/Pfad.h"
#include "basis/Texthilfen.h"
#include "installer/laden/Herkunft.h"
#include "installer/laden/Sperrabruf.h"
#include "trust/Vertrauen.h"
#include "trust/testhilfe/TestPaket.h"

namespace varnek::fristwerk::installer {
namespace {

using namespace trust::test;

// The trust folder's PKI scripts, whatever test-data folder this binary was given.
void PkiBereit() {
  // The static initialiser runs once per process, so later tests do not touch the environment
  // again. The variable points to the trust test data only for the ZsPki call and then gets its
  // old state back.
  static const bool bereit = [] {
    const char* alt = std::getenv("VARNEK_TESTDATEN");
    // Copied before setenv, which may invalidate the pointer getenv returned. After that `alt`
    // serves only as a flag.
    const std::string vorher = alt ? alt : "";
    const std::string trust = VARNEK_TRUST_TESTDATEN;
    ::setenv("VARNEK_TESTDATEN", trust.c_str(), 1);
    ZsPki();
    // An unset variable and an empty one both leave `vorher` empty; the pointer tells them apart,
    // so an unset variable is unset again.
    if (alt)
      ::setenv("VARNEK_TESTDATEN", vorher.c_str(), 1);
    else
      ::unsetenv("VARNEK_TESTDATEN");
    return true;
  }();
  (void)bereit;
}

// Gives each test its own folder with a small archive; Signiere puts a package beside it, and
// Pruefe and Fehler run the check against the test root certificate.
class HerkunftPki : public ::testing::Test {
protected:
  void SetUp() override {
    // Has to come first, because the ZsPki call on the next line already runs with the restored
    // environment.
    PkiBereit();
    ordner_ = ZsPki() / ("herkunft-" + std::to_string(++zaehler_));
    std::filesystem::create_directories(ordner_);
    archiv_ = ordner_ / "programm.zip";
    std::ofstream(archiv_, std::ios::binary) << "der Inhalt des Archivs";
  }

  std::string Digest() const {
    // Hashes the same literal that SetUp writes to the archive; the two must be changed together
    // or every valid case fails as damaged.
    return basis::Hex(trust::Hash(trust::HashArt::Sha256, Bytes("der Inhalt des Archivs")));
  }

  // Overwrites the previous package, so one test can sign the same archive several times. The
  // default "code" is the publisher that PruefeAsync accepts as "varnek".
  void Signiere(std::vector<TestInhalt> inhalt, const std::string& herausgeber = "code") {
    TestPaket p(std::move(inhalt));
    p.herausgeber = herausgeber;
    const auto bytes = p.Bytes();
    auto ziel = archiv_;
    ziel += ".paket";
    SchreibeBytes(ziel, bytes);
  }

  std::optional<std::string> Pruefe() {
    // The callback answers for the revocation lists, so these tests depend on no list being
    // reachable.
    const trust::Vertrauen vertrauen({PkiZert("root")}, std::chrono::seconds(1), std::nullopt,
                                     [](const trust::Zertifikat&, const trust::Zertifikat&) {
                                       return trust::Sperrstand::Unbekannt;  // a warning passes
                                     });
    basis::AbbruchQuelle quelle;
    return Herkunft::PruefeAsync(basis::PfadText(archiv_), &vertrauen, "Das Programm", quelle.Token());
  }

  // Was and Warum of the refusal.
  std::pair<std::string, std::string> Fehler() {
    try {
      Pruefe();
    } catch (const Schrittfehler& e) {
      return {e.Was(), e.Warum()};
    }
    // No refusal gives this pair, which differs from every expected one and so fails the
    // comparison.
    return {"kein Fehler", ""};
  }

  // Shared by all tests of the process and raised before use, so folder names start at herkunft-1
  // and do not repeat within a run.
  static inline int zaehler_ = 0;
  std::filesystem::path ordner_, archiv_;
};

TEST_F(HerkunftPki, GueltigeSignaturNenntDieFassung) {
  // The hash token ends at the first blank, so the file name after it is ignored.
  Signiere({{"programm.zip.sha256", Digest() + "  programm.zip\nfassung 2.4.42.0\n"}});
  EXPECT_EQ(Pruefe(), "2.4.42.0");
  std::string gross = Digest();
  // toupper needs a value in the range of unsigned char; a negative char would be undefined
  // behaviour.
  for (char& c : gross) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The upper-case hash still matches, but "Fassung" with a capital is not the keyword, so the
  // check passes without naming a version.
  Signiere({{"programm.zip.sha256", gross + "\r\nFassung 2.5\r\n"}});
  EXPECT_EQ(Pruefe(), std::nullopt);
}

TEST_F(HerkunftPki, Verweigerungen) {
  const std::string danach = " Es wird nicht entpackt und nicht ausgeführt.";
  const std::string unsigniert = "Das Programm ist nicht von Varnek signiert";
  const std::string beschaedigt = "Das Programm ist beschädigt";
  const std::string summe = "Die Prüfsumme stimmt nicht mit der von Varnek signierten überein.";
  const std::string gehoert = "Die Signatur gehört nicht zu programm.zip." + danach;
  // Each row breaks one condition and leaves the earlier ones intact, so the expected text shows
  // which step refused. The other company's package has the right entry and hash and fails on the
  // publisher alone. A file name before the hash becomes the token itself, and a blank text yields
  // an empty token; both count as damage, since the signature itself holds.
  const struct {
    const char* name;
    std::vector<TestInhalt> inhalt;
    std::string herausgeber;
    std::pair<std::string, std::string> fehler;
  } faelle[] = {
      {"andere Firma",
       {{"programm.zip.sha256", Digest()}},
       "code-anders",
       {unsigniert, "programm.zip ist nicht von Varnek signiert." + danach}},
      {"andere Datei", {{"anderes.zip.sha256", Digest()}}, "code", {unsigniert, gehoert}},
      {"zwei Einträge", {{"programm.zip.sha256", Digest()}, {"x", "y"}}, "code", {unsigniert, gehoert}},
      {"Name vor dem Hash", {{"programm.zip.sha256", "programm.zip " + Digest()}}, "code", {beschaedigt, summe}},
      {"fremder Hash", {{"programm.zip.sha256", std::string(64, 'a')}}, "code", {beschaedigt, summe}},
      {"leer", {{"programm.zip.sha256", " \n"}}, "code", {beschaedigt, summe}},
      {"Bytemarke", {{"programm.zip.sha256", "\xEF\xBB\xBF" + Digest()}}, "code", {beschaedigt, summe}},
      {"abgelaufen",
       {{"programm.zip.sha256", Digest()}},
       "code-alt",
       {unsigniert, "Die Signatur zu programm.zip gilt nicht (Die Kette des Herausgebers: ein Zertifikat war am " +
                        trust::test::Heute() + " nicht gültig.)." + danach}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // Signs anew for each row; the archive stays the same throughout.
    Signiere(f.inhalt, f.herausgeber);
    EXPECT_EQ(Fehler(), f.fehler);
  }
}

TEST_F(HerkunftPki, KaputteSperradresseBeendetDiePruefung) {
  // With the installer's revocation lists: the malformed address is no unreachable list (which
  // would let the package pass with a warning) but ends the package check.
  Signiere({{"programm.zip.sha256", Digest()}}, "kaputte-sperre");
  // Uses the revocation lists from Sperrlisten in place of the fixed callback in Pruefe.
  const trust::Vertrauen vertrauen({PkiZert("root")}, Sperrlisten(), std::chrono::seconds(1));
  std::string grund = "kein Fehler";
  try {
    Herkunft::PruefeAsync(basis::PfadText(archiv_), &vertrauen, "Das Programm", {});
  } catch (const Schrittfehler& e) {
    grund = e.Warum();
  }
  EXPECT_EQ(grund,
            "Die Signatur zu programm.zip gilt nicht (Das Paket lässt sich nicht prüfen (DatenFehler).). Es "
            "wird nicht entpackt und nicht ausgeführt.");
  // The same publisher's package from a well-formed certificate passes with the lists unreachable.
  Signiere({{"programm.zip.sha256", Digest()}}, "code");
  // The counter-check with the same trust object: it shows that the refusal above comes from the
  // certificate's address and not from this setup.
  EXPECT_NO_THROW(Herkunft::PruefeAsync(basis::PfadText(archiv_), &vertrauen, "Das Programm", {}));
}

}  // namespace
}  // namespace varnek::fristwerk::installer
