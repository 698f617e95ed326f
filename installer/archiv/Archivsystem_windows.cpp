/*
 * Backs the unpacker's file operations with Win32 calls. EntferneEintrag clears a path and
 * ErzeugeDatei then creates the file there, failing if the name is taken again. The returned
 * object writes through one handle, and each failed call is raised with the path and the system's
 * error code.
 */
#include <windows.h>

#include <algorithm>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Systemfehler.h"
#include "basis/Windowsgriff.h"
#include "installer/archiv/Archivsystem.h"

namespace varnek::fristwerk::installer::archivsystem {

namespace {

// "Die Datei „<pfad>“ liess sich nicht <tun>: <Grund>."
[[noreturn]] void Scheitern(const char* tun, const std::filesystem::path& pfad, DWORD fehler) {
  basis::WirfSystemfehler("Die Datei „" + basis::PfadText(pfad) + "“ liess sich nicht " + tun,
                          basis::Windowscode(fehler));
}

class WindowsDatei : public NeueDatei {
public:
  WindowsDatei(HANDLE h, std::filesystem::path pfad) : h_(h), pfad_(std::move(pfad)) {}
  void Schreibe(std::span<const std::uint8_t> daten) override {
    while (!daten.empty()) {
      // WriteFile counts in 32 bits, so larger data goes out in pieces of at most 1 GiB; 5 GiB
      // take at least five calls.
      const DWORD teil = static_cast<DWORD>(std::min<std::size_t>(daten.size(), 1u << 30));
      DWORD geschrieben = 0;
      if (!WriteFile(h_.Wert(), daten.data(), teil, &geschrieben, nullptr))
        Scheitern("schreiben", pfad_, GetLastError());
      // Advancing by the count actually written lets a partial write continue where it stopped.
      daten = daten.subspan(geschrieben);
    }
  }
  void Schliesse() override {
    if (!h_.Schliesse()) Scheitern("schreiben", pfad_, GetLastError());
  }

private:
  basis::Griff h_;
  std::filesystem::path pfad_;
};

}  // namespace

Pfadregeln Regeln() { return Pfadregeln::Windows; }

bool IstVerweis(const std::filesystem::path& pfad) {
  // The attributes are those of the link itself, not of its target.
  const DWORD a = GetFileAttributesW(pfad.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT);
}

void EntferneEintrag(const std::filesystem::path& pfad) {
  const DWORD a = GetFileAttributesW(pfad.c_str());
  if (a == INVALID_FILE_ATTRIBUTES) return;
  // A junction carries both the directory and the reparse flag, so a real folder is recognised
  // only by testing the two together.
  const bool verweis = a & FILE_ATTRIBUTE_REPARSE_POINT;
  const bool ordner = a & FILE_ATTRIBUTE_DIRECTORY;
  if (ordner && !verweis) return;
  // DeleteFileW refuses read-only files, so the flag has to go first.
  if (a & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(pfad.c_str(), a & ~FILE_ATTRIBUTE_READONLY);
  // A folder link (junction or directory symbolic link) goes with RemoveDirectory, which
  // removes the link only.
  const BOOL gut = ordner ? RemoveDirectoryW(pfad.c_str()) : DeleteFileW(pfad.c_str());
  if (!gut && GetLastError() != ERROR_FILE_NOT_FOUND) Scheitern("ersetzen", pfad, GetLastError());
}

std::unique_ptr<NeueDatei> ErzeugeDatei(const std::filesystem::path& pfad) {
  // CREATE_NEW fails when the name exists, and share mode 0 keeps others from opening the file
  // until the handle is closed.
  HANDLE h = CreateFileW(pfad.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) Scheitern("anlegen", pfad, GetLastError());
  return std::make_unique<WindowsDatei>(h, pfad);
}

}  // namespace varnek::fristwerk::installer::archivsystem
