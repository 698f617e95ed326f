/*
 * Checks the folder listing, the path test and the open file against small trees made on disk,
 * with expectations that hold for both the POSIX and the Windows implementation. Each test builds
 * its own Probeordner, so none depends on what another left behind. Where the system refuses to
 * make links, the link test skips or narrows itself instead of failing.
 */
#include "text/library/Schriftdateien.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "text/library/testhilfe/Probeordner.h"

namespace varnek::text {
namespace {

using basis::test::ErwarteFehler;

using probe::Probeordner;

// Collects a whole listing by file name, because the order of the entries is up to the file
// system. The callback returns true so that the listing runs to its end.
std::map<std::string, Schriftdateien::Ordnereintrag> Alle(const std::filesystem::path& ordner) {
  std::map<std::string, Schriftdateien::Ordnereintrag> ergebnis;
  Schriftdateien::Liste(ordner, [&](const Schriftdateien::Ordnereintrag& e) {
    ergebnis[basis::PfadText(e.Pfad.filename())] = e;
    return true;
  });
  return ergebnis;
}

TEST(Schriftdateien, ListsOneLevelWithFullPathsAndKinds) {
  Probeordner o("liste");
  o.Schreibe("a.ttf", "x");
  o.Schreibe("unter/b.ttf", "x");
  const auto alle = Alle(o.Pfad());
  ASSERT_EQ(alle.size(), 2u);
  EXPECT_EQ(alle.at("a.ttf").Pfad, o.Pfad() / "a.ttf");
  EXPECT_FALSE(alle.at("a.ttf").Ordner);
  EXPECT_TRUE(alle.at("unter").Ordner);
  EXPECT_FALSE(alle.at("unter").Verweis);

  // The folder holds two entries, but the first call already returns false (1 < 1), so a listing
  // that ignored the result would count 2.
  int gesehen = 0;
  Schriftdateien::Liste(o.Pfad(), [&](const auto&) { return ++gesehen < 1; });
  EXPECT_EQ(gesehen, 1);
}

TEST(Schriftdateien, LinksAreToldApart) {
  Probeordner o("verweise");
  const auto datei = o.Schreibe("ziel/a.ttf", "x");
  std::error_code fehler;
  std::filesystem::create_directory_symlink(o.Pfad() / "ziel", o.Pfad() / "ordnerverweis", fehler);
  // Making links can need a privilege or a file system that has them; without a folder link
  // nothing here can be tested.
  if (fehler) GTEST_SKIP() << "no folder links here: " << fehler.message();
  // This call overwrites the error code. If only the file link fails, the folder link is still
  // checked and the block below is left out.
  std::filesystem::create_symlink(datei, o.Pfad() / "dateiverweis.ttf", fehler);
  const auto alle = Alle(o.Pfad());
  ASSERT_TRUE(alle.contains("ordnerverweis"));
  EXPECT_TRUE(alle.at("ordnerverweis").Ordner);
  EXPECT_TRUE(alle.at("ordnerverweis").Verweis);
  if (!fehler) {
    ASSERT_TRUE(alle.contains("dateiverweis.ttf"));
    EXPECT_FALSE(alle.at("dateiverweis.ttf").Ordner);
    EXPECT_EQ(Schriftdateien::Pruefe(o.Pfad() / "dateiverweis.ttf").Art, Schriftdateien::Dateiart::Datei);
  }
}

TEST(Schriftdateien, MissingFolderIsAFileProblem) {
  Probeordner o("fehlt");
  EXPECT_FALSE(Schriftdateien::OrdnerDa(o.Pfad() / "nicht"));
  // An existing path that is a plain file must not pass as a folder.
  EXPECT_FALSE(Schriftdateien::OrdnerDa(o.Schreibe("datei", "x")));
  EXPECT_TRUE(Schriftdateien::OrdnerDa(o.Pfad()));
  ASSERT_THAT(ErwarteFehler<basis::EinAusgabeFehler>(
                  [&] { Schriftdateien::Liste(o.Pfad() / "nicht", [](const auto&) { return true; }); }),
              testing::HasSubstr("lässt sich nicht öffnen"));
}

TEST(Schriftdateien, TestsAndReadsFiles) {
  Probeordner o("dateien");
  EXPECT_EQ(Schriftdateien::Pruefe(o.Pfad() / "nicht.ttf").Art, Schriftdateien::Dateiart::Fehlt);
  EXPECT_EQ(Schriftdateien::Pruefe(o.Pfad()).Art, Schriftdateien::Dateiart::Fehlt);
  // A missing folder further up the path counts as a missing file too, not as a failure.
  EXPECT_EQ(Schriftdateien::Pruefe(o.Pfad() / "nicht" / "da.ttf").Art, Schriftdateien::Dateiart::Fehlt);
  const auto leer = Schriftdateien::Pruefe(o.Schreibe("leer.ttf", ""));
  EXPECT_EQ(leer.Art, Schriftdateien::Dateiart::Datei);
  EXPECT_EQ(leer.Laenge, 0);

  const auto pfad = o.Schreibe("inhalt.ttf", "0123456789");
  EXPECT_EQ(Schriftdateien::Pruefe(pfad).Laenge, 10);
  Schriftdateien::OffeneDatei datei(pfad);
  EXPECT_TRUE(datei.Regulaer());
  EXPECT_EQ(datei.Laenge(), 10);
  std::uint8_t puffer[4] = {};
  // From offset 7 of 10 bytes only 3 are left, so the 4-byte buffer is filled in part and the
  // result tells how much of it is valid.
  ASSERT_EQ(datei.Lies(7, puffer), 3u);
  EXPECT_EQ(std::string(puffer, puffer + 3), "789");
  // An offset exactly at the length is the end of the file: 0 bytes and no exception.
  EXPECT_EQ(datei.Lies(10, puffer), 0u);
  // Others may read the file while it is open.
  Schriftdateien::OffeneDatei zweite(pfad);
  EXPECT_EQ(zweite.Lies(0, puffer), 4u);

  EXPECT_THROW(Schriftdateien::OffeneDatei(o.Pfad() / "nicht.ttf"), basis::EinAusgabeFehler);
}

}  // namespace
}  // namespace varnek::text
