/*
 * Runs the unpacker on small archives in a temporary folder and checks what lies on disk
 * afterwards: replaced and untouched files, refused names, a damaged archive and a cancelled run.
 */
#include "installer/archiv/ZipEntpacker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archiv/testhilfe/TestZip.h"
#include "basis/Datei.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "installer/testhilfe/Probeordner.h"

namespace varnek::fristwerk::installer {
namespace {

using basis::test::ErwarteFehler;

namespace fs = std::filesystem;

// Stores the archive as a.zip in the test folder and returns its path as text, ready for
// basis::PfadAus.
std::string Zip(const Probeordner& o, const archiv::test::TestZip& z) {
  const auto bytes = z.Bytes();
  return o.Schreibe("a.zip", std::string(bytes.begin(), bytes.end()));
}

TEST(ZipEntpacker, SchreibtDateienUndOrdnerUndErsetztVorhandene) {
  Probeordner o;
  o.Schreibe("ziel/alt.txt", "bleibt");
  o.Schreibe("ziel/sub/x.txt", "alt");
  archiv::test::TestZip z;
  z.Dazu("sub/", "").Dazu("sub/x.txt", "neu").Dazu("./y.txt", "y", false).Dazu("leer/", "");
  z.Dazu("/wurzel.txt", "w").Dazu("a\\b.txt", "ab");
  ZipEntpacker::EntpackeAsync(basis::PfadAus(Zip(o, z)), o.pfad / "ziel", {});
  EXPECT_EQ(basis::LiesDatei(o.pfad / "ziel/sub/x.txt"), "neu");
  EXPECT_EQ(basis::LiesDatei(o.pfad / "ziel/y.txt"), "y");
  EXPECT_EQ(basis::LiesDatei(o.pfad / "ziel/alt.txt"), "bleibt");
  EXPECT_EQ(basis::LiesDatei(o.pfad / "ziel/wurzel.txt"), "w");
  EXPECT_EQ(basis::LiesDatei(o.pfad / "ziel/a/b.txt"), "ab");
  EXPECT_TRUE(fs::is_directory(o.pfad / "ziel/leer"));
}

TEST(ZipEntpacker, EintragAusserhalbWirdAbgelehnt) {
  // The second name goes down one level and up two, so it ends beside the target just like the
  // first.
  for (const std::string name : {"../x.txt", "a/../../x.txt", "..\\x.txt"}) {
    SCOPED_TRACE(name);
    Probeordner o;
    archiv::test::TestZip z;
    // The harmless entry comes first, so the refusal happens in the middle of a run.
    z.Dazu("gut.txt", "g").Dazu(name, "boese");
    const std::string ziel = o.Unter("ziel");
    EXPECT_EQ(ErwarteFehler<basis::DatenFehler>(
                  [&] { ZipEntpacker::EntpackeAsync(basis::PfadAus(Zip(o, z)), basis::PfadAus(ziel), {}); }),
              "Der Eintrag " + name + " läge ausserhalb von " + ziel + ".");
    // This is where each of the three names would land if it were followed.
    EXPECT_FALSE(fs::exists(o.pfad / "x.txt"));
  }
}

TEST(ZipEntpacker, BeschaedigtesArchivUndAbbruch) {
  Probeordner o;
  // The text begins with the signature of a ZIP local file header, but nothing usable follows.
  const std::string kaputt = o.Schreibe("k.zip", "PK\x03\x04 kein Archiv");
  EXPECT_THROW(ZipEntpacker::EntpackeAsync(basis::PfadAus(kaputt), o.pfad / "z1", {}), basis::DatenFehler);

  archiv::test::TestZip z;
  z.Dazu("a.txt", "a");
  basis::AbbruchQuelle quelle;
  // Cancelled before the call, so the check at the top of the entry loop throws before a.txt is
  // created. The target folder may already exist by then, hence only the file is tested.
  quelle.Abbrechen();
  EXPECT_THROW(ZipEntpacker::EntpackeAsync(basis::PfadAus(Zip(o, z)), o.pfad / "z2", quelle.Token()),
               basis::AbbruchFehler);
  EXPECT_FALSE(fs::exists(o.pfad / "z2/a.txt"));
}

}  // namespace
}  // namespace varnek::fristwerk::installer
