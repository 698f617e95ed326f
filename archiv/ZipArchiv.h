#pragma once
// A ZIP reader of our own over zlib: central directory, stored and deflated entries,
// ZIP64 sizes and data descriptors. Nothing the archive declares is trusted before it is
// checked: the local header must agree with the central directory, every entry must lie
// inside the archive without overlapping the next, and the unpacked stream must yield
// exactly the declared length and CRC-32. Damaged archives raise basis::DatenFehler
// "ZIP: …"; encryption, split archives and other methods raise NichtUnterstuetztFehler.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archiv/Bytequelle.h"

namespace varnek::archiv {

struct ZipEintrag {
  std::string Name;           // UTF-8 (flag 11) or converted from code page 437
  std::uint64_t Groesse = 0;  // unpacked length as the central directory declares it
  std::uint64_t GepackteGroesse = 0;
  std::uint16_t Methode = 0;  // 0 stored, 8 deflated
  std::uint32_t Crc32 = 0;
  std::uint64_t Versatz = 0;  // offset of the local header

  bool IstOrdner() const { return !Name.empty() && Name.back() == '/'; }
  bool operator==(const ZipEintrag&) const = default;
  std::string Text() const;
};

class ZipArchiv {
public:
  // Limits checked before anything is allocated.
  static constexpr std::uint64_t MaxEintraege = 1'000'000;
  static constexpr std::uint64_t MaxVerzeichnis = 256ull << 20;  // central directory bytes

  // Reads and checks the central directory; raises DatenFehler "ZIP: …".
  explicit ZipArchiv(std::shared_ptr<const Blockquelle> quelle);

  static ZipArchiv AusBytes(std::vector<std::uint8_t> bytes);
  static ZipArchiv AusBytes(std::span<const std::uint8_t> bytes);  // copies
  static ZipArchiv AusDatei(const std::filesystem::path& pfad);    // EinAusgabeFehler if unopenable
  // Reads from a seekable stream that the caller keeps alive and open meanwhile.
  static ZipArchiv AusStrom(std::istream& strom);

  // In central-directory order.
  const std::vector<ZipEintrag>& Eintraege() const { return eintraege_; }
  // Exact (case-sensitive) name match; the first entry of that name.
  const ZipEintrag* Finde(std::string_view name) const;

  // Opens the unpacked bytes of an entry of this archive (checks its local header); reading
  // raises DatenFehler when they do not match the declared length or CRC-32.
  std::unique_ptr<Bytequelle> Oeffne(const ZipEintrag& eintrag) const;
  // Whole entry into memory; DatenFehler "ZIP: …" when it is larger than `grenze`.
  std::vector<std::uint8_t> LiesAlles(const ZipEintrag& eintrag, std::uint64_t grenze = 64ull << 20) const;

private:
  std::shared_ptr<const Blockquelle> quelle_;
  std::vector<ZipEintrag> eintraege_;
  std::vector<std::uint64_t> grenzen_;  // per entry: where the next record begins
};

}  // namespace varnek::archiv
