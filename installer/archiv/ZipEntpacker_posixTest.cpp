#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "basis/Datei.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "installer/testhilfe/Probeordner.h"
#include "installer/archiv/ZipEntpacker.h"
#include "archiv/TestZip.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;

TEST(ZipEntpacker, SchreibtNieDurchVerweise) {
  Probeordner o;
  o.Schreibe("draussen/datei.txt", "unberuehrt");
  fs::create_directories(o.pfad / "ziel");
  fs::create_directory_symlink(o.pfad / "draussen", o.pfad / "ziel/ordner");
  fs::create_symlink(o.pfad / "draussen/datei.txt", o.pfad / "ziel/verweis.txt");

  archiv::test::TestZip z;
  z.Dazu("verweis.txt", "echt");
  const auto b1 = z.Bytes();
  const std::string zip1 = o.Schreibe("1.zip", std::string(b1.begin(), b1.end()));
  ZipEntpacker::EntpackeAsync(basis::PfadAus(zip1), o.pfad / "ziel", {});
  EXPECT_FALSE(fs::is_symlink(o.pfad / "ziel/verweis.txt"));
  EXPECT_EQ(basis::LiesDatei(o.pfad / "ziel/verweis.txt"), "echt");
  EXPECT_EQ(basis::LiesDatei(o.pfad / "draussen/datei.txt"), "unberuehrt");

  archiv::test::TestZip z2;
  z2.Dazu("ordner/datei.txt", "boese");
  const auto b2 = z2.Bytes();
  const std::string zip2 = o.Schreibe("2.zip", std::string(b2.begin(), b2.end()));
  EXPECT_THROW(ZipEntpacker::EntpackeAsync(basis::PfadAus(zip2), o.pfad / "ziel", {}),
               basis::DatenFehler);
  EXPECT_EQ(basis::LiesDatei(o.pfad / "draussen/datei.txt"), "unberuehrt");
}

}  // namespace
}  // namespace varnek::fristwerk::installer
