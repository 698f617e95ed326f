/*
 * Does the Windows part of bounded reading, flushing and renaming through file handles. Failed
 * calls go to Wirf, which turns the thread's last error code into an exception.
 */
#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "basis/Datei.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Systemfehler.h"
#include "basis/Utf.h"
#include "basis/Windowsgriff.h"

namespace varnek::basis {

namespace {
[[noreturn]] void Wirf(const std::string& text) { WirfSystemfehler(text, Windowscode(GetLastError())); }
}  // namespace

std::string LiesGewoehnlich(const std::filesystem::path& datei, std::size_t hoechstens) {
  const std::string name = "Die Datei „" + PfadText(datei) + "“";
  // Without FILE_FLAG_BACKUP_SEMANTICS a folder does not open at all.
  HANDLE h = CreateFileW(datei.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // A folder fails here with a mere access error, so its attributes are asked for to raise the
  // same message as for other things that are no regular file.
  if (h == INVALID_HANDLE_VALUE) {
    // GetFileAttributesW may overwrite the code; it is kept here and put back below, because Wirf
    // reads it again.
    const DWORD code = GetLastError();
    const DWORD art = GetFileAttributesW(datei.c_str());
    if (art != INVALID_FILE_ATTRIBUTES && (art & FILE_ATTRIBUTE_DIRECTORY))
      throw EinAusgabeFehler(name + " ist keine gewöhnliche Datei.");
    SetLastError(code);
    Wirf(name + " lässt sich nicht öffnen");
  }
  const Griff zu(h);
  // CreateFileW also opens pipes and devices by name; these stop here before any read.
  if (GetFileType(h) != FILE_TYPE_DISK) throw EinAusgabeFehler(name + " ist keine gewöhnliche Datei.");
  std::string inhalt;
  // One byte more than allowed shows the caller an overlong file; SIZE_MAX stays as it is because
  // adding 1 would give 0.
  const std::size_t grenze = hoechstens == SIZE_MAX ? hoechstens : hoechstens + 1;
  while (inhalt.size() < grenze) {
    const std::size_t alt = inhalt.size();
    // At most 65536, so the cast to DWORD loses nothing.
    const DWORD schritt = static_cast<DWORD>(std::min<std::size_t>(grenze - alt, 1 << 16));
    inhalt.resize(alt + schritt);
    DWORD n = 0;
    if (!ReadFile(h, inhalt.data() + alt, schritt, &n, nullptr)) Wirf(name + " lässt sich nicht lesen");
    inhalt.resize(alt + n);
    // Success with zero bytes is the end of the file.
    if (n == 0) break;
  }
  return inhalt;
}

void SchreibeDurch(const std::filesystem::path& datei) {
  // FlushFileBuffers demands a handle with write access, although nothing is written here.
  Griff h(CreateFileW(datei.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h) Wirf("Die Datei „" + PfadText(datei) + "“ lässt sich nicht öffnen");
  const BOOL ok = FlushFileBuffers(h.Wert());
  h.Schliesse();
  if (!ok) Wirf("Die Datei „" + PfadText(datei) + "“ lässt sich nicht sichern");
}

void ErsetzeDurch(const std::filesystem::path& von, const std::filesystem::path& nach) {
  // Write-through makes the call return only after the move is on the disk. Without
  // MOVEFILE_COPY_ALLOWED a move to another volume fails instead of becoming a copy.
  if (!MoveFileExW(von.c_str(), nach.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    Wirf("„" + PfadText(von) + "“ lässt sich nicht nach „" + PfadText(nach) + "“ umbenennen");
}

}  // namespace varnek::basis
