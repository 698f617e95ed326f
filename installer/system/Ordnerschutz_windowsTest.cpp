/*
 * Checks the three rules twice: in the bytes DreiRegeln builds, and on a real folder after
 * Programmordner has run. Regeln turns a list into a map that compares without regard to order,
 * and EigeneSid supplies the user's key for the expected one.
 */
#include "installer/system/Ordnerschutz.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "basis/Pfad.h"
#include "basis/Windowsgriff.h"
#include "installer/system/Zugriffsliste.h"
#include "installer/testhilfe/Registerwerte_windows.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;
using test::S;

// The three rules of an access list, as account text → (mask, inheritance flags).
std::map<std::string, std::pair<DWORD, BYTE>> Regeln(PACL liste) {
  std::map<std::string, std::pair<DWORD, BYTE>> regeln;
  for (DWORD i = 0; liste && i < liste->AceCount; ++i) {
    ACCESS_ALLOWED_ACE* ace = nullptr;
    GetAce(liste, i, reinterpret_cast<void**>(&ace));
    if (ace->Header.AceType != ACCESS_ALLOWED_ACE_TYPE) {
      // An entry other than an allow rule gets a key of its own, so it shows up as a difference
      // from the expected map.
      regeln["typ " + std::to_string(ace->Header.AceType)] = {0, 0};
      continue;
    }
    LPWSTR text = nullptr;
    // The SID begins at SidStart and runs past the struct, hence its address.
    ConvertSidToStringSidW(&ace->SidStart, &text);
    // Two entries for one SID would fall together here, so the test also compares AceCount.
    regeln[S(text)] = {ace->Mask, ace->Header.AceFlags};
    LocalFree(text);
  }
  return regeln;
}

std::string EigeneSid() {
  basis::Griff token;
  OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Ziel());
  BYTE puffer[256];
  DWORD n = sizeof puffer;
  GetTokenInformation(token.Wert(), TokenUser, puffer, n, &n);
  token.Schliesse();
  LPWSTR text = nullptr;
  ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(puffer)->User.Sid, &text);
  std::string s = S(text);
  LocalFree(text);
  return s;
}

TEST(Ordnerschutz, DreiGeschuetzteRegeln) {
  // Exact flags matter: an inherited entry would also carry INHERITED_ACE and not match.
  const BYTE erben = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
  const std::map<std::string, std::pair<DWORD, BYTE>> erwartet{
      {EigeneSid(), {0x1F01FF, erben}}, {"S-1-5-18", {0x1F01FF, erben}}, {"S-1-5-32-544", {0x1F01FF, erben}}};
  auto liste = zugriffsliste::DreiRegeln();
  EXPECT_EQ(reinterpret_cast<PACL>(liste.data())->AceCount, 3);
  EXPECT_EQ(Regeln(reinterpret_cast<PACL>(liste.data())), erwartet);

  const fs::path ordner = fs::temp_directory_path() / "ordnerschutz-win" / "app";
  fs::remove_all(ordner.parent_path());
  Ordnerschutz::Programmordner(basis::PfadText(ordner));
  // The second run must replace the rules of the first, not add to them.
  Ordnerschutz::Programmordner(basis::PfadText(ordner));
  Ordnerschutz::Briefordner(basis::PfadText(ordner.parent_path() / "briefe"));
  EXPECT_TRUE(fs::is_directory(ordner.parent_path() / "briefe"));
  PACL gelesen = nullptr;
  PSECURITY_DESCRIPTOR sd = nullptr;
  ASSERT_EQ(GetNamedSecurityInfoW(ordner.wstring().c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                  &gelesen, nullptr, &sd),
            static_cast<DWORD>(ERROR_SUCCESS));
  // Wine keeps no access lists on files and shows one made from the Unix mode; a system
  // that keeps them must show exactly the three protected rules, not six.
  const auto regeln = Regeln(gelesen);
  // The Administrators entry tells a kept list from one made from the Unix mode.
  if (regeln.count("S-1-5-32-544")) {
    SECURITY_DESCRIPTOR_CONTROL steuerung = 0;
    DWORD fassung = 0;
    GetSecurityDescriptorControl(sd, &steuerung, &fassung);
    EXPECT_TRUE(steuerung & SE_DACL_PROTECTED);
    EXPECT_EQ(regeln, erwartet);
  }
  // gelesen points into sd, so one LocalFree releases both, after their last use.
  LocalFree(sd);
  fs::remove_all(ordner.parent_path());
}

}  // namespace
}  // namespace varnek::fristwerk::installer
