/*
 * Answers the questions about user and machine from the Windows API, converting between its UTF-16
 * and the UTF-8 of the callers. Heim and LokaleDaten ask the shell through Bekannt first and use
 * environment variables only when it names nothing. The folder makers set no rights, so a new
 * folder takes those inherited from its parent.
 */
#include <windows.h>
// after windows.h
#include <shlobj.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "basis/Pfad.h"
#include "basis/Utf.h"
#include "basis/Zufall.h"
#include "installer/system/Benutzerorte.h"

namespace varnek::fristwerk::installer {

namespace fs = std::filesystem;

namespace {
std::string Utf8Von(const wchar_t* text) {
  return basis::Utf8(reinterpret_cast<const char16_t*>(text), basis::Schlecht::Ersetzen);
}

std::optional<std::string> Bekannt(int csidl) {
  wchar_t puffer[MAX_PATH] = {};
  // SHGetFolderPathW can return S_FALSE, which is no failure code, when the folder does not exist,
  // hence the second test for an empty buffer.
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, puffer)) || !*puffer) return std::nullopt;
  return Utf8Von(puffer);
}
}  // namespace

bool Benutzerorte::IstWindows() { return true; }
bool Benutzerorte::IstMac() { return false; }

std::optional<std::string> Benutzerorte::Heim() {
  if (auto p = Bekannt(CSIDL_PROFILE)) return p;
  if (auto p = Variable("USERPROFILE"); p && !p->empty()) return p;
  return std::nullopt;
}

std::string Benutzerorte::LokaleDaten() {
  if (auto p = Bekannt(CSIDL_LOCAL_APPDATA)) return *p;
  return Variable("LOCALAPPDATA").value_or("");
}

std::optional<std::string> Benutzerorte::EigenerPfad() {
  std::wstring puffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, puffer.data(), static_cast<DWORD>(puffer.size()));
    if (n == 0) return std::nullopt;
    // A path that does not fit is cut and n equals the buffer size, so only a smaller n means a
    // whole path. The buffer doubles from 260 to 520 and so on; 33280 is the last size tried, as
    // it passes the 32768 limit.
    if (n < puffer.size()) {
      puffer.resize(n);
      return Utf8Von(puffer.c_str());
    }
    if (puffer.size() > 32768) return std::nullopt;
    puffer.resize(puffer.size() * 2);
  }
}

std::optional<std::string> Benutzerorte::Variable(std::string_view name) {
  const std::u16string n = basis::Utf16(name, basis::Schlecht::Ersetzen);
  // The wide call is needed because getenv would answer in the ANSI code page, which cannot hold
  // every character.
  const wchar_t* wert = _wgetenv(reinterpret_cast<const wchar_t*>(n.c_str()));
  if (!wert) return std::nullopt;
  return Utf8Von(wert);
}

void Benutzerorte::ErstelleEigenenOrdner(const std::string& ordner) { fs::create_directories(basis::PfadAus(ordner)); }

std::string Benutzerorte::ErstelleNeuenOrdner(const std::string& in, std::string_view praefix) {
  for (int versuch = 0;; ++versuch) {
    const fs::path p =
        basis::PfadAus(in) / basis::PfadAus(std::string(praefix) + basis::ZufallsKennung().substr(0, 12));
    if (CreateDirectoryW(p.c_str(), nullptr)) return basis::PfadText(p);
    const DWORD code = GetLastError();
    if (code != ERROR_ALREADY_EXISTS || versuch >= 100)
      throw fs::filesystem_error("CreateDirectoryW", p,
                                 std::error_code(static_cast<int>(code), std::system_category()));
  }
}

}  // namespace varnek::fristwerk::installer
