#include "installer/system/Dateiwerk.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "basis/Datei.h"
#include "installer/testhilfe/Probeordner.h"
#include "installer/testhilfe/Verweis.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;

// A link to a file is copied as the file it names (the Windows build under Wine sees no
// such links as files, so this holds for POSIX systems).
TEST(Dateiwerk, KopiereOrdnerKopiertDateiverweiseAlsDatei) {
  Probeordner o;
  o.Schreibe("von/a.txt", "a");
  o.Schreibe("aussen/c.txt", "c");
  ASSERT_TRUE(test::LegeVerweisAn(o.pfad / "von" / "c.txt", o.pfad / "aussen" / "c.txt", false));
  Dateiwerk::KopiereOrdner(o.pfad / "von", o.pfad / "nach", {});
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(o.pfad / "nach" / "c.txt")));
  EXPECT_EQ(basis::LiesDatei(o.pfad / "nach" / "c.txt"), "c");
}

}  // namespace
}  // namespace varnek::fristwerk::installer
