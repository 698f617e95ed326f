#pragma once
// The platform layer under the font library's scans: listing one folder, the test for a
// readable regular file, and a file opened for reading that other openers may only read.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

namespace varnek::text::Schriftdateien {

struct Ordnereintrag {
  std::filesystem::path Pfad;
  bool Ordner = false;   // a folder, or a link that leads to one
  bool Verweis = false;  // the entry is a link (symbolic link, junction)
};

// Whether a folder exists there (links are followed).
bool OrdnerDa(const std::filesystem::path& ordner);

// Lists one folder, not recursively, in the order the file system yields its entries.
// Hidden entries, system entries and entries the process may not access are skipped; a
// folder the process may not open lists as empty. Stops when `je` returns false. Other
// failures raise EinAusgabeFehler or ZugriffFehler naming the folder.
void Liste(const std::filesystem::path& ordner, const std::function<bool(const Ordnereintrag&)>& je);

enum class Dateiart { Fehlt, Geraet, Datei };

struct Dateistand {
  Dateiart Art = Dateiart::Fehlt;
  std::int64_t Laenge = -1;  // -1 when only the open file can tell (a link on Windows)
};

// What lies at the path: nothing (or a folder), a device, pipe or other non-regular file, or
// a regular file. Links are followed. Failures other than a missing file raise.
Dateistand Pruefe(const std::filesystem::path& datei);

class OffeneDatei {
public:
  // Opens an existing file for reading; other openers may read it but not change it.
  explicit OffeneDatei(const std::filesystem::path& datei);
  ~OffeneDatei();
  OffeneDatei(const OffeneDatei&) = delete;
  OffeneDatei& operator=(const OffeneDatei&) = delete;

  // The length the open file reports, and whether it is a regular file on a disk.
  std::int64_t Laenge() const { return laenge_; }
  bool Regulaer() const { return regulaer_; }
  // Reads at `ab` into `ziel`; 0 at the end.
  std::size_t Lies(std::int64_t ab, std::span<std::uint8_t> ziel) const;
  // The native handle (a descriptor, or a Windows HANDLE), owned by this object.
  std::intptr_t Griff() const { return griff_; }

private:
  std::filesystem::path pfad_;
  std::intptr_t griff_ = -1;
  std::int64_t laenge_ = 0;
  bool regulaer_ = false;
};

}  // namespace varnek::text::Schriftdateien
