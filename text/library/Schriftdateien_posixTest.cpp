/*
 * Covers what only the POSIX side does: names with a leading dot are left out, pipes and devices
 * are told from regular files, and a link without a target is listed but counts as missing when
 * tested. The entries are made with mkfifo and symbolic links in a fresh folder for each test.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "text/library/Schriftdateien.h"
#include "text/library/testhilfe/Probeordner.h"

namespace varnek::text {
namespace {

TEST(SchriftdateienPosix, NamesWithALeadingDotAreHidden) {
  probe::Probeordner o("versteckt");
  o.Schreibe(".a.ttf", "x");
  // The dot hides a folder just as it hides a file.
  o.Schreibe(".unter/b.ttf", "x");
  o.Schreibe("c.ttf", "x");
  std::vector<std::string> namen;
  Schriftdateien::Liste(o.Pfad(), [&](const auto& e) {
    namen.push_back(e.Pfad.filename().string());
    return true;
  });
  EXPECT_EQ(namen, std::vector<std::string>{"c.ttf"});
}

TEST(SchriftdateienPosix, DevicesAndPipesAreNoRegularFiles) {
  probe::Probeordner o("geraete");
  EXPECT_EQ(Schriftdateien::Pruefe("/dev/null").Art, Schriftdateien::Dateiart::Geraet);
  const auto rohr = o.Pfad() / "rohr.ttf";
  ASSERT_EQ(mkfifo(rohr.c_str(), 0600), 0);
  EXPECT_EQ(Schriftdateien::Pruefe(rohr).Art, Schriftdateien::Dateiart::Geraet);
  // Opening a pipe must not wait for a writer.
  Schriftdateien::OffeneDatei datei(rohr);
  // The object opens even for a pipe, so callers must ask Regulaer before they rely on the length.
  EXPECT_FALSE(datei.Regulaer());
  EXPECT_EQ(datei.Laenge(), 0);
}

TEST(SchriftdateienPosix, ABrokenLinkIsAMissingFile) {
  probe::Probeordner o("kaputt");
  std::filesystem::create_symlink(o.Pfad() / "nichts.ttf", o.Pfad() / "verweis.ttf");
  int gesehen = 0;
  Schriftdateien::Liste(o.Pfad(), [&](const auto& e) {
    ++gesehen;
    EXPECT_FALSE(e.Ordner);
    EXPECT_TRUE(e.Verweis);
    return true;
  });
  EXPECT_EQ(gesehen, 1);
  // Pruefe follows the link, and the missing target gives ENOENT.
  EXPECT_EQ(Schriftdateien::Pruefe(o.Pfad() / "verweis.ttf").Art, Schriftdateien::Dateiart::Fehlt);
}

}  // namespace
}  // namespace varnek::text
