/*
 * Covers what needs POSIX symbolic links or very long paths. A link at an entry's own name is
 * replaced by a real file, while a link among its parent folders makes the whole run fail; in both
 * cases the files outside the target must stay as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "archiv/testhilfe/TestZip.h"
#include "basis/Datei.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "installer/archiv/ZipEntpacker.h"
#include "installer/testhilfe/Probeordner.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;

TEST(ZipEntpacker, SchreibtNieDurchVerweise) {
  Probeordner o;
  o.Schreibe("draussen/datei.txt", "unberuehrt");
  fs::create_directories(o.pfad / "ziel");
  // Two kinds of link lead outside: a folder link used as a parent further down, and a file link
  // at the exact name of an entry.
  fs::create_directory_symlink(o.pfad / "draussen", o.pfad / "ziel/ordner");
  fs::create_symlink(o.pfad / "draussen/datei.txt", o.pfad / "ziel/verweis.txt");

  archiv::test::TestZip z;
  z.Dazu("verweis.txt", "echt");
  const auto b1 = z.Bytes();
  const std::string zip1 = o.Schreibe("1.zip", std::string(b1.begin(), b1.end()));
  ZipEntpacker::EntpackeAsync(basis::PfadAus(zip1), o.pfad / "ziel", {});
  // The link itself was removed and a new file created, so the old link target keeps its text.
  EXPECT_FALSE(fs::is_symlink(o.pfad / "ziel/verweis.txt"));
  EXPECT_EQ(basis::LiesDatei(o.pfad / "ziel/verweis.txt"), "echt");
  EXPECT_EQ(basis::LiesDatei(o.pfad / "draussen/datei.txt"), "unberuehrt");

  archiv::test::TestZip z2;
  // Here the link is a parent of the entry, so it is not replaced and the way check refuses the
  // entry.
  z2.Dazu("ordner/datei.txt", "boese");
  const auto b2 = z2.Bytes();
  const std::string zip2 = o.Schreibe("2.zip", std::string(b2.begin(), b2.end()));
  EXPECT_THROW(ZipEntpacker::EntpackeAsync(basis::PfadAus(zip2), o.pfad / "ziel", {}), basis::DatenFehler);
  EXPECT_EQ(basis::LiesDatei(o.pfad / "draussen/datei.txt"), "unberuehrt");
}

// Hundreds of levels (as deep as the standard library's folder creation goes): the way is
// checked once per folder, and a link far down is still found. A ZIP name of 32,000 levels is refused before any folder
// is made.
TEST(ZipEntpacker, TiefePfade) {
  Probeordner o;
  const std::string ziel = o.Unter("ziel");
  // Grows by "a/" up to a full path of 1200 bytes, the 6 standing for "f1.txt". A target of 50
  // bytes gives 571 levels.
  std::string tief;
  while (ziel.size() + 1 + tief.size() + 2 + 6 <= 1200) tief += "a/";
  archiv::test::TestZip z;
  // Both files share the whole chain of folders, so the second one follows a way already checked.
  z.Dazu(tief + "f1.txt", "eins").Dazu(tief + "f2.txt", "zwei");
  const auto b = z.Bytes();
  ZipEntpacker::EntpackeAsync(basis::PfadAus(o.Schreibe("tief.zip", std::string(b.begin(), b.end()))),
                              basis::PfadAus(ziel), {});
  EXPECT_EQ(basis::LiesDatei(basis::PfadAus(ziel + "/" + tief + "f2.txt")), "zwei");

  const std::string mitte = ziel + "/" + tief.substr(0, tief.size() / 2);
  fs::remove_all(basis::PfadAus(mitte));
  fs::create_directory_symlink(o.pfad / "draussen", basis::PfadAus(mitte.substr(0, mitte.size() - 1)));
  fs::create_directories(o.pfad / "draussen");
  EXPECT_THROW(ZipEntpacker::EntpackeAsync(o.pfad / "tief.zip", basis::PfadAus(ziel), {}), basis::DatenFehler);
  // An empty folder shows that neither a file nor a subfolder was made through the link.
  EXPECT_TRUE(fs::is_empty(o.pfad / "draussen"));

  std::string zuTief;
  for (int i = 0; i < 32'000; ++i) zuTief += "b/";
  // The name has 64,001 bytes, which still fits the 16-bit name length of a ZIP entry, so the
  // refusal comes from the path limit.
  archiv::test::TestZip z2;
  z2.Dazu(zuTief + "x", "x");
  const auto b2 = z2.Bytes();
  try {
    ZipEntpacker::EntpackeAsync(basis::PfadAus(o.Schreibe("zutief.zip", std::string(b2.begin(), b2.end()))),
                                basis::PfadAus(ziel), {});
    ADD_FAILURE() << "nicht abgelehnt";
  } catch (const basis::DatenFehler& f) {
    EXPECT_TRUE(std::string(f.what()).ends_with(" ist länger als 4095 Bytes.")) << f.what();
  }
  // The first level would be "b"; its absence shows that the length is checked before folders are
  // made.
  EXPECT_FALSE(fs::exists(basis::PfadAus(ziel + "/b")));
}

}  // namespace
}  // namespace varnek::fristwerk::installer
