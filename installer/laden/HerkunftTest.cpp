/*
 * Tests the version rules and the digest text parser on plain strings, then the refusals
 * PruefeAsync gives before it ever hashes the archive. The fixture puts a small archive in a
 * temporary folder, Paket places arbitrary bytes beside it as the signature, and Grund runs the
 * check with the built-in trust and returns the reason. No case here carries a valid signature, so
 * the archive's content plays no part.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "archiv/testhilfe/TestZip.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Zufall.h"
#include "installer/laden/Herkunft.h"

namespace varnek::fristwerk::installer {
namespace {

using basis::Version;

// Returns the optional itself, so the same helper serves as a minimum and as an expected result.
std::optional<Version> V(const char* text) { return Version::Lies(text); }

TEST(Herkunft, Fassungsregeln) {
  // The rows cover a missing minimum, missing and unparseable versions, and numeric order: 10.0 is
  // above 9.99, which a text comparison would get wrong. Omitted parts count as zero, so 2.4 meets
  // 2.4.0 but 2.5 falls short of 2.5.0.1.
  const struct {
    std::optional<std::string> fassung;
    std::optional<Version> minimum;
    bool genuegt;
  } faelle[] = {
      {std::nullopt, std::nullopt, true}, {"unbekannt", std::nullopt, true}, {std::nullopt, V("2.4"), false},
      {"unbekannt", V("2.4"), false},     {"2.4.42.0", V("2.4.42"), true},   {"2.4.42", V("2.4.42"), true},
      {"2.4", V("2.4.0"), true},          {"2.4.41.9", V("2.4.42"), false},  {"10.0", V("9.99"), true},
      {"2.5.0", V("2.5.0.0"), true},      {"2.5", V("2.5.0.1"), false},
  };
  for (const auto& f : faelle) EXPECT_EQ(Herkunft::Genuegt(f.fassung, f.minimum), f.genuegt) << f.fassung.value_or("-");

  // Missing and unparseable texts are skipped and do not spoil the result; with nothing left there
  // is no minimum.
  EXPECT_EQ(Herkunft::Mindestens({"2.4.42", std::nullopt}), V("2.4.42"));
  EXPECT_EQ(Herkunft::Mindestens({"2.4.42", "2.5"}), V("2.5"));
  EXPECT_EQ(Herkunft::Mindestens({"unbekannt"}), std::nullopt);
  EXPECT_EQ(Herkunft::Mindestens({}), std::nullopt);

  EXPECT_NO_THROW(Herkunft::PruefeFassung(std::nullopt, std::nullopt, "Das Paket"));
  // Checks the two fixed texts inside the handler and returns the variable one for comparison.
  auto veraltet = [](const std::optional<std::string>& fassung) {
    try {
      Herkunft::PruefeFassung(fassung, V("2.4.42"), "Das Programm");
    } catch (const Schrittfehler& e) {
      EXPECT_EQ(e.Was(), "Das Programm ist veraltet");
      EXPECT_EQ(e.Abhilfe(), "Bitte später noch einmal versuchen oder Fristwerk neu von der Produktseite laden.");
      return e.Warum();
    }
    // Reached only when nothing was thrown, so a missing refusal shows up as a text mismatch.
    return std::string("kein Fehler");
  };
  // The third part decides, 41 against 42; the trailing 9 cannot make up for it.
  EXPECT_EQ(veraltet("2.4.41.9"),
            "Die signierte Fassung (2.4.41.9) ist älter als 2.4.42. Es wird nicht entpackt und nicht ausgeführt.");
  EXPECT_EQ(veraltet(std::nullopt),
            "Die signierte Fassung (keine) ist älter als 2.4.42. Es wird nicht entpackt und nicht ausgeführt.");
}

TEST(Herkunft, Pruefsummentext) {
  // In the second row leading blank lines are skipped, and the first of two version lines wins,
  // trimmed to "3.0". In the fifth, "fassung: 2" fails on the colon, and "unbekannt" comes back as
  // it stands because parsing is left to Genuegt.
  const struct {
    std::string text;
    std::string hash;
    std::optional<std::string> fassung;
  } faelle[] = {
      {"abc  datei.zip\nfassung 2.4.42\n", "abc", "2.4.42"},
      {"  \r\nABC\r\nfassung   3.0 \r\nfassung 4.0\r\n", "ABC", "3.0"},
      {"abc\nFassung 2.4\n", "abc", std::nullopt},
      {"abc\n fassung\t\n", "abc", std::nullopt},
      {"abc\nfassung: 2\nfassung unbekannt", "abc", "unbekannt"},
      {"", "", std::nullopt},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    EXPECT_EQ(Herkunft::ErwarteterHash(f.text), f.hash);
    EXPECT_EQ(Herkunft::SignierteFassung(f.text), f.fassung);
  }
}

class HerkunftDateien : public ::testing::Test {
protected:
  void SetUp() override {
    // The random part keeps concurrent runs out of each other's folder.
    ordner_ = std::filesystem::temp_directory_path() / ("herkunft-" + basis::ZufallsKennung());
    std::filesystem::create_directories(ordner_);
    archiv_ = ordner_ / "fristwerk.zip";
    std::ofstream(archiv_, std::ios::binary) << "archiv";
  }
  void TearDown() override { std::filesystem::remove_all(ordner_); }

  // Replaces any earlier package. The temporary stream closes at the end of the statement, so the
  // bytes are written out before the check opens the file.
  void Paket(const std::vector<std::uint8_t>& bytes) {
    auto p = archiv_;
    p += ".paket";
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // The reason of the refusal, after checking the texts every refusal of its kind shares.
  std::string Grund() {
    basis::AbbruchQuelle quelle;
    try {
      // A null trust selects the maker's built-in one.
      Herkunft::PruefeAsync(basis::PfadText(archiv_), nullptr, "Das Paket", quelle.Token());
    } catch (const Schrittfehler& e) {
      EXPECT_EQ(e.Was(), "Das Paket ist nicht von Varnek signiert");
      EXPECT_EQ(e.Abhilfe(), "Bitte Fristwerk nur von der Produktseite laden und die Datei daneben entfernen.");
      return e.Warum();
    }
    return "kein Fehler";
  }

  std::filesystem::path ordner_, archiv_;
};

TEST_F(HerkunftDateien, SignaturFehltIstZuGrossOderGiltNicht) {
  const std::string danach = " Es wird nicht entpackt und nicht ausgeführt.";
  EXPECT_EQ(Grund(), "Zu fristwerk.zip fehlt die Signatur (fristwerk.zip.paket)." + danach);
  // One byte over MaxSignatur, so the size alone refuses it and the content is never examined.
  Paket(std::vector<std::uint8_t>(1'048'577, 'x'));
  EXPECT_EQ(Grund(), "Die Signatur zu fristwerk.zip ist ungültig (zu gross)." + danach);
  // Exactly 1 MiB is examined, and refused by the package check.
  Paket(std::vector<std::uint8_t>(1'048'576, 'x'));
  // The damaged file is named as the signature file, not as the package.
  EXPECT_EQ(Grund().rfind("Die Signatur zu fristwerk.zip gilt nicht (Die Signaturdatei fristwerk.zip.paket ist kein "
                          "gültiges ZIP: ZIP: ",
                          0),
            0u)
      << Grund();
  // The entry has the expected name, yet the refusal concerns the missing signature, because the
  // package check runs before the entry is looked at.
  Paket(archiv::test::TestZip{}.Dazu("fristwerk.zip.sha256", "abc").Bytes());
  EXPECT_EQ(Grund(), "Die Signatur zu fristwerk.zip gilt nicht (Das Paket ist nicht signiert.)." + danach);

  basis::AbbruchQuelle quelle;
  // An empty path is a caller's error and not a refusal, so it is tested outside Grund, which
  // catches only Schrittfehler.
  EXPECT_THROW(Herkunft::PruefeAsync("", nullptr, "Das Paket", quelle.Token()), basis::ArgumentFehler);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
