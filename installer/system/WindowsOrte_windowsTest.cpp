/*
 * Reads the real folders of the user who runs the test, so it checks their form and not fixed
 * paths.
 */
#include "installer/system/WindowsOrte.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "installer/testhilfe/Registerwerte_windows.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;
using test::W;

TEST(WindowsOrte, EigeneNenntDreiVolleOrdner) {
  const WindowsOrte o = WindowsOrte::Eigene();
  for (const std::string& p : {o.Autostart, o.Desktop, o.Startmenue}) EXPECT_TRUE(fs::path(W(p)).is_absolute()) << p;
  // Pins the exact text form: type name, braces, and fields parted by commas.
  EXPECT_EQ(o.Text(), "WindowsOrte { Autostart = " + o.Autostart + ", Desktop = " + o.Desktop +
                          ", Startmenue = " + o.Startmenue + " }");
}

}  // namespace
}  // namespace varnek::fristwerk::installer
