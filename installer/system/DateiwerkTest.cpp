/*
 * Checks Dateiwerk on real files in a Probeordner per test: links to folders are neither followed
 * nor deleted through, and an error message carries the path. Tests that need a link skip
 * themselves where none can be made.
 */
#include "installer/system/Dateiwerk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "installer/testhilfe/Probeordner.h"
#include "installer/testhilfe/Verweis.h"

namespace varnek::fristwerk::installer {
namespace {

using basis::test::ErwarteFehler;

namespace fs = std::filesystem;

std::string Inhalt(const fs::path& datei) {
  // A missing file reads as empty text, so a comparison with expected content fails instead of
  // throwing.
  std::ifstream ein(datei, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), {}};
}

// A folder link that points back up would make a copy that follows it run without end.
TEST(Dateiwerk, KopiereOrdnerFolgtKeinemOrdnerverweis) {
  Probeordner o;
  const fs::path von = o.pfad / "von";
  o.Schreibe("von/a.txt", "a");
  o.Schreibe("von/unter/b.txt", "b");
  if (!test::LegeVerweisAn(von / "unter" / "schleife", von, true)) GTEST_SKIP() << "keine Verweise";

  const fs::path nach = o.pfad / "nach";
  Dateiwerk::KopiereOrdner(von, nach, {});
  EXPECT_EQ(Inhalt(nach / "a.txt"), "a");
  EXPECT_EQ(Inhalt(nach / "unter" / "b.txt"), "b");
  // Da does not follow links, so this also rules out a copied link.
  EXPECT_FALSE(Dateiwerk::Da(nach / "unter" / "schleife"));
}

TEST(Dateiwerk, LoescheEntferntDenVerweisNichtSeinZiel) {
  Probeordner o;
  o.Schreibe("ziel/bleibt.txt", "x");
  if (!test::LegeVerweisAn(o.pfad / "verweis", o.pfad / "ziel", true)) GTEST_SKIP() << "keine Verweise";
  Dateiwerk::Loesche(o.pfad / "verweis");
  EXPECT_FALSE(Dateiwerk::Da(o.pfad / "verweis"));
  EXPECT_EQ(Inhalt(o.pfad / "ziel" / "bleibt.txt"), "x");
  // A missing path is nothing to delete, not an error.
  EXPECT_NO_THROW(Dateiwerk::Loesche(o.pfad / "fehlt"));
}

TEST(Dateiwerk, FehlerNennenDenPfad) {
  Probeordner o;
  const std::string datei = o.Schreibe("datei", "x");
  // A regular file stands where a parent folder is needed, so creating "unter" must fail.
  EXPECT_THAT(ErwarteFehler<basis::EinAusgabeFehler>([&] { Dateiwerk::Ordner(fs::path(o.pfad / "datei" / "unter")); }),
              testing::HasSubstr(basis::PfadText(o.pfad / "datei" / "unter")));
}

}  // namespace
}  // namespace varnek::fristwerk::installer
