/*
 * Checks the one-rule access list twice: as NurIch builds it in memory, and as Windows reports it
 * for a file written by SchreibeNurFuerMich. Both go through PruefeEineRegelFuerMich, which
 * compares the rule's SID with the one MeineSid reads from the process token.
 */
#include <windows.h>
#include <aclapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basis/Windowsgriff.h"
#include "installer/schritte/Einstellungen.h"
#include "installer/system/Eigenerzugriff.h"
#include "installer/system/Windowsfehler.h"
#include "installer/testhilfe/Probeordner.h"

namespace varnek::fristwerk::installer {
namespace {

// The SID in TOKEN_USER points into `puffer`, which ends with this function, so its bytes are
// copied out.
std::vector<std::uint8_t> MeineSid() {
  basis::Griff token;
  EXPECT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Ziel()));
  DWORD n = 0;
  GetTokenInformation(token.Wert(), TokenUser, nullptr, 0, &n);
  std::vector<std::uint8_t> puffer(n);
  EXPECT_TRUE(GetTokenInformation(token.Wert(), TokenUser, puffer.data(), n, &n));
  token.Schliesse();
  PSID sid = reinterpret_cast<TOKEN_USER*>(puffer.data())->User.Sid;
  const auto* a = static_cast<const std::uint8_t*>(sid);
  return {a, a + GetLengthSid(sid)};
}

// A failed ASSERT leaves only this function, and the calling test goes on. Flags of 0 mean that
// the rule is neither inherited nor passed on.
void PruefeEineRegelFuerMich(PACL acl) {
  ASSERT_NE(acl, nullptr);
  ASSERT_TRUE(IsValidAcl(acl));
  ASSERT_EQ(acl->AceCount, 1);
  void* ace = nullptr;
  ASSERT_TRUE(GetAce(acl, 0, &ace));
  auto* erlaubt = static_cast<ACCESS_ALLOWED_ACE*>(ace);
  EXPECT_EQ(erlaubt->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
  EXPECT_EQ(erlaubt->Header.AceFlags, 0);
  EXPECT_EQ(erlaubt->Mask, 0x1F01FFu);
  std::vector<std::uint8_t> ich = MeineSid();
  // SidStart is the first DWORD of the SID, so its address serves as the SID pointer.
  EXPECT_TRUE(EqualSid(&erlaubt->SidStart, ich.data()));
}

// Wine's ntdll exports this function, while the one in Windows does not.
bool UnterWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

TEST(Einstellungen, DateiMitEinerRegelFuerMich) {
  std::vector<std::uint8_t> liste = eigenerzugriff::NurIch();
  PruefeEineRegelFuerMich(reinterpret_cast<PACL>(liste.data()));

  Probeordner o;
  const std::string datei = o.Unter("einstellungen.env");
  Einstellungen::SchreibeNurFuerMich(datei, "A=1\r\n");
  // Created new only: an existing file is never opened.
  EXPECT_THROW(Einstellungen::NeuWindows(datei), basis::Fehler);
  // Wine keeps no access lists on files (it shows one made from the Unix mode).
  if (UnterWine()) return;
  // `acl` will point into the block returned in `sd`, so `sd` is freed only after the last check
  // of the list.
  PACL acl = nullptr;
  PSECURITY_DESCRIPTOR sd = nullptr;
  std::wstring pfad = windowsfehler::Breit(datei);
  ASSERT_EQ(GetNamedSecurityInfoW(pfad.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &acl,
                                  nullptr, &sd),
            static_cast<DWORD>(ERROR_SUCCESS));
  SECURITY_DESCRIPTOR_CONTROL steuerung = 0;
  DWORD revision = 0;
  ASSERT_TRUE(GetSecurityDescriptorControl(sd, &steuerung, &revision));
  EXPECT_TRUE(steuerung & SE_DACL_PROTECTED);
  PruefeEineRegelFuerMich(acl);
  LocalFree(sd);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
