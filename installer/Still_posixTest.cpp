#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include "installer/testhilfe/StillProbe.h"

namespace varnek::fristwerk::installer {
namespace {

TEST(Still, KennwortAusDerUmgebung) {
  Lauf l(Auftrag{.Art = Art::StillInstallieren});
  ::setenv("FWK_KENNWORT", "ein sehr langes Kennwort", 1);
  EXPECT_EQ(l.Start(), 0);
  ::unsetenv("FWK_KENNWORT");
  EXPECT_EQ(l.wahl->Kennwort, "ein sehr langes Kennwort");
}

// Opening a FIFO for reading would wait for a writer that never comes.
TEST(Still, WahlAusFifoWartetNicht) {
  Lauf l(Auftrag{.Art = Art::StillInstallieren});
  const std::string fifo = l.ordner.Unter("wahl.json");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  l.u.Auftrag.WahlDatei = fifo;
  EXPECT_EQ(l.Start(), 2);
  EXPECT_EQ(l.zeilen, std::vector<std::string>{"Die Wahl " + fifo + " lässt sich nicht lesen: Die Datei „" + fifo +
                                               "“ ist keine gewöhnliche Datei."});
}

}  // namespace
}  // namespace varnek::fristwerk::installer
