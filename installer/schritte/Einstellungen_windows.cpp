/*
 * Creates files on Windows whose access list names only the current user. The list is handed over
 * at creation, so the file never exists with the folder's inherited rules. Benutzer reads the
 * user's SID, NurIch builds the list from it, and NeuWindows passes the opened handle to Eigene
 * for writing.
 */
#include <windows.h>

#include <vector>

#include "basis/Windowsgriff.h"
#include "installer/schritte/Einstellungen.h"
#include "installer/system/Eigenerzugriff.h"
#include "installer/system/Windowsfehler.h"

namespace varnek::fristwerk::installer {

namespace {

// The flush and its error check happen in Schliesse() alone; a caller that skips it gets no report
// of data that failed to reach the disk.
class Eigene final : public archivsystem::NeueDatei {
public:
  Eigene(HANDLE h, std::string datei) : h_(h), datei_(std::move(datei)) {}
  void Schreibe(std::span<const std::uint8_t> daten) override {
    while (!daten.empty()) {
      // WriteFile takes a 32-bit length, so one call gets at most 1 GiB; 2.5 GiB go out as 1, 1
      // and 0.5. Advancing by the count actually written also covers short writes.
      const DWORD teil = daten.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(daten.size());
      DWORD geschrieben = 0;
      if (!WriteFile(h_.Wert(), daten.data(), teil, &geschrieben, nullptr))
        windowsfehler::Wirf("Die Datei " + datei_ + " lässt sich nicht schreiben", GetLastError());
      daten = daten.subspan(geschrieben);
    }
  }
  void Schliesse() override {
    if (!FlushFileBuffers(h_.Wert())) {
      // Closing the handle may replace the last error, so it is saved first.
      const DWORD code = GetLastError();
      h_.Schliesse();
      windowsfehler::Wirf("Die Datei " + datei_ + " lässt sich nicht schreiben", code);
    }
    if (!h_.Schliesse()) windowsfehler::Wirf("Die Datei " + datei_ + " lässt sich nicht schreiben", GetLastError());
  }

private:
  basis::Griff h_;
  std::string datei_;
};

// The TOKEN_USER record of this process (its SID points into the buffer).
std::vector<std::uint8_t> Benutzer(const std::string& was) {
  basis::Griff token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Ziel())) windowsfehler::Wirf(was, GetLastError());
  DWORD groesse = 0;
  // This call is meant to fail and only yields the size needed. If that stays 0, the second call
  // fails and throws.
  GetTokenInformation(token.Wert(), TokenUser, nullptr, 0, &groesse);
  std::vector<std::uint8_t> puffer(groesse ? groesse : 1);
  if (!GetTokenInformation(token.Wert(), TokenUser, puffer.data(), groesse, &groesse))
    windowsfehler::Wirf(was, GetLastError());
  return puffer;
}

}  // namespace

namespace eigenerzugriff {

std::vector<std::uint8_t> NurIch() {
  const std::string was = "Die Zugriffsliste lässt sich nicht bilden";
  std::vector<std::uint8_t> benutzer = Benutzer(was);
  PSID ich = reinterpret_cast<TOKEN_USER*>(benutzer.data())->User.Sid;
  // ACCESS_ALLOWED_ACE already contains the SID's first DWORD, so one is subtracted. For a 28-byte
  // SID: 8 + 12 - 4 + 28 = 44 bytes.
  const DWORD laenge = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + GetLengthSid(ich);
  std::vector<std::uint8_t> liste((laenge + 3) & ~3u);
  PACL acl = reinterpret_cast<PACL>(liste.data());
  if (!InitializeAcl(acl, static_cast<DWORD>(liste.size()), ACL_REVISION) ||
      !AddAccessAllowedAceEx(acl, ACL_REVISION, 0, 0x1F01FF, ich))
    windowsfehler::Wirf(was, GetLastError());
  return liste;
}

}  // namespace eigenerzugriff

std::unique_ptr<archivsystem::NeueDatei> Einstellungen::NeuWindows(const std::string& datei) {
  const std::string was = "Die Datei " + datei + " lässt sich nicht anlegen";
  // The descriptor only points to this list, so it has to live until CreateFileW returns.
  std::vector<std::uint8_t> liste = eigenerzugriff::NurIch();
  SECURITY_DESCRIPTOR sd;
  // Protected: nothing of the folder's inheritable rules reaches the file.
  if (!InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION) ||
      !SetSecurityDescriptorDacl(&sd, TRUE, reinterpret_cast<PACL>(liste.data()), FALSE) ||
      !SetSecurityDescriptorControl(&sd, SE_DACL_PROTECTED, SE_DACL_PROTECTED))
    windowsfehler::Wirf(was, GetLastError());
  SECURITY_ATTRIBUTES sa{sizeof sa, &sd, FALSE};

  const std::wstring pfad = windowsfehler::Breit(datei);
  // Share mode 0 keeps others from opening the file while it is being written; CREATE_NEW fails if
  // the name exists.
  const HANDLE h = CreateFileW(pfad.c_str(), GENERIC_WRITE, 0, &sa, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) windowsfehler::Wirf(was, GetLastError());
  return std::make_unique<Eigene>(h, datei);
}

}  // namespace varnek::fristwerk::installer
