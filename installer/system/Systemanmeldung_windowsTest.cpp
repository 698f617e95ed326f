/*
 * Writes real keys below Software\VarnekTest in the user's registry, reads them back and removes
 * them again.
 */
#include "installer/system/Systemanmeldung.h"

#include <windows.h>
#include <gtest/gtest.h>

#include "basis/Fehler.h"
#include "installer/testhilfe/Registerwerte_windows.h"

namespace varnek::fristwerk::installer {
namespace {

using test::RegText;
using test::RegZahl;

TEST(Systemanmeldung, OhneFassungBleibtDieAlteUndModifyPathGeht) {
  const std::string wurzel = "Software\\VarnekTest\\Uninstall";
  Deinstallationseintrag e{"Probe", "Probe",           "C:\\p.exe", "1.0", "\"C:\\p.exe\" --entfernen",
                           "C:\\p", "C:\\aendern.exe", "Varnek"};
  Systemanmeldung::DeinstallationWindows(&e, wurzel);
  EXPECT_EQ(RegText(wurzel + "\\Probe", L"ModifyPath"), "C:\\aendern.exe");
  EXPECT_EQ(RegZahl(wurzel + "\\Probe", L"NoModify"), 0u);
  // The second write goes to the same key: the old version must survive, while ModifyPath must
  // vanish and NoModify turn from 0 to 1.
  e.Fassung.reset();
  e.Aendern.reset();
  Systemanmeldung::DeinstallationWindows(&e, wurzel);
  EXPECT_EQ(RegText(wurzel + "\\Probe", L"DisplayVersion"), "1.0");
  EXPECT_EQ(RegText(wurzel + "\\Probe", L"ModifyPath"), std::nullopt);
  EXPECT_EQ(RegZahl(wurzel + "\\Probe", L"NoModify"), 1u);
  // Registry key names ignore case, so "probe" is the same key as "Probe" above. The first removal
  // below thus takes the scheme along, and the second one meets a missing key, which must not
  // throw.
  Systemanmeldung::SchemaWindows("C:\\p.exe", wurzel, "probe", "Probe", "befehl", "symbol");
  EXPECT_EQ(RegText(wurzel + "\\probe\\DefaultIcon", nullptr), "symbol");
  EXPECT_EQ(RegText(wurzel + "\\probe\\shell\\open\\command", nullptr), "befehl");
  Systemanmeldung::DeinstallationWindowsEntfernen("Probe", wurzel);
  Systemanmeldung::SchemaWindowsEntfernen(wurzel, "probe");
  EXPECT_EQ(RegText(wurzel + "\\Probe", L"DisplayName"), std::nullopt);
  EXPECT_EQ(RegText(wurzel + "\\probe", nullptr), std::nullopt);
  EXPECT_THROW(Systemanmeldung::DeinstallationWindows(nullptr, wurzel), basis::ArgumentNullFehler);
  // Failed EXPECT checks do not end the test, so this cleanup still runs after them.
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VarnekTest");
}

}  // namespace
}  // namespace varnek::fristwerk::installer
