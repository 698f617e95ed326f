/*
 * Changes VARNEK_UI_HOST through the Win32 call, where a null value deletes the variable, and
 * checks that Aktuell follows; "linux" still gives the Windows host.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "ui/hosts/Hostwahl.h"

namespace varnek::ui {
namespace {

TEST(Hostwahl, AktuellLiestDieUmgebung) {
  ::SetEnvironmentVariableW(L"VARNEK_UI_HOST", nullptr);
  EXPECT_EQ(Hostwahl::Aktuell(), HostArt::Windows);
  ::SetEnvironmentVariableW(L"VARNEK_UI_HOST", L"  HeadLess\t");
  EXPECT_EQ(Hostwahl::Aktuell(), HostArt::Headless);
  ::SetEnvironmentVariableW(L"VARNEK_UI_HOST", L"linux");
  EXPECT_EQ(Hostwahl::Aktuell(), HostArt::Windows);
  ::SetEnvironmentVariableW(L"VARNEK_UI_HOST", nullptr);
}

}  // namespace
}  // namespace varnek::ui
