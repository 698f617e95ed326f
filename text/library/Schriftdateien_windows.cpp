/*
 * Implements folder listing, path test and shared reading on the Win32 calls, and supplies the
 * platform number and home folder for the system font search. Paths go in as wide strings;
 * failures that are not an expected "nothing there" leave through Wirf, which turns the Windows
 * error code into an exception. A file is normally tested by Pruefe first and then opened, but the
 * open file determines kind and length anew, since the path may have changed in between and a
 * link's length is known only then.
 */
#include <windows.h>

#include <string>

#include "basis/Pfad.h"
#include "basis/Systemfehler.h"
#include "basis/Umgebungsvariable.h"
#include "basis/Windowsgriff.h"
#include "text/library/Schriftdateien.h"
#include "text/library/Systemschriftordner.h"

namespace varnek::text {

namespace Systemschriftordner {

std::int32_t Aktuelle() { return 1; }

std::string Heim() { return basis::Umgebungsvariable("USERPROFILE").value_or(""); }

}  // namespace Systemschriftordner

namespace Schriftdateien {

namespace {

std::string Anfuehrung(const std::filesystem::path& pfad) { return "„" + basis::PfadText(pfad) + "“"; }

[[noreturn]] void Wirf(const std::string& was, DWORD code) { basis::WirfSystemfehler(was, basis::Windowscode(code)); }

HANDLE G(std::intptr_t griff) { return reinterpret_cast<HANDLE>(griff); }

}  // namespace

bool OrdnerDa(const std::filesystem::path& ordner) {
  if (ordner.empty()) return false;
  // The attributes are those of the entry itself; a link to a folder carries the directory bit as
  // well.
  const DWORD attribute = GetFileAttributesW(ordner.c_str());
  return attribute != INVALID_FILE_ATTRIBUTES && (attribute & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void Liste(const std::filesystem::path& ordner, const std::function<bool(const Ordnereintrag&)>& je) {
  WIN32_FIND_DATAW daten{};
  const std::filesystem::path muster = ordner / L"*";
  // FindExInfoBasic leaves out the short 8.3 names, which nothing here uses, and the large fetch
  // saves round trips in big folders.
  const basis::Suchgriff suche(FindFirstFileExW(muster.c_str(), FindExInfoBasic, &daten, FindExSearchNameMatch, nullptr,
                                                FIND_FIRST_EX_LARGE_FETCH));
  if (!suche) {
    const DWORD code = GetLastError();
    // File-not-found means that nothing matched the pattern, as in an empty drive root. A missing
    // folder gives ERROR_PATH_NOT_FOUND instead and raises.
    if (code == ERROR_ACCESS_DENIED || code == ERROR_FILE_NOT_FOUND || code == ERROR_NO_MORE_FILES) return;
    Wirf("Der Ordner " + Anfuehrung(ordner) + " lässt sich nicht öffnen", code);
  }
  // The opening call has already filled in the first entry, so it is handled before FindNextFileW
  // is asked for another.
  do {
    const std::wstring_view name = daten.cFileName;
    if (name == L"." || name == L"..") continue;
    if (daten.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
    Ordnereintrag eintrag;
    eintrag.Pfad = ordner / std::filesystem::path(std::wstring(name));
    eintrag.Ordner = (daten.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    eintrag.Verweis = (daten.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (!je(eintrag)) return;
  } while (FindNextFileW(suche.Wert(), &daten));
  // FindNextFileW returns false at the end and on failure alike; only the code tells which. The
  // early return above keeps a stop by the callback from reaching this check.
  const DWORD code = GetLastError();
  if (code != ERROR_NO_MORE_FILES) Wirf("Der Ordner " + Anfuehrung(ordner) + " lässt sich nicht lesen", code);
}

Dateistand Pruefe(const std::filesystem::path& datei) {
  if (datei.empty()) return {};
  WIN32_FILE_ATTRIBUTE_DATA daten{};
  if (!GetFileAttributesExW(datei.c_str(), GetFileExInfoStandard, &daten)) {
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND || code == ERROR_INVALID_NAME) return {};
    // Devices ("NUL", "COM1") have no attributes; a handle without access tells them.
    const basis::Griff h(CreateFileW(datei.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (h && GetFileType(h.Wert()) != FILE_TYPE_DISK) return {Dateiart::Geraet, 0};
    // Reports the code of the attribute query, kept from before CreateFileW set its own.
    Wirf("Die Datei " + Anfuehrung(datei) + " lässt sich nicht prüfen", code);
  }
  if (daten.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return {};
  if (daten.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) return {Dateiart::Geraet, 0};
  // A link reports its own size; the open file tells the target's.
  if (daten.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return {Dateiart::Datei, -1};
  // The size comes in two 32-bit halves: high 1 and low 5 give 4294967301. Without the cast the
  // shift would be wider than the type.
  const auto laenge = (static_cast<std::uint64_t>(daten.nFileSizeHigh) << 32) | daten.nFileSizeLow;
  return {Dateiart::Datei, static_cast<std::int64_t>(laenge)};
}

OffeneDatei::OffeneDatei(const std::filesystem::path& datei) : pfad_(datei) {
  // Sharing only reads makes Windows refuse later openings for writing or deleting, and makes this
  // one fail while a writer holds the file.
  basis::Griff h(CreateFileW(datei.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h) Wirf("Die Datei " + Anfuehrung(datei) + " lässt sich nicht öffnen", GetLastError());
  regulaer_ = GetFileType(h.Wert()) == FILE_TYPE_DISK;
  LARGE_INTEGER laenge{};
  if (regulaer_ && !GetFileSizeEx(h.Wert(), &laenge))
    Wirf("Die Datei " + Anfuehrung(datei) + " lässt sich nicht prüfen", GetLastError());
  laenge_ = regulaer_ ? static_cast<std::int64_t>(laenge.QuadPart) : 0;
  // Until here h owns the handle and closes it if a check above throws. Only now does it pass to
  // the object, whose destructor closes it.
  griff_ = reinterpret_cast<std::intptr_t>(h.Loslassen());
}

OffeneDatei::~OffeneDatei() {
  // -1 is the value of INVALID_HANDLE_VALUE.
  if (griff_ != -1) basis::Griff(G(griff_)).Schliesse();
}

std::size_t OffeneDatei::Lies(std::int64_t ab, std::span<std::uint8_t> ziel) const {
  // On a handle opened for synchronous use, OVERLAPPED merely carries the offset. For 0x100000005
  // Offset is 5 and OffsetHigh 1.
  OVERLAPPED stelle{};
  stelle.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(ab) & 0xFFFFFFFFu);
  stelle.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(ab) >> 32);
  // ReadFile takes a 32-bit count, so one call reads at most 1 GiB; a caller with a larger buffer
  // must go on from the returned count.
  const DWORD menge = ziel.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(ziel.size());
  DWORD gelesen = 0;
  if (!ReadFile(G(griff_), ziel.data(), menge, &gelesen, &stelle)) {
    const DWORD code = GetLastError();
    // With an offset given, reading at or past the end fails with this code instead of succeeding
    // with 0 bytes.
    if (code == ERROR_HANDLE_EOF) return 0;
    Wirf("Die Datei " + Anfuehrung(pfad_) + " lässt sich nicht lesen", code);
  }
  return gelesen;
}

}  // namespace Schriftdateien

}  // namespace varnek::text
