/*
 * Changes VARNEK_UI_HOST in the running process and checks that Aktuell reads it anew at each
 * call, with Linux as the fallback.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/hosts/Hostwahl.h"

namespace varnek::ui {
namespace {

TEST(Hostwahl, AktuellLiestDieUmgebung) {
  ::unsetenv("VARNEK_UI_HOST");
  EXPECT_EQ(Hostwahl::Aktuell(), HostArt::Linux);
  ::setenv("VARNEK_UI_HOST", "  HeadLess\t", 1);
  EXPECT_EQ(Hostwahl::Aktuell(), HostArt::Headless);
  ::setenv("VARNEK_UI_HOST", "windows", 1);
  EXPECT_EQ(Hostwahl::Aktuell(), HostArt::Linux);
  ::unsetenv("VARNEK_UI_HOST");
}

}  // namespace
}  // namespace varnek::ui
