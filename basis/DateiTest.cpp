/*
 * Checks replacing, plain reading and bounded reading on real files. The tests write their files
 * with ErsetzeDatei and read them back, so both directions are exercised together.
 */
#include "basis/Datei.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Zufall.h"
#include "basis/testhilfe/ErwarteFehler.h"

namespace varnek::basis {
namespace {

namespace fs = std::filesystem;
using test::ErwarteFehler;

// Gives each test a folder of its own under a random name and removes it with its contents, so
// that tests do not see each other's files.
class DateiTest : public ::testing::Test {
protected:
  void SetUp() override {
    ordner_ = fs::temp_directory_path() / ("basis-" + ZufallsKennung());
    fs::create_directories(ordner_);
  }
  void TearDown() override { fs::remove_all(ordner_); }
  fs::path ordner_;
};

TEST_F(DateiTest, ErsetztGanzUndRaeumtAuf) {
  const fs::path datei = ordner_ / "einstellungen.env";
  ErsetzeDatei(datei, "A=1\r\n");
  EXPECT_EQ(LiesDatei(datei), "A=1\r\n");
  // The explicit length keeps the zero byte and the 'x' behind it; a plain C string would end
  // after "B=".
  ErsetzeDatei(datei, std::string("B=\0x", 4));
  EXPECT_EQ(LiesDatei(datei), std::string("B=\0x", 4));
  EXPECT_FALSE(fs::exists(NeuPfad(datei)));
  EXPECT_EQ(NeuPfad(datei).filename(), "einstellungen.env.neu");
}

TEST_F(DateiTest, FehlschlagLaesstAlteDatei) {
  const fs::path datei = ordner_ / "a.txt";
  ErsetzeDatei(datei, "alt");
  // A folder in the sibling's place makes the write fail before the rename.
  fs::create_directories(NeuPfad(datei) / "x");
  // The folder is not empty, so the clean-up cannot remove it either; its ignored error lets the
  // first failure through.
  EXPECT_THROW(ErsetzeDatei(datei, "neu"), Fehler);
  EXPECT_EQ(LiesDatei(datei), "alt");
}

TEST_F(DateiTest, FehlendeDatei) {
  EXPECT_THROW(LiesDatei(ordner_ / "fehlt"), EinAusgabeFehler);
  // The comma operator writes the empty file first and then yields its path.
  EXPECT_EQ(LiesDatei((ErsetzeDatei(ordner_ / "leer", ""), ordner_ / "leer")), "");
}

TEST_F(DateiTest, EinOrdnerIstKeineDatei) {
  fs::create_directories(ordner_ / "wahl.json");
  EXPECT_EQ(ErwarteFehler<EinAusgabeFehler>([&] { LiesDatei(ordner_ / "wahl.json"); }),
            "„" + PfadText(ordner_ / "wahl.json") + "“ ist ein Ordner, keine Datei.");
}

TEST_F(DateiTest, BegrenztesLesen) {
  // Longer than one read step, so that the limit falls inside a later step.
  const std::string inhalt(200'001, 'x');
  ErsetzeDatei(ordner_ / "a", inhalt);
  // A file exactly as long as the limit is still accepted.
  EXPECT_EQ(LiesDatei(ordner_ / "a", inhalt.size()), inhalt);
  // Here limit + 1 would wrap to 0 and nothing would be read.
  EXPECT_EQ(LiesDatei(ordner_ / "a", SIZE_MAX), inhalt);
  // The limit is 200000 and the file has 200001 bytes, the smallest excess there is.
  EXPECT_THAT(ErwarteFehler<DatenFehler>([&] { LiesDatei(ordner_ / "a", inhalt.size() - 1); }),
              testing::EndsWith("“ ist größer als 200000 Bytes."));
  ErsetzeDatei(ordner_ / "leer", "");
  // Even with limit 0 one byte is asked for, which is how an empty file differs from one that is
  // too long.
  EXPECT_EQ(LiesDatei(ordner_ / "leer", 0), "");
  EXPECT_THROW(LiesDatei(ordner_ / "fehlt", 10), EinAusgabeFehler);
  EXPECT_THAT(ErwarteFehler<EinAusgabeFehler>([&] { LiesDatei(ordner_, 10); }),
              testing::EndsWith("“ ist keine gewöhnliche Datei."));
}

}  // namespace
}  // namespace varnek::basis
