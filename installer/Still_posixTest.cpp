#include <gtest/gtest.h>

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

}  // namespace
}  // namespace varnek::fristwerk::installer
