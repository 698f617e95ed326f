/*
 * Protects folders with Windows access lists. DreiRegeln builds a list for the current user,
 * SYSTEM and the administrators as plain bytes, and ZugriffslisteWindows puts it on a folder in
 * place of the old one. NurFuerMich only creates folders, leaving their rules to inheritance.
 */
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Systemfehler.h"
#include "basis/Windowsgriff.h"
#include "installer/system/Ordnerschutz.h"
#include "installer/system/Windowsfehler.h"
#include "installer/system/Zugriffsliste.h"

namespace varnek::fristwerk::installer {

void Ordnerschutz::NurFuerMich(const std::string& ordner) {
  std::error_code ec;
  std::filesystem::create_directories(basis::PfadAus(ordner), ec);
  if (ec) {
    basis::WirfSystemfehler("Der Ordner „" + ordner + "“ lässt sich nicht anlegen", ec);
  }
}

namespace zugriffsliste {

std::vector<std::uint8_t> DreiRegeln() {
  const std::string was = "Die Zugriffsliste lässt sich nicht bilden";
  basis::Griff token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Ziel())) windowsfehler::Wirf(was, GetLastError());
  DWORD groesse = 0;
  // This call is expected to fail and only reports the size needed, so its result is not checked.
  GetTokenInformation(token.Wert(), TokenUser, nullptr, 0, &groesse);
  // At least one byte keeps data() non-null; if no size came back, the second call fails and
  // raises.
  std::vector<std::uint8_t> benutzer(groesse ? groesse : 1);
  if (!GetTokenInformation(token.Wert(), TokenUser, benutzer.data(), groesse, &groesse))
    windowsfehler::Wirf(was, GetLastError());
  // The SID points into benutzer, which must therefore live until the list is built.
  PSID ich = reinterpret_cast<TOKEN_USER*>(benutzer.data())->User.Sid;

  BYTE systemSid[SECURITY_MAX_SID_SIZE], adminSid[SECURITY_MAX_SID_SIZE];
  DWORD n1 = sizeof systemSid, n2 = sizeof adminSid;
  if (!CreateWellKnownSid(WinLocalSystemSid, nullptr, systemSid, &n1) ||
      !CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, adminSid, &n2))
    windowsfehler::Wirf(was, GetLastError());

  EXPLICIT_ACCESSW regeln[3]{};
  PSID sids[3] = {ich, systemSid, adminSid};
  for (int i = 0; i < 3; ++i) {
    regeln[i].grfAccessPermissions = 0x1F01FF;
    regeln[i].grfAccessMode = SET_ACCESS;
    // Sub-folders and files inherit each rule, so setting the top folder is enough for what is
    // made below.
    regeln[i].grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
    regeln[i].Trustee.TrusteeForm = TRUSTEE_IS_SID;
    regeln[i].Trustee.TrusteeType = TRUSTEE_IS_UNKNOWN;
    // With TRUSTEE_IS_SID the name field carries a SID pointer, not text.
    regeln[i].Trustee.ptstrName = static_cast<LPWSTR>(sids[i]);
  }
  PACL liste = nullptr;
  const DWORD rc = SetEntriesInAclW(3, regeln, nullptr, &liste);
  if (rc != ERROR_SUCCESS) windowsfehler::Wirf(was, rc);
  const auto* anfang = reinterpret_cast<const std::uint8_t*>(liste);
  // AclSize covers header and entries, so the copy is complete and the system's block can be
  // freed.
  std::vector<std::uint8_t> bytes(anfang, anfang + liste->AclSize);
  LocalFree(liste);
  return bytes;
}

}  // namespace zugriffsliste

void Ordnerschutz::ZugriffslisteWindows(const std::string& ordner) {
  std::vector<std::uint8_t> liste = zugriffsliste::DreiRegeln();
  std::wstring pfad = windowsfehler::Breit(ordner);
  // The protected flag ends inheritance from the parent; the list replaces the old rules.
  const DWORD rc = SetNamedSecurityInfoW(pfad.data(), SE_FILE_OBJECT,
                                         DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                                         nullptr, reinterpret_cast<PACL>(liste.data()), nullptr);
  // The function returns its error code itself, so rc is passed on rather than GetLastError.
  if (rc != ERROR_SUCCESS)
    windowsfehler::Wirf("Die Zugriffsliste des Ordners „" + ordner + "“ lässt sich nicht setzen", rc);
}

}  // namespace varnek::fristwerk::installer
